#pragma once
// Material: how a mesh is drawn — a shader by name, a colour, an optional texture by name (from
// TextureLibrary) and named float properties. Shared between renderers through std::shared_ptr:
// changing a shared material changes every renderer that uses it (Clone() for a private copy).
//
//   auto water = std::make_shared<tw::Material>("Water", glm::vec4(1));
//   water->texture = "Water";
//   water->SetFloat(tw::MaterialProperties::FlowSpeed, 0.6f);    // texture lengths per second of game time
//   water->SetFloat(tw::MaterialProperties::FlowSpeed, 0.0f);    // the surface stops flowing
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tw {

// The float properties the built-in shaders read, spelled once here.
namespace MaterialProperties {
inline constexpr const char* FlowSpeed = "_flowSpeed";   // texture lengths a second along the flow
inline constexpr const char* WaveHeight = "_waveHeight"; // the water's wave amplitude
inline constexpr const char* Emission = "_emission";     // 0..1: how much of the colour ignores the light
inline constexpr const char* Glossiness = "_glossiness"; // Standard and Water: 0..1 specular strength
} // namespace MaterialProperties

class Material {
public:
    Material() = default;
    explicit Material(std::string shaderName, glm::vec4 colour = glm::vec4(1.0f))
        : shader(std::move(shaderName)), color(colour) {}

    std::string shader = "Standard";
    glm::vec4 color{1.0f};
    std::string texture; // empty: none
    // Blended over what is behind it, drawn after opaque meshes from back to front.
    bool transparent = false;

    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name, float fallback = 0.0f) const;
    bool HasFloat(std::string_view name) const;
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

    // The texture's flow offset: advanced once per frame by FlowSpeed × the frame's game time.
    // Counting it up, rather than multiplying the clock, keeps the surface still when the speed
    // drops to 0 and free of jumps when it changes.
    float flowOffset() const { return flowOffset_; }
    void AdvanceFlow(uint64_t frame, float deltaSeconds);

private:
    std::vector<std::pair<std::string, float>> floats_;
    float flowOffset_ = 0.0f;
    uint64_t flowFrame_ = 0;
};

} // namespace tw
