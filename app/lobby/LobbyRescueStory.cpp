// The rescue room's story, from the lobby's entry popups and from its door:
// its pages loaded first when needed, its play button the lobby's way into
// the room.
#include <memory>
#include <optional>
#include <string>

#include "app/WiredNeighbours.h"
#include "app/lobby/EntryChainNeighbours.h"
#include "app/lobby/EntryWindowWait.h"
#include "app/lobby/LobbyModule.h"
#include "content/Rooms.h"
#include "framework/assets/Assets.h"
#include "framework/dev/Dev.h"
#include "lobby/MainMenu.h"
#include "lobby/RoomStoryPopup.h"

namespace bingo {

void LobbyModule::openStory(std::int32_t roomId, int startPage, bool pageButtons, const EntryWindowWait* turn) {
    const content::Rooms* rooms = lobby.rooms ? lobby.rooms() : nullptr;
    const content::RoomData* room = rooms ? rooms->rescueRoomData() : nullptr;
    if (!room || room->id != roomId) return fw::Dev::log("story: no rescue room " + std::to_string(roomId));
    // The entry chain's neighbours: the player's level, the content files.
    const auto n = m_entryNeighbours;
    auto s = std::make_shared<lobby::StoryServices>();
    s->playerLevel = [n] { return n && n->economy ? n->economy->playerLevel() : 1; };
    s->playRoom = [this](std::int32_t id) { enterRoom(id); };
    s->lobbyContinue = [this] { continueLobbyPopups(); };
    s->showTopBar = [] {
        if (const auto& show = lobby::MainMenu::setup().showTopBar) show();
    };
    auto draw = [data = *room, startPage, pageButtons, s] {
        auto popup = lobby::RoomStoryPopup::show(data, 1, startPage, s);
        if (popup && !pageButtons) popup->showNavBtns(false);
    };
    // The pages may load while another entry popup came up: the story then
    // waits for it to close. It is on its way from now on.
    auto loading = entryPopupsComing.mark();
    auto show = [draw, turn = turn ? std::optional<EntryWindowWait>(*turn) : std::nullopt, loading] {
        if (turn) openWhenAlone(*turn, draw);
        else draw();
        loading->done();
    };
    if (fw::Assets::getLibraryContent(lobby::RoomStoryPopup::kStories)) return show();
    if (!n || !n->startup) return fw::Dev::log("story: no content files yet; the pages of room " + std::to_string(roomId) + " do not load");
    n->startup->loadLibrary(
        lobby::RoomStoryPopup::kStories, m_lifetime.guard([show, loading] {
            if (fw::Assets::getLibraryContent(lobby::RoomStoryPopup::kStories)) show();
            loading->done();
        }),
        [](const std::string& why) { fw::Dev::log("story: " + why); });
}

} // namespace bingo
