/*
 * Binds text commands from the automation driver to scene loading, panel handling and the sound
 * player. RegisterUiAutomation passes each command to a small helper, which registers a lambda
 * that checks the arguments, runs the call when they fit, and returns the complaint as text. An
 * empty result means only that the arguments had the right form, not that the named scene, panel
 * or sound exists.
 */
#include "engine/core/Automation.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "game/content/ui/UiContent.h"
#include "game/ui/BKMusic.h"
#include "game/ui/Initiate.h"
#include "game/ui/UIManager.h"

namespace tw {

namespace {

using Args = Automation::Args;

// Gives an empty string for exactly one non-empty argument, otherwise the complaint, such as
// "takes one panel name".
std::string OneName(const Args& args, const char* what) {
    return args.size() == 1 && !args[0].empty() ? std::string() : std::string("takes one ") + what;
}
std::string NoArgs(const Args& args) { return args.empty() ? std::string() : "takes no arguments"; }

// The canvas it is called on is ignored, so any canvas serves. The lambda keeps the pointer `what`
// rather than a copy of the text, so pass a string literal.
void OnCanvas(const char* method, void (*fn)(const std::string&), const char* what) {
    Automation::Register<Canvas>("Canvas", method, [fn, what](Canvas&, const Args& a) {
        std::string e = OneName(a, what);
        if (e.empty()) fn(a[0]);
        return e;
    });
}

void Music(const char* method, void (BKMusic::*fn)()) {
    Automation::Register<BKMusic>("BKMusic", method, [fn](BKMusic& m, const Args& a) {
        std::string e = NoArgs(a);
        if (e.empty()) (m.*fn)();
        return e;
    });
}

// Takes a plain function pointer, so the lambdas passed in must not capture anything; the player
// arrives as their first parameter.
void MusicWithPath(const char* method, void (*fn)(BKMusic&, const std::string&)) {
    Automation::Register<BKMusic>("BKMusic", method, [fn](BKMusic& m, const Args& a) {
        std::string e = OneName(a, "resource path");
        if (e.empty()) fn(m, a[0]);
        return e;
    });
}

} // namespace

// Scene changes and panels by name, on any canvas (`call Canvas LoadScene LoadScene`), for the
// driver where no control leads there yet; and the sound player's operations (`call BKMusic StopSounds`).
void RegisterUiAutomation() {
    OnCanvas(
        "LoadScene", [](const std::string& s) { World::Current().LoadScene(s); }, "scene name");
    OnCanvas(
        "Fade",
        [](const std::string& s) {
            Initiate::Fade(s, {0.0f, 0.0f, 0.0f, 1.0f}, 2.0f);
        },
        "scene name");
    OnCanvas(
        "ShowPanel", [](const std::string& p) { UIManager::Instance().ShowPanel(p); }, "panel name");
    OnCanvas(
        "GetPanel", [](const std::string& p) { UIManager::Instance().GetPanel(p); }, "panel name");
    OnCanvas(
        "HidePanel", [](const std::string& p) { UIManager::Instance().HidePanel(p); }, "panel name");

    MusicWithPath("PlaySound", [](BKMusic& m, const std::string& r) { m.PlaySound(r); });
    MusicWithPath("PlaySound1", [](BKMusic& m, const std::string& r) { m.PlaySound1(r); });
    MusicWithPath("stopSound1", [](BKMusic& m, const std::string& r) { m.stopSound1(r); });
    MusicWithPath("PlayMusic", [](BKMusic& m, const std::string& r) { m.PlayMusic(r); });
    Music("PlayVoice", static_cast<void (BKMusic::*)()>(&BKMusic::PlayVoice));
    Music("ClaerVoice", &BKMusic::ClaerVoice);
    Music("StopSounds", &BKMusic::StopSounds);
    Music("OpenSounds", &BKMusic::OpenSounds);
}

} // namespace tw
