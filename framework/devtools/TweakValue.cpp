/*
 * Converts tuning values between file text and a typed variant, with the data type name choosing
 * the rule in both directions. Reading and writing share the same parsing and cutting helpers, so
 * an "int" obeys the same limits both ways.
 */
#include "framework/devtools/TweakValue.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>

namespace fw {

namespace {

// A leading decimal number, as a lenient numeric conversion reads it;
// text that does not start with one is not a number.
double parseReal(const std::string& text) {
    std::size_t start = text.find_first_not_of(" \t\r\n");
    // Blank text counts as 0, not as NaN.
    if (start == std::string::npos) return 0;
    double v = 0;
    const char* first = text.data() + start;
    // Parsing stops at the first character that does not fit and ignores the locale: "12px" gives
    // 12, "abc" gives NaN.
    auto [ptr, ec] = std::from_chars(first, text.data() + text.size(), v);
    if (ec != std::errc()) return std::numeric_limits<double>::quiet_NaN();
    return v;
}

// NaN and infinities give 0, and the rest is held to the 32-bit range before the cast: -2.7 gives
// -2, 3e9 gives 2147483647.
std::int64_t cutToInteger(double v) {
    if (!std::isfinite(v)) return 0;
    constexpr double lo = static_cast<double>(std::numeric_limits<std::int32_t>::min());
    constexpr double hi = static_cast<double>(std::numeric_limits<std::int32_t>::max());
    if (v <= lo) return static_cast<std::int64_t>(lo);
    if (v >= hi) return static_cast<std::int64_t>(hi);
    return static_cast<std::int64_t>(std::trunc(v));
}

std::string realText(double v) {
    if (std::isnan(v)) return "NaN";
    // Whole values print without a decimal point, 5.0 as "5". The size limit keeps the cast in
    // range and sends infinities to the stream below.
    if (v == std::trunc(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<std::int64_t>(v));
    std::ostringstream out;
    out.precision(15);
    out << v;
    return out.str();
}

} // namespace

std::optional<TweakValue> TweakValues::read(std::string_view dataType, const std::string& text) {
    if (dataType == "int") return TweakValue{cutToInteger(parseReal(text))};
    if (dataType == "number") return TweakValue{parseReal(text)};
    if (dataType == "bool") return TweakValue{text == "true"};
    if (dataType == "string") return TweakValue{text};
    return std::nullopt;
}

std::optional<std::string> TweakValues::write(std::string_view dataType, const TweakValue& value) {
    // The value passes through a number first, so a double 7.9 left by a slider is written as "7"
    // under "int".
    if (dataType == "int") return std::to_string(cutToInteger(toNumber(value)));
    if (dataType == "number") return realText(toNumber(value));
    if (dataType == "bool") return std::string(toBool(value) ? "true" : "false");
    if (dataType == "string") return toText(value);
    return std::nullopt;
}

double TweakValues::toNumber(const TweakValue& value) {
    if (auto* i = std::get_if<std::int64_t>(&value)) return static_cast<double>(*i);
    if (auto* d = std::get_if<double>(&value)) return *d;
    if (auto* b = std::get_if<bool>(&value)) return *b ? 1 : 0;
    double v = parseReal(std::get<std::string>(value));
    return std::isnan(v) ? 0 : v;
}

bool TweakValues::toBool(const TweakValue& value) {
    if (auto* b = std::get_if<bool>(&value)) return *b;
    // Texts compare with "true" exactly, so the text "1" is false although the number 1 is true.
    if (auto* s = std::get_if<std::string>(&value)) return *s == "true";
    return toNumber(value) != 0;
}

std::string TweakValues::toText(const TweakValue& value) {
    if (auto* s = std::get_if<std::string>(&value)) return *s;
    if (auto* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
    if (auto* i = std::get_if<std::int64_t>(&value)) return std::to_string(*i);
    return realText(std::get<double>(value));
}

} // namespace fw
