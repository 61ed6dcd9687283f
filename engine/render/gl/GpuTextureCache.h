#pragma once
// GpuTextureCache: GL textures for TextureLibrary entries by name (premultiplied, mipmapped,
// repeating or clamped as the texture asks), refreshed when an entry's version changes. An
// unknown name gives white and one warning.
#include "engine/render/gl/GLApi.h"

#include <map>
#include <set>
#include <string>
#include <string_view>

namespace tw {

struct Texture;

class GpuTextureCache {
public:
    GpuTextureCache() = default;
    ~GpuTextureCache();
    GpuTextureCache(const GpuTextureCache&) = delete;
    GpuTextureCache& operator=(const GpuTextureCache&) = delete;

    GLuint Get(std::string_view name); // empty name: white

private:
    struct Entry {
        const Texture* texture = nullptr;
        uint64_t version = 0;
        GLuint id = 0;
    };
    static void Upload(Entry& e);
    std::map<std::string, Entry, std::less<>> entries_;
    std::set<std::string, std::less<>> warned_;
};

} // namespace tw
