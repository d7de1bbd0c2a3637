// Texts a round reads from outside: the room's pattern description (then
// the local check and the claim classification on the daubs the input
// names) and the game-room texts (card numbers, called balls, winners,
// power-up results, pet paths, the summary's items the service judged).
// None may crash or loop; a description's
// local check only ever answers with codes of one of its entries.
#include <cstddef>
#include <cstdint>
#include <string>

#include "round/cards/BingoDetection.h"
#include "round/cards/PatternDescription.h"
#include "round/engine/RoomProtocol.h"
#include "runtime/core/DebugOut.h"

using namespace bingo::round;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        rt::setDebugSink([](std::string_view) {});
        return true;
    }();
    (void)quiet;
    if (size < 4) return 0;
    // Four bytes of daubs (25 bits), then the text.
    DaubVector daubs{};
    const std::uint32_t bits = data[0] | (data[1] << 8) | (data[2] << 16) | (std::uint32_t(data[3]) << 24);
    for (int i = 0; i < 25; ++i) daubs[static_cast<std::size_t>(i)] = (bits >> i) & 1;
    const std::string text(reinterpret_cast<const char*>(data + 4), size - 4);

    const PatternDescription d = PatternDescription::parse(text, "fuzz");
    const auto pattern = (bits >> 25) & 1 ? std::optional<int>(static_cast<int>(bits >> 26)) : std::nullopt;
    if (auto codes = checkBingo(daubs, d, pattern)) {
        bool known = false;
        for (const auto& e : d.entries()) known = known || e.codes == *codes;
        if (!known) __builtin_trap();
        std::string joined;
        for (const std::string& code : *codes) joined += (joined.empty() ? "" : ",") + code;
        classifyBingo({joined, ""}, ClassifyContext{});
    }
    checkBingoBlackout(daubs);
    std::vector<std::string> claimed;
    for (const auto& e : d.entries()) claimed.push_back(e.daubs);
    classifyBingo(claimed, ClassifyContext{});

    readCardNumbers(text);
    readCalledBalls(text);
    readWinner(text);
    for (const std::string& entry : readPowerUpResults(text)) {
        doubleCoverNumbers(entry);
        randomizerValues(entry);
    }
    readPetPath(text);
    if (auto items = readRoundItems(gs::Message("roundItems").addString(text).addString(d.entries().empty() ? "" : text)))
        if (items->given.size() > text.size() + 1) __builtin_trap();
    parseWholeNumber(text);
    return 0;
}
