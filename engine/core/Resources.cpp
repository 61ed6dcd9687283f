/*
 * Keeps one process-wide root folder, "assets" until SetRoot replaces it, and joins relative
 * resource paths onto it.
 */
#include "engine/core/Resources.h"

#include <string>

namespace tw {
namespace {
std::filesystem::path& Root() {
    static std::filesystem::path root = "assets";
    return root;
}
} // namespace

void Resources::SetRoot(const std::filesystem::path& root) { Root() = root; }
const std::filesystem::path& Resources::root() { return Root(); }

std::filesystem::path Resources::File(std::string_view resourcePath, std::string_view extension) {
    std::filesystem::path rel{std::string(resourcePath) + std::string(extension)};
    if (rel.empty() || rel.is_absolute()) return {};
    // Whole path components are compared, so "a..b/c" passes while "a/../c" is refused.
    for (const auto& part : rel)
        if (part == "..") return {};
    return Root() / rel;
}

} // namespace tw
