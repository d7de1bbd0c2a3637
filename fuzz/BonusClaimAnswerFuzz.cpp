// Any message read as the service's answer to a claim of the daily or the
// weekly bonus: the input is message lines (RoomMessageLines.h). An answer
// read pays an amount that is not negative, only when it says it paid (a
// weekly collection's item with an amount of one), and a refused reading says why.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "RoomMessageLines.h"
#include "bonus/BonusClaimAnswer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::playLines(
        {reinterpret_cast<const char*>(data), size},
        [](const gs::Message& m) {
            for (const char* kind : {"dailyTickets", "powerUps", "tickets", "collections"}) {
                std::string why;
                const auto answer = bonus::readBonusClaimAnswer(m, kind, &why);
                if (!answer) {
                    if (why.empty()) std::abort();
                    continue;
                }
                if (answer->amount < 0 || (!answer->paid && answer->amount != 0)) std::abort();
                // The weekly collection's item is paid with the amount of one item.
                if (std::string_view(kind) == "collections" && answer->paid && answer->item.empty() != (answer->amount == 0))
                    std::abort();
            }
        },
        [](double) {});
    return 0;
}
