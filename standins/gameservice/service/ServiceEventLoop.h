#pragma once
// Runs the standalone service until its loop is asked to quit: each timer
// of the loop when it falls due, and the sockets' events in between. The
// service draws nothing, so it runs no frames: a ball call or a connection's
// deadline does not wait for a frame boundary, and a reply does not wait
// behind every other timer due in the same frame.
#include <asio.hpp>

#include "runtime/core/Loop.h"

namespace gs {

void runServiceLoop(rt::Loop& loop, asio::io_context& io);

} // namespace gs
