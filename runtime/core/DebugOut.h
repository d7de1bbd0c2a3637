#pragma once
// The debug output: a write-only channel of text lines for developers.
// Goes to stderr by default; tests can capture it.
#include <functional>
#include <string>
#include <string_view>

namespace rt {

using DebugSink = std::function<void(std::string_view line)>;

void debugOut(std::string_view line);
// Replaces the sink; returns the previous one. An empty sink restores stderr.
DebugSink setDebugSink(DebugSink sink);

} // namespace rt
