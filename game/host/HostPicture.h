#pragma once
// HostPicture: a picture the host sent (a start, loading or menu background), decoded to RGBA.
//
//   std::string why;
//   auto pic = tw::HostPicture::Decode(bytes, &why);   // null when refused; `why` says why
//   if (pic) texture.Upload(pic->width, pic->height, pic->rgba.data());
//
// The host is not trusted: the encoded bytes are capped, the width and height the file declares are
// read from its header and capped before anything is decoded, and the decoded size must match.
// PNG and JPEG are accepted.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

struct HostPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba; // rows top to bottom, 4 bytes a pixel, no padding

    static constexpr size_t kMaxBytes = 8u << 20; // encoded size
    // What the game can show: a background covers a 1080x1920 canvas, and 2048 is the largest texture
    // every GLES 3.0 device takes. A larger picture would cost its decoded size (4 bytes a pixel)
    // however small its file.
    static constexpr int kMaxSide = 2048;

    static std::shared_ptr<const HostPicture> Decode(std::string_view bytes, std::string* problem = nullptr);
    // The format and declared size from the header alone; false when neither PNG nor JPEG or damaged.
    static bool ReadHeader(std::string_view bytes, const char*& format, int& width, int& height);
};

} // namespace tw
