// The game data the service reads to bound what its ledger pays: the game
// document, the level table, the wheel's and the slot machine's documents,
// the sharing document and the rooms document, each given the same input.
#include <cstddef>
#include <cstdint>
#include <string>

#include "standins/gameservice/service/GrantRules.h"
#include "standins/gameservice/service/RoomsCatalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    gs::GrantRules rules = gs::grantRulesFrom(text);
    gs::addLevelRules(rules, text);
    gs::addMiniGameRules(rules, text, text);
    gs::addTicketRules(rules, text, text, text);
    gs::addSharingRules(rules, text);
    gs::addRoomTicketRules(rules, gs::RoomsCatalogue::fromText(text));
    // Every level the table gives has each of its rewards.
    if (rules.levelTickets.size() != rules.levelStartXp.size() || rules.levelCoins.size() != rules.levelStartXp.size())
        __builtin_trap();
    return 0;
}
