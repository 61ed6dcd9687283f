#pragma once
// Screen: the size of the game's drawable area in pixels (the window, or the headless frame).
namespace tw {

class Screen {
public:
    static int width();
    static int height();
    static void SetSize(int width, int height); // the platform layer calls this
};

} // namespace tw
