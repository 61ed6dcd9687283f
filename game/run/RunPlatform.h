#pragma once
// RunPlatform: what the game believes it runs on, set once by the app from `--platform`. On the
// phone and the web player the boat takes the stored control choice (and on the web the keys as
// well); on the desktop it keeps the scene's (the keyboard).
//
//   RunPlatform::Set(RunPlatform::Parse("android").value_or(RunPlatform::Kind::Desktop));
//   if (RunPlatform::UsesStoredControls()) ...
#include <optional>
#include <string_view>

namespace tw {

class RunPlatform {
public:
    enum class Kind { Desktop, Android, Web };
    static Kind Get();
    static void Set(Kind kind);
    // "desktop", "android" or "web"; nullopt for anything else.
    static std::optional<Kind> Parse(std::string_view name);
    static bool UsesStoredControls(); // Android or the web player
};

} // namespace tw
