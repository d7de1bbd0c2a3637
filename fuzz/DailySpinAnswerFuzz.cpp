// Any message read as the service's answer to a spin of the daily spinner,
// against a wheel of ten prizes: the input is message lines
// (RoomMessageLines.h). An answer read names a prize of the wheel and
// coins that are not negative, or pays nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "RoomMessageLines.h"
#include "bonus/DailySpinAnswer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t kWheel = 10;
    fuzzing::playLines(
        {reinterpret_cast<const char*>(data), size},
        [](const gs::Message& m) {
            std::string why;
            const auto answer = bonus::readDailySpinAnswer(m, kWheel, &why);
            if (!answer) {
                if (why.empty()) std::abort();
                return;
            }
            if (answer->balance < 0) std::abort();
            if (!answer->paid) return;
            if (answer->prize >= kWheel || answer->coins < 0) std::abort();
        },
        [](double) {});
    return 0;
}
