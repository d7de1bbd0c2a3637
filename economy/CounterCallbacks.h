#pragma once
#include <functional>

namespace eco {

// A manager's optional completion and error callbacks.
using Done = std::function<void()>;
using Failed = std::function<void()>;

} // namespace eco
