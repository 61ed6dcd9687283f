#pragma once
// ViewScale: the steps by which the 3D view is drawn smaller than the window when frames fall
// behind the display, and larger again when there is room. A fill-bound frame's work grows with
// the view's pixels, the square of its scale, so a step up is taken only when the work it
// predicts still leaves room; the gap between the two bounds keeps the view from going to and fro.
//
//   double scale = ViewScale::Next(scale, medianBusySeconds, 1.0 / 60.0);
namespace tw {

class ViewScale {
public:
    static constexpr double kStep = 0.1;
    static constexpr double kMin = 0.6;     // of the window, each way
    static constexpr double kBehind = 0.85; // work over this share of the display's period: down
    static constexpr double kRoom = 0.7;    // a step up must be predicted to stay under this share

    // The scale for the frames after a run whose median work (the period less its wait) was BUSY
    // seconds, on a display of DISPLAY seconds a frame.
    static double Next(double scale, double busy, double display);
};

} // namespace tw
