#pragma once
// A game data attribute that must be a whole 32-bit number. It is read as
// strictly as std::stol reads it (leading blanks and a sign allowed,
// nothing after the digits), unlike XmlNode::attributeInt, which lets
// surrounding blanks and a fraction through.
#include <cstdint>
#include <optional>
#include <string_view>

#include "runtime/data/XmlNode.h"

namespace rt {

// 0 when the attribute is absent or empty; none when its text is not a
// whole 32-bit number (the caller says so where it logs).
std::optional<std::int32_t> wholeAttribute(const XmlNode& node, std::string_view name);

} // namespace rt
