// The bad-words document read from any text, then the list it gives run
// over the same text as a chat line. Nothing may throw or crash, and a line
// with no offensive word must come back byte for byte.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/config/Config.h"
#include "round/chat/BadWords.h"
#include "round/chat/WordFilter.h"
#include "runtime/data/XmlDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    static const bool ready = (fw::Config::instance().init(nlohmann::json{{"userId", 1234567}}), true);
    (void)ready;
    auto parsed = rt::XmlDocument::parse(text, "badWords.xml");
    std::vector<std::string> entries;
    if (parsed.ok()) entries = bingo::round::BadWords::readEntries(parsed.document);
    if (entries.empty()) entries = {"*ab*", "cd*", "*ef", "gh"};
    bingo::round::WordFilter filter(entries);
    std::string line(text.substr(0, 512));
    std::string out = filter.filter(line, "****", false);
    if (!filter.holdsBadWord(line) && out != line) __builtin_trap();
    filter.filter(line, "", true);
    return 0;
}
