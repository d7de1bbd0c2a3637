/*
 * Converts between markup, UTF-8 and lists of code points that carry one format each.
 * parseHtmlText walks the markup once, collecting plain bytes until a tag or entity interrupts
 * them; readTag splits each tag, and a stack of formats decides how the characters that follow
 * look. toHtmlText goes the other way, writing one paragraph per line and one FONT run per stretch
 * of equal formats. Characters and formats grow and shrink together, so both lists keep the same
 * length.
 */
#include "runtime/display/TextHtml.h"

#include <glib.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <optional>

namespace rt {

// Bytes that form no valid UTF-8 are left out instead of failing the call: 41 FF 42 gives "AB".
std::u32string utf8ToChars(const std::string& utf8) {
    std::u32string out;
    const gchar* p = utf8.data();
    const gchar* end = p + utf8.size();
    while (p < end) {
        // Passing the remaining length keeps the check inside the string when its last sequence is
        // cut short.
        gunichar c = g_utf8_get_char_validated(p, end - p);
        if (c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2)) { // invalid: skip the byte
            ++p;
            continue;
        }
        // Only reached for a validated sequence, which g_utf8_next_char needs since it trusts the
        // lead byte.
        out.push_back(static_cast<char32_t>(c));
        p = g_utf8_next_char(p);
    }
    return out;
}

std::string charsToUtf8(const std::u32string& chars) {
    std::string out;
    // g_unichar_to_utf8 writes at most 6 bytes and no terminator, hence the explicit length in
    // append.
    char buf[6];
    for (char32_t c : chars) out.append(buf, static_cast<std::size_t>(g_unichar_to_utf8(static_cast<gunichar>(c), buf)));
    return out;
}

namespace {

// Works on single bytes; the unsigned char parameter keeps std::tolower away from negative values,
// for which it is undefined.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

struct Tag {
    std::string name; // lower case, without '/'
    bool closing = false;
    std::vector<std::pair<std::string, std::string>> attributes;

    // Keys were lowered by readTag, so ask in lower case. With a repeated attribute the first one
    // counts.
    std::optional<std::string> attribute(const std::string& key) const {
        for (const auto& [k, v] : attributes)
            if (k == key) return v;
        return std::nullopt;
    }
};

// Reads the tag between '<' and '>' (exclusive).
Tag readTag(const std::string& body) {
    Tag tag;
    std::size_t i = 0, n = body.size();
    auto skipSpace = [&] {
        while (i < n && std::isspace(static_cast<unsigned char>(body[i]))) ++i;
    };
    skipSpace();
    if (i < n && body[i] == '/') {
        tag.closing = true;
        ++i;
    }
    // The name also ends at '/', so "br/" yields "br".
    std::size_t start = i;
    while (i < n && !std::isspace(static_cast<unsigned char>(body[i])) && body[i] != '/') ++i;
    tag.name = lower(body.substr(start, i - start));
    while (i < n) {
        skipSpace();
        start = i;
        while (i < n && body[i] != '=' && !std::isspace(static_cast<unsigned char>(body[i])) && body[i] != '/') ++i;
        std::string key = lower(body.substr(start, i - start));
        // An empty key means a stray '/', '=' or the end of the body. Stepping over it guarantees
        // that the loop moves on.
        if (key.empty()) {
            ++i;
            continue;
        }
        skipSpace();
        std::string value;
        if (i < n && body[i] == '=') {
            ++i;
            skipSpace();
            if (i < n && (body[i] == '"' || body[i] == '\'')) {
                char quote = body[i++];
                start = i;
                while (i < n && body[i] != quote) ++i;
                value = body.substr(start, i - start);
                // Steps over the closing quote; without one, the value has run to the end of the
                // tag.
                if (i < n) ++i;
            } else {
                start = i;
                while (i < n && !std::isspace(static_cast<unsigned char>(body[i]))) ++i;
                value = body.substr(start, i - start);
            }
        }
        // An attribute without '=' is kept with an empty value.
        tag.attributes.emplace_back(std::move(key), std::move(value));
    }
    return tag;
}

// The digits are read as one hexadecimal number, so "#F00" is 0x000F00 and not a shorthand for
// red. The prefix is removed by hand because std::from_chars does not accept "0x".
std::optional<std::uint32_t> parseColor(std::string v) {
    if (!v.empty() && v[0] == '#') v.erase(0, 1);
    else if (v.size() > 2 && v[0] == '0' && (v[1] == 'x' || v[1] == 'X')) v.erase(0, 2);
    std::uint32_t out = 0;
    auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), out, 16);
    // The whole string must be digits; a trailing character or a value beyond 32 bits rejects the
    // colour, and the caller then keeps the inherited one.
    if (ec != std::errc() || ptr != v.data() + v.size() || v.empty()) return std::nullopt;
    return out & 0xFFFFFF;
}

