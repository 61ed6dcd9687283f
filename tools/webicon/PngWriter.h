#pragma once
// PngWriter: writes an RGBA8 picture as a PNG file, uncompressed (deflate's stored blocks), so the
// tool needs no zlib; the build compresses it afterwards (deflate-png.py).
//
//   if (!tw::webicon::PngWriter::Write("icon.png", image, error)) ...
#include "engine/render/PixelImage.h"

#include <string>

namespace tw::webicon {

class PngWriter {
public:
    static bool Write(const std::string& path, const PixelImage& image, std::string& error);
};

} // namespace tw::webicon
