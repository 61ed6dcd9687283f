#pragma once
// RunHooks: the run's calls into other subsystems that an app or a test may redirect: showing and
// hiding the run-over panel, fading into another scene, keeping the display awake. Unset, the first
// three go to the panel manager (`LostPanel`) and the scene fader; the last does nothing until the
// app wires the platform's screen saver.
//
//   RunHooks::Get().keepScreenOn = [] { SDL_DisableScreenSaver(); };            // the app
//   RunHooks::Get().showLostPanel = [&] { probe.push_back("LostPanel"); };     // a test
#include <functional>
#include <glm/glm.hpp>
#include <string>

namespace tw {

class RunHooks {
public:
    std::function<void()> showLostPanel;
    std::function<void()> hideLostPanel; // only called while the panel may be up
    std::function<void(const std::string& scene, glm::vec4 colour, float speed)> fade;
    std::function<void()> keepScreenOn; // the display does not dim during play

    static RunHooks& Get();
    // Puts every hook back to unset (tests).
    static void Reset();

    static void ShowLostPanel();
    static void HideLostPanel(); // nothing when the panel is not up
    static void Fade(const std::string& scene, glm::vec4 colour, float speed);
    static void KeepScreenOn();
};

} // namespace tw
