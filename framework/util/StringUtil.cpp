/*
 * Text helpers over UTF-8 bytes: positions and lengths count bytes, and the editing methods move a
 * cut to a character boundary before applying it. Case changes and character classes look at one
 * byte at a time through the C library, so they follow its current locale. Most methods make a
 * single pass and return a new string, leaving the source view untouched. Larger operations are
 * assembled from smaller ones: replace splits and joins, and title case runs word by word before
 * correcting the ends and the parts after colons.
 */
#include "framework/util/StringUtil.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <pugixml.hpp>
#include <regex>
#include <sstream>

#include "framework/util/NumberUtil.h"
#include "runtime/data/TextSplit.h"
#include "runtime/display/TextHtml.h"
#include "runtime/data/PercentEncoding.h"

namespace fw {

namespace {

// The C classification functions are undefined for negative values other than EOF, and a plain
// char above 127 may be negative, hence the cast.
bool isAsciiPunct(char c) { return std::ispunct(static_cast<unsigned char>(c)) != 0; }
bool isWhite(char c) { return StringUtil::WHITESPACE.find(c) != std::string_view::npos; }
bool isUpperChar(char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; }
bool isLowerChar(char c) { return std::islower(static_cast<unsigned char>(c)) != 0; }

// Byte positions may land inside a multi-byte character; these move them to
// the start of the character that contains them so no edit splits one.
bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// A position past the end is clamped to the size, which is a valid insertion point. In a text
// holding only a two-byte character, position 1 moves back to 0.
std::size_t charStart(std::string_view s, std::size_t pos) {
    pos = std::min(pos, s.size());
    while (pos > 0 && pos < s.size() && isContinuation(s[pos])) --pos;
    return pos;
}

// The byte length of the character starting at pos (1 for a stray byte).
std::size_t charLength(std::string_view s, std::size_t pos) {
    std::size_t end = pos + 1;
    while (end < s.size() && isContinuation(s[end])) ++end;
    return end - pos;
}

std::string join(const std::vector<std::string>& parts, std::string_view sep) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) out += sep;
        out += parts[i];
    }
    return out;
}

} // namespace

const std::vector<std::string_view>& StringUtil::SMALL_WORDS() {
    // Built once on first use and returned by reference. Entries must be lower case, because
    // isSmallWord lowers the word before searching.
    static const std::vector<std::string_view> words{"a",  "an", "and", "as", "at", "but", "by",  "en",  "for", "if",
                                                     "is", "in", "of",  "on", "or", "the", "to",  "v",   "via", "vs"};
    return words;
}

