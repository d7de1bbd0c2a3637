/*
 * Stateless numeric helpers working mostly on doubles, so missing, NaN and infinite inputs are
 * handled case by case. The text helpers build on toText, and the parity tests go through a
 * wrapping 32-bit conversion. Random draws take their fraction from the shared rt::Random
 * instance, so each call advances that generator.
 */
#include "framework/util/NumberUtil.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "runtime/core/Random.h"

namespace fw {

std::string NumberUtil::toText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Negative zero also compares equal to 0, so its sign is not printed.
    if (value == 0) return "0";
    // The plain shortest form switches to exponents as soon as they are shorter
    // ("1e+05"); counts the player reads must print every digit, so the fixed
    // form is used over the whole range where it stays readable.
    char buf[400];
    const double magnitude = std::fabs(value);
    const bool fixed = magnitude >= 1e-6 && magnitude < 1e21;
    // Without a precision argument to_chars writes the shortest digits that read back exactly:
    // 100000 prints in full, while 1e21 falls outside the fixed range and prints as 1e+21.
    auto res = fixed ? std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed)
                     : std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

std::string NumberUtil::format(double value, std::uint32_t minLength,
                               std::optional<std::string_view> thouDelim,
                               std::optional<std::string_view> fillChar) {
    // The text is split into sign, whole part and tail so that only whole digits are grouped:
    // -1234567.5 with a comma becomes "-", "1234567" and ".5", and comes back as -1,234,567.5.
    const std::string s = toText(value);
    const std::size_t n = s.size();
    std::string sign;
    std::string whole = s;
    std::string tail;
    if (!whole.empty() && whole[0] == '-') {
        sign = "-";
        whole.erase(0, 1);
    }
    if (auto dot = whole.find_first_of(".e"); dot != std::string::npos) {
        tail = whole.substr(dot);
        whole.erase(dot);
    }
    if (thouDelim) {
        std::string grouped;
        int counter = 3;
        for (std::size_t i = whole.size(); i-- > 0;) {
            grouped.insert(0, 1, whole[i]);
            // Leaving before the counter drops keeps a delimiter from going in front of the first
            // digit: 123456 gives 123,456.
            if (i == 0) break;
            if (--counter == 0) {
                grouped.insert(0, *thouDelim);
                counter = 3;
            }
        }
        whole = grouped;
    }
    std::string result = sign + whole + tail;
    // n is the length before grouping, so delimiters do not use up the minimum: 1234 with length 6
    // and a comma gets two fills and becomes 001,234. A longer fill text is added whole for each
    // missing position.
    if (minLength != 0 && n < minLength) {
        const std::string_view fill = fillChar ? *fillChar : std::string_view("0");
        std::string prefix;
        for (std::size_t i = n; i < minLength; ++i) prefix += fill;
        result = prefix + result;
    }
    return result;
}

bool NumberUtil::isBetween(double value, double firstValue, double secondValue) {
    const double lo = std::fmin(firstValue, secondValue);
    const double hi = std::fmax(firstValue, secondValue);
    // fmin and fmax skip a NaN operand, so a single NaN bound would otherwise collapse the range
    // onto the other bound. A NaN value needs no test, since both comparisons below are then
    // false.
    if (std::isnan(firstValue) || std::isnan(secondValue)) return true;
    return !(value < lo || value > hi);
}

std::int32_t NumberUtil::randomIntegerWithinRange(std::int32_t min, std::int32_t max) {
    const double r = rt::Random::instance().next();
    // The span is computed in double because max - min can overflow 32 bits. From 1 to 6 it is 6,
    // and a draw of 0.5 gives floor(0.5 * 6 + 1) = 4. floor also keeps negative ranges even, where
    // truncation would pull values towards zero.
    const double span = 1.0 + static_cast<double>(max) - static_cast<double>(min);
    return static_cast<std::int32_t>(std::floor(r * span + min));
}

double NumberUtil::randomWithinRange(double min, double max) {
    return min + rt::Random::instance().next() * (max - min);
}

bool NumberUtil::isEqual(double val1, double val2, double precision) {
    // The sign of precision is ignored, and the default of 0 asks for exact equality.
    return std::fabs(val1 - val2) <= std::fabs(precision);
}

namespace {
bool usable(const std::optional<double>& v) { return v && !std::isnan(*v); }
} // namespace

double NumberUtil::min(std::optional<double> val1, std::optional<double> val2) {
    if (!usable(val1) && !usable(val2)) return std::nan("");
    if (!usable(val1)) return *val2;
    if (!usable(val2)) return *val1;
    return std::fmin(*val1, *val2);
}

double NumberUtil::max(std::optional<double> val1, std::optional<double> val2) {
    if (!usable(val1) && !usable(val2)) return std::nan("");
    if (!usable(val1)) return *val2;
    if (!usable(val2)) return *val1;
    return std::fmax(*val1, *val2);
}

