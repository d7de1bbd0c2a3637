// The room content's side of the lobby: a tutorial on show in the lobby, as
// the lobby's neighbours know it.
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
};

} // namespace

std::shared_ptr<RoomContentLobby> roomContentLobby() { return std::make_shared<LobbyTutorialShown>(); }

} // namespace bingo
