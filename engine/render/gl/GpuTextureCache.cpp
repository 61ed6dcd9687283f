/*
 * Keeps one GL texture per name, found in TextureLibrary on first request and uploaded again under
 * the same id when its version changes. Unknown names fall back to white.
 */
#include "engine/render/gl/GpuTextureCache.h"

#include "engine/core/Log.h"
#include "engine/render/TextureLibrary.h"

#include <vector>

namespace tw {

GpuTextureCache::~GpuTextureCache() {
    for (auto& [name, e] : entries_)
        if (e.id) glDeleteTextures(1, &e.id);
}

// Colours are premultiplied before the mipmaps are made, so transparent texels do not bleed their
// colour into smaller levels. The texture is left bound on the active unit.
void GpuTextureCache::Upload(Entry& e) {
    const PixelImage& img = e.texture->image;
    std::vector<unsigned char> pm(img.rgba.size());
    for (size_t i = 0; i + 3 < img.rgba.size(); i += 4) {
        unsigned a = img.rgba[i + 3];
        for (int k = 0; k < 3; ++k)
            pm[i + size_t(k)] = static_cast<unsigned char>((img.rgba[i + size_t(k)] * a + 127) / 255);
        pm[i + 3] = static_cast<unsigned char>(a);
    }
    if (!e.id) glGenTextures(1, &e.id);
    glBindTexture(GL_TEXTURE_2D, e.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pm.data());
    GLint wrap = e.texture->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    if (img.width <= 4 && img.height <= 4) {
        // A plain colour (white for untextured materials): the cheapest sampling there is.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    } else {
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    }
    e.version = e.texture->version;
}

// May upload and so change the current binding; bind the returned id afterwards. An unknown name
// is looked up again on each call but logged once.
GLuint GpuTextureCache::Get(std::string_view name) {
    if (name.empty()) name = "White";
    auto it = entries_.find(name);
    if (it == entries_.end()) it = entries_.emplace(std::string(name), Entry{}).first;
    Entry& e = it->second;
    if (!e.texture) e.texture = TextureLibrary::Find(name);
    if (!e.texture) {
        if (warned_.find(name) == warned_.end() && warned_.insert(std::string(name)).second)
            Log::Warning("render: no texture named \"" + std::string(name) + "\"; using white");
        // Returning 0 for a missing White ends the recursion.
        return name == "White" ? 0 : Get("White");
    }
    // Compares versions on every call, so a changed image shows at its next use.
    if (!e.id || e.version != e.texture->version) Upload(e);
    return e.id;
}

} // namespace tw
