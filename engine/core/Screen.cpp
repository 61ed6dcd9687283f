/*
 * Keeps the drawable size, 540 by 960 until SetSize, which raises non-positive sides to 1.
 */
#include "engine/core/Screen.h"

namespace tw {
namespace {
int g_width = 540;
int g_height = 960;
} // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }
void Screen::SetSize(int width, int height) {
    g_width = width > 0 ? width : 1;
    g_height = height > 0 ? height : 1;
}

} // namespace tw
