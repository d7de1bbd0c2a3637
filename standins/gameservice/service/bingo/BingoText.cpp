/*
 * Cleans names and chat lines by dropping unwanted bytes, trimming blanks and cutting to a limit.
 * Names are limited in characters and chat lines in bytes, each by its own cutting helper, and
 * both cuts fall between UTF-8 characters. cleanPlayerName runs validUtf8 on its input first;
 * cleanChatLine does not call it.
 */
#include "standins/gameservice/service/bingo/BingoText.h"

namespace gs {

namespace {

// Bytes of a multi-byte UTF-8 character are 0x80 or above, so dropping control bytes one at a time
// cannot break such a character.
bool isControl(unsigned char c) { return c < 0x20 || c == 0x7f; }
bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

std::string trimmed(const std::string& s) {
    const char* blanks = " \t\r\n";
    std::size_t first = s.find_first_not_of(blanks);
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

// Cuts before the character that would pass the limit, so no multi-byte
// character is split.
std::string cutBytes(const std::string& s, std::size_t maxBytes) {
    if (s.size() <= maxBytes) return s;
    // s[end] is the first byte to be dropped; while it is a continuation byte, the cut would fall
    // inside a character. For "a€" (1 + 3 bytes) and a limit of 2, end moves from 2 to 1 and "a"
    // is left.
    std::size_t end = maxBytes;
    while (end > 0 && isContinuation(static_cast<unsigned char>(s[end]))) --end;
    return s.substr(0, end);
}

std::string cutChars(const std::string& s, std::size_t maxChars) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (isContinuation(static_cast<unsigned char>(s[i]))) continue;
        // The cut waits for the first byte of the character after the last one allowed, so that
        // last one keeps its continuation bytes.
        if (chars++ == maxChars) return s.substr(0, i);
    }
    return s;
}

} // namespace

bool validUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t length = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
        if (length == 0 || i + length > text.size()) return false;
        // The shift leaves the payload bits of the lead byte: 0x1F, 0x0F and 0x07 for lengths 2, 3
        // and 4.
        std::uint32_t code = length == 1 ? c : c & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if (!isContinuation(next)) return false;
            code = (code << 6) | (next & 0x3F);
        }
        // The smallest code point that needs each length. The bytes C0 80 decode to 0, below 0x80,
        // and are refused as overlong.
        constexpr std::uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

std::string cleanPlayerName(const std::string& name, std::size_t maxChars) {
    if (!validUtf8(name)) return "Player";
    std::string kept;
    for (char c : name)
        if (c != '&' && c != ',' && c != '|' && !isControl(static_cast<unsigned char>(c))) kept += c;
    // The inner trim keeps leading blanks from using up the limit; the outer one removes a blank
    // the cut leaves at the end, as when "Ann Lee" is cut to 4 characters.
    kept = trimmed(cutChars(trimmed(kept), maxChars));
    return kept.empty() ? "Player" : kept;
}

std::string cleanChatLine(const std::string& line, std::size_t maxBytes) {
    std::string kept;
    for (char c : trimmed(line))
        if (!isControl(static_cast<unsigned char>(c))) kept += c;
    return trimmed(cutBytes(kept, maxBytes));
}

} // namespace gs
