#pragma once
// One start of the game headless on the virtual clock, against the embedded
// game service, with a fresh data home per case and, when a case breaks some
// content, a copy of the data folder to break it in.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/bonus/ShellBonus.h"
#include "app/economy/ShellEconomy.h"
#include "bonus/SpinGameManager.h"
#include "app/StartupShell.h"
// The test world reaches every feature the root holds through the owners
// its accessors return; no test sees the root's modules.
#include "app/Main.h"
#include "app/Options.h"
#include "app/bonus/ShellBonus.h"
#include "app/bonus/ShellDailyGifts.h"
#include "app/campaigns/IncentiveAdPeer.h"
#include "app/campaigns/ShellAds.h"
#include "app/campaigns/ShellCampaigns.h"
#include "app/economy/RefundCheck.h"
#include "app/lobby/LobbyChain.h"
#include "app/lobby/LobbyScreenHooks.h"
#include "app/platform/HostInput.h"
#include "app/platform/LocalPlatform.h"
#include "app/profile/ShellProfile.h"
#include "app/room/RoomContent.h"
#include "app/room/RoomLink.h"
#include "app/social/ShellSocial.h"
#include "app/specialrooms/ShellDisco.h"
#include "app/specialrooms/ShellMegaCard.h"
#include "app/specialrooms/ShellMystery.h"
#include "app/specialrooms/ShellSurprise.h"
#include "app/specialrooms/TournamentWiring.h"
#include "app/startup/Activation.h"
#include "app/startup/PostLoader.h"
#include "app/startup/Preloader.h"
#include "app/store/PaymentDesk.h"
#include "app/store/ShellOffers.h"
#include "app/store/ShellStore.h"
#include "app/summary/ShellSummary.h"
#include "content/FilesManager.h"
#include "content/MusicManager.h"
#include "content/RoomDLC.h"
#include "content/RoomRoles.h"
#include "framework/console/CoolConsole.h"
#include "rooms/pets/PKCache.h"
#include "service/FBManager.h"
#include "service/SavePlayerIO.h"
#include "tracking/Analytics.h"
#include "tracking/EventLog.h"
#include "tracking/SessionTrack.h"
#include "tutorial/BasicTutorial.h"
#include "tutorial/CollectionsTutorial.h"
#include "tutorial/Hints.h"
#include "tutorial/RoomTutorials.h"
#include "tutorial/TutorialState.h"
#include "lobby/NotificationGiftPopup.h"
#include "runtime/display/Stage.h"
#include "runtime/tween/Tweener.h"
#include "service/Session.h"
#include "content/Rooms.h"
#include "framework/context/AppContext.h"
#include "framework/screens/UIManager.h"
#include "framework/time/TimeStamp.h"
#include "lobby/EntryChain.h"
#include "lobby/LobbyServices.h"
#include "service/GuestPopups.h"
#include "service/Save.h"
#include <gtest/gtest.h>

#include "runtime/core/Loop.h"
#include "runtime/data/XmlDocument.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Event.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"
#include "runtime/render/RepaintCheck.h"
#include "runtime/testdriver/TestDriver.h"
#include "standins/gameservice/service/Service.h"
#include "standins/gameservice/service/DailyBonusClaims.h"
#include "standins/gameservice/service/PremiumSubscriptions.h"
#include "standins/gameservice/service/WeeklyBingos.h"

namespace apptest {

// Where a case named `name` keeps its files. The running test's own name is
// part of the path: ctest runs the tests of one program side by side, and two
// tests that use the same case name must not wipe each other's data home.
inline std::filesystem::path casePath(const std::string& name) {
    std::string test = "outside-a-test";
    if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info())
        test = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : test)
        if (c == '/') c = '_';
    return std::filesystem::path(BINGO_TEST_OUTPUT_DIR) / "startup" / test / name;
}

