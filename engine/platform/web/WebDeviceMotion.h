#pragma once
// WebDeviceMotion: the device's tilt in a browser. The page's devicemotion events (acceleration
// with gravity) become the input's acceleration, turned for the way the screen is turned, as the
// SDL sensor path does on a phone (DeviceTilt). Browsers without motion events (a desktop) simply
// send none.
//
// The page's own listener reads the event: this Emscripten's devicemotion callback leaves the
// event's "supported fields" unwritten (whatever the heap held) and reports the orientation's
// index where it says angle, so neither can be trusted.
//
//   tw::WebDeviceMotion::Start();   // once, after the input system exists
namespace tw {

class WebDeviceMotion {
public:
    static void Start();
};

} // namespace tw
