/*
 * Reads the attribute's text with std::stol and accepts the result only when the whole text was
 * used and the value fits 32 bits.
 */
#include "runtime/data/WholeAttribute.h"

#include <climits>
#include <stdexcept>
#include <string>

namespace rt {

std::optional<std::int32_t> wholeAttribute(const XmlNode& node, std::string_view name) {
    const std::string text = node.attribute(name);
    if (text.empty()) return 0;
    try {
        std::size_t used = 0;
        const long value = std::stol(text, &used);
        // "12abc" stops after 2 of 5 characters, so it is refused.
        if (used == text.size() && value >= INT32_MIN && value <= INT32_MAX) return static_cast<std::int32_t>(value);
    } catch (const std::exception&) {
        // Not a number, or out of range: none.
    }
    return std::nullopt;
}

} // namespace rt
