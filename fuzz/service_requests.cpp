// Requests of an admitted player: a fresh in-memory service with a few
// stored objects and vault items, a guest admitted, then the input as a
// stream of length-prefixed request frames.
#include <cstddef>
#include <cstdint>

#include "runtime/core/Loop.h"
#include "standins/gameservice/client/FrameCodec.h"
#include "standins/gameservice/service/Service.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    rt::Loop loop(true);
    gs::ServiceSettings settings;
    settings.gameId = "bingo-fuzz";
    settings.nowMs = [] { return std::int64_t{1'700'000'000'000}; };
    gs::Service service(loop, settings);
    gs::DbObject price;
    price.set("PriceCoins", 30.0);
    service.objects().create("PayVaultItems", "spin_pack_1", price);
    gs::DbObject shared;
    shared.set("raw", gs::Bytes{1, 2, 3});
    service.objects().create("Sharing", "k", shared);
    service.vault().credit("mbfuzz", 1000, "seed", 0);
    service.vault().give("mbfuzz", {{"powerup", shared}}, 0);

    auto channel = service.openChannel({[](nlohmann::json) {}, nullptr});
    channel->handle({{"op", "connect"}, {"id", 1}, {"gameId", "bingo-fuzz"}, {"userId", "mbfuzz"}, {"auth", ""}});
    gs::FrameDecoder decoder(settings.maxFrameBytes);
    decoder.feed(data, size);
    while (auto frame = decoder.next()) {
        channel->handle(*frame);
        if (!channel->open()) break;
        loop.advanceFrames(1); // room timers and delayed replies run between requests
    }
    return 0;
}
