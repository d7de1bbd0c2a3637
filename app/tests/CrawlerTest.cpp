// A curious player on every host profile: the crawler clicks its way from
// the lobby and from inside a room through every screen and popup it can
// reach (ScreenCrawler.h) and fails on what would trap or puzzle a player.
// One case per host profile and kind of player, so they run side by side.
// The pictures of the screens reached and their index page are written to
// the case's folder under the build's test output ("gallery/index.html").
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "RoundPlay.h"
#include "ShellCrawlWorld.h"
#include "GiftUpsellConnect.h"
#include "TutorialPath.h"
#include "WebSignIn.h"
#include "app/room/RoomEntry.h"
#include "app/room/RoomLink.h"
#include "lobby/EntryChain.h"
#include "lobby/MainMenu.h"
#include "runtime/core/EmptyHook.h"
#include "runtime/core/Wiring.h"
#include "service/GuestMerge.h"
#include "service/GuestWeb.h"
#include "social/screens/TeamBoard.h"
#include "standins/hostfacts/HostProfile.h"

namespace {

struct Player {
    const char* name;
    bool newPlayer;        // meets the basic tutorial
    bool firstLobbyPopups; // meets the lobby's first-time popups, its news among them
    bool returning;        // a second start: the starter pack and the campaigns of the data folder
    int level;             // 0: as the start leaves it
    // What a player who has played a while holds besides what the start
    // gives: tickets in the service's stored record, coins in its vault.
    std::int64_t tickets = 0;
    std::int64_t coins = 0;
    // Signed in through the social network (on the web page by its token,
    // on a device by a guest's connect from the gift upsell): the team
    // board's arrow opens the board itself (a guest's offers team play).
    bool signedIn = false;
};

const std::vector<Player> kPlayers = {
    {"fresh", true, true, false, 0},
    {"past_tutorial", false, true, false, 0, 200, 20000},
    {"level1", false, false, true, 1},
    {"level30", false, false, false, 30, 200, 20000},
    {"team", false, false, false, 0, 0, 0, true},
};

// Where a crawl starts: the lobby (with its entry popups), room 1, the
// summary of a round played in room 1 with cards bought (for a player who
// holds the tickets), which leads back to the lobby, and the extra-balls
// offer at the end of a round in room 1 the player lost (its cards bought,
// nothing daubed, the bots quick to claim). A fresh player also from the
// tutorial's hand-over (its whole path played as the guide asks, room 1
// entered with its buy hint) and from the lobby it comes back to after that
// first game (the first free spin, the entry popups). A player with a team
// from the lobby with the team board opened by its arrow.
enum class Start { Lobby, Room, Summary, Lost, HandOver, FirstLobby, TeamBoard };

const char* startName(Start s) {
    switch (s) {
    case Start::Lobby: return "lobby";
    case Start::Room: return "room";
    case Start::Summary: return "summary";
    case Start::Lost: return "lost";
    case Start::HandOver: return "handover";
    case Start::FirstLobby: return "firstlobby";
    case Start::TeamBoard: return "teamboard";
    }
    return "?";
}

// Every host profile, each with the players it is crawled as. The last
// three share their stage and layouts with profiles crawled in full, so a
// player past the tutorial and a fresh one are crawled there. `leaves`: the
// popups and screens one click from the start are clicked through as well
// (their controls checked for covered and dead ones), where the CPU budget
// of the suite allows it (the desktop's layout is the phones' 960 x 640).
// `round`: a player who holds tickets is crawled from a played round's
// summary as well, and `lost` from the extra-balls offer of a lost round.
struct ProfilePlan {
    const char* profile;
    std::vector<const char*> players;
    bool leaves;
    bool round = false;
    bool lost = false;
};

const std::vector<ProfilePlan> kProfiles = {
    {"desktop", {"fresh", "past_tutorial", "level1", "level30", "team"}, true, true, true},
    {"ios-phone", {"fresh", "past_tutorial", "level1", "level30"}, false, false, true},
    {"ios-retina-tablet", {"fresh", "past_tutorial", "level1", "level30"}, false, false, true},
    {"android-phone", {"fresh", "past_tutorial", "level1", "level30"}, false, true, true},
    {"web", {"fresh", "past_tutorial", "level1", "level30", "team"}, false, false, true},
    {"iphone5", {"fresh", "past_tutorial"}, false, false, true},
    {"ios-tablet", {"fresh", "past_tutorial"}, false, false, true},
    {"amazon", {"fresh", "past_tutorial"}, false, false, true},
};

// The profiles a fresh player is crawled on from the lobby after the first
// game: one of each stage layout (the phones' 960 x 640, the retina
// tablet's, the web page's; the desktop clicks through its leaves too).
const std::set<std::string> kFirstLobbyProfiles = {"desktop", "android-phone", "ios-retina-tablet", "web"};

// What the crawler finds today and is not fixed yet, each with what it is.
// A fix takes its entry off; a finding not on this list fails the case.
// Empty fields match any profile, player, start point or screen.
struct Expected {
    const char* profile;
    const char* player;
    const char* kind;
    const char* where; // part of the screens on show
    const char* what;  // part of the finding's detail
    const char* why;
};

const std::vector<Expected> kExpected = {
    {"", "", "covered", "GameUIDummy", "/lottery/#2/",
     "once extra balls are bought, their three balls and then the \"no bingos\" message stand over the cards' middle "
     "for the few seconds before the summary, without a shade: the round is over, the offer daubs its balls itself and "
     "the player watches them come (no cell there is wanted then)"},
    {"web", "", "dimmer", "Spinner > GetSpins", "none behind the window",
     "the offer of more spins over the prize wheel keeps no shade of its own, so the wheel under it stays the "
     "player's to use (its play-again button among them); met on the web once the entry popups go on past the "
     "operators' announcement to the wheel's introduction"},
};

bool has(const std::string& text, const char* part) { return !part || !*part || text.find(part) != std::string::npos; }

// `round`: the case crawls from one played round only (the summary of a
// won one, or the offer of a lost one); the lobby's and the room's crawl of
// the same player is a case of its own, so they run side by side.
struct Case {
    const char* profile;
    Player player;
    bool leaves;
    std::optional<Start> round;
};

std::string caseName(const Case& c) {
    const std::string round = !c.round                        ? ""
                              : *c.round == Start::Summary    ? "_round"
                              : *c.round == Start::Lost       ? "_lost"
                              : *c.round == Start::HandOver   ? "_handover"
                              : *c.round == Start::TeamBoard  ? "_teamboard"
                                                              : "_firstlobby";
    std::string name = std::string(c.profile) + "_" + c.player.name + round;
    for (char& ch : name)
        if (ch == '-') ch = '_';
    return name;
}

// The game from its own wiring, started again for each replay.
class GameWorld : public apptest::ShellCrawlWorld {
public:
    GameWorld(const Case& c, Start start) : m_case(c), m_start(start) {}

