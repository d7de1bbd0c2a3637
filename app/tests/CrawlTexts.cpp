// The texts a player would stumble over, each judged alone: a code name or
// a string id shown as a label, a template's blank left unfilled, a word
// said twice.
#include <cctype>
#include <regex>
#include <sstream>
#include <stdexcept>

#include "CrawlState.h"
#include "framework/locale/Locale.h"

namespace apptest::crawl {

// "SingleDaub", "btn_close", "popup.title": a word a developer gave, shown
// where a player reads a label.
bool looksLikeCodeName(const std::string& text) {
    static const std::regex camel("[A-Z]?[a-z]+([A-Z][a-z0-9]+)+-?");
    static const std::regex snake("[A-Za-z]+([_.][A-Za-z0-9]+)+");
    if (text.size() < 4 || text.find(' ') != std::string::npos) return false;
    return std::regex_match(text, camel) || std::regex_match(text, snake);
}

// "{0}", "%d", "${name}": a blank of a text template left unfilled.
bool showsPlaceholder(const std::string& text) {
    static const std::regex blank(R"(\{[0-9]+\}|\$\{[A-Za-z_]+\}|\{\{|%[0-9.]*[dsfiu@]|%[0-9]\$)");
    return std::regex_search(text, blank);
}

// A string id of the locale shown as it is ("IDS_PLAY_NOW", "PLAYNOW"):
// the field missed its translation.
bool isLocaleId(const std::string& text) {
    std::string id;
    for (char c : text)
        if (c != '\n' && c != '\r') id += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (id.size() < 3 || id != text) return false;
    if (id.rfind("IDS_", 0) == 0) return true;
    try {
        const auto translated = fw::Locale::i()->getString(id);
        return translated && *translated != text;
    } catch (const std::exception&) {
        return false; // no string tables in this run
    }
}

// "Rescue Room Room": one word twice in a row.
bool repeatsAWord(const std::string& text) {
    std::istringstream in(text);
    std::string last, word;
    while (in >> word) {
        if (word.size() >= 3 && word == last && std::isalpha(static_cast<unsigned char>(word[0]))) return true;
        last = word;
    }
    return false;
}

} // namespace apptest::crawl
