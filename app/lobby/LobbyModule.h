#pragma once
// The lobby as the root owns it: the lobby's and the rooms' music, the play
// buttons' way to the room entry, the lobby's install (its catalogue and top
// bar), the lobby chain with its neighbours, the entry popups, the help's
// services, the news and the operators' announcement, the upsell checks and
// what this run last handed the private record.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/lobby/LobbyChain.h"
#include "app/lobby/LobbyChainNeighbours.h"
#include "app/lobby/LobbyStart.h"
#include "app/lobby/UpsellCheck.h"
#include "content/MusicManager.h"
#include "lobby/EntryChain.h"
#include "lobby/HelpScreen.h"
#include "lobby/LobbyServices.h"
#include "lobby/WhatsNew.h"

namespace bingo {

// The lobby's play buttons reach the room entry through this.
class LobbyRoomEntry final : public lobby::RoomEntry {
public:
    explicit LobbyRoomEntry(std::function<void(std::int32_t)> enter) : m_enter(std::move(enter)) {}
    void playRoom(std::int32_t roomId) override { m_enter(roomId); }

private:
    std::function<void(std::int32_t)> m_enter;
};

// In the order they are made; they go in the reverse one.
struct LobbyModule {
    // The teardown's second phase, once every module has let go: its owners
    // are destroyed, newest first. The emptied slots stay until the root
    // goes, so a late neighbour read by a popup that closes with the stage
    // finds none.
    void destroyOwners() {
        lobbyChain.reset();
        lobby = {};
        lobbyEntry.reset();
        upsell.reset();
        entryChain.reset();
        news.reset();
        announcement.reset();
        announcementPicture.reset();
        music.reset();
        dailyEventPicture.reset();
        helpServices.reset();
        chainNeighbours.reset();
    }

    std::unique_ptr<content::MusicManager> music;
    std::unique_ptr<LobbyRoomEntry> lobbyEntry;
    // Makes the lobby the main menu; it holds the catalogue and the top bar.
    LobbyInstall lobby;
    std::shared_ptr<LobbyChainNeighbours> chainNeighbours;
    std::unique_ptr<LobbyChain> lobbyChain;
    // The lobby's entry popups; made with the economy, null before.
    std::unique_ptr<lobby::EntryChain> entryChain;
    std::shared_ptr<const lobby::HelpServices> helpServices;
    std::unique_ptr<lobby::WhatsNew> news;
    // The announcement is not on the popup list: the lobby keeps it while it shows.
    std::shared_ptr<void> announcement, announcementPicture;
    // The daily event's picture while it loads.
    std::shared_ptr<void> dailyEventPicture;
    std::unique_ptr<UpsellCheck> upsell;
    // What this run last handed the private record as "userInfo".
    nlohmann::json privateUserInfo = nlohmann::json::object();
};

} // namespace bingo
