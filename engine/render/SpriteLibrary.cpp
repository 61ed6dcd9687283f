#include "engine/render/SpriteLibrary.h"

#include "engine/render/UIKit.h"

#include <map>
#include <memory>

namespace tw {
namespace {

std::map<std::string, std::unique_ptr<Sprite>, std::less<>>& Sprites() {
    static std::map<std::string, std::unique_ptr<Sprite>, std::less<>> sprites;
    return sprites;
}

uint64_t g_version = 0;

} // namespace

const Sprite* SpriteLibrary::Find(std::string_view name) {
    auto& all = Sprites();
    auto it = all.find(name);
    if (it != all.end()) return it->second.get();
    auto sprite = std::make_unique<Sprite>();
    if (!UIKit::Paint(name, *sprite)) return nullptr;
    sprite->version = ++g_version;
    return all.emplace(std::string(name), std::move(sprite)).first->second.get();
}

void SpriteLibrary::Register(const std::string& name, PixelImage image, glm::vec4 border) {
    auto& slot = Sprites()[name];
    if (!slot) slot = std::make_unique<Sprite>();
    slot->image = std::move(image);
    slot->border = border;
    slot->version = ++g_version;
}

const std::vector<std::string>& SpriteLibrary::KitNames() { return UIKit::Names(); }

} // namespace tw
