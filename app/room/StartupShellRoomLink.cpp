// The shell's way between the lobby and a room: what the room link still
// asks of the root, its wallet and its round end, the way back to the lobby,
// the room's exits and whether a room is open to the player.
#include "app/StartupShell.h"
#include "app/economy/EconomyModule.h"
#include "app/room/RoomLinkNeighbours.h"
#include "app/room/RoomModule.h"
#include "app/social/SocialModule.h"
#include "app/specialrooms/SpecialRoomsModule.h"
#include "app/startup/StartupModule.h"
#include "app/summary/ShellSummary.h"
#include "app/tutorial/TutorialModule.h"
#include "runtime/core/Loop.h"
#include "app/Main.h"

#include "app/lobby/LobbyOnShow.h"
#include "app/profile/ShellProfile.h"
#include "content/Rooms.h"
#include "framework/dev/Dev.h"
#include "framework/screens/UIManager.h"
#include "framework/sound/SfxMgr.h"
#include "lobby/MainMenu.h"
#include "lobby/RoomLock.h"
#include "lobby/TopBar.h"
#include "platform/Platform.h"
#include "runtime/core/DebugOut.h"


namespace bingo {

std::shared_ptr<RoomLinkRootServices> StartupShell::roomLinkRootServices(Bingo& game) {
    // What the root still provides itself: the main object's loading overlay
    // and world layer, the screens, the help pages, its event log, the top
    // bar and the rooms' locks. A local class
    // reaches the shell's steps as the shell does.
    class RootSide final : public RoomLinkRootServices {
    public:
        RootSide(StartupShell& shell, Bingo& game) : m_shell(shell), m_game(game) {}
        void showLoading(const std::string& msg) override { m_game.showLoading(msg); }
        void setMsgLoading(const std::string& msg) override { m_game.setMsgLoading(msg); }
        void hideLoading() override { m_game.hideLoading(); }
        std::shared_ptr<rt::Sprite> worldLayer() override { return m_game.gameContainer(); }
        void openHelp() override { m_shell.openHelp(); }
        void openPuppiesHelp() override { m_shell.openPuppiesHelp(); }
        // In a room the top bar's button stays hidden; the purchase panel
        // offers the ad instead, through the top bar's own request when the
        // bar is there.
        void showIncentiveAd() override {
            if (lobby::TopBar* bar = m_shell.topBar()) bar->showIncentivicedAd();
            else m_shell.showIncentiveAd();
        }
        void track(const std::string& event, const std::map<std::string, std::string>& fields) override {
            m_shell.track(event, nlohmann::json(fields));
        }
        // The lobby makes its team board once on show, as after its lobby
        // button.
        void switchToMainMenu() override {
            fw::UIManager::i()->switchScreen(fw::UIManager::i()->defaultMainMenu, nullptr, [] {
                if (lobby::MainMenu* lobby = lobbyOnShow()) lobby->createTeamBoard();
            });
        }
        void switchToInGame() override { fw::UIManager::i()->switchScreen(fw::UIManager::i()->defaultIngame); }
        void leaveToLobby() override { m_shell.leaveRoomToLobby(); }
        // Whichever way the room was asked for (a door, a campaign, the
        // console): on the web the bar's button bar and room buttons would lie
        // over the room's chat, ball line and purchase panel, and the medal
        // counter goes with the purchase panel (its "+" opens the day's quest,
        // a room entry of its own).
        void hideTopBar() override {
            lobby::TopBar* bar = m_shell.topBar();
            if (!bar) return;
            if (!Platform::isMobile()) {
                bar->hideButtonSetting();
                bar->hideBingoMedalHud();
            }
            bar->hideTopBar();
        }
        bool roomOpenToPlayer(int roomId) override { return m_shell.roomOpenToPlayer(roomId); }

    private:
        StartupShell& m_shell;
        Bingo& m_game;
    };
    return std::make_shared<RootSide>(*this, game);
}

namespace {
// The tutorial's room left by its lobby button ends the tutorial: the world
// built for its scripted round (its free card, its offline round) is not
// kept for the next room. True when the room left was the tutorial's.
bool tutorialRoomLeft(RoomLink* link, tutorial::BasicTutorial* basic) {
    const bool inTutorialRoom =
        link && link->world() && link->room().roomId == tutorial::BasicTutorial::kTutorialRoom;
    return inTutorialRoom && basic && basic->roomLeft();
}
} // namespace

void StartupShell::leaveRoomToLobby() {
    // Not from inside the button's own click: the world is torn down next turn.
    m_loop.setTimeout(0, m_lifetime.guard([this] {
        if (tutorialRoomLeft(m_roomModule->roomLink.get(), m_tutorialModule->tutorial.get())) m_roomModule->roomLink->destroyGameToNull();
        else if (m_roomModule->roomLink) m_roomModule->roomLink->destroyGame();
        // Entering the room held the lobby's deferred steps back: they run
        // again, and the lobby makes its team board once it is on show, as
        // after the top bar's way out.
        if (m_startupModule->postLoader) m_startupModule->postLoader->setCanAddCallbacks(true);
        fw::UIManager::i()->switchScreen(fw::UIManager::i()->defaultMainMenu, nullptr, [] {
            if (lobby::MainMenu* lobby = lobbyOnShow()) lobby->createTeamBoard();
        });
    }));
}

lobby::RoomExit StartupShell::roomExit() {
    lobby::RoomExit x;
    x.hasWorld = [this] { return m_roomModule->roomLink && m_roomModule->roomLink->world(); };
    x.roundStarted = [this] { return m_roomModule->roomLink && m_roomModule->roomLink->world() && m_roomModule->roomLink->world()->gameStarted(); };
    // Cards bought for a round that has not started go back with their tickets.
    x.boughtPrice = [this] {
        auto* world = m_roomModule->roomLink ? m_roomModule->roomLink->world() : nullptr;
        return world && !world->gameStarted() ? std::int64_t{world->options().paidPrice()} : std::int64_t{0};
    };
    x.refundTickets = [this](std::int64_t) {
        if (auto* world = m_roomModule->roomLink ? m_roomModule->roomLink->world() : nullptr) world->options().refund();
    };
    x.roomId = [this] { return m_roomModule->roomLink && m_roomModule->roomLink->world() ? m_roomModule->roomLink->room().roomId : 0; };
    // What was open over the room does not stay over the lobby. A room's
    // world closes its popups itself as it goes; this closes them on the way
    // out of a screen with no round behind it (the mega card's).
    x.closeAllPopups = [] { fw::UIManager::i()->removeAllPopupScreens(); };
    // Leaving settles the round: a restart owes nothing for it.
    x.clearPendingRefunds = [this] {
        if (m_economyModule->economy) m_economyModule->economy->clearRefunds();
    };
    // The world gives back the tickets of a round it did not play as it goes.
    x.destroyWorld = [this] {
        tutorialRoomLeft(m_roomModule->roomLink.get(), m_tutorialModule->tutorial.get());
        if (m_tutorialModule->roomTutorials) m_tutorialModule->roomTutorials->leftRoom();
        if (m_roomModule->roomLink) m_roomModule->roomLink->destroyGameToNull();
    };
    // Entering the room closed the deferred queue; the lobby's board and
    // popups go through it again.
    x.canAddCallbacks = [this](bool open) {
        if (m_startupModule->postLoader) m_startupModule->postLoader->setCanAddCallbacks(open);
    };
    // Once the lobby has replaced the room it makes its team board: a lobby
    // that is the current screen does so at once, whatever led to it.
    x.switchToLobby = [](std::function<void()> completed) {
        if (Bingo* game = Main::game()) game->currentPage = "main_menu";
        fw::UIManager::i()->switchScreen(fw::UIManager::i()->defaultMainMenu, nullptr,
                                         [completed = std::move(completed)] {
                                             if (completed) completed();
                                             auto* manager = fw::UIManager::i();
                                             auto* lobby = manager ? dynamic_cast<lobby::MainMenu*>(
                                                                         manager->screen().get())
                                                                   : nullptr;
                                             if (lobby) lobby->createTeamBoard();
                                         });
    };
    x.track = [this](const std::string& event, const std::map<std::string, std::string>& fields) {
        track(event, nlohmann::json(fields));
    };
    return x;
}

bool StartupShell::roomOpenToPlayer(int roomId) {
    const content::Rooms* rooms = catalogue();
    if (!rooms) return true;
    const content::RoomData* room = nullptr;
    for (const auto* table : {&rooms->roomsData(), &rooms->specialRoomsData()})
        if (auto it = table->find(roomId); it != table->end()) room = &it->second;
    if (!room) return true;
    const std::int32_t level = m_economyModule->economy ? static_cast<std::int32_t>(m_economyModule->economy->level()) : 1;
    if (lobby::roomUnlocked(*room, level)) return true;
    fw::Dev::log("room " + std::to_string(roomId) + ": locked until level " + std::to_string(room->level));
    lobby::showRoomLocked(room->level);
    return false;
}

// The room link's card purchases through the economy's wallet, and the
// chat's smileys through the smiley source, once both are made.
void StartupShell::wireRoomWallet() {
    if (!m_roomModule->roomLink || !m_economyModule->economy) return;
    round::BuyCardHooks wallet = m_economyModule->economy->wallet();
    wallet.playSound = [](const std::string& id) {
        if (auto* sfx = fw::SfxMgr::i()) sfx->playSound(id);
    };
    // While a round's summary stands over the room no card is sold: the
    // round it would buy into plays behind the summary, and the summary's
    // end takes that round's cards away.
    wallet.refusePurchase = [this, surprise = m_specialRoomsModule->surpriseCardRefusal()] {
        if (m_summary && m_summary->current()) {
            rt::debugOut("card purchase refused: the round's summary is on show");
            return true;
        }
        return surprise();
    };
    m_roomModule->roomLink->setWallet(std::move(wallet));
    m_roomModule->roomLink->setSmileySource(m_socialModule->smileySource.get());
    m_roomModule->roomLink->setEconomy(m_economyModule->economy.get());
}

// The room link's round end, once the record's owners are made: the
// profile's round record, the summary (the tutorial room's carries the
// tutorial's summary step), then the surprise quest's notice above it; the
// claims counted into the summary's achievements, with the quests'.
void StartupShell::wireRoundEnd() {
    if (!m_roomModule->roomLink || !m_summary) return;
    m_roomModule->roomLink->setSummary([this, open = m_summary->hook()](round::BingoWorld& world, const std::vector<std::string>& items) {
        const int roomId = world.room().roomId;
        if (m_profile) m_profile->roundEnded(world);
        const bool tutorialRoom = world.room().type == round::Room::TYPE_TUTORIAL;
        if (open) open(world, items);
        // The tutorial room's summary carries the summary step.
        if (tutorialRoom && m_tutorialModule->tutorial) m_tutorialModule->tutorial->openGameResume(m_summary->current());
        // The quest's notice comes above the summary.
        if (m_specialRoomsModule->surprise) m_specialRoomsModule->surprise->roundEnded(roomId);
    });
    m_roomModule->roomLink->setCollectibleWon([this](const std::string& key) {
        if (m_summary) m_summary->collections().add(key);
    });
    m_roomModule->roomLink->setItemPicturePath([this](const std::string& key) -> std::string {
        const auto item = m_summary ? m_summary->collections().collections().getItem(key) : nullptr;
        return item ? item->path : "";
    });
    m_roomModule->roomLink->setClaimAchievements(m_specialRoomsModule->surprise ? m_specialRoomsModule->surprise->withQuests(m_summary->claimAchievements())
                                                : m_summary->claimAchievements());
    m_roomModule->roomLink->setAchievementStore(m_summary->achievementStore());
}

} // namespace bingo
