#pragma once
// Errors the platform layer raises to its callers.
#include <stdexcept>
#include <string>

namespace bingo {

struct PlatformError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

inline constexpr const char* kPureVirtualMessage = "Pure virtual method called";

[[noreturn]] inline void pureVirtualCalled() { throw PlatformError(kPureVirtualMessage); }

} // namespace bingo