    bool restart() override {
        m_world.reset();
        bingo::ShellOptions options;
        options.profile = *standin::findHostProfile(m_case.profile);
        if (m_case.player.returning) options.campaignFile = std::filesystem::path(BINGO_DATA_DIR) / "crm" / "campaigns.json";
        if (m_start == Start::Summary) {
            // The same round on every run, the player's bingo first: the
            // summary shows the same and the same clicks lead on from it.
            gs::BingoSettings rooms;
            rooms.seed = 63;
            rooms.botsPerInstance = 2;
            rooms.botClaimMinMs = rooms.botClaimMaxMs = 10 * 60 * 1000;
            options.embeddedBingo = rooms;
        } else if (m_start == Start::FirstLobby) {
            // The first game after the tutorial the same on every run, the
            // new player's bingo first.
            gs::BingoSettings rooms;
            rooms.seed = 16;
            rooms.botsPerInstance = 2;
            rooms.botClaimMinMs = rooms.botClaimMaxMs = 10 * 60 * 1000;
            options.embeddedBingo = rooms;
        } else if (m_start == Start::Lost) {
            // The same round on every run, the bots' bingos quick and all.
            gs::BingoSettings rooms;
            rooms.seed = 20270103;
            rooms.botsPerInstance = 3;
            options.embeddedBingo = rooms;
        }
        m_world = std::make_unique<apptest::StartupWorld>(std::string("crawl-") + startName(m_start), options);
        auto& w = *m_world;
        w.firstLobbyPopups = m_case.player.firstLobbyPopups;
        // Who meets the first popups meets the web lobby's news and the announcement among them.
        w.lobbyNews = m_case.player.firstLobbyPopups;
        w.starterPackOffer = m_case.player.returning;
        w.newPlayer = m_case.player.newPlayer;
        if (m_case.player.signedIn && onTheWeb()) apptest::signedInOnTheWeb(w);
        if (m_case.player.returning) {
            // The first run made the player as a player gets past the
            // tutorial: a new one, who took the tutorial's welcome and left
            // its room by the Lobby button, so the service paid its package
            // and its start stamped the daily times; the crawl plays the
            // second.
            w.newPlayer = true;
            if (!startGame() || !reachLobby() || !leaveTutorial()) return false;
            w.runUntil([] { return false; }, 60);
            w.shell->saveBeforeQuit();
            w.shell.reset();
            w.newPlayer = m_case.player.newPlayer;
        }
        // The players crawled on their first run get past the tutorial in
        // that run the way a player does (its welcome, its room and out by
        // the room's Lobby button), not by the tutorial's flags: the lobby
        // and the rooms then hold what the tutorial's end left (its tickets,
        // the first free spin, the tutorials still to come: the profile's,
        // the swipe lesson).
        const bool realPath = !m_case.player.newPlayer && !m_case.player.returning;
        if (realPath) w.newPlayer = true;
        if (!startGame()) return false;
        // The page's first visit was an earlier run's: the lobby's entry chain runs.
        if (m_case.player.signedIn && onTheWeb()) svc::GuestWeb::setFirstTime(false);
        w.endRepaintCheck(); // the crawler compares each distinct screen it reaches itself, not every 12 frames
        if (!reachLobby()) return false;
        if (realPath && !leaveTutorial()) return false;
        if (m_start == Start::HandOver || m_start == Start::FirstLobby) return playTutorial();
        if (m_start == Start::TeamBoard) return openTeamBoard();
        if (m_case.player.level > 0) w.reachLevel(m_case.player.level);
        if ((m_case.player.tickets > 0 || m_case.player.coins > 0) && !giveHoldings()) return false;
        if (m_start == Start::Lobby) return true;
        w.runUntil([] { return false; }, 60);
        fw::UIManager::i()->removeAllPopupScreens(); // the room is entered as its door would
        if (m_start == Start::Summary) return playRoundToSummary();
        if (m_start == Start::Lost) return loseRound();
        w.enterRoom(1);
        auto* link = w.shell->roomLink();
        if (w.runUntil([&] { return link->entry().stage() == bingo::RoomEntry::Stage::InRoom; }, 4000)) return true;
        startErrors.push_back("room 1 is not entered; on show: " + onShow());
        return false;
    }
    bool backLeavesScreens() const override { return standin::findHostProfile(m_case.profile)->hostKind != "PlugIn"; }
    bool openedAsAsked(const rt::DisplayObject& o) const override {
        if (m_start != Start::TeamBoard) return false;
        auto board = social::TeamBoard::current();
        return board && board->isOpen() && board->content() && board->content()->contains(o);
    }

private:
    bool onTheWeb() const { return std::string(m_case.profile) == "web"; }
    static std::string onShow() {
        std::string shown = apptest::screenName();
        for (const auto& popup : apptest::popupsOnShow()) shown += " > " + popup;
        return shown;
    }
    bool startGame() {
        if (!m_world->start()) {
            startErrors.push_back("the game does not start: " + m_world->error);
            return false;
        }
        watchStart(m_world->loop);
        return true;
    }
    bool reachLobby() {
        if (m_world->reachLobby()) return true;
        startErrors.push_back("the lobby is not reached; on show: " + onShow());
        return false;
    }
    bool leaveTutorial() {
        if (const std::string stop = apptest::leaveTutorialByItsLobbyButton(*m_world); !stop.empty()) {
            startErrors.push_back("the tutorial: " + stop + "; on show: " + onShow());
            return false;
        }
        // The lobby's first-time windows (the auto-mode explanation, the
        // prize wheel's introduction) met on earlier runs: no path of this run
        // leads a player to have met them, and the player past the tutorial
        // meets them here itself.
        if (!m_case.player.firstLobbyPopups) m_world->markFirstLobbyPopupsMet();
        return true;
    }
    // The whole tutorial as the guide asks, to its hand-over in room 1, and
    // for the first lobby on through that first game back to the lobby.
    bool playTutorial() {
        std::string stop = apptest::playTutorialAsTheGuideAsks(*m_world);
        if (stop.empty() && m_start == Start::FirstLobby) stop = apptest::playTheFirstGameBackToTheLobby(*m_world);
        if (stop.empty()) return true;
        startErrors.push_back("the tutorial: " + stop + "; on show: " + onShow());
        return false;
    }
    // The lobby free of its entry popups (taken down, the chain's next let
    // come each time, as the room start takes them down), then the board
    // opened by its arrow as a player opens it.
    bool openTeamBoard() {
        auto& w = *m_world;
        if (!onTheWeb()) {
            // The device guest connects from the gift upsell and the game merges its save.
            w.runUntil([] { return !fw::UIManager::i()->hasPopupScreen(); }, 300);
            apptest::scriptSocialLogin(w.shell->platform(), "7101", "Dee Team", "Dee");
            if (!apptest::connectFromTheGiftUpsell(w, 120) ||
                !w.runUntil([&] { return w.shell->login().fbConneted() && !svc::UpSell::isMerging(); }, 24 * 120)) {
                startErrors.push_back("the guest does not connect from the gift upsell; on show: " + onShow());
                return false;
            }
        }
        if (!w.runUntil([] { return lobby::MainMenu::hasBeenRendered() && social::TeamBoard::current(); }, 900)) {
            startErrors.push_back("the lobby shows no team board; on show: " + onShow());
            return false;
        }
        for (int step = 0; step < 16 && fw::UIManager::i()->hasPopupScreen(); ++step) {
            fw::UIManager::i()->removeAllPopupScreens();
            w.shell->entryChain()->doAnimations();
            w.runUntil([] { return false; }, 60);
        }
        rt::TestDriver driver(w.shell->stage());
        if (!driver.click("myTeamArrowBtn")) {
            startErrors.push_back("the team board's arrow: " + driver.lastError() + "; on show: " + onShow());
            return false;
        }
        if (w.runUntil([] {
                auto board = social::TeamBoard::current();
                return board && board->arrowFrame() == "below";
            }, 120))
            return true;
        startErrors.push_back("the arrow does not open the team board; on show: " + onShow());
        return false;
    }
    // Tickets and coins through the service's own records, as a player who
    // earned them on earlier runs holds them, once its session is up.
    bool giveHoldings() {
        auto& w = *m_world;
        if (!w.runUntil([&] {
                auto* economy = w.shell->economy();
                return economy && economy->session() && economy->session()->connected() && !w.shell->save()->unsaved();
            }, 900)) {
            startErrors.push_back("the economy's session does not connect");
            return false;
        }
        if (m_case.player.tickets > 0) w.giveTickets(m_case.player.tickets);
        if (m_case.player.coins > 0) {
            gs::Service* service = w.shell->embeddedService();
            service->vault().credit(w.shell->login().connectionUserId(), m_case.player.coins, "earlier runs", service->nowMs());
            w.shell->economy()->coinMirror().update();
            const std::int64_t want = m_case.player.coins;
            if (!w.runUntil([&] { return w.shell->economy()->coins() >= want; }, 120)) {
                startErrors.push_back("the coins the vault holds do not show");
                return false;
            }
        }
        return true;
    }
    // Into room 1 by the lobby's play button, cards bought, the round
    // played (every called number daubed, the bingo claimed) to its summary.
    bool playRoundToSummary() {
        auto& w = *m_world;
        rt::TestDriver driver(w.shell->stage());
        // The helper's checks fail the case on their own; the crawl goes on without the round.
        if (w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 120)) apptest::playToSummary(w, driver, {}, 1);
        auto* summary = w.shell->summary()->current();
        if (!summary || !w.runUntil([&] { return summary->buttonsEnabled(); }, apptest::kRoundFrames * 60)) {
            startErrors.push_back("the round's summary does not open or offer its buttons; on show: " + onShow());
            return false;
        }
        return true;
    }

