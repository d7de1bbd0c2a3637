/*
 * Splits the goal at the bar into a key path and a test, walks the path down the answer and
 * compares the value found there. Numbers on both sides go through wholeOf, so a value of 5.9 does
 * not pass ">5".
 */
#include "crm/goals/CompletionTest.h"

#include <cmath>
#include <cstdint>
#include <exception>
#include <vector>

namespace crm {

namespace {

// A whole number of a text, cut toward zero; none when it is not one.
std::optional<std::int64_t> wholeOf(const std::string& text) {
    try {
        std::size_t used = 0;
        const double v = std::stod(text, &used);
        // Trailing text is ignored, so "12abc" gives 12. The negated comparison also turns away
        // NaN, and the bound keeps the cast within range.
        if (used == 0 || !(std::fabs(v) < 9e15)) return std::nullopt;
        return static_cast<std::int64_t>(v);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace

std::optional<bool> completionTestPasses(const std::string& userDataFields, const nlohmann::json& answer) {
    const auto bar = userDataFields.find('|');
    const std::string path = userDataFields.substr(0, bar);
    const std::string test = bar == std::string::npos ? std::string() : userDataFields.substr(bar + 1);
    std::vector<std::string> keys;
    for (std::size_t start = 0;;) {
        const auto semi = path.find(';', start);
        keys.push_back(path.substr(start, semi - start));
        if (semi == std::string::npos) break;
        start = semi + 1;
    }
    const nlohmann::json* at = &answer;
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        if (!at->is_object() || !at->contains(keys[i])) return std::nullopt;
        at = &(*at)[keys[i]];
    }
    // Unlike a gap earlier in the path, a missing last key is a plain failed test.
    if (!at->is_object() || !at->contains(keys.back())) return false;
    const nlohmann::json& value = (*at)[keys.back()];
    const std::string text = value.is_string() ? value.get<std::string>() : value.dump();
    const std::optional<std::int64_t> whole = wholeOf(text);
    if (!test.empty() && test[0] == '>') {
        const auto n = wholeOf(test.substr(1));
        return whole && n && *whole > *n;
    }
    if (!test.empty() && test[0] == '<') {
        const auto n = wholeOf(test.substr(1));
        return whole && n && *whole < *n;
    }
    const auto eq = test.find('=');
    // Text is compared exactly, with everything after the first equals sign, so S may itself
    // contain one.
    if (test.rfind("string", 0) == 0 && eq != std::string::npos) return text == test.substr(eq + 1);
    if (eq == std::string::npos) return false;
    const auto n = wholeOf(test.substr(eq + 1));
    return whole && n && *whole == *n;
}

} // namespace crm
