#pragma once
// Shader names. A material names its shader; the GL backend maps each name to a program.
//   "Standard"        lit (directional light + ambient), vertex colour × material colour × texture, fog
//   "Mobile/Diffuse"  the same lighting without the rim and specular terms (cheaper)
//   "Water"           lit, faceted waves, texture flowing along -v by the material's FlowSpeed;
//                     lava is this shader with a lava material (texture "Lava", Emission 1)
//   "Unlit"           vertex colour × material colour × texture, fog, no light
//   "Particles"       camera-facing quads of the particle systems (used by the backend itself)
// An unknown name draws as "Standard" and logs one warning.
#include <string_view>

namespace tw {

class Shader {
public:
    static constexpr std::string_view Standard = "Standard";
    static constexpr std::string_view MobileDiffuse = "Mobile/Diffuse";
    static constexpr std::string_view Water = "Water";
    static constexpr std::string_view Unlit = "Unlit";
    static constexpr std::string_view Particles = "Particles";

    static bool Exists(std::string_view name);
};

} // namespace tw
