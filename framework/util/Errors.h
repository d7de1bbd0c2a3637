#pragma once
// Misuse of a framework facility is reported by these, each carrying a fixed
// message text that callers and tests can compare.
#include <stdexcept>
#include <string>

namespace fw {

class IllegalOperationError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class IllegalStateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace fw
