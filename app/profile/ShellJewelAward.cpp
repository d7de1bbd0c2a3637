// The jewel room's wins reach the collection here, when the round ends:
// the jewels of the round's pattern the service gave with its bingos (one a
// bingo, up to the board's five per pattern on devices), as it told them.
// The profile the summary opens only shows them land.
#include <algorithm>

#include "app/economy/ShellEconomy.h"
#include "app/profile/ShellProfile.h"
#include "app/summary/ShellSummary.h"
#include "content/RoomRoles.h"
#include "economy/collections/Collections.h"
#include "framework/dev/Dev.h"
#include "round/world/BingoWorld.h"

namespace bingo {

void ShellProfile::roundEnded(round::BingoWorld& world) {
    const auto& won = world.patternIdsWon();
    if (world.room().type != "pattern" || won.empty()) return;
    ShellSummary* summary = m_n.summary.get();
    const std::int32_t patternRoom = m_n.roles ? m_n.roles->patternRoomId : -1;
    if (!summary || patternRoom < 0) return;
    eco::Collections& collections = summary->collections().collections();
    const auto patterns = collections.getItemsByArchitecture(patternRoom);
    const int index = won.front();
    if (index < 0 || static_cast<std::size_t>(index) >= patterns.size()) {
        fw::Dev::log("jewels: the round's pattern " + std::to_string(index) + " is not among the room's items");
        return;
    }
    const std::string key = patterns[static_cast<std::size_t>(index)]->key;
    const std::int64_t previous = collections.count(key);
    const auto& told = world.bingoItems();
    const int credited = static_cast<int>(std::count(told.begin(), told.end(), key));
    const int expected = profile::jewelsCredited(static_cast<int>(won.size()), previous, m_n.mobile);
    if (credited != expected)
        fw::Dev::log("jewels: the service gave " + std::to_string(credited) + " of " + key + " where this client counts " +
                     std::to_string(expected) + "; the service's stands");
    if (credited <= 0) return;
    for (int i = 0; i < credited; ++i) collections.add(key);
    m_jewelFlyIn = profile::JewelFlyIn{index + 1, credited, previous};
    ShellEconomy* economy = m_n.economy.get();
    m_n.root->track("GAME_ACHIEVEMENT", {{"level_cd", economy ? economy->level() : 1},
                                         {"room_id", world.room().roomIdTrack},
                                         {"achievement_id", key},
                                         {"achievment_type", "PATTERN"}});
}

} // namespace bingo
