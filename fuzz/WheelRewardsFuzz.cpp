// Any XML document read as the wheel's rewards: a refused one draws
// nothing; an accepted one always draws a prize inside its ranges and fills
// ten distinct slots with the drawn prize last.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string_view>

#include "bonus/draws/RandomSource.h"
#include "bonus/SpinGameManager.h"
#include "runtime/data/XmlDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto parsed = rt::XmlDocument::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!parsed.ok()) return 0;
    bonus::RandomSource random(size);
    bool ended = size % 2 == 0;
    bonus::WheelContext c;
    c.random = &random;
    c.isRoomExpired = [&](std::int32_t) { return ended; };
    bonus::SpinGameManager wheel(c);
    const bool ready = wheel.init(parsed.document->root(), parsed.document->root());
    for (int turn = 0; turn < 8; ++turn) {
        ended = turn % 3 == 0;
        const auto& slots = wheel.getRandomPrizes();
        if (!ready) {
            if (!slots.empty()) std::abort();
            continue;
        }
        if (slots.size() != bonus::WheelRewards::SLOTS) std::abort();
        std::set<std::string> items;
        for (const auto& p : slots) items.insert(p.rewardItem);
        if (items.size() != slots.size() || slots.back().rewardItem != wheel.getReward()->rewardItem) std::abort();
        (void)wheel.getRewardIconPath(slots.back());
    }
    return 0;
}
