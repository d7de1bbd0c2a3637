/*
 * Pure constexpr arithmetic on doubles, with no state, so the conversions can run at compile time
 * and fractions carry through unrounded. Data sizes are each converted by a single factor, while
 * the longer time conversions are composed from the one-step ones, so changing a basic step such
 * as secondsToMinutes also changes the conversions built on it.
 */
#pragma once
// Unit conversions for data sizes, times and angles. Times step through the
// neighbouring units one multiplication or division at a time, so results
// match the chained arithmetic the calendar code relies on.
#include <numbers>

namespace fw {

class ConversionUtil {
public:
    static constexpr double PI = std::numbers::pi;

    static constexpr double bitsToBytes(double v) { return v / 8; }
    // A kilobit is 1024 bits here, not 1000. The other factors follow from that: 8192 is 8 * 1024
    // bits in a kilobyte, and 128 is 1024 / 8 bytes in a kilobit.
    static constexpr double bitsToKilobits(double v) { return v / 1024; }
    static constexpr double bitsToKilobytes(double v) { return v / 8192; }
    static constexpr double bytesToBits(double v) { return v * 8; }
    static constexpr double bytesToKilobits(double v) { return v / 128; }
    static constexpr double bytesToKilobytes(double v) { return v / 1024; }
    static constexpr double kilobitsToBits(double v) { return v * 1024; }
    static constexpr double kilobitsToBytes(double v) { return v * 128; }
    static constexpr double kilobitsToKilobytes(double v) { return v / 8; }
    static constexpr double kilobytesToBits(double v) { return v * 8192; }
    static constexpr double kilobytesToBytes(double v) { return v * 1024; }
    static constexpr double kilobytesToKilobits(double v) { return v * 8; }

    static constexpr double millisecondsToSeconds(double v) { return v / 1000; }
    static constexpr double millisecondsToMinutes(double v) { return secondsToMinutes(millisecondsToSeconds(v)); }
    static constexpr double millisecondsToHours(double v) { return minutesToHours(millisecondsToMinutes(v)); }
    // Runs down the chain of seconds, minutes, hours and days: 129600000 gives 129600, 2160, 36
    // and then 1.5. Dividing once by 86400000 could round differently in the last bit.
    static constexpr double millisecondsToDays(double v) { return hoursToDays(millisecondsToHours(v)); }
    static constexpr double secondsToMilliseconds(double v) { return v * 1000; }
    static constexpr double secondsToMinutes(double v) { return v / 60; }
    static constexpr double secondsToHours(double v) { return minutesToHours(secondsToMinutes(v)); }
    static constexpr double secondsToDays(double v) { return hoursToDays(secondsToHours(v)); }
    static constexpr double minutesToMilliseconds(double v) { return secondsToMilliseconds(minutesToSeconds(v)); }
    static constexpr double minutesToSeconds(double v) { return v * 60; }
    static constexpr double minutesToHours(double v) { return v / 60; }
    static constexpr double minutesToDays(double v) { return hoursToDays(minutesToHours(v)); }
    static constexpr double hoursToMilliseconds(double v) { return minutesToMilliseconds(hoursToMinutes(v)); }
    static constexpr double hoursToSeconds(double v) { return minutesToSeconds(hoursToMinutes(v)); }
    static constexpr double hoursToMinutes(double v) { return v * 60; }
    static constexpr double hoursToDays(double v) { return v / 24; }
    // Runs up the chain: 1 day becomes 24 hours, 1440 minutes, 86400 seconds and then 86400000
    // milliseconds.
    static constexpr double daysToMilliseconds(double v) { return hoursToMilliseconds(daysToHours(v)); }
    static constexpr double daysToSeconds(double v) { return hoursToSeconds(daysToHours(v)); }
    static constexpr double daysToMinutes(double v) { return hoursToMinutes(daysToHours(v)); }
    static constexpr double daysToHours(double v) { return v * 24; }

    // The factor in brackets is computed first, then scaled by v, so 90 gives about 1.5708.
    static constexpr double degreesToRadians(double v) { return v * (PI / 180); }
    static constexpr double radiansToDegrees(double v) { return v * (180 / PI); }
};

} // namespace fw
