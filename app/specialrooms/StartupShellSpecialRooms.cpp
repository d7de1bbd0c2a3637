// The root's side of the special rooms: what it still provides each of them
// itself (the lobby's catalogue, the top bar, tracking, the room entry, the
// lobby's screen, the guest's switch, the main object's loading overlay). The
// special rooms' module (app/specialrooms/SpecialRoomsModule.cpp) makes the
// rooms' owners over the features it was handed.
#include "app/Bingo.h"
#include "app/Main.h"
#include "app/StartupShell.h"
#include "app/AssetFailNotice.h"
#include "app/specialrooms/SpecialRoomsModule.h"
#include "app/lobby/LobbyModule.h"
#include "framework/screens/UIManager.h"
#include "lobby/MainMenu.h"
#include "service/GuestMerge.h"
#include "service/GuestPopups.h"

namespace bingo {

void StartupShell::createDisco() {
    // What the root still provides the disco room itself: the lobby's catalogue.
    class RootServices final : public DiscoRootServices {
    public:
        explicit RootServices(StartupShell& shell) : m_shell(shell) {}
        const content::Rooms* catalogue() override { return m_shell.catalogue(); }

    private:
        StartupShell& m_shell;
    };
    m_specialRoomsModule->createDisco(std::make_unique<RootServices>(*this));
}

void StartupShell::createMystery() {
    // What the root still provides the mystery rooms itself: the lobby's
    // catalogue and the top bar.
    class RootServices final : public MysteryRootServices {
    public:
        explicit RootServices(StartupShell& shell) : m_shell(shell) {}
        const content::Rooms* catalogue() override { return m_shell.catalogue(); }
        void refreshTickets() override { m_shell.m_lobbyModule->refreshTopBar("Tickets"); }

    private:
        StartupShell& m_shell;
    };
    m_specialRoomsModule->createMystery(std::make_shared<RootServices>(*this));
}

void StartupShell::createMegaCard() {
    // What the root still provides the screen itself: the run's top bar.
    class RootServices final : public MegaCardRootServices {
    public:
        explicit RootServices(StartupShell& shell) : m_shell(shell) {}
        lobby::TopBar* topBar() override { return m_shell.topBar(); }

    private:
        StartupShell& m_shell;
    };
    m_specialRoomsModule->createMegaCard(std::make_unique<RootServices>(*this));
}

void StartupShell::createTournament() {
    // What the root still provides the tournament itself: the room entry,
    // the top bar, tracking, the guest's switch to the social player and the
    // main object's loading overlay.
    class RootServices final : public TournamentRootServices {
    public:
        explicit RootServices(StartupShell& shell) : m_shell(shell) {}
        void playRoom(int roomId) override { m_shell.m_lobbyModule->enterRoom(roomId); }
        lobby::TopBar* topBar() override { return m_shell.topBar(); }
        void refreshTopBar(const std::string& kind) override { m_shell.m_lobbyModule->refreshTopBar(kind); }
        void track(const std::string& event, const nlohmann::json& fields) override { m_shell.track(event, fields); }
        // The board's connect button switches the device guest to the social
        // player in place, as the upsell popups do.
        void connectSocial(const rt::Lifetime& owner, std::function<void(const std::string&)> failed) override {
            svc::UpSell::setMerging(true);
            svc::switchGuestToSocialPlayer([failed = rt::owned(owner, std::move(failed))](const std::string& type) {
                svc::UpSell::setMerging(false);
                if (Bingo* game = Main::game()) game->hideLoading();
                if (failed) failed(type);
            });
        }
        void showLoading() override {
            if (Bingo* game = Main::game()) game->showLoading();
        }
        void hideLoading() override {
            if (Bingo* game = Main::game()) game->hideLoading();
        }
        void loadingText(const std::string& text) override {
            if (Bingo* game = Main::game()) game->setMsgLoading(text);
        }

    private:
        StartupShell& m_shell;
    };
    m_specialRoomsModule->createTournament(m_options.dataHome / "rankings.json", m_options.profile.applicationId,
                                           std::make_shared<RootServices>(*this));
}

void StartupShell::createSurprise() {
    // What the root still provides the quest itself: the steps of features
    // with no owner of their own yet (the top bar, tracking, the notice, the
    // room entry, the lobby's screen and entry popups). A local class
    // reaches the shell's steps as the shell does.
    class RootServices final : public SurpriseRootServices {
    public:
        explicit RootServices(StartupShell& shell) : m_shell(shell) {}
        void refreshTopBar(const std::string& kind) override { m_shell.m_lobbyModule->refreshTopBar(kind); }
        void track(const std::string& event, const nlohmann::json& fields) override { m_shell.track(event, fields); }
        void notice(const std::string& text, int ms) override { showAssetFail(text, ms); }
        void playRoom(int roomId) override { m_shell.m_lobbyModule->enterRoom(roomId); }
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
    m_specialRoomsModule->createSurprise(std::make_shared<RootServices>(*this));
}

} // namespace bingo
