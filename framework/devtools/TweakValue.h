#pragma once
// One entry of the tuning table and its text form in a tweak file. The
// data type named in the file decides how the text is read and written back.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace fw {

using TweakValue = std::variant<std::int64_t, double, bool, std::string>;

struct TweakValues {
    // "int": fraction cut; "number": a real; "bool": true only for "true";
    // "string": the text. Any other type gives nothing (no table entry).
    static std::optional<TweakValue> read(std::string_view dataType, const std::string& text);
    // The entry as the file writes it under that type; nothing for an
    // unknown type (the file's text is then left alone).
    static std::optional<std::string> write(std::string_view dataType, const TweakValue& value);

    // Numeric view of any entry (bools as 0 or 1, texts parsed, else 0).
    static double toNumber(const TweakValue& value);
    static bool toBool(const TweakValue& value);
    static std::string toText(const TweakValue& value);
};

} // namespace fw
