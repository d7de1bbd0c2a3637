// The top bar's services beyond its counters and openers, as the lobby's
// module fills them: one neighbour per feature the bar reads, each made in
// that feature's folder (app/lobby/TopBarProviders.h), and the lobby's own
// side (its catalogue, team board, sound switches and room entry).
#include "app/lobby/LobbyModule.h"

#include "app/bonus/BonusModule.h"
#include "app/campaigns/CampaignsModule.h"
#include "app/economy/EconomyModule.h"
#include "app/lobby/LobbyOnShow.h"
#include "app/lobby/LobbyScreenHooks.h"
#include "app/lobby/TopBarProviders.h"
#include "app/room/RoomModule.h"
#include "app/social/SocialModule.h"
#include "app/startup/StartupModule.h"
#include "app/store/StoreModule.h"
#include "app/tutorial/TutorialModule.h"
#include "content/Rooms.h"
#include "framework/context/AppContext.h"
#include "framework/screens/UIManager.h"
#include "lobby/NewFlag.h"
#include "lobby/TopBar.h"
#include "social/screens/TeamBoard.h"

namespace bingo {

// Gathers one neighbour per feature, plus the lobby's own LobbySide, and hands them to
// fillTopBarExtras together with the services struct. LobbySide keeps just a reference to the
// module and looks up the catalogue and the top bar again at each call, so its answers follow
// whatever exists at that moment. A missing catalogue gives a neutral answer (false, 0 or an empty
// name) and a missing bar makes the call do nothing. The module must outlive the LobbySide object,
// which is shared.
void LobbyModule::fillTopBarServices(lobby::TopBarServices& s) {
    // The lobby's own side: the screens, the lobby's team board, catalogue
    // and room lists, the sound switches, the page's ad (the campaigns') and
    // the bar's offer button. A local class reaches the module's members as
    // the module does.
    class LobbySide final : public TopBarLobbySide {
    public:
        explicit LobbySide(LobbyModule& module) : m_module(module) {}
        bool noPopupOpen() override { return !fw::UIManager::i()->hasPopupScreen(); }
        void teamBoardVisible(bool visible) override {
            social::TeamBoard* board = lobbyTeamBoard();
            if (board && board->content()) board->content()->setVisible(visible);
        }
        void setSound(bool on) override { m_module.setSoundOn(on); }
        void setMusic(bool on) override { m_module.setMusicOn(on); }
        // The attribute is compared as text, so the exact string "true" is needed: a value of "1"
        // or "True" reads as not enabled, and so does a room that has no node.
        bool roomEnabled(std::int32_t id) override {
            const rt::XmlNode node = room(id);
            return node && node.attribute("enabled") == "true";
        }
        bool standAlone(std::int32_t id) override {
            const rt::XmlNode node = room(id);
            return node && node.attribute("isStandAlone") == "true";
        }
        std::string roomName(std::int32_t id) override {
            const rt::XmlNode node = room(id);
            return node ? node.attribute("name") : std::string();
        }
        // Without a catalogue this is 0, which a caller cannot tell from a 0 that the catalogue
        // itself returned.
        int daysLeft(std::int32_t id) override {
            const content::Rooms* rooms = catalogue();
            return rooms ? rooms->dayLeftEndBlackOut(id) : 0;
        }
        std::int64_t sinceStart(std::int32_t id) override {
            const content::Rooms* rooms = catalogue();
            return rooms ? rooms->timeSinceStart(id) : 0;
        }
        std::int64_t timeLeft(std::int32_t id) override {
            const content::Rooms* rooms = catalogue();
            return rooms ? rooms->timeLeftBeforeExpiry(id) : 0;
        }
        // Asking has a side effect. The first time a tab marked new is asked about, no value above
        // 0 is stored for its key, so the key is saved and the answer is true; later calls leave
        // the decision to NewFlag::isNew.
        bool tabNew(const std::string& key) override {
            const content::Rooms* rooms = catalogue();
            // One branch is nullptr, so the expression makes a temporary pointer; binding it to
            // the const reference keeps it alive until the function returns.
            const rt::XmlDocumentPtr& doc = rooms ? rooms->data() : nullptr;
            const rt::XmlNode element =
                doc ? doc->root().child(key == "specialRooms" ? "specialRooms" : "rooms") : rt::XmlNode();
            // This test comes before the flag is read or saved, so a tab the catalogue does not
            // mark as new leaves no record behind.
            if (!element || element.attribute("isNew") != "true") return false;
            if (lobby::NewFlag::getRoom(key) > 0) return lobby::NewFlag::isNew(key);
            lobby::NewFlag::saveRoom(key);
            return true;
        }
        void showRooms(const std::string& which) override {
            // The context's existence is tested before current() is asked, and the UI before the
            // manager is used, so the order of the conditions matters.
            if (fw::AppContext::exists() && fw::AppContext::current().hasUi()) bingo::updateMainRooms(fw::UIManager::i(), which);
        }
        bool playRoom(std::int32_t id) override { return m_module.enterRoom(id); }
        void showIncentiveAd() override { m_module.m_campaigns.showIncentiveAd(); }
        void showOfferButton() override {
            if (lobby::TopBar* bar = topBar()) bar->showStarterPackButton();
        }
        void hideOfferButton() override {
            if (lobby::TopBar* bar = topBar()) bar->hideStarterPackButton();
        }

    private:
        // Two things can be missing: the function itself, since calling an empty std::function
        // throws, and its result, which is null until the first install.
        const content::Rooms* catalogue() const { return m_module.lobby.rooms ? m_module.lobby.rooms() : nullptr; }
        lobby::TopBar* topBar() const { return m_module.lobby.topBar ? m_module.lobby.topBar() : nullptr; }
        rt::XmlNode room(std::int32_t id) const {
            const content::Rooms* rooms = catalogue();
            return rooms ? rooms->room(id) : rt::XmlNode();
        }
        LobbyModule& m_module;
    };
    TopBarNeighbours n;
    n.startup = topBarStartup(m_startup.login, m_startup.save, m_startup.roomDLC, m_startup.roles);
    n.tutorial = topBarTutorial(m_tutorial.tutorialState);
    n.bonus = topBarBonus(m_bonus.bonus);
    n.store = topBarStore(m_store.offers);
    n.social = topBarSocial(m_social.social);
    n.economy = topBarEconomy(m_economy.economy);
    n.room = topBarRoom(m_room.roomLink);
    n.root = std::make_shared<LobbySide>(*this);
    fillTopBarExtras(s, std::move(n));
}

} // namespace bingo