    // Into room 1, two cards bought and nothing daubed, until the round's
    // end offers its extra balls.
    bool loseRound() {
        auto& w = *m_world;
        rt::TestDriver driver(w.shell->stage());
        w.enterRoom(1);
        auto* link = w.shell->roomLink();
        if (!w.runUntil([&] { return link->entry().stage() == bingo::RoomEntry::Stage::InRoom && link->world(); }, 4000)) {
            startErrors.push_back("room 1 is not entered; on show: " + onShow());
            return false;
        }
        bingo::round::BingoWorld* world = link->world();
        if (!w.runUntil([&] { return driver.find("buy_2") && driver.click("buy_2"); }, 600)) {
            startErrors.push_back("no cards are bought: " + driver.lastError());
            return false;
        }
        if (!w.runUntil([&] { return world->lotteryArt() && world->lotteryArt()->panel()->stage(); },
                        apptest::kRoundFrames * 60 * 8)) {
            startErrors.push_back("the lost round offers no extra balls; on show: " + onShow());
            return false;
        }
        return true;
    }

    Case m_case;
    Start m_start;
};

// The case's name in gtest's messages.
void PrintTo(const Case& c, std::ostream* out) { *out << caseName(c); }

class Crawl : public ::testing::TestWithParam<Case> {};

