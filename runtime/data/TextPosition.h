#pragma once
// Line and column (both from 1; columns count bytes) of a byte offset in a
// text, for error messages about documents.
#include <cstddef>
#include <string_view>
#include <vector>

namespace rt {

struct TextPosition {
    int line = 1;
    int column = 1;
};

TextPosition textPosition(std::string_view text, std::size_t offset);

// The same for many offsets into one text: the starts of its lines are
// found once, so each look-up is a binary search instead of a scan from the
// start (which made reporting the line of every element quadratic).
class LineTable {
public:
    explicit LineTable(std::string_view text);
    TextPosition position(std::size_t offset) const;
    int line(std::size_t offset) const { return position(offset).line; }

private:
    std::size_t m_size;
    std::vector<std::size_t> m_starts; // byte offset of each line's first byte
};

} // namespace rt
