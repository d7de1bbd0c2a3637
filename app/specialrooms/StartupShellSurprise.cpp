// The surprise room's quest of the shell: made with the round summary, over
// the loaded save, the economy's bingo medals and the room entry.
#include "app/StartupShell.h"
#include "app/economy/EconomyModule.h"
#include "app/room/RoomModule.h"
#include "app/specialrooms/SpecialRoomsModule.h"
#include "app/startup/StartupModule.h"

#include "app/AssetFailNotice.h"
#include "app/room/RoomLink.h"
#include "framework/screens/UIManager.h"
#include "lobby/MainMenu.h"

namespace bingo {

void StartupShell::createSurprise() {
    if (m_specialRoomsModule->surprise || !m_economyModule->economy || !m_startupModule->save) return;
    // What the root still provides the quest itself: the steps of features
    // with no owner of their own yet (the top bar, tracking, the notice, the
    // room entry, the lobby's screen and entry popups). A local class
    // reaches the shell's steps as the shell does.
    class RootServices final : public SurpriseRootServices {
    public:
        explicit RootServices(StartupShell& shell) : m_shell(shell) {}
        void refreshTopBar(const std::string& kind) override { m_shell.refreshTopBar(kind); }
        void track(const std::string& event, const nlohmann::json& fields) override { m_shell.track(event, fields); }
        void notice(const std::string& text, int ms) override { showAssetFail(text, ms); }
        void playRoom(int roomId) override { m_shell.enterRoom(roomId); }
        bool inMainMenu() override {
            auto* manager = fw::UIManager::i();
            return manager && manager->screen() && std::string(manager->screen()->className()) == "MainMenu";
        }
        void continueLobby() override {
            if (const auto& more = lobby::MainMenu::setup().neighbours.doAnimations) more();
        }

    private:
        StartupShell& m_shell;
    };
    SurpriseNeighbours n;
    n.save = m_startupModule->save.get();
    n.economy = m_economyModule->economy.get();
    // Made before the quest; read at each use.
    n.room = LateNeighbour<SurpriseRoomReads>::of(m_roomModule->roomLink);
    n.root = std::make_shared<RootServices>(*this);
    m_specialRoomsModule->surprise = std::make_unique<ShellSurprise>(std::move(n));
}

std::function<bool()> StartupShell::surpriseCardRefusal() {
    return [this] {
        round::BingoWorld* world = m_roomModule->roomLink ? m_roomModule->roomLink->world() : nullptr;
        return m_specialRoomsModule->surprise && world && m_specialRoomsModule->surprise->refusesCards(world->room().roomId);
    };
}

} // namespace bingo
