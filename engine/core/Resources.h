#pragma once
// Resources: where files loaded by resource path live ("Sounds/Button" is <root>/Sounds/Button.wav).
#include <filesystem>
#include <string_view>

namespace tw {

class Resources {
public:
    static void SetRoot(const std::filesystem::path& root);
    static const std::filesystem::path& root();
    // <root>/<resourcePath><extension>; the path is refused (empty result) if it is absolute or climbs
    // out of the root with "..".
    static std::filesystem::path File(std::string_view resourcePath, std::string_view extension);
};

} // namespace tw
