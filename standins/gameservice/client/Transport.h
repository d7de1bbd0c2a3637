#pragma once
// A channel of frames between a client handle and the service: in-process
// for the embedded service, loopback TCP for the standalone one.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace gs {

class Transport {
public:
    using FrameHandler = std::function<void(nlohmann::json frame)>;
    using ClosedHandler = std::function<void(const std::string& reason)>;
    virtual ~Transport() = default;
    // Handlers run on the program loop, never inside send() or start().
    virtual void start(FrameHandler onFrame, ClosedHandler onClosed) = 0;
    // Frames sent before the channel is open wait for it.
    virtual void send(nlohmann::json frame) = 0;
    // Closes without calling the closed handler.
    virtual void close() = 0;
};

} // namespace gs
