#pragma once
// Line and column (both from 1; columns count bytes) of a byte offset in a
// text, for error messages about documents.
#include <cstddef>
#include <string_view>

namespace rt {

struct TextPosition {
    int line = 1;
    int column = 1;
};

TextPosition textPosition(std::string_view text, std::size_t offset);

} // namespace rt
