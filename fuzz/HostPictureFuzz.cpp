// Fuzz target host_picture: any bytes as a picture from the host, through HostPicture::Decode.
#include "engine/core/LogQuote.h"
#include "fuzz/support/FuzzCheck.h"
#include "game/host/HostPicture.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string why;
    const auto picture = tw::HostPicture::Decode(bytes, &why);
    FUZZ_CHECK(tw::IsPlainUtf8(why));
    if (!picture) {
        FUZZ_CHECK(!why.empty());
        return 0;
    }
    // A picture is only ever what its header declared, within the caps, with every pixel there.
    const char* format = nullptr;
    int width = 0, height = 0;
    FUZZ_CHECK(tw::HostPicture::ReadHeader(bytes, format, width, height));
    FUZZ_CHECK(picture->width == width && picture->height == height);
    FUZZ_CHECK(width >= 1 && height >= 1 && width <= tw::HostPicture::kMaxSide && height <= tw::HostPicture::kMaxSide);
    FUZZ_CHECK(picture->rgba.size() == size_t(width) * size_t(height) * 4);
    return 0;
}
