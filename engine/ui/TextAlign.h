#pragma once
// TextAlign: where a text sits in its rectangle (UI texts and overlay texts).
namespace tw {

enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

} // namespace tw