std::string StringUtil::toUpper(std::string_view source) {
    std::string s(source);
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string StringUtil::toLower(std::string_view source) {
    std::string s(source);
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string StringUtil::replace(std::string_view source, std::string_view remove, std::string_view replace) {
    // An empty search text puts the replacement between characters, not at the ends: "abc" with
    // "-" gives "a-b-c". Stepping by charLength keeps multi-byte characters whole.
    if (remove.empty()) {
        std::string out;
        for (std::size_t i = 0; i < source.size();) {
            if (i) out += replace;
            const std::size_t n = charLength(source, i);
            out += source.substr(i, n);
            i += n;
        }
        return out;
    }
    // Only the source is searched, so a replacement that contains the removed text is not replaced
    // again.
    return join(rt::splitText(source, remove), replace);
}

std::string StringUtil::remove(std::string_view source, std::string_view remove) {
    return replace(source, remove, "");
}

std::string StringUtil::trimLeft(std::string_view source, std::string_view removeChars) {
    // removeChars is a set of single bytes, not a prefix: trimming "xyxab" with "xy" leaves "ab".
    // A source made up entirely of such bytes comes back empty.
    const std::size_t start = source.find_first_not_of(removeChars);
    return start == std::string_view::npos ? std::string() : std::string(source.substr(start));
}

std::string StringUtil::trimRight(std::string_view source, std::string_view removeChars) {
    const std::size_t end = source.find_last_not_of(removeChars);
    return end == std::string_view::npos ? std::string() : std::string(source.substr(0, end + 1));
}

std::string StringUtil::trim(std::string_view source, std::string_view removeChars) {
    return trimRight(trimLeft(source, removeChars), removeChars);
}

std::string StringUtil::truncate(std::string_view source, std::size_t trailing, std::size_t leading,
                                 std::string_view separator) {
    // Both cuts shrink the kept text when they land inside a character: the front cut moves back
    // and the rear cut moves forward. With leading 3, trailing 2 and "..." as separator,
    // "abcdefgh" becomes "abc...gh".
    const std::size_t lead = charStart(source, std::min(leading, source.size()));
    std::size_t trailFrom = source.size() - std::min(trailing, source.size());
    while (trailFrom < source.size() && isContinuation(source[trailFrom])) ++trailFrom;
    return std::string(source.substr(0, lead)) + std::string(separator) + std::string(source.substr(trailFrom));
}

namespace {

bool isSmallWord(std::string_view w) {
    const auto& words = StringUtil::SMALL_WORDS();
    return std::find(words.begin(), words.end(), StringUtil::toLower(w)) != words.end();
}

// A word is left alone when it carries a "." before its last character or an
// upper-case letter after its first (abbreviations, names like "iPhone").
bool keepsOwnCase(std::string_view w) {
    // "U.S." has a dot before its last character and is kept, while "end." has only the closing
    // one and is not.
    if (w.size() > 1 && w.substr(0, w.size() - 1).find('.') != std::string_view::npos) return true;
    for (std::size_t i = 1; i < w.size(); ++i)
        if (isUpperChar(w[i])) return true;
    return false;
}

std::string capitaliseFirst(std::string w) {
    for (char& c : w) {
        // Leading quotes or brackets are passed over, so "(hello" becomes "(Hello".
        if (std::isalnum(static_cast<unsigned char>(c))) {
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            break;
        }
    }
    return w;
}

// Applies fn to each part of w between the dashes "-", "–" and "—".
template <class Fn>
std::string mapDashParts(const std::string& w, Fn fn) {
    // std::regex matches single bytes here, so the two longer dashes are written as whole
    // three-byte alternatives; inside a bracket class their bytes would match separately.
    static const std::regex dashes("(-|\xE2\x80\x93|\xE2\x80\x94)");
    std::string out;
    std::size_t last = 0;
    for (auto it = std::sregex_iterator(w.begin(), w.end(), dashes); it != std::sregex_iterator(); ++it) {
        const auto pos = static_cast<std::size_t>(it->position());
        out += fn(w.substr(last, pos - last));
        out += it->str();
        last = pos + static_cast<std::size_t>(it->length());
    }
    // The piece after the last dash, or the whole word when there was no dash.
    out += fn(w.substr(last));
    return out;
}

} // namespace

// Works in three passes: each word on its own, then the first and last word, then the start of
// each part after ": ". With small words lowered, "the art of war: a guide" first becomes "the Art
// of War: a Guide"; the second pass restores "The" and the third turns "a" into "A".
std::string StringUtil::toTitleCase(std::string_view source, bool lowerCaseSmallWords) {
    std::vector<std::string> words = rt::splitText(source, " ");
    // Remembers which words kept their own case, so the corrections to the first and last word
    // leave a name like "iPhone" alone.
    std::vector<bool> kept(words.size());
    for (std::size_t i = 0; i < words.size(); ++i) {
        std::string& w = words[i];
        kept[i] = keepsOwnCase(w);
        if (kept[i]) continue;
        const bool dashed = w.find('-') != std::string::npos || w.find("\xE2\x80\x93") != std::string::npos ||
                            w.find("\xE2\x80\x94") != std::string::npos;
        if (dashed) {
            // Small words inside a dashed word are lowered whatever lowerCaseSmallWords says:
            // "state-of-the-art" becomes "State-of-the-Art".
            w = mapDashParts(w, [](const std::string& part) {
                return isSmallWord(part) ? toLower(part) : capitaliseFirst(part);
            });
        } else if (lowerCaseSmallWords && isSmallWord(w)) {
            w = toLower(w);
        } else {
            w = capitaliseFirst(w);
        }
    }
    if (!words.empty() && !kept.front()) words.front() = capitaliseFirst(words.front());
    // This matters for a dashed last word that begins with a small word: "in-house" leaves the
    // loop as "in-House" and becomes "In-House" here.
    if (words.size() > 1 && !kept.back() && !(lowerCaseSmallWords && isSmallWord(words.back())))
        words.back() = capitaliseFirst(words.back());
    std::vector<std::string> segments = rt::splitText(join(words, " "), ": ");
    // Starts at 1 because the first segment begins with the first word, which is already settled.
    for (std::size_t i = 1; i < segments.size(); ++i) segments[i] = capitaliseFirst(segments[i]);
    return join(segments, ": ");
}

// Produces the version 4 UUID layout: 32 random hex digits grouped 8-4-4-4-12, with two positions
// constrained. The index i counts digits only, not the dashes.
std::string StringUtil::uuid() {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    for (int i = 0; i < 32; ++i) {
        int digit = NumberUtil::randomIntegerWithinRange(0, 15);
        if (i == 12) digit = 4;
        // Sets the variant digit: keeping the low two bits and adding 8 leaves 8, 9, A or B. A
        // draw of 13 gives 8 + 1 = 9.
        if (i == 16) digit = 8 + (digit & 3);
        if (i == 8 || i == 12 || i == 16 || i == 20) out += '-';
        out += hex[digit];
    }
    return out;
}

std::string StringUtil::createRandomIdentifier(std::size_t length, unsigned radix) {
    static constexpr std::string_view chars = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    // 61 is the last index of the 62-character table, so the cap keeps the lookup below in range.
    const int top = static_cast<int>(std::min(radix, 61u));
    std::string out;
    for (std::size_t i = 0; i < length; ++i) out += chars[static_cast<std::size_t>(NumberUtil::randomIntegerWithinRange(0, top))];
    return out;
}

std::string StringUtil::autoLink(std::string_view source, std::string_view window,
                                 std::optional<std::string_view> className) {
    static const std::regex address(R"((\b[A-Za-z][A-Za-z0-9+.\-]*:\/\/?|\bwww\.)[^\s()<>\[\]{}]+)");
    std::string attrs = " target=\"" + std::string(window) + "\"";
    if (className) attrs += " class=\"" + std::string(*className) + "\"";
    const std::string s(source);
    // $& stands for the whole match, used both as the link target and as the visible text.
    return std::regex_replace(s, address, "<a href=\"$&\"" + attrs + ">$&</a>");
}

std::string StringUtil::urlEncode(std::string_view source) { return rt::percentEncoded(source); }

std::string StringUtil::htmlEncode(std::string_view source) {
    std::string out;
    // Each source character is handled once, so the ampersands written by these replacements are
    // not encoded again.
    for (char c : source) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string StringUtil::htmlDecode(std::string_view source) {
    pugi::xml_document doc;
    // parse_fragment lets pugixml accept plain text without a root element; without it such input
    // fails to load and the result would be empty.
    if (!doc.load_buffer(source.data(), source.size(), pugi::parse_default | pugi::parse_fragment)) return "";
    const pugi::xml_node first = doc.first_child();
    if (!first) return "";
    // An element node has no value of its own in pugixml, so its text is read from its children.
    // Only the first top-level node is used.
    if (first.type() == pugi::node_element) return first.text().get();
    return first.value();
}

bool StringUtil::isPunctuation(std::string_view source, bool allowSpaces) {
    if (source.empty()) return false;
    for (char c : source) {
        if (c == ' ' && !allowSpaces) return false;
        if (!isAsciiPunct(c) && !isWhite(c)) return false;
    }
    return true;
}

// Text without letters, such as "123" or an empty string, passes both this test and isLowerCase.
bool StringUtil::isUpperCase(std::string_view source) { return toUpper(source) == source; }
bool StringUtil::isLowerCase(std::string_view source) { return toLower(source) == source; }

bool StringUtil::isNumber(std::string_view source) {
    // strtod skips leading whitespace by itself, so surrounding whitespace has to be rejected
    // beforehand.
    if (source.empty() || isWhite(source.front()) || isWhite(source.back())) return false;
    const std::string s(source);
    const std::string lower = toLower(s);
    if (lower.find("nan") != std::string::npos) return false;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    // The whole text must have been consumed: "12px" stops at the p and fails, while "1e3" passes.
    return end == s.c_str() + s.size() && !std::isnan(v);
}

// The result is a byte index into the whole source, not relative to startIndex. A start past the
// end gives -1.
int StringUtil::indexOfUpperCase(std::string_view source, std::size_t startIndex) {
    for (std::size_t i = startIndex; i < source.size(); ++i)
        if (isUpperChar(source[i])) return static_cast<int>(i);
    return -1;
}

int StringUtil::indexOfLowerCase(std::string_view source, std::size_t startIndex) {
    for (std::size_t i = startIndex; i < source.size(); ++i)
        if (isLowerChar(source[i])) return static_cast<int>(i);
    return -1;
}

std::string StringUtil::getNumbersFromString(std::string_view source) {
    std::string out;
    for (char c : source)
        if (c >= '0' && c <= '9') out += c;
    return out;
}

std::string StringUtil::getLettersFromString(std::string_view source) {
    std::string out;
    // Defined by exclusion, so the bytes of accented and other non-ASCII letters are normally
    // kept.
    for (char c : source)
        if (!(c >= '0' && c <= '9') && !isAsciiPunct(c) && !isWhite(c)) out += c;
    return out;
}

std::size_t StringUtil::contains(std::string_view source, std::string_view search) {
    try {
        // search is a regular expression, not literal text, and the result is the number of
        // matches that do not overlap: "aa" occurs twice in "aaaa". A malformed pattern counts as
        // no match.
        const std::regex re{std::string(search)};
        // The iterators refer to both s and re, so these must be named objects that outlive the
        // count.
        const std::string s(source);
        return static_cast<std::size_t>(std::distance(std::sregex_iterator(s.begin(), s.end(), re), std::sregex_iterator()));
    } catch (const std::regex_error&) {
        return 0;
    }
}

std::string StringUtil::removeExtraSpaces(std::string_view source) {
    std::string out;
    for (char c : source) {
        // Comparing with the output written so far collapses a run of any length to one space.
        // Tabs and line breaks are left as they are.
        if (c == ' ' && !out.empty() && out.back() == ' ') continue;
        out += c;
    }
    return trim(out, " ");
}

std::string StringUtil::removeWhitespace(std::string_view source) {
    std::string out;
    for (char c : source)
        if (!isWhite(c)) out += c;
    return out;
}

std::string StringUtil::removeAt(std::string_view source, std::size_t position) {
    return replaceAt(source, position, "");
}

std::string StringUtil::replaceAt(std::string_view source, std::size_t position, std::string_view replace) {
    std::string s(source);
    // A position at or past the end leaves the text unchanged, and removeAt inherits this.
    if (position >= s.size()) return s;
    const std::size_t start = charStart(s, position);
    s.replace(start, charLength(s, start), replace);
    return s;
}

std::string StringUtil::addAt(std::string_view source, std::size_t position, std::string_view addition) {
    std::string s(source);
    // charStart clamps the position, so an addition past the end is appended; std::string::insert
    // would throw for it.
    s.insert(charStart(s, position), addition);
    return s;
}

std::size_t StringUtil::getWordCount(std::string_view source) {
    // Spaces are collapsed before splitting, so a run of them separates words just once.
    return rt::splitText(removeExtraSpaces(trim(source)), " ").size();
}

std::string StringUtil::getUniqueCharacters(std::string_view source) {
    std::string out;
    for (std::size_t i = 0; i < source.size();) {
        const std::size_t n = charLength(source, i);
        const std::string_view c = source.substr(i, n);
        // A match must start on a character boundary of out to be the same character.
        bool seen = false;
        // The match must also end on a boundary, otherwise a stray lead byte could be found inside
        // a longer character. First occurrences keep their order: "banana" gives "ban".
        for (std::size_t at = out.find(c); at != std::string::npos && !seen; at = out.find(c, at + 1))
            seen = !isContinuation(out[at]) && (at + n == out.size() || !isContinuation(out[at + n]));
        if (!seen) out += c;
        i += n;
    }
    return out;
}

std::vector<std::string> StringUtil::split(std::string_view source, char separator) {
    std::vector<std::string> out;
    std::string_view::size_type start = 0;
    for (;;) {
        const auto at = source.find(separator, start);
        // Empty pieces are kept, so n separators give n + 1 pieces: "a,,b" yields "a", "" and "b",
        // and an empty source yields one empty piece.
        out.emplace_back(source.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return out;
        start = at + 1;
    }
}

// Orders by UTF-16 code units, which differs from byte order: characters above U+FFFF become
// surrogates from 0xD800 and so sort before U+E000 to U+FFFF, though their UTF-8 bytes sort after.
int StringUtil::compareUtf16(std::string_view a, std::string_view b) {
    const auto units = [](std::string_view text) {
        std::u16string out;
        for (char32_t c : rt::utf8ToChars(std::string(text))) {
            if (c < 0x10000) {
                out.push_back(static_cast<char16_t>(c));
                continue;
            }
            // Splits the remaining 20 bits into two halves of 10: U+1F600 leaves 0xF600, which
            // gives 0xD83D and 0xDE00.
            c -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        }
        return out;
    };
    const int c = units(a).compare(units(b));
    // compare promises only a sign, so the result is reduced to -1, 0 or 1.
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

} // namespace fw
