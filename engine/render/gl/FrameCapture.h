#pragma once
// FrameCapture: reads the default framebuffer's back buffer (resolving multisampling first) and
// saves it as a PNG with SDL2_image. Call it after the frame is drawn and before it is presented;
// with the offscreen driver (a pbuffer) the picture stays readable after Present as well.
#include <cstdint>
#include <string>
#include <vector>

namespace tw {

class FrameCapture {
public:
    // The back buffer as RGBA rows from the top; false with a message when it cannot be read.
    static bool Read(int width, int height, std::vector<uint8_t>* rgba, std::string* error);
    static bool SavePng(const std::string& path, int width, int height, std::string* error);
    static bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
                         std::string* error);
};

} // namespace tw
