#pragma once
// Splits a text at every separator; n separators give n + 1 pieces, empty
// ones included, as the record formats read from servers and settings expect.
// joinText is the inverse.
#include <string>
#include <string_view>
#include <vector>

namespace rt {

inline std::vector<std::string> splitText(std::string_view text, std::string_view sep) {
    std::vector<std::string> out;
    if (sep.empty()) {
        out.emplace_back(text);
        return out;
    }
    std::size_t start = 0;
    for (;;) {
        const auto at = text.find(sep, start);
        out.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return out;
        start = at + sep.size();
    }
}

inline std::string joinText(const std::vector<std::string>& parts, std::string_view sep) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) out += sep;
        out += parts[i];
    }
    return out;
}

} // namespace rt
