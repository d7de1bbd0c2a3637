// Any XML document read as the game data's daily spinner and daily bonus:
// every prize and tier is read (bad attributes as 0), and every prize has a
// spin that rests on the wheel with its amount written out.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "bonus/DailyBonus.h"
#include "bonus/DailyGifts.h"
#include "runtime/data/XmlDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto parsed = rt::XmlDocument::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!parsed.ok()) return 0;
    const rt::XmlNode root = parsed.document->root();
    for (const rt::XmlNode& node : {root, root.child("dailySpinner")}) {
        const auto prizes = bonus::readDailyPrizes(node);
        for (std::size_t i = 0; i < prizes.size() && i < 64; ++i) {
            const bonus::SpinPlan plan = bonus::spinPlan(static_cast<int>(i));
            const double rest = plan.restingAngle();
            if (!(rest >= 0 && rest < 360) || !(plan.duration > 0)) std::abort();
            if (bonus::groupedDigits(prizes[i].amount).empty()) std::abort();
        }
    }
    for (const rt::XmlNode& node : {root, root.child("dailyBonus")}) (void)bonus::readDailyTiers(node);
    return 0;
}
