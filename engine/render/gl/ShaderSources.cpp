#include "engine/render/gl/ShaderSources.h"

namespace tw::shaders {

// Meshes are drawn instanced: each instance brings its model matrix and normal matrix.
#define TW_INSTANCE                                                                                                    \
    "layout(location = 4) in vec4 aModel0;\n"                                                                          \
    "layout(location = 5) in vec4 aModel1;\n"                                                                          \
    "layout(location = 6) in vec4 aModel2;\n"                                                                          \
    "layout(location = 7) in vec4 aModel3;\n"                                                                          \
    "layout(location = 8) in vec3 aNormal0;\n"                                                                         \
    "layout(location = 9) in vec3 aNormal1;\n"                                                                         \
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
    // The highlight's 40th power and the rim's cube by multiplying: the same values, far fewer steps.
    float s = max(dot(n, normalize(uLightDir + v)), 0.0);
    float s2 = s * s, s4 = s2 * s2, s8 = s4 * s4, s16 = s8 * s8;
    vec3 spec = uLightColor * (s16 * s16 * s8) * uSurface.z * 0.6;
    float r = 1.0 - max(dot(n, v), 0.0);
    vec3 rim = uSky * (r * r * r) * uSurface.w * 0.22;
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

// Water (and lava): a flat-shaded surface that waves and flows. Everything linear across a face
// (the view vector, both texture layers' coordinates, the glow's phase) is worked out per vertex
// and interpolated exactly; the fog, smooth over a face, too. The face normal comes from the
// derivatives of the world position, so a fragment reads two texels and lights one flat normal.
const char* const kWaterVertex = "#version 300 es\n" TW_INSTANCE R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUV;
uniform mat4 uViewProj;
uniform vec2 uWave; // height, time
uniform vec4 uColor;
uniform vec4 uFlow; // offset, emission, glossiness, time
uniform vec3 uCameraPos;
uniform vec3 uFog; // start, end, on
out vec3 vWorld;
out vec3 vView;
out vec4 vColor;
out vec2 vUV;
out vec2 vUV2;
out float vGlow; // the glow's phase
out float vFog;
void main() {
    vec4 w = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPos, 1.0);
    float t = uWave.y;
    w.y += (sin(w.x * 0.9 + t * 1.7) * cos(w.z * 0.55 + t * 1.2) + 0.5 * sin(w.z * 1.3 - t * 2.1)) * uWave.x;
    vWorld = w.xyz;
    vView = uCameraPos - w.xyz;
    vColor = uColor * aColor;
    vUV = aUV + vec2(0.0, uFlow.x);
    // The second, finer layer drifts at a whole multiple of the offset, so it moves on without a
    // jump when the offset wraps at 1.
    vUV2 = aUV * 1.7 + vec2(0.37, uFlow.x + 0.21);
    vGlow = uFlow.w * 2.3 + w.x * 0.7 + w.z * 0.4;
    float f = clamp((length(vView) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    vFog = f * f * (3.0 - 2.0 * f) * uFog.z;
    gl_Position = uViewProj * w;
}
)";

// Water in the sun: sky-tinted ambient, a soft diffuse, a sharp highlight and a fresnel sheen,
// blended towards the glowing look by the emission.
const char* const kWaterFragment = R"(#version 300 es
precision highp float;
uniform sampler2D uTex;
uniform vec4 uFlow; // offset, emission, glossiness, time
uniform vec3 uLightDir; // towards the light
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec4 uFogColor;
in vec3 vWorld;
in vec3 vView;
in vec4 vColor;
in vec2 vUV;
in vec2 vUV2;
in float vGlow;
in float vFog;
out vec4 fragColor;
void main() {
    vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
    if (n.y < 0.0) n = -n;
    vec4 base = vColor * mix(texture(uTex, vUV), texture(uTex, vUV2), 0.35);
    vec3 v = normalize(vView);
    float d = dot(n, uLightDir);
    vec3 lit = base.rgb * (uAmbient * mix(0.72, 1.12, n.y * 0.5 + 0.5) +
                           uLightColor * (max(d, 0.0) * 0.85 + (d * 0.5 + 0.5) * 0.15));
    // The highlight's 60th power and the sheen's 4th by squaring: the same values, far fewer steps.
    float s = max(dot(n, normalize(uLightDir + v)), 0.0);
    float s4 = s * s;
    s4 *= s4;
    float s8 = s4 * s4, s16 = s8 * s8;
    lit += uLightColor * (s16 * s16 * s16 * s8 * s4) * uFlow.z;
    float r = 1.0 - max(dot(n, v), 0.0);
    r *= r;
    lit = mix(lit, uFogColor.rgb, r * r * 0.25 * (1.0 - uFlow.y));
    vec3 c = mix(lit, base.rgb * (0.85 + 0.15 * sin(vGlow)) * 1.15, uFlow.y);
    fragColor = vec4(mix(c, uFogColor.rgb, vFog) * vColor.a, base.a);
}
)";

// Fully emissive water (lava): the glowing look alone, what the lit shader gives at emission 1.
const char* const kWaterGlowFragment = R"(#version 300 es
precision highp float;
uniform sampler2D uTex;
uniform vec4 uFogColor;
in vec4 vColor;
in vec2 vUV;
in vec2 vUV2;
in float vGlow;
in float vFog;
out vec4 fragColor;
void main() {
    vec4 base = vColor * mix(texture(uTex, vUV), texture(uTex, vUV2), 0.35);
    vec3 c = base.rgb * (0.85 + 0.15 * sin(vGlow)) * 1.15;
    fragColor = vec4(mix(c, uFogColor.rgb, vFog) * vColor.a, base.a);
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

#undef TW_INSTANCE

} // namespace tw::shaders