std::optional<TextAlign> parseAlign(const std::string& v) {
    std::string a = lower(v);
    if (a == "left") return TextAlign::Left;
    if (a == "center") return TextAlign::Center;
    if (a == "right") return TextAlign::Right;
    if (a == "justify") return TextAlign::Justify;
    return std::nullopt;
}

const char* alignName(TextAlign a) {
    switch (a) {
    case TextAlign::Left: return "LEFT";
    case TextAlign::Center: return "CENTER";
    case TextAlign::Right: return "RIGHT";
    case TextAlign::Justify: return "JUSTIFY";
    }
    return "LEFT";
}

// Names are matched case-sensitively. "#65" and "#x41" both give "A". An empty result tells the
// caller to leave the '&' in the text as it stands.
std::u32string decodeEntity(const std::string& name) {
    if (name == "lt") return U"<";
    if (name == "gt") return U">";
    if (name == "amp") return U"&";
    if (name == "quot") return U"\"";
    if (name == "apos") return U"'";
    if (name == "nbsp") return U"\u00A0";
    if (name.size() > 1 && name[0] == '#') {
        bool hex = name[1] == 'x' || name[1] == 'X';
        std::uint32_t code = 0;
        const char* first = name.data() + (hex ? 2 : 1);
        auto [ptr, ec] = std::from_chars(first, name.data() + name.size(), code, hex ? 16 : 10);
        // Refuses leftovers after the digits, zero, and values past the last code point, 0x10FFFF.
        if (ec == std::errc() && ptr == name.data() + name.size() && code > 0 && code < 0x110000)
            return std::u32string(1, static_cast<char32_t>(code));
    }
    return {};
}

} // namespace

// `base` formats whatever stands outside the formatting tags; pass one with every field set, since
// its unset fields would stay unset in the result.
StyledText parseHtmlText(const std::string& html, const TextFormat& base) {
    StyledText out;
    // Never empty: stack[0] is `base`, and stack.size() stays open.size() + 1, so stack.back() can
    // be read at any time.
    std::vector<TextFormat> stack{base};
    std::vector<std::string> open; // tag names matching stack[1..]
    auto emit = [&](const std::u32string& chars) {
        for (char32_t c : chars) {
            out.chars.push_back(c);
            out.formats.push_back(stack.back());
        }
    };
    // Closes the innermost open tag of that name along with everything opened inside it. With b,
    // i, u open, closing i finds rend - it = 2, so keep = 1: open becomes {b} and stack {base, b}.
    // A closing tag that matches nothing is ignored.
    auto closeTo = [&](const std::string& name) {
        auto it = std::find(open.rbegin(), open.rend(), name);
        if (it == open.rend()) return;
        std::size_t keep = static_cast<std::size_t>(open.rend() - it) - 1;
        open.resize(keep);
        stack.resize(keep + 1);
    };
    bool paragraphOpen = false;
    std::size_t paragraphBreak = std::string::npos; // where the latest </p> put its break
    std::size_t i = 0, n = html.size();
    // Gathers raw bytes rather than characters, so that a multi-byte sequence is decoded in one
    // piece.
    std::string textRun;
    auto flushText = [&] {
        if (!textRun.empty()) emit(utf8ToChars(textRun));
        textRun.clear();
    };
    while (i < n) {
        char ch = html[i];
        if (ch == '<') {
            std::size_t close = html.find('>', i + 1);
            if (close == std::string::npos) { // a lone '<' is text
                textRun += ch;
                ++i;
                continue;
            }
            // The gathered text belongs to the format in force before this tag, so it has to go
            // out before the stack changes.
            flushText();
            Tag tag = readTag(html.substr(i + 1, close - i - 1));
            i = close + 1;
            // Tested before the closing flag, so "</br>" breaks the line too.
            if (tag.name == "br") {
                emit(U"\n");
                continue;
            }
            if (tag.closing) {
                if (tag.name == "p") {
                    closeTo("p");
                    // A "</p>" without an open paragraph adds no break.
                    if (paragraphOpen) {
                        emit(U"\n");
                        paragraphBreak = out.chars.size() - 1;
                    }
                    paragraphOpen = false;
                } else {
                    closeTo(tag.name);
                }
                continue;
            }
            // Starts from the enclosing format, so nested tags add up: <b><i> is bold and italic.
            TextFormat f = stack.back();
            if (tag.name == "b") f.bold = true;
            else if (tag.name == "i") f.italic = true;
            else if (tag.name == "u") f.underline = true;
            else if (tag.name == "font") {
                if (auto c = tag.attribute("color")) {
                    if (auto rgb = parseColor(*c)) f.color = *rgb;
                }
                if (auto s = tag.attribute("size")) {
                    double size = 0;
                    // Trailing characters are tolerated, so "12px" gives 12. A value that cannot
                    // be read or lies outside the range leaves the inherited size.
                    auto [p, ec] = std::from_chars(s->data(), s->data() + s->size(), size);
                    (void)p;
                    if (ec == std::errc() && size > 0 && size < 1000) f.size = size;
                }
                if (auto face = tag.attribute("face"); face && !face->empty()) f.font = *face;
            } else if (tag.name == "p") {
                if (paragraphOpen) emit(U"\n"); // an unclosed paragraph ends here
                paragraphOpen = true;
                if (auto a = tag.attribute("align")) {
                    if (auto al = parseAlign(*a)) f.align = *al;
                }
            } else {
                // Nothing is pushed, so the matching closing tag later finds no entry and is
                // ignored as well.
                continue; // unknown tags are dropped
            }
            // Both pushes belong together; closeTo relies on the two lists staying in step.
            stack.push_back(f);
            open.push_back(tag.name);
        } else if (ch == '&') {
            std::size_t semi = html.find(';', i + 1);
            // Limits the name to 9 characters, enough for "#x10FFFF", so that a plain '&' is not
            // paired with a distant semicolon.
            if (semi != std::string::npos && semi - i <= 10) {
                std::u32string decoded = decodeEntity(html.substr(i + 1, semi - i - 1));
                if (!decoded.empty()) {
                    // Earlier text must go out first to keep the characters in order.
                    flushText();
                    emit(decoded);
                    i = semi + 1;
                    continue;
                }
            }
            textRun += ch;
            ++i;
        } else {
            textRun += ch;
            ++i;
        }
    }
    flushText();
    // The break closing the last paragraph is not part of the text.
    if (paragraphBreak != std::string::npos && paragraphBreak + 1 == out.chars.size()) {
        // "<p>a</p><p>b</p>" has become "a\nb\n" and ends as "a\nb". In "<p>a</p><br>" the
        // paragraph's break is no longer last, so both breaks stay.
        out.chars.pop_back();
        out.formats.pop_back();
    }
    return out;
}

