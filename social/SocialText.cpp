/*
 * Builds and parses the short strings of the social layer and keeps no state. giftData and
 * helpData join their fields with "|", and parseRequestData picks them out again by position, so
 * builder and reader must agree on the field order.
 */
#include "social/SocialText.h"

#include <charconv>
#include <vector>

#include "framework/util/StringUtil.h"
#include "runtime/data/TextSplit.h"

namespace social {

namespace {

// The byte length of the UTF-8 character that starts with `lead`.
std::size_t charLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    // A stray continuation byte counts as one character, so the caller's loop still advances.
    return 1;
}

// The whole text must be a decimal integer: "12" gives 12, while "", "1a" and a value too large
// for long long give none.
std::optional<long long> number(const std::string& text) {
    long long value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

const char* kHex = "0123456789ABCDEF";

} // namespace

std::string textPrefix(const std::string& message) {
    std::string out;
    std::size_t i = 0;
    // The limit counts characters and not bytes, so ten two-byte letters give 20 bytes.
    for (int chars = 0; chars < 10 && i < message.size(); ++chars) {
        const std::size_t n = std::min(charLength(static_cast<unsigned char>(message[i])), message.size() - i);
        const std::string c = message.substr(i, n);
        out += c == " " ? "_" : c == "," ? "-" : c;
        i += n;
    }
    return out;
}

std::string giftData(const std::string& tag, const std::string& kind, const std::string& prefix,
                     const std::string& version) {
    return tag + "|gift|" + kind + "|" + prefix + "|" + version;
}

std::string helpData(const std::string& tag, const std::string& kind, const std::string& prefix) {
    return tag + "|help|" + kind + "|" + prefix;
}

RequestData parseRequestData(const std::string& data) {
    RequestData out;
    if (data.find('|') != std::string::npos) {
        const auto fields = rt::splitText(data, "|");
        if (fields.size() > 1) out.type = fields[1];
        if (fields.size() > 2) out.kind = fields[2];
        // Field 3, the text prefix, is not read. Help data ends there, so its version stays none.
        if (fields.size() > 4) out.version = fields[4];
        return out;
    }
    // The older form: "gift!coins" gives type "gift" and kind "coins". Without a "!" the whole
    // string is the type.
    const auto first = data.find('!');
    out.type = data.substr(0, first);
    if (first != std::string::npos) {
        const auto second = data.find('!', first + 1);
        out.kind = data.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    }
    return out;
}

bool isNewerVersion(const std::optional<std::string>& message, const std::string& client) {
    if (!message) return false;
    const auto mine = rt::splitText(*message, ".");
    const auto ours = rt::splitText(client, ".");
    // "1.10" is newer than "1.9", since 10 > 9 as numbers. "1.2.5" against "1.2" is not newer, as
    // only the shared components count.
    for (std::size_t i = 0; i < std::min(mine.size(), ours.size()); ++i) {
        const auto a = number(mine[i]);
        const auto b = number(ours[i]);
        if (!a || !b || *a == *b) continue;
        return *a > *b;
    }
    return false;
}

std::string percentEncode(const std::string& value) { return fw::StringUtil::urlEncode(value); }

std::string safeStoreName(const std::string& prefix, const std::string& id) {
    std::string out = prefix;
    for (unsigned char c : id) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-') {
            out += static_cast<char>(c);
        } else {
            // The "_" of an id is escaped too, as "_5F", which keeps an id holding "_20" apart
            // from one holding a blank.
            out += '_';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

// The cast drops the fraction, so the key has no decimal point.
std::string timeKey(double start) { return std::to_string(static_cast<long long>(start)); }

} // namespace social
