#pragma once
// Stateless number helpers: grouped amounts, clock fields, ranges, random draws.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

class NumberUtil {
public:
    // Decimal text of value with thouDelim before every third character from
    // the right (never in front of the first), then filled in front with
    // fillChar ("0" when none) up to minLength counted on the ungrouped text.
    // A negative value groups its magnitude; a fraction groups its whole part.
    static std::string format(double value, std::uint32_t minLength,
                              std::optional<std::string_view> thouDelim = std::nullopt,
                              std::optional<std::string_view> fillChar = std::nullopt);

    // Both ends included, bounds in either order; NaN anywhere gives true.
    static bool isBetween(double value, double firstValue, double secondValue);
    // Uniform whole number from min to max, both included.
    static std::int32_t randomIntegerWithinRange(std::int32_t min, std::int32_t max);
    static double randomWithinRange(double min, double max);

    static bool isEqual(double val1, double val2, double precision = 0);
    // A missing or NaN operand is passed over; NaN when both are.
    static double min(std::optional<double> val1, std::optional<double> val2);
    static double max(std::optional<double> val1, std::optional<double> val2);
    static bool isEven(double value);
    static bool isOdd(double value);
    static bool isInteger(double value);
    static bool isPrime(double value);
    static double roundDecimalToPlace(double value, int place);
    static double loopIndex(double index, double length);
    static double constrain(double value, double firstValue, double secondValue);
    // A stored or received number as a whole count: the fraction dropped,
    // not-a-number as 0, and held within +-2^53 (the whole numbers a double
    // carries exactly), so a sum or difference of two counts cannot overflow.
    static constexpr std::int64_t MAX_WHOLE_COUNT = std::int64_t{1} << 53;
    static std::int64_t toWholeCount(double value);
    static std::int64_t toWholeCount(std::int64_t value);
    static std::vector<double> createStepsBetween(double begin, double end, int steps);
    static double interpolate(double amount, double begin, double end);
    static double normalize(double value, double minimum, double maximum);
    static double map(double value, double min1, double max1, double min2, double max2);
    static double getWeightedAverage(double value, double dest, double n);
    static std::string getOrdinalSuffix(double value);
    static std::string addLeadingZero(double value);

    // The shortest decimal text that reads back as value ("1234", "0.5",
    // "1000000"); whole numbers below 1e21 print every digit, exponents only
    // outside 1e-6 .. 1e21.
    static std::string toText(double value);
};

} // namespace fw
