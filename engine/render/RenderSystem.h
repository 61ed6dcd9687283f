#pragma once
// RenderSystem: what the rest of the engine may ask of a drawing backend (the GL renderer is one).
// Find it with World::GetSystem<tw::RenderSystem>(); headless runs have none.
//
//   if (auto* r = world.GetSystem<tw::RenderSystem>()) r->Screenshot("shot.png", &error);
#include "engine/core/World.h"

#include <string>

namespace tw {

class RenderSystem : public WorldSystem {
public:
    // Writes the last drawn frame as a PNG file; false with a message in *error on failure.
    virtual bool Screenshot(const std::string& path, std::string* error) = 0;
    // Frames drawn so far.
    virtual uint64_t framesDrawn() const = 0;
};

} // namespace tw
