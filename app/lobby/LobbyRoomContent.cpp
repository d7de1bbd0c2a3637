// The room content's side of the lobby: a tutorial on show in the lobby and
// its entry popups still to come, as the lobby's neighbours know them.
#include "app/room/RoomContentProviders.h"
#include "lobby/MainMenu.h"

namespace bingo {

namespace {

class LobbyTutorialShown final : public RoomContentLobby {
public:
    bool tutorialShowing() override {
        const auto& tutorialShowing = lobby::MainMenu::setup().neighbours.tutorialShowing;
        return tutorialShowing && tutorialShowing();
    }
    bool entryPopupsUnderWay() override {
        const auto& ended = lobby::MainMenu::setup().neighbours.entryListEnded;
        return ended && !ended();
    }
};

} // namespace

std::shared_ptr<RoomContentLobby> roomContentLobby() { return std::make_shared<LobbyTutorialShown>(); }

} // namespace bingo