// The bounds the suite runs with; a deeper look at home sets CRAWL_DEPTH and
// CRAWL_CONTROLS (and CRAWL_START=lobby or room for one start point).
int fromEnvironment(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value && std::atoi(value) > 0 ? std::atoi(value) : fallback;
}

TEST_P(Crawl, EveryScreenHasAWayOnAndOut) {
    const Case c = GetParam();
    const auto started = std::clock();
    rt::Wiring::forget();
    std::vector<apptest::CrawlFinding> findings;
    int screens = 0, clicks = 0, restarts = 0, compared = 0;
    for (const Start start :
         {Start::Lobby, Start::Room, Start::Summary, Start::Lost, Start::HandOver, Start::FirstLobby, Start::TeamBoard}) {
        const bool inRoom = start == Start::Room || start == Start::Summary || start == Start::Lost;
        // A new player's tutorial takes them into its own room.
        if (inRoom && c.player.newPlayer) continue;
        const bool round = start != Start::Lobby && start != Start::Room;
        if (round != c.round.has_value() || (round && start != *c.round)) continue;
        if (const char* only = std::getenv("CRAWL_START"); only && std::string(only) != startName(start)) continue;
        GameWorld world(c, start);
        apptest::CrawlSettings settings;
        settings.maxDepth = fromEnvironment("CRAWL_DEPTH", 1);
        settings.maxControlsPerState = fromEnvironment("CRAWL_CONTROLS", 24);
        settings.exploreLeaves = c.leaves || std::getenv("CRAWL_LEAVES");
        if (start == Start::TeamBoard) {
            // Each window the board opens closes it again as it goes (the
            // lobby's entry pass folds the board): its handle opens it
            // again for each of its controls, the lobby's besides.
            settings.maxControlsPerState = fromEnvironment("CRAWL_CONTROLS", 48);
            settings.maxReopens = 20;
        }
        settings.galleryFolder = apptest::casePath(std::string("gallery-") + startName(start));
        std::filesystem::remove_all(settings.galleryFolder);
        settings.title = caseName(c) + ", from the " + startName(start);
        apptest::ScreenCrawler crawler(world, settings);
        crawler.crawl(startName(start));
        crawler.writeIndex();
        for (auto f : crawler.findings()) findings.push_back(f);
        screens += static_cast<int>(crawler.screens().size());
        clicks += crawler.clicks();
        restarts += crawler.restarts();
        compared += crawler.compared();
        const std::vector<std::string> reached = rt::wiringReached();
        for (const std::string& what : reached)
            findings.push_back({"error", "", "the run reached " + what, startName(start)});
        for (const std::string& slot : rt::Wiring::emptySlots())
            if (std::find(reached.begin(), reached.end(), slot) == reached.end())
                findings.push_back({"error", "", "a hook set has an empty slot: " + slot, startName(start)});
    }
    const double cpu = static_cast<double>(std::clock() - started) / CLOCKS_PER_SEC;
    std::cout << caseName(c) << ": " << screens << " screens, " << clicks << " clicks, " << restarts << " restarts, "
              << findings.size() << " findings, " << cpu << " s of CPU\n";
    EXPECT_EQ(compared, screens) << "every distinct screen is drawn both ways and compared";
    for (const auto& f : findings) {
        bool listed = false;
        for (const auto& e : kExpected)
            if (has(c.profile, e.profile) && has(c.player.name, e.player) && f.kind == e.kind && has(f.where, e.where) &&
                has(f.what, e.what))
                listed = true;
        std::cout << (listed ? "  known: " : "  NEW:   ") << f.describe() << "\n";
        EXPECT_TRUE(listed) << f.describe();
    }
}

