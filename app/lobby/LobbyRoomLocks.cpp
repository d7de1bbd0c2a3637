// The rooms' locks over the lobby's catalogue and the player's level: a
// room whose level the player has not reached is refused with the notice
// that names the level it opens at.
#include "app/LateNeighbour.h"
#include "app/economy/ShellEconomy.h"
#include "app/lobby/LobbyModule.h"
#include "content/Rooms.h"
#include "framework/dev/Dev.h"
#include "lobby/RoomLock.h"

namespace bingo {

namespace {

class CatalogueLocks final : public RoomLocks {
public:
    CatalogueLocks(const LobbyInstall& lobby, LateNeighbour<ShellEconomy> economy)
        : m_lobby(lobby), m_economy(economy) {}

    bool roomOpenToPlayer(std::int32_t roomId) override {
        const content::Rooms* rooms = m_lobby.rooms ? m_lobby.rooms() : nullptr;
        if (!rooms) return true;
        const content::RoomData* room = nullptr;
        for (const auto* table : {&rooms->roomsData(), &rooms->specialRoomsData()})
            if (auto it = table->find(roomId); it != table->end()) room = &it->second;
        if (!room) return true;
        // Before the record has loaded the player stands at the first level.
        const ShellEconomy* economy = m_economy.get();
        const std::int32_t level = economy ? economy->level() : 1;
        if (lobby::roomUnlocked(*room, level)) return true;
        fw::Dev::log("room " + std::to_string(roomId) + ": locked until level " + std::to_string(room->level));
        lobby::showRoomLocked(*room);
        return false;
    }

private:
    const LobbyInstall& m_lobby;
    LateNeighbour<ShellEconomy> m_economy;
};

} // namespace

std::shared_ptr<RoomLocks> LobbyModule::makeLocks(const std::unique_ptr<ShellEconomy>& economy) {
    return std::make_shared<CatalogueLocks>(lobby, LateNeighbour<ShellEconomy>::of(economy));
}

} // namespace bingo
