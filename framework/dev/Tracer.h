#pragma once
// Raise an error with a text, assert a condition, write a plain trace line.
#include <stdexcept>
#include <string>
#include <string_view>

namespace fw {

class TraceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Tracer {
public:
    [[noreturn]] static void LogError(const std::string& text);
    static void Assert(bool condition, const std::string& text);
    static void Log(std::string_view text);
};

} // namespace fw