inline std::filesystem::path caseFolder(const std::string& name) {
    auto folder = casePath(name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// Compares the screen on show one last time when it is still there (it
// may have been up for fewer frames than the comparisons are apart) and
// fails the case on every difference the check found.
inline void expectDrawnAlike(rt::RepaintCheck& check, bool screenShown) {
    if (screenShown) check.check();
    for (const std::string& d : check.differences())
        ADD_FAILURE() << "drawing what changed differs from a whole repaint at " << d;
}

// A player who met the web lobby's news and the operators' announcement on
// an earlier run today: every news entry of the content is in the player's
// dismissal list, stamped now, and the game data's announcement is counted
// as shown. Written once the player object is there; true once written.
inline bool markNewsMet(bingo::StartupShell& shell, const std::filesystem::path& contentFolder) {
    svc::Save* save = shell.save();
    if (!save || !save->loadedData()) return false;
    std::string ids;
    if (auto news = rt::XmlDocument::parseFile(contentFolder / "content" / "news.xml"); news.ok())
        for (const rt::XmlNode& entry : news.document->root().children("news"))
            ids += (ids.empty() ? "" : ",") + entry.attribute("id");
    save->setAttribute("whatsNewXML", ids);
    save->setAttribute("whatsNewXMLtime", std::floor(fw::TimeStamp::utcTime()));
    if (auto game = rt::XmlDocument::parseFile(contentFolder / "content" / "game.xml"); game.ok()) {
        const std::string id = game.document->root().child("popup").attribute("id");
        nlohmann::json shown = save->getAttribute("mobilePopup", nlohmann::json::array());
        if (!shown.is_array()) shown = nlohmann::json::array();
        if (!id.empty() && id.find_first_not_of("0123456789") == std::string::npos) {
            const std::int64_t number = std::stoll(id);
            if (std::find(shown.begin(), shown.end(), number) == shown.end()) shown.push_back(number);
        }
        save->setAttribute("mobilePopup", std::move(shown));
    }
    return true;
}

struct StartupWorld {
    explicit StartupWorld(const std::string& name, bingo::ShellOptions options = {}) : folder(caseFolder(name)) {
        options.dataHome = folder / "home";
        options.headless = true;
        // The campaign service offers nothing unless a case gives it campaigns.
        if (!options.campaignFile) {
            options.campaignFile = folder / "no-campaigns.json";
            std::ofstream(*options.campaignFile) << R"({"triggers": {}})";
        }
        shellOptions = std::move(options);
    }
    ~StartupWorld() {
        endRepaintCheck();
        shell.reset();
    }
    // Reports every difference found since the start and stops comparing.
    void endRepaintCheck() {
        if (screenWatch) loop.removePhaseHandler(screenWatch);
        screenWatch = 0;
        screensShown.clear();
        if (!repaints) return;
        expectDrawnAlike(*repaints, shell != nullptr);
        repaints.reset();
    }

    // A copy of the data folder for the content store, to break files in.
    std::filesystem::path copyContent() {
        const auto copy = folder / "content-store";
        std::filesystem::copy(BINGO_DATA_DIR, copy, std::filesystem::copy_options::recursive);
        shellOptions.contentFolder = copy;
        return copy;
    }

    // Experience a case starts with. The service owns the experience: its
    // ledger first accounts for this much, as rounds it ran would have.
    void giveXp(std::uint32_t xp) {
        if (gs::Service* service = shell->embeddedService())
            service->ledger().record(shell->login().connectionUserId(), "rounds before the case", gs::Ledger::kXp, xp);
        shell->economy()->experience().addXP(xp);
    }
    // Experience up to `level`, for a case whose player plays what a
    // new player cannot yet (nothing when the player is there already).
    void reachLevel(std::int32_t level) {
        auto& xp = shell->economy()->experience();
        const auto need = xp.getXPByLevel(static_cast<std::uint32_t>(level));
        if (need > static_cast<std::int64_t>(xp.xp())) giveXp(static_cast<std::uint32_t>(need - xp.xp()));
    }
    // ... up to the level that opens the catalogue's room `roomId`.
    void reachLevelOf(std::int32_t roomId) {
        const content::Rooms* rooms = shell->catalogue();
        ASSERT_NE(rooms, nullptr) << "the lobby's catalogue is not there yet";
        for (const auto* table : {&rooms->roomsData(), &rooms->specialRoomsData()})
            if (auto it = table->find(roomId); it != table->end()) return reachLevel(it->second.level);
        ADD_FAILURE() << "room " << roomId << " is not in the catalogue";
    }
    // Tickets a case starts with: in the service's stored record at once
    // (the rooms charge their cards from there), and accounted for in its
    // ledger as the causes that paid them would have been, for a save of
    // the client's that carries them after one that did not.
    void giveTickets(std::int64_t tickets) {
        shell->economy()->ticketCounter().addTickets(tickets);
        gs::Service* service = playersService();
        if (!service) return;
        const std::string user = shell->login().connectionUserId();
        service->ledger().record(user, "tickets before the case", gs::Ledger::kTickets, tickets);
        if (!service->objects().load("PlayerObjects", user)) {
            ADD_FAILURE() << "no stored record to give " << tickets << " tickets to";
            return;
        }
        service->objects().update(
            "PlayerObjects", user, std::nullopt,
            [&](gs::DbObject& props) {
                if (!props.getObject("data")) props.set("data", gs::Value(gs::DbObject{}));
                gs::DbObject& data = *props.getObject("data");
                if (!data.getObject("tickets")) data.set("tickets", gs::Value(gs::DbObject{}));
                gs::DbObject& counts = *data.getObject("tickets");
                const gs::Value* held = counts.find("tickets");
                const auto stored = held ? held->asNumber() : std::nullopt;
                const auto before = stored ? static_cast<std::int64_t>(*stored) : gs::Ledger::kCounterBias;
                counts.set("tickets", gs::Value(before + tickets));
            },
            [](const gs::DbObject&, const gs::DbObject&) {});
    }

    // Bingos the case's player won this week before the case, in a round
    // started now, as the service's rounds judged them: what the weekly bar's rewards are paid
    // from (the client's own week counter is the case's to set). The
    // player is the connection's, or the one named.
    void bingosJudgedThisWeek(int bingos, const std::string& player = "") {
        gs::Service* service = shell->embeddedService();
        ASSERT_NE(service, nullptr) << "the week's bingos are the embedded service's";
        const std::string user = player.empty() ? shell->login().connectionUserId() : player;
        gs::recordRoundStarted(service->ledger().database(), user, service->nowMs());
        for (int n = 0; n < bingos; ++n) gs::recordWeekBingo(service->ledger().database(), user, service->nowMs());
        // A player the service has told its week is told it again, as the
        // lobby asks at each board: the bar and the player's slot show it.
        svc::Session* session = shell->economy() ? shell->economy()->session() : nullptr;
        if (!player.empty() || !session || !shell->login().friendLists().ownWeek) return;
        bonus::WeeklyBonus& week = shell->bonus()->weekly();
        const std::int64_t before = week.boardWeekBingos();
        session->askOwnWeek();
        EXPECT_TRUE(runUntil([&] { return week.boardWeekBingos() >= before + bingos; }, 120))
            << "the service told the player's week again";
    }

    // The case's player is a subscriber to the game: on the client (its
    // login's subscription query found one) and on the service, as the
    // social network's word at its admission would have recorded it.
    void subscribe() {
        shell->login().setPremium(true);
        gs::Service* service = shell->embeddedService();
        ASSERT_NE(service, nullptr) << "the subscription is recorded by the embedded service";
        gs::recordSubscription(service->ledger().database(), shell->login().connectionUserId(), true);
    }

    // Waits for the service to answer every coin change sent.
    bool coinsAnswered() {
        return runUntil([this] { return shell->economy()->coinMirror().inFlight() == 0; }, 600);
    }
    // The player's coins as the service's vault holds them (-1 without an
    // embedded service).
    std::int64_t vaultCoins() {
        gs::Service* service = shell->embeddedService();
        return service ? service->vault().coins(shell->login().connectionUserId()) : -1;
    }
    // The service the player plays against: the run's own, or the running
    // one the case gave it (shared as a standalone service is).
    gs::Service* playersService() const {
        gs::Service* own = shell ? shell->embeddedService() : nullptr;
        return own ? own : shellOptions.runningService;
    }
    // The player's tickets as the service's stored record holds them (-1
    // without a service or a stored count).
    std::int64_t storedTickets() {
        gs::Service* service = playersService();
        auto record = service ? service->objects().load("PlayerObjects", shell->login().connectionUserId()) : std::nullopt;
        const gs::DbObject* data = record ? record->props.getObject("data") : nullptr;
        const gs::DbObject* counts = data ? data->getObject("tickets") : nullptr;
        const gs::Value* n = counts ? counts->find("tickets") : nullptr;
        return n ? static_cast<std::int64_t>(n->asNumber().value_or(0)) - gs::Ledger::kCounterBias : -1;
    }

    // The player's experience as the service's stored record holds it (-1
    // without an embedded service or a stored count).
    // The count of a collection item the player's record holds on the
    // embedded service; 0 for none.
    std::int64_t storedItem(const std::string& key) {
        gs::Service* service = shell->embeddedService();
        if (!service) return 0;
        const auto record = service->objects().load("PlayerObjects", shell->login().connectionUserId());
        const gs::DbObject* data = record ? record->props.getObject("data") : nullptr;
        return data && data->getObject("collections") ? data->getObject("collections")->getInt(key, 0) : 0;
    }

    std::int64_t storedXp() {
        gs::Service* service = shell->embeddedService();
        auto record = service ? service->objects().load("PlayerObjects", shell->login().connectionUserId()) : std::nullopt;
        const gs::DbObject* data = record ? record->props.getObject("data") : nullptr;
        const gs::Value* n = data ? data->find("xp") : nullptr;
        return n ? static_cast<std::int64_t>(n->asNumber().value_or(0)) - gs::Ledger::kCounterBias : -1;
    }

    bool start() {
        endRepaintCheck(); // a restart keeps what the earlier start found
        newsMarked = false; // the start may sign in another player (a web page's new one)
        shell = bingo::StartupShell::start(loop, shellOptions, &error);
        // Every screen a flow reaches is drawn both ways, twice a second, and compared.
        if (shell) repaints = std::make_unique<rt::RepaintCheck>(shell->stage(), loop, 12);
        // ... and on the frame a screen or popup comes or goes, so one up
        // for fewer frames than that is compared too.
        if (shell) screenWatch = loop.addPhaseHandler(rt::Phase::Render, [this] {
            if (!repaints || !fw::AppContext::current().hasUi()) return;
            auto* manager = fw::UIManager::i();
            const auto& popups = manager->popupScreens();
            std::vector<const void*> shown{manager->screen().get()};
            if (popups)
                for (const auto& popup : *popups) shown.push_back(popup.get());
            if (shown == screensShown) return;
            screensShown = std::move(shown);
            repaints->check();
        });
        // A web guest who dismisses the lobby's invitation to make an
        // account (its "winnings" page) each time it comes, unless the case
        // meets it itself.
        if (shell && !accountPopup)
            shell->stage().addEventListener(rt::Event::ENTER_FRAME, shellLife, [](rt::Event&) {
                // The screen manager comes with the preloader, a few frames after the start.
                if (!fw::AppContext::current().hasUi()) return;
                auto* manager = fw::UIManager::i();
                if (!manager->popupScreens()) return;
                const auto list = *manager->popupScreens();
                for (const auto& popup : list) {
                    auto invitation = std::dynamic_pointer_cast<svc::Register>(popup);
                    auto clip = invitation ? std::dynamic_pointer_cast<rt::MovieClip>(invitation->content()) : nullptr;
                    if (clip && clip->currentLabel().rfind("winnings", 0) == 0) manager->removePopupScreen(popup);
                }
            });
        return shell != nullptr;
    }
    bool runUntil(const std::function<bool()>& pred, int maxFrames = 3000) { return loop.runUntil(pred, maxFrames); }
    // On to the lobby; a first start on a device passes the guest gate as a
    // player would (unless passGate is off): "not now", a name, "play".
    bool reachLobby(int maxFrames = 3000) {
        rt::TestDriver driver(shell->stage());
        return runUntil([&] {
            if (!newPlayer) markTutorialDone();
            if (!starterPackOffer) markPastStarterPack();
            if (!lobbyNews && !newsMarked)
                newsMarked = markNewsMet(*shell, shellOptions.contentFolder.value_or(shellOptions.dataFolder));
            if (shell->inLobby()) return true;
            if (passGate) passGuestGateStep(driver);
            return false;
        }, maxFrames);
    }
    // A player who took the tutorials on an earlier run (the basic one, the
    // special rooms' first rounds, the tournament's and mega card's first
    // visits, the phone's swipe step, the collections tutorial): marked done as soon as the player object is there, as the
    // tutorials themselves mark them.
    void markTutorialDone() {
        auto* state = shell->tutorialState();
        if (!state || !shell->save() || !shell->save()->loadedData() || state->hasDoneBasicTutorial()) return;
        state->setHasDoneBasicTutorial(true);
        for (const char* done : {"pandaTutorial", "patternTutorial", "puppiesAndKittensTutorial", "tournament", "megacard", "swipeskip",
                                 "profileskip"})
            state->setFlag(done, true);
        if (!firstLobbyPopups) markFirstLobbyPopupsMet();
    }
    // A player past the tutorial met the lobby's first-time popups on an
    // earlier run too (the auto-mode explanation, the prize wheel's
    // introduction with its free spins), and has had this run's rescue story
    // (the lobby's entry popups then let a flow act at once; the entry-popup
    // flows walk them themselves). Needs the player object.
    void markFirstLobbyPopupsMet() {
        shell->save()->setAttribute("seenAutoModePopup", true);
        shell->save()->setAttribute("showedWheelIntroductionPopup", 1);
        shell->save()->setAttribute("gotFreeSpins", 1);
        if (auto* chain = shell->entryChain()) chain->flags().rescueRoomPopupShowed = true;
    }
    // A player past the starter pack's offer (its starts counted to the end
    // on earlier runs): no offer opens and the campaigns are not held back
    // as in a first session. Written as soon as the player object is there.
    void markPastStarterPack() {
        auto* save = shell->save();
        if (!save || !save->loadedData()) return;
        nlohmann::json packs = save->getAttribute("packs", nlohmann::json::object());
        if (!packs.is_object()) packs = nlohmann::json::object();
        if (packs.value("sessions", 0) >= 11) return;
        packs["sessions"] = 11;
        save->setAttribute("packs", std::move(packs));
    }
    // A room entered as the lobby's play buttons enter it: the lobby's
    // module refuses a room locked for the player's level.
    void enterRoom(int roomId) {
        if (lobby::RoomEntry* entry = shell->roomEntry()) entry->playRoom(roomId);
    }
    // One step through the gate's popups when one of them is up (and, on
    // a web page without parameters, the service's login popup: a new player).
    void passGuestGateStep(rt::TestDriver& driver) {
        if (driver.find("signInBtn")) {
            driver.click("signInBtn");
        } else if (driver.find("notNowBtn")) {
            driver.click("notNowBtn");
        } else if (!gateNameTyped && driver.find("playBtn") && driver.find("guestTxt")) {
            gateNameTyped = driver.click("guestTxt");
            driver.typeText(guestName);
            driver.click("playBtn");
        }
    }

    std::filesystem::path folder;
    bingo::ShellOptions shellOptions;
    rt::Loop loop{true};
    std::unique_ptr<bingo::StartupShell> shell;
    std::unique_ptr<rt::RepaintCheck> repaints;
    rt::HandlerId screenWatch = 0;
    std::vector<const void*> screensShown; // the screen, then the popups, on the last frame drawn
    std::string error;
    bool passGate = true;
    // A new player meets the basic tutorial; otherwise reachLobby marks it done.
    bool newPlayer = false;
    // A returning player who has not met the lobby's entry popups (the
    // auto-mode explanation, this run's rescue story).
    bool firstLobbyPopups = false;
    // The player meets the starter pack's offer (from the second start on);
    // otherwise reachLobby makes the player one past it.
    bool starterPackOffer = false;
    // The player meets the web lobby's news and the operators' announcement
    // as the content ships them; otherwise reachLobby makes the player one
    // who met both on an earlier run today.
    bool lobbyNews = false;
    bool newsMarked = false;
    bool gateNameTyped = false;
    std::string guestName = "Lou";
    // The case meets the web guest's account popup itself.
    bool accountPopup = false;
    rt::Lifetime shellLife;
};

// The class name of the screen on show (empty: none).
inline std::string screenName() {
    auto* manager = fw::UIManager::i();
    return manager->screen() ? std::string(manager->screen()->className()) : std::string();
}

// The first open popup of class T, if any.
template <class T>
std::shared_ptr<T> popupOf() {
    const auto& list = fw::UIManager::i()->popupScreens();
    if (!list) return nullptr;
    for (const auto& popup : *list)
        if (auto found = std::dynamic_pointer_cast<T>(popup)) return found;
    return nullptr;
}

// The class names of the popups on show, newest last.
inline std::vector<std::string> popupsOnShow() {
    std::vector<std::string> names;
    if (const auto& list = fw::UIManager::i()->popupScreens())
        for (const auto& popup : *list)
            if (popup && popup->content() && popup->content()->visible() && popup->content()->stage())
                names.emplace_back(popup->className());
    return names;
}

// The first text field of that name in the tree below parent, if any.
inline std::shared_ptr<rt::TextField> findText(const std::shared_ptr<rt::DisplayObjectContainer>& parent,
                                               const std::string& name) {
    if (!parent) return nullptr;
    for (int i = 0; i < parent->numChildren(); ++i) {
        auto child = parent->getChildAt(i);
        if (auto field = std::dynamic_pointer_cast<rt::TextField>(child); field && child->name() == name) return field;
        if (auto found = findText(std::dynamic_pointer_cast<rt::DisplayObjectContainer>(child), name)) return found;
    }
    return nullptr;
}

// The first bitmap drawn under a display object, depth first.
inline std::shared_ptr<rt::Bitmap> firstBitmap(const std::shared_ptr<rt::DisplayObject>& object) {
    if (auto bitmap = std::dynamic_pointer_cast<rt::Bitmap>(object)) return bitmap;
    auto box = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(object);
    for (int i = 0; box && i < box->numChildren(); ++i)
        if (auto found = firstBitmap(box->getChildAt(i))) return found;
    return nullptr;
}

// Whether any text field in the tree from object shows text (as part of its own).
inline bool showsText(const rt::DisplayObject* object, const std::string& text) {
    if (!object) return false;
    if (auto* field = dynamic_cast<const rt::TextField*>(object)) return field->text().find(text) != std::string::npos;
    if (auto* parent = dynamic_cast<const rt::DisplayObjectContainer*>(object))
        for (int i = 0; i < parent->numChildren(); ++i)
            if (showsText(parent->getChildAt(i).get(), text)) return true;
    return false;
}

// Runs until no coin change is in flight, the save is written and the
// service's kit has answered every entry (600 frames at most).
inline bool economySettled(StartupWorld& w) {
    return w.runUntil([&] {
        return w.shell->economy()->coinMirror().inFlight() == 0 && !w.shell->save()->unsaved() &&
               w.shell->economy()->kit().outstandingEntries() == 0;
    }, 600);
}

// One turn of the prize wheel asked of the service through the app's own
// wiring, and its answer awaited (60 frames at most): the turn the client
// mirrored, or none when it was refused or never answered.
inline std::optional<bonus::WheelTurn> wheelTurn(StartupWorld& w) {
    std::optional<bonus::WheelTurn> turn;
    bool told = false;
    rt::Lifetime asker;
    w.shell->bonus()->wheel().takeTurn(asker, [&](std::optional<bonus::WheelTurn> t) {
        turn = std::move(t);
        told = true;
    });
    w.runUntil([&] { return told; }, 60);
    return turn;
}

} // namespace apptest