// Text ending in a line break yields a final empty paragraph, which parseHtmlText turns back into
// that break.
std::string toHtmlText(const StyledText& text) {
    auto escape = [](char32_t c) -> std::string {
        switch (c) {
        case U'<': return "&lt;";
        case U'>': return "&gt;";
        case U'&': return "&amp;";
        case U'"': return "&quot;";
        default: return charsToUtf8(std::u32string(1, c));
        }
    };
    std::string out;
    std::size_t i = 0, n = text.chars.size();
    for (;;) { // one paragraph per line, even for empty text
        // The paragraph's alignment comes from its first character, or from the line break itself
        // if it is empty. Past the end there is no character to ask, so the defaults serve.
        TextFormat para = i < n ? text.formats[i] : TextFormat::defaults();
        out += "<P ALIGN=\"";
        out += alignName(para.align.value_or(TextAlign::Left));
        out += "\">";
        while (i < n && text.chars[i] != U'\n') {
            const TextFormat& f = text.formats[i];
            // Exactly '#', six digits and the terminator; the mask below keeps the number to six
            // digits.
            char color[8];
            std::snprintf(color, sizeof color, "#%06X", f.color.value_or(0) & 0xFFFFFFu);
            char size[32];
            std::snprintf(size, sizeof size, "%g", f.size.value_or(12));
            // A new run starts where any field of the format differs. The style tags close in
            // reverse order below, so they nest properly.
            out += "<FONT FACE=\"" + f.font.value_or("") + "\" SIZE=\"" + size + "\" COLOR=\"" + color + "\">";
            if (f.bold.value_or(false)) out += "<B>";
            if (f.italic.value_or(false)) out += "<I>";
            if (f.underline.value_or(false)) out += "<U>";
            while (i < n && text.chars[i] != U'\n' && text.formats[i] == f) out += escape(text.chars[i++]);
            if (f.underline.value_or(false)) out += "</U>";
            if (f.italic.value_or(false)) out += "</I>";
            if (f.bold.value_or(false)) out += "</B>";
            out += "</FONT>";
        }
        out += "</P>";
        // Checked before stepping over the break, so the loop body runs once even for empty text.
        if (i >= n) break;
        ++i; // the line break
    }
    return out;
}

} // namespace rt
