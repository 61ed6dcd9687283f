/*
 * Holds one process-wide platform setting, which is the desktop until Set is called, and parses
 * platform names.
 */
#include "game/run/RunPlatform.h"

namespace tw {
namespace {
RunPlatform::Kind g_kind = RunPlatform::Kind::Desktop;
} // namespace

RunPlatform::Kind RunPlatform::Get() { return g_kind; }
void RunPlatform::Set(Kind kind) { g_kind = kind; }

// Matches exactly, case included: "Android" gives nullopt.
std::optional<RunPlatform::Kind> RunPlatform::Parse(std::string_view name) {
    if (name == "desktop") return Kind::Desktop;
    if (name == "android") return Kind::Android;
    if (name == "web") return Kind::Web;
    return std::nullopt;
}

bool RunPlatform::UsesStoredControls() { return g_kind == Kind::Android || g_kind == Kind::Web; }

} // namespace tw
