#pragma once
// Where the loader's bytes come from. A transfer is started for a source
// address and reports later, on the program loop, never from inside fetch():
// any number of progress reports, then exactly one of done or failed. A
// cancelled transfer reports nothing more.
#include <cstdint>
#include <functional>
#include <string>

#include "runtime/data/Bytes.h"

namespace rt {

using TransferId = std::uint64_t;

struct TransferHandlers {
    // Bytes received so far and the whole size (0 while unknown).
    std::function<void(std::uint64_t loaded, std::uint64_t total)> progress;
    std::function<void(Bytes bytes)> done;
    // What went wrong; the caller adds which source it was.
    std::function<void(const std::string& error)> failed;
};

class LoadTransport {
public:
    virtual ~LoadTransport() = default;
    // Starts a transfer; its id is never 0.
    virtual TransferId fetch(const std::string& source, TransferHandlers handlers) = 0;
    virtual void cancel(TransferId id) = 0;
};

} // namespace rt
