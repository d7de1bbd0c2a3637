// The markup of text fields (rich text): read (one format per character),
// written back and read again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "runtime/display/TextHtml.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string markup(reinterpret_cast<const char*>(data), size);
    const rt::TextFormat base;
    const rt::StyledText read = rt::parseHtmlText(markup, base);
    if (read.formats.size() != read.chars.size()) std::abort();
    const rt::StyledText again = rt::parseHtmlText(rt::toHtmlText(read), base);
    if (again.formats.size() != again.chars.size()) std::abort();
    (void)rt::charsToUtf8(rt::utf8ToChars(markup));
    return 0;
}
