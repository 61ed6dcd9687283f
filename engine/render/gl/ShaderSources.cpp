#include "engine/render/gl/ShaderSources.h"

namespace tw::shaders {

// Shared by the lit and water fragment shaders: sun, sky-tinted ambient and soft distance fog.
#define TW_LIGHTING                                                                                   \
    "uniform vec3 uLightDir;\n" /* towards the light */                                               \
    "uniform vec3 uLightColor;\n"                                                                     \
    "uniform vec3 uAmbient;\n"                                                                        \
    "uniform vec3 uCameraPos;\n"                                                                      \
    "uniform vec4 uFogColor;\n"                                                                       \
    "uniform vec3 uFog;\n" /* start, end, on */                                                       \
    "vec3 ambientFor(vec3 n) {\n"                                                                     \
    "    float up = n.y * 0.5 + 0.5;\n"                                                               \
    "    return uAmbient * mix(0.72, 1.12, up);\n"                                                    \
    "}\n"                                                                                             \
    "float diffuseFor(vec3 n) {\n"                                                                    \
    "    float d = dot(n, uLightDir);\n"                                                              \
    "    return max(d, 0.0) * 0.85 + (d * 0.5 + 0.5) * 0.15;\n"                                       \
    "}\n"                                                                                             \
    "vec3 applyFog(vec3 c, vec3 world) {\n"                                                           \
    "    float d = length(world - uCameraPos);\n"                                                     \
    "    float f = clamp((d - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);\n"                    \
    "    f = f * f * (3.0 - 2.0 * f);\n"                                                              \
    "    return mix(c, uFogColor.rgb, f * uFog.z);\n"                                                 \
    "}\n"

// Meshes are drawn instanced: each instance brings its model matrix and normal matrix.
#define TW_INSTANCE                                                                                   \
    "layout(location = 4) in vec4 aModel0;\n"                                                         \
    "layout(location = 5) in vec4 aModel1;\n"                                                         \
    "layout(location = 6) in vec4 aModel2;\n"                                                         \
    "layout(location = 7) in vec4 aModel3;\n"                                                         \
    "layout(location = 8) in vec3 aNormal0;\n"                                                        \
    "layout(location = 9) in vec3 aNormal1;\n"                                                        \
    "layout(location = 10) in vec3 aNormal2;\n"

// Lit meshes are flat-shaded low-poly: every face has one normal, so the light is worked out per
// vertex (the same across a face) and the fragment shader only multiplies it in.
const char* const kLitVertex = "#version 300 es\n" TW_INSTANCE R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUV;
uniform mat4 uViewProj;
uniform vec4 uColor;
uniform vec4 uSurface; // lit (0/1), emission, glossiness, rim
uniform vec3 uLightDir; // towards the light
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform vec3 uFog; // start, end, on
uniform vec3 uSky; // the fog colour, for the rim light
out vec4 vColor;
out vec3 vMul;
out vec3 vAdd;
out float vFog;
out vec2 vUV;
void main() {
    vec4 w = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPos, 1.0);
    vec3 n = normalize(mat3(aNormal0, aNormal1, aNormal2) * aNormal);
    vec3 v = normalize(uCameraPos - w.xyz);
    float d = dot(n, uLightDir);
    vec3 light = uAmbient * mix(0.72, 1.12, n.y * 0.5 + 0.5) + uLightColor * (max(d, 0.0) * 0.85 + (d * 0.5 + 0.5) * 0.15);
    vec3 spec = uLightColor * pow(max(dot(n, normalize(uLightDir + v)), 0.0), 40.0) * uSurface.z * 0.6;
    vec3 rim = uSky * pow(1.0 - max(dot(n, v), 0.0), 3.0) * uSurface.w * 0.22;
    float keep = 1.0 - uSurface.y;
    vMul = mix(vec3(1.0), mix(vec3(1.0), light, uSurface.x), keep);
    vAdd = (spec + rim) * uSurface.x * keep;
    float f = clamp((length(w.xyz - uCameraPos) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    vFog = f * f * (3.0 - 2.0 * f) * uFog.z;
    vColor = aColor * uColor;
    vUV = aUV;
    gl_Position = uViewProj * w;
}
)";

const char* const kLitFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uTex;
uniform vec4 uFogColor;
in vec4 vColor;
in vec3 vMul;
in vec3 vAdd;
in float vFog;
in vec2 vUV;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTex, vUV); // premultiplied
    vec3 c = mix(t.rgb * vColor.rgb * vMul + vAdd * t.a, uFogColor.rgb * t.a, vFog);
    // Premultiplied output.
    fragColor = vec4(c * vColor.a, t.a * vColor.a);
}
)";

