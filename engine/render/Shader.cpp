/*
 * Tests a name for an exact, case-sensitive match with a known shader.
 */
#include "engine/render/Shader.h"

namespace tw {

bool Shader::Exists(std::string_view name) {
    return name == Standard || name == MobileDiffuse || name == Water || name == Unlit || name == Particles;
}

} // namespace tw
