/*
 * Serves sprites by name from one process-wide map, which Find fills from the kit on first request
 * and the Register functions fill or overwrite directly. New content under a name takes the next
 * value of a shared version counter, while a repaint in Pixels leaves the version as it was.
 * Whether a sprite has a paint function decides if LetGoPixels may free its pixels and Pixels may
 * bring them back.
 */
#include "engine/render/SpriteLibrary.h"

#include "engine/core/Log.h"
#include "engine/render/UIKit.h"

#include <algorithm>
#include <map>
#include <memory>

namespace tw {
namespace {

std::map<std::string, std::unique_ptr<Sprite>, std::less<>>& Sprites() {
    static std::map<std::string, std::unique_ptr<Sprite>, std::less<>> sprites;
    return sprites;
}

uint64_t g_version = 0;

Sprite* Lookup(std::string_view name) {
    auto& all = Sprites();
    auto it = all.find(name);
    return it != all.end() ? it->second.get() : nullptr;
}

// The kit paints a sprite and its border together; a repaint keeps only the pixels.
std::function<PixelImage()> KitPainter(std::string name) {
    return [name = std::move(name)] {
        Sprite s;
        UIKit::Paint(name, s);
        return std::move(s.image);
    };
}

} // namespace

const Sprite* SpriteLibrary::Find(std::string_view name) {
    if (const Sprite* s = Lookup(name)) return s;
    auto sprite = std::make_unique<Sprite>();
    if (!UIKit::Paint(name, *sprite)) return nullptr;
    sprite->paint = KitPainter(std::string(name));
    sprite->version = ++g_version;
    return Sprites().emplace(std::string(name), std::move(sprite)).first->second.get();
}

bool SpriteLibrary::Has(std::string_view name) {
    if (Lookup(name)) return true;
    const auto& kit = UIKit::Names();
    return std::find(kit.begin(), kit.end(), name) != kit.end();
}

void SpriteLibrary::Register(const std::string& name, PixelImage image, glm::vec4 border) {
    // An existing Sprite object is overwritten in place, so pointers handed out earlier see the
    // new picture.
    auto& slot = Sprites()[name];
    if (!slot) slot = std::make_unique<Sprite>();
    slot->image = std::move(image);
    slot->border = border;
    slot->paint = nullptr;
    slot->version = ++g_version;
}

void SpriteLibrary::RegisterPainter(const std::string& name, std::function<PixelImage()> paint, glm::vec4 border) {
    PixelImage image = paint();
    Register(name, std::move(image), border);
    // This has to follow Register, which clears the painter.
    Sprites()[name]->paint = std::move(paint);
}

void SpriteLibrary::RegisterPainter(const std::string& name, std::function<PixelImage()> paint, int width, int height,
                                    glm::vec4 border) {
    // With a size but no bytes, the sprite looks let go, so the first Pixels call paints it.
    PixelImage size;
    size.width = width;
    size.height = height;
    Register(name, std::move(size), border);
    Sprites()[name]->paint = std::move(paint);
}

const PixelImage* SpriteLibrary::Pixels(std::string_view name) {
    // Find paints a kit sprite on first use; Lookup then gives the same sprite without const.
    Sprite* s = Find(name) ? Lookup(name) : nullptr;
    if (!s) return nullptr;
    if (s->image.rgba.empty() && s->paint) {
        PixelImage again = s->paint();
        if (again.width == s->image.width && again.height == s->image.height)
            s->image.rgba = std::move(again.rgba);
        else
            Log::Warning("render: sprite \"" + std::string(name) + "\" painted again at another size; left blank");
    }
    return &s->image;
}

void SpriteLibrary::LetGoPixels(std::string_view name) {
    Sprite* s = Lookup(name);
    // Swapping with an empty vector releases the memory, whereas clear would keep its capacity.
    if (s && s->paint) std::vector<uint8_t>().swap(s->image.rgba);
}

const std::vector<std::string>& SpriteLibrary::KitNames() { return UIKit::Names(); }

} // namespace tw
