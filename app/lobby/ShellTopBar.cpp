// The top bar's extras as the root hands them in: one neighbour per feature
// the bar reads, each made in that feature's folder
// (app/lobby/TopBarProviders.h), and what the root still provides itself;
// the bar's counters redrawn after a shop closes.
#include "app/StartupShell.h"
#include "app/bonus/BonusModule.h"
#include "app/lobby/LobbyModule.h"
#include "app/economy/EconomyModule.h"
#include "app/lobby/LobbyOnShow.h"
#include "app/lobby/TopBarProviders.h"
#include "app/room/RoomModule.h"
#include "app/social/SocialModule.h"
#include "app/startup/StartupModule.h"
#include "app/store/StoreModule.h"
#include "app/tutorial/TutorialModule.h"
#include "content/Rooms.h"
#include "framework/screens/UIManager.h"
#include "lobby/NewFlag.h"
#include "lobby/TopBar.h"
#include "social/screens/TeamBoard.h"

namespace bingo {

void StartupShell::fillTopBarServices(lobby::TopBarServices& s) {
    // What the root still provides itself: the screens, the lobby's team
    // board, catalogue and room lists, the sound switches, the page's ad and
    // the bar's offer button. A local class reaches the shell's steps as the
    // shell does.
    class RootSide final : public TopBarRootServices {
    public:
        explicit RootSide(StartupShell& shell) : m_shell(shell) {}
        bool noPopupOpen() override { return !fw::UIManager::i()->hasPopupScreen(); }
        void teamBoardVisible(bool visible) override {
            social::TeamBoard* board = lobbyTeamBoard();
            if (board && board->content()) board->content()->setVisible(visible);
        }
        void setSound(bool on) override { m_shell.setSoundOn(on); }
        void setMusic(bool on) override { m_shell.setMusicOn(on); }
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
        int daysLeft(std::int32_t id) override {
            const content::Rooms* rooms = m_shell.catalogue();
            return rooms ? rooms->dayLeftEndBlackOut(id) : 0;
        }
        std::int64_t sinceStart(std::int32_t id) override {
            const content::Rooms* rooms = m_shell.catalogue();
            return rooms ? rooms->timeSinceStart(id) : 0;
        }
        std::int64_t timeLeft(std::int32_t id) override {
            const content::Rooms* rooms = m_shell.catalogue();
            return rooms ? rooms->timeLeftBeforeExpiry(id) : 0;
        }
        bool tabNew(const std::string& key) override {
            const content::Rooms* rooms = m_shell.catalogue();
            const rt::XmlDocumentPtr& doc = rooms ? rooms->data() : nullptr;
            const rt::XmlNode element =
                doc ? doc->root().child(key == "specialRooms" ? "specialRooms" : "rooms") : rt::XmlNode();
            if (!element || element.attribute("isNew") != "true") return false;
            if (lobby::NewFlag::getRoom(key) > 0) return lobby::NewFlag::isNew(key);
            lobby::NewFlag::saveRoom(key);
            return true;
        }
        void showRooms(const std::string& which) override { m_shell.updateMainRooms(which); }
        bool playRoom(std::int32_t id) override { return m_shell.m_lobbyModule->enterRoom(id); }
        void showIncentiveAd() override { m_shell.showIncentiveAd(); }
        void showOfferButton() override {
            if (lobby::TopBar* bar = m_shell.topBar()) bar->showStarterPackButton();
        }
        void hideOfferButton() override {
            if (lobby::TopBar* bar = m_shell.topBar()) bar->hideStarterPackButton();
        }

    private:
        rt::XmlNode room(std::int32_t id) const {
            const content::Rooms* rooms = m_shell.catalogue();
            return rooms ? rooms->room(id) : rt::XmlNode();
        }
        StartupShell& m_shell;
    };
    TopBarNeighbours n;
    n.startup = topBarStartup(m_startupModule->login, m_startupModule->save, m_startupModule->roomDLC,
                              m_startupModule->roles);
    n.tutorial = topBarTutorial(m_tutorialModule->tutorialState);
    n.bonus = topBarBonus(m_bonusModule->bonus);
    n.store = topBarStore(m_storeModule->offers);
    n.social = topBarSocial(m_socialModule->social);
    n.economy = topBarEconomy(m_economyModule->economy);
    n.room = topBarRoom(m_roomModule->roomLink);
    n.root = std::make_shared<RootSide>(*this);
    fillTopBarExtras(s, std::move(n));
}

void StartupShell::refreshTopBar(const std::string& kind, bool roomBox) {
    if (kind == "Money") m_startupModule->keepGuestCoinsForTheMerge();
    if (roomBox && m_roomModule->roomLink) m_roomModule->roomLink->refreshView(kind);
    lobby::TopBar* bar = topBar();
    if (!bar) return;
    if (kind == "Money") bar->updateMoney();
    else if (kind == "Tickets") bar->updateTickets();
    else if (kind == "XP") bar->updateXP();
    else if (kind == "PowerUps") bar->updatePowerUps();
    else if (kind == "BingoMedals") bar->updateBingoMedals();
    else if (kind == "Spins") bar->updateSpins();
    else if (kind == "FreeSpinTaken") bar->takeDailyFreeSpin();
    else if (kind == "Messages") bar->updateMessages();
}

} // namespace bingo
