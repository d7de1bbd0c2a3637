// Bytes as a stranger's TCP connection sends them: cut into frames under the
// service's limits and handled by a fresh in-memory service, unadmitted.
#include <cstddef>
#include <cstdint>

#include "runtime/core/Loop.h"
#include "standins/gameservice/client/FrameCodec.h"
#include "standins/gameservice/service/Service.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    rt::Loop loop(true);
    gs::ServiceSettings settings;
    settings.nowMs = [] { return std::int64_t{1'700'000'000'000}; };
    gs::Service service(loop, settings);
    auto channel = service.openChannel({[](nlohmann::json) {}, nullptr});
    gs::FrameDecoder decoder(settings.maxFrameBytes);
    // Fed in pieces, as reads deliver them.
    for (std::size_t at = 0; at < size && channel->open(); at += 4096) {
        decoder.feed(data + at, std::min<std::size_t>(4096, size - at));
        while (auto frame = decoder.next()) {
            channel->handle(*frame);
            if (!channel->open()) break;
        }
        if (!decoder.error().empty()) break;
    }
    loop.advanceFrames(2);
    return 0;
}
