// Downloaded pictures (PNG, JPEG, SVG): any bytes are a picture or a clean
// error, never a crash or an unbounded allocation.
#include <cstddef>
#include <cstdint>

#include "runtime/assets/ImageDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    rt::Bytes bytes(data, data + size);
    rt::DecodedImage image = rt::decodeImage(bytes, "fuzz/picture", 0, 0, 1024);
    if (image.ok() == !image.error.empty()) __builtin_trap(); // exactly one of the two
    return 0;
}
