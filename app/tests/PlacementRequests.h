#pragma once
// Counts the device platform's content requests for one ads placement while
// it lives, from the platform's own log line.
#include <string>
#include <string_view>

#include "runtime/core/DebugOut.h"

namespace apptest {

struct PlacementRequests {
    explicit PlacementRequests(std::string placement)
        : line("content request for placement \"" + placement + "\""),
          previous(rt::setDebugSink([this](std::string_view text) { count += text.find(line) != std::string_view::npos; })) {}
    ~PlacementRequests() { rt::setDebugSink(previous); }
    PlacementRequests(const PlacementRequests&) = delete;
    PlacementRequests& operator=(const PlacementRequests&) = delete;

    const std::string line;
    int count = 0;
    const rt::DebugSink previous;
};

} // namespace apptest
