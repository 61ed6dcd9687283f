#pragma once
// UIItem: one thing a player can see on the canvases, for the driver's `dump ui`.
#include <string>

namespace tw {

struct UIItem {
    std::string path;          // object path below the canvas object ("MainPanel/playOneBtn")
    std::string kind;          // "text", "button", "image" or "slider"
    std::string text;          // text: its string
    std::string sprite;        // image: its sprite name
    bool visible = false;      // drawn with some alpha and some area on screen
    bool interactable = false; // button, slider: would react to a tap
    float value = 0.0f;        // slider: its value
};

} // namespace tw
