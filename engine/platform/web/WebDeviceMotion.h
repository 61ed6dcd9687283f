#pragma once
// WebDeviceMotion: the device's tilt in a browser. The page's devicemotion events (acceleration
// with gravity, m/s², device axes) become the input's acceleration in g, turned for the way the
// screen is turned, as the SDL sensor path does on a phone. Browsers without motion events (a
// desktop) simply send none.
//
//   tw::WebDeviceMotion::Start();   // once, after the input system exists
namespace tw {

class WebDeviceMotion {
public:
    static void Start();
};

} // namespace tw
