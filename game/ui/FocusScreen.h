#pragma once
// FocusScreen: marks the root of a screen whose buttons the keys and a gamepad can reach while no
// panel is open (the boat shop), and says where the focus starts and what backs out. PanelFocus
// reads the one enabled last.
//
//   auto& screen = canvas.AddComponent<tw::FocusScreen>();
//   screen.start = {"buyBtn", "doneBtn"};   // the first of these that can be pressed
//   screen.back = "backBtn";
#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace tw {

class FocusScreen : public Component {
public:
    std::vector<std::string> start; // button object names, in order of preference
    std::string back;               // the button Esc and B press; empty: none

    // The screen enabled last that is still enabled, or null.
    static FocusScreen* Current();

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace tw
