#pragma once
// The disco room in the running game: its mode over the service clock and
// the rooms document, started with the lobby chain's managers; the room
// entry's question of the day (background, music, prizes, the animated
// background), and the welcome popup the play world opens in the room.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/room/RoomEntryAssets.h"
#include "rooms/disco/DiscoRoom.h"
#include "app/lobby/LobbyFeatureNeighbours.h"
#include "app/specialrooms/DiscoNeighbours.h"
#include "runtime/core/Wiring.h"

namespace content {
class Rooms;
struct RoomRoles;
} // namespace content

namespace bingo {

class ShellDisco final : public SpecialRoomEntry, public LobbyDoorModes {
public:
    // The disco door's fixed room id in the lobby art.
    static constexpr std::int32_t DOOR_ROOM_ID = 60;
    explicit ShellDisco(DiscoNeighbours neighbours);
    ~ShellDisco() override;

    // The first phase of the teardown: lets go of every neighbour, so
    // none of its hooks reaches another feature while the owners go.
    void release();
    const DiscoNeighbours& neighbours() const { return m_n; }

    rooms::DiscoRoom& room() { return *m_room; }
    // The lobby chain's managers: the mode now and every ten minutes.
    void init() { m_room->init(); }
    bool isDiscoDay() const override { return m_room->isShowToday(); }
    // The lobby door's frame of the disco room (the catalogue's, and 60):
    // its mode of the day; "" for every other room.
    std::string doorMode(std::int32_t roomId) const override;
    void openWelcome();
    std::shared_ptr<rooms::WelcomeDisco> welcome() const { return m_welcome.lock(); }

private:
    DiscoNeighbours m_n;
    rt::Wiring::Holder m_wiring = rt::Wiring::addHolder([this] { return m_n.missingSlots(); });
    std::unique_ptr<rooms::DiscoRoom> m_room;
    std::weak_ptr<rooms::WelcomeDisco> m_welcome;
};

} // namespace bingo
