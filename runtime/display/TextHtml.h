#pragma once
// The small markup language of text fields (see TextField::setHtmlText),
// between markup and characters with one format each.
#include <string>
#include <vector>

#include "runtime/display/TextFormat.h"

namespace rt {

struct StyledText {
    std::u32string chars;
    std::vector<TextFormat> formats; // one per character, every field set
};

// Never fails: malformed markup is read as far as it makes sense.
StyledText parseHtmlText(const std::string& html, const TextFormat& base);
std::string toHtmlText(const StyledText& text);

std::u32string utf8ToChars(const std::string& utf8);
std::string charsToUtf8(const std::u32string& chars);

} // namespace rt
