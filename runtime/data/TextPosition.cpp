/*
 * Turns byte offsets into lines and columns, either by one scan or through a table of line starts
 * that serves repeated lookups by binary search.
 */
#include "runtime/data/TextPosition.h"

#include <algorithm>

namespace rt {

TextPosition textPosition(std::string_view text, std::size_t offset) {
    TextPosition pos;
    const std::size_t end = std::min(offset, text.size());
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++pos.line;
            pos.column = 1;
        } else {
            ++pos.column;
        }
    }
    return pos;
}

LineTable::LineTable(std::string_view text) : m_size(text.size()) {
    m_starts.push_back(0);
    for (std::size_t i = text.find('\n'); i != std::string_view::npos; i = text.find('\n', i + 1))
        m_starts.push_back(i + 1);
}

TextPosition LineTable::position(std::size_t offset) const {
    offset = std::min(offset, m_size);
    // The last line starting at or before the offset.
    auto it = std::upper_bound(m_starts.begin(), m_starts.end(), offset) - 1;
    return {static_cast<int>(it - m_starts.begin()) + 1, static_cast<int>(offset - *it) + 1};
}

} // namespace rt
