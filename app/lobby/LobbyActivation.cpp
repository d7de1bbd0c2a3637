// The activation's calls on the lobby: the catalogue's room-list check and
// the music.
#include "app/lobby/LobbyModule.h"
#include "app/startup/ActivationFeatures.h"
#include "content/Rooms.h"
#include "framework/time/TimeStamp.h"

namespace bingo {

namespace {

class ActivationLobbyOf final : public ActivationLobby {
public:
    explicit ActivationLobbyOf(LobbyModule& lobby) : m_lobby(lobby) {}
    // The room list is downloaded again when the last check was not today.
    bool roomListCheckedToday() override {
        const content::Rooms* rooms = m_lobby.catalogue();
        return !rooms || fw::TimeStamp::isInToday(rooms->checkUpdate());
    }
    void applyMusicSwitch(bool on) override {
        if (m_lobby.music) m_lobby.music->setMusicEnabled(on);
    }
    void stopMusicStream() override {
        if (m_lobby.music) m_lobby.music->stopMusic();
    }

private:
    LobbyModule& m_lobby;
};

} // namespace

std::shared_ptr<ActivationLobby> activationLobby(LobbyModule& lobby) {
    return std::make_shared<ActivationLobbyOf>(lobby);
}

} // namespace bingo
