// The guests' merges' calls on the lobby: the upsell check after a device
// guest's first merge, and the merged record's music switch on the lobby's
// and the rooms' music and the top bar's switches.
#include "app/lobby/LobbyModule.h"
#include "app/lobby/UpsellCheck.h"
#include "app/startup/GuestMergeFeatures.h"
#include "content/MusicManager.h"
#include "lobby/TopBar.h"

namespace bingo {

namespace {

class GuestMergeLobbyOf final : public GuestMergeLobby {
public:
    explicit GuestMergeLobbyOf(LobbyModule& lobby) : m_lobby(lobby) {}
    void checkInfoUpsell() override {
        if (m_lobby.upsell) m_lobby.upsell->checkInfoUpsell();
    }
    void soundSwitched(bool music) override {
        if (m_lobby.music) m_lobby.music->setMusicEnabled(music);
        if (lobby::TopBar* bar = m_lobby.topBar()) bar->showHideSoundButtons();
    }

private:
    LobbyModule& m_lobby;
};

} // namespace

std::shared_ptr<GuestMergeLobby> guestMergeLobby(LobbyModule& lobby) {
    return std::make_shared<GuestMergeLobbyOf>(lobby);
}

} // namespace bingo