const char* const kWaterVertex = "#version 300 es\n" TW_INSTANCE R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUV;
uniform mat4 uViewProj;
uniform vec2 uWave; // height, time
out vec3 vWorld;
out vec4 vColor;
out vec2 vUV;
void main() {
    vec4 w = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPos, 1.0);
    float t = uWave.y;
    w.y += (sin(w.x * 0.9 + t * 1.7) * cos(w.z * 0.55 + t * 1.2) + 0.5 * sin(w.z * 1.3 - t * 2.1)) * uWave.x;
    vWorld = w.xyz;
    vColor = aColor;
    vUV = aUV;
    gl_Position = uViewProj * w;
}
)";

const char* const kWaterFragment = "#version 300 es\n"
                                   "precision highp float;\n" TW_LIGHTING R"(
uniform vec4 uColor;
uniform sampler2D uTex;
uniform vec4 uFlow; // offset, emission, glossiness, time
in vec3 vWorld;
in vec4 vColor;
in vec2 vUV;
out vec4 fragColor;
void main() {
    vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
    if (n.y < 0.0) n = -n;
    vec2 uv = vUV + vec2(0.0, uFlow.x);
    vec4 a = texture(uTex, uv);
    // The second, finer layer drifts at a whole multiple of the offset, so it moves on without a
    // jump when the offset wraps at 1.
    vec4 b = texture(uTex, vUV * 1.7 + vec2(0.37, uFlow.x + 0.21));
    vec4 base = uColor * vColor * mix(a, b, 0.35);
    vec3 v = normalize(uCameraPos - vWorld);
    vec3 lit = base.rgb * (ambientFor(n) + uLightColor * diffuseFor(n));
    vec3 h = normalize(uLightDir + v);
    lit += uLightColor * pow(max(dot(n, h), 0.0), 60.0) * uFlow.z;
    float fresnel = pow(1.0 - max(dot(n, v), 0.0), 4.0);
    lit = mix(lit, uFogColor.rgb, fresnel * 0.25 * (1.0 - uFlow.y));
    float glow = 0.85 + 0.15 * sin(uFlow.w * 2.3 + vWorld.x * 0.7 + vWorld.z * 0.4);
    vec3 c = mix(lit, base.rgb * glow * 1.15, uFlow.y);
    fragColor = vec4(applyFog(c, vWorld) * (uColor.a * vColor.a), base.a);
}
)";

// Particles are small quads: the fog, the colour and the blend mode are worked out per vertex, so
// a fragment costs one texture read and a few multiplies (the wake covers the screen twice over).
// The surface fade is linear in the world height, so its interpolated value is exact; only its
// clamp and curve are per fragment.
const char* const kParticleVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uCameraPos;
uniform vec4 uFogColor;
uniform vec3 uFog; // start, end, on
uniform float uAdditive;
uniform vec2 uSurface; // height, fade distance (0: no fade)
out vec2 vUV;
out vec4 vTint;   // rgb: times the texture's colour; a: times its alpha, the output alpha
out vec3 vFogged; // times the texture's alpha: the fog colour a blended particle takes
out float vSurface;
void main() {
    float f = clamp((length(aPos - uCameraPos) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0) * uFog.z;
    // Blended particles take the fog colour; additive ones fade out in it and leave alpha alone.
    vTint = vec4(aColor.rgb * aColor.a * (1.0 - f), aColor.a * (1.0 - uAdditive));
    vFogged = uFogColor.rgb * aColor.a * f * (1.0 - uAdditive);
    vSurface = uSurface.y > 0.0 ? (aPos.y - uSurface.x) / uSurface.y : 1.0;
    vUV = aUV;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

const char* const kParticleFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uTex;
in vec2 vUV;
in vec4 vTint;
in vec3 vFogged;
in float vSurface;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTex, vUV); // premultiplied
    // Gone at the surface, so where the surface hides the rest of the quad no edge shows.
    float s = smoothstep(0.0, 1.0, vSurface);
    fragColor = vec4(t.rgb * vTint.rgb + vFogged * t.a, t.a * vTint.a) * s;
}
)";

const char* const kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen; // window size in the units of aPos
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

const char* const kUiFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uTex;
in vec2 vUV;
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = texture(uTex, vUV) * vColor;
}
)";

#undef TW_LIGHTING
#undef TW_INSTANCE

} // namespace tw::shaders