std::vector<Case> allCases() {
    std::vector<Case> cases;
    for (const auto& plan : kProfiles)
        for (const char* name : plan.players)
            for (const auto& player : kPlayers)
                // A returning player's every fresh run is two starts: that
                // case stays at the first level.
                if (std::string(player.name) == name) {
                    // A player with a team is crawled from the open board alone.
                    if (player.signedIn) {
                        cases.push_back({plan.profile, player, plan.leaves, Start::TeamBoard});
                        continue;
                    }
                    const bool leaves = plan.leaves && !player.returning;
                    cases.push_back({plan.profile, player, leaves, std::nullopt});
                    if (plan.round && player.tickets > 0) cases.push_back({plan.profile, player, leaves, Start::Summary});
                    if (plan.lost && player.tickets > 0) cases.push_back({plan.profile, player, leaves, Start::Lost});
                    // A fresh player past the tutorial's hand-over on every
                    // profile; on into the first lobby on the four stage
                    // layouts (the CPU budget: 20 to 30 s a case).
                    if (player.newPlayer) cases.push_back({plan.profile, player, leaves, Start::HandOver});
                    if (player.newPlayer && kFirstLobbyProfiles.count(plan.profile))
                        cases.push_back({plan.profile, player, leaves, Start::FirstLobby});
                }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Players, Crawl, ::testing::ValuesIn(allCases()),
                         [](const ::testing::TestParamInfo<Case>& param) { return caseName(param.param); });

} // namespace
