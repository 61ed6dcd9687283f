#pragma once
// PngWriter: writes an RGBA8 picture as a PNG file, uncompressed (deflate's stored blocks): the
// page's server compresses what it sends, and the tool needs no zlib.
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