namespace {
// The signed 32-bit integer a value converts to, wrapping like a bit operation.
std::int32_t toInt32(double v) {
    if (!std::isfinite(v)) return 0;
    const double t = std::trunc(v);
    // fmod keeps the sign of t, so a negative remainder is moved up by 2^32 before the unsigned
    // cast: -1 becomes 4294967295, which reads back as -1.
    const double m = std::fmod(t, 4294967296.0);
    const auto u = static_cast<std::uint32_t>(static_cast<std::int64_t>(m < 0 ? m + 4294967296.0 : m));
    return static_cast<std::int32_t>(u);
}
} // namespace

bool NumberUtil::isEven(double value) { return (toInt32(value) & 1) == 0; }
bool NumberUtil::isOdd(double value) { return (toInt32(value) & 1) == 1; }
// NaN and the infinities give a NaN remainder and so return false.
bool NumberUtil::isInteger(double value) { return std::fmod(value, 1.0) == 0; }

bool NumberUtil::isPrime(double value) {
    if (value == 1 || value == 2) return true;
    if (isEven(value)) return false;
    // A divisor above the square root pairs with one below it, so the search can stop there: 49 is
    // caught at 7.
    const double root = std::sqrt(value);
    for (double i = 3; i <= root; ++i) {
        if (std::fmod(value, i) == 0) return false;
    }
    return true;
}

double NumberUtil::roundDecimalToPlace(double value, int place) {
    const double p = std::pow(10.0, place);
    // Halves round upwards, not away from zero: 2.5 at place 0 gives 3 and -2.5 gives -2. A
    // negative place rounds to tens or hundreds.
    return std::floor(value * p + 0.5) / p;
}

double NumberUtil::loopIndex(double index, double length) {
    // With length 5, -1 becomes 4. An exact multiple such as -5 becomes 5 here, and the next test
    // wraps it to 0.
    if (index < 0) index = length + std::fmod(index, length);
    if (index >= length) return std::fmod(index, length);
    return index;
}

std::int64_t NumberUtil::toWholeCount(double value) {
    if (std::isnan(value)) return 0;
    constexpr double limit = static_cast<double>(MAX_WHOLE_COUNT);
    // The limits, infinities included, are handled before the cast, because casting a double
    // outside the int64 range is undefined.
    if (value >= limit) return MAX_WHOLE_COUNT;
    if (value <= -limit) return -MAX_WHOLE_COUNT;
    return static_cast<std::int64_t>(value);
}

std::int64_t NumberUtil::toWholeCount(std::int64_t value) {
    return std::clamp(value, -MAX_WHOLE_COUNT, MAX_WHOLE_COUNT);
}

double NumberUtil::constrain(double value, double firstValue, double secondValue) {
    // The bounds may come in either order. A NaN value yields the lower bound, because fmax
    // returns its other operand.
    return std::fmin(std::fmax(value, std::fmin(firstValue, secondValue)), std::fmax(firstValue, secondValue));
}

std::vector<double> NumberUtil::createStepsBetween(double begin, double end, int steps) {
    std::vector<double> out;
    // Both ends are left out, hence steps + 1 intervals: 0 to 10 in 4 steps gives 2, 4, 6 and 8.
    // Zero or fewer steps give an empty list.
    const double inc = (end - begin) / (steps + 1);
    for (int i = 1; i <= steps; ++i) out.push_back(begin + inc * i);
    return out;
}

// amount is not clamped, so values outside 0 to 1 run past the ends.
double NumberUtil::interpolate(double amount, double begin, double end) { return begin + (end - begin) * amount; }
double NumberUtil::normalize(double value, double minimum, double maximum) {
    return (value - minimum) / (maximum - minimum);
}
double NumberUtil::map(double value, double min1, double max1, double min2, double max2) {
    return min2 + (max2 - min2) * (value - min1) / (max1 - min1);
}
// Moves value by 1/n of the distance to dest: from 10 towards 20 with n = 4 gives 12.5.
double NumberUtil::getWeightedAverage(double value, double dest, double n) { return value + (dest - value) / n; }

std::string NumberUtil::getOrdinalSuffix(double value) {
    // This range goes before the last-digit switch, or 11, 12 and 13 would end in st, nd and rd.
    if (value >= 10 && value <= 20) return "th";
    if (value == 0) return "";
    switch (static_cast<int>(std::fmod(value, 10.0))) {
    case 1: return "st";
    case 2: return "nd";
    case 3: return "rd";
    default: return "th";
    }
}

std::string NumberUtil::addLeadingZero(double value) { return value < 10 ? "0" + toText(value) : toText(value); }

} // namespace fw
