#pragma once
// ShaderSources: the GLSL ES 3.00 text of the built-in programs (see engine/render/Shader.h).
namespace tw::shaders {

extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kWaterVertex;
extern const char* const kWaterFragment;
extern const char* const kWaterGlowFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;

} // namespace tw::shaders
