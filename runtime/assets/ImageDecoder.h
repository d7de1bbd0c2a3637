#pragma once
// PNG, JPEG (libjpeg-turbo) and SVG pictures into bitmap data. SVG is drawn at the size
// asked for (or its own size when none is given); PNG and JPEG are taken as
// they are.
#include <memory>
#include <string>
#include <string_view>

#include "runtime/data/Bytes.h"

namespace rt {

class BitmapData;

struct DecodedImage {
    std::shared_ptr<BitmapData> bitmap; // null on error
    std::string error;
    bool ok() const { return bitmap != nullptr; }
};

// The kind is told by the bytes (PNG or JPEG signature, else an <svg>
// document).
// width/height 0 mean the picture's own size; maxSide bounds both sides.
DecodedImage decodeImage(const Bytes& bytes, std::string_view sourceName, int width = 0, int height = 0,
                         int maxSide = 8192);

// Why decodeImage would fail, or "": an SVG is only parsed and sized (the
// drawing, which takes the time, is left to its decode), other kinds are
// decoded and let go of.
std::string checkImage(const Bytes& bytes, std::string_view sourceName, int width = 0, int height = 0,
                       int maxSide = 8192);

} // namespace rt
