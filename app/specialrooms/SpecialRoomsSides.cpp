// The special rooms module's own sides: what each room asks beyond its
// neighbours (its `root` services), over the features the module was
// handed: the lobby's catalogue, top bar and way into a room, the top bar's
// counters, tracking's event log, the main object's loading overlay, the
// guest's switch to the social player and the lobby's screen.
#include "app/AssetFailNotice.h"
#include "app/specialrooms/SpecialRoomsModule.h"
#include "app/tracking/TrackingModule.h"
#include "framework/screens/UIManager.h"
#include "lobby/MainMenu.h"
#include "runtime/core/Lifetime.h"
#include "service/GuestMerge.h"
#include "service/GuestPopups.h"

namespace bingo {

std::unique_ptr<DiscoRootServices> SpecialRoomsModule::discoSide() {
    // The disco room reads the lobby's catalogue.
    class Side final : public DiscoRootServices {
    public:
        explicit Side(SpecialRoomsModule& module) : m_module(module) {}
        const content::Rooms* catalogue() override { return m_module.m_n.lobby.catalogue(); }

    private:
        SpecialRoomsModule& m_module;
    };
    return std::make_unique<Side>(*this);
}

std::shared_ptr<MysteryRootServices> SpecialRoomsModule::mysterySide() {
    // The mystery rooms read the lobby's catalogue and redraw the tickets.
    class Side final : public MysteryRootServices {
    public:
        explicit Side(SpecialRoomsModule& module) : m_module(module) {}
        const content::Rooms* catalogue() override { return m_module.m_n.lobby.catalogue(); }
        void refreshTickets() override { m_module.m_n.lobby.refreshTopBar("Tickets"); }

    private:
        SpecialRoomsModule& m_module;
    };
    return std::make_shared<Side>(*this);
}

std::unique_ptr<MegaCardRootServices> SpecialRoomsModule::megaCardSide() {
    // The mega card's screen reads the run's top bar.
    class Side final : public MegaCardRootServices {
    public:
        explicit Side(SpecialRoomsModule& module) : m_module(module) {}
        lobby::TopBar* topBar() override { return m_module.m_n.lobby.topBar(); }

    private:
        SpecialRoomsModule& m_module;
    };
    return std::make_unique<Side>(*this);
}

std::shared_ptr<TournamentRootServices> SpecialRoomsModule::tournamentSide() {
    // The tournament enters its room, reads and redraws the top bar, tracks,
    // switches a device guest to the social player and shows the overlay.
    class Side final : public TournamentRootServices {
    public:
        explicit Side(SpecialRoomsModule& module) : m_module(module) {}
        void playRoom(int roomId) override { m_module.m_n.lobby.enterRoom(roomId); }
        lobby::TopBar* topBar() override { return m_module.m_n.lobby.topBar(); }
        void refreshTopBar(const std::string& kind) override { m_module.m_n.lobby.refreshTopBar(kind); }
        void track(const std::string& event, const nlohmann::json& fields) override {
            m_module.m_tracking.track(event, fields);
        }
        // The board's connect button switches the device guest to the social
        // player in place, as the upsell popups do.
        void connectSocial(const rt::Lifetime& owner, std::function<void(const std::string&)> failed) override {
            svc::UpSell::setMerging(true);
            svc::switchGuestToSocialPlayer(
                [overlay = m_module.m_n.overlay, failed = rt::owned(owner, std::move(failed))](const std::string& type) {
                    svc::UpSell::setMerging(false);
                    overlay->hideLoading();
                    if (failed) failed(type);
                });
        }
        void showLoading() override { m_module.m_n.overlay->showLoading(""); }
        void hideLoading() override { m_module.m_n.overlay->hideLoading(); }
        void loadingText(const std::string& text) override { m_module.m_n.overlay->setMsgLoading(text); }

    private:
        SpecialRoomsModule& m_module;
    };
    return std::make_shared<Side>(*this);
}

std::shared_ptr<SurpriseRootServices> SpecialRoomsModule::surpriseSide() {
    // The quest redraws the top bar, tracks, shows its notice, enters its
    // room and goes on with the lobby's entry popups.
    class Side final : public SurpriseRootServices {
    public:
        explicit Side(SpecialRoomsModule& module) : m_module(module) {}
        void refreshTopBar(const std::string& kind) override { m_module.m_n.lobby.refreshTopBar(kind); }
        void track(const std::string& event, const nlohmann::json& fields) override {
            m_module.m_tracking.track(event, fields);
        }
        void notice(const std::string& text, int ms) override { showAssetFail(text, ms); }
        void playRoom(int roomId) override { m_module.m_n.lobby.enterRoom(roomId); }
        bool inMainMenu() override {
            auto* manager = fw::UIManager::i();
            return manager && manager->screen() && std::string(manager->screen()->className()) == "MainMenu";
        }
        void continueLobby() override {
            if (const auto& more = lobby::MainMenu::setup().neighbours.doAnimations) more();
        }

    private:
        SpecialRoomsModule& m_module;
    };
    return std::make_shared<Side>(*this);
}

} // namespace bingo
