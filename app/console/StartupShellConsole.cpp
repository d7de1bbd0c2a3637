// The developer console of the shell and the game operations its commands reach.
#include "app/StartupShell.h"
#include "app/bonus/BonusModule.h"
#include "app/economy/EconomyModule.h"
#include "app/platform/PlatformModule.h"
#include "app/room/RoomModule.h"
#include "app/specialrooms/SpecialRoomsModule.h"
#include "app/startup/StartupModule.h"
#include "app/store/StoreModule.h"
#include "app/summary/ShellSummary.h"
#include "app/tutorial/TutorialModule.h"
#include "framework/console/CoolConsole.h"
#include "runtime/display/Stage.h"
#include "app/Main.h"
#include "framework/context/AppContext.h"

#include "app/console/ConsoleCommands.h"
#include "app/startup/GameData.h"
#include "framework/dev/BuildFlags.h"
#include "framework/devtools/TestUsers.h"
#include "framework/devtools/Tweaker.h"
#include "framework/devtools/UIMiniStats.h"
#include "framework/locale/Locale.h"
#include "lobby/Notices.h"
#include "standins/gameservice/service/Service.h"

namespace bingo {

namespace {

// The screen manager while the interface exists.
fw::UIManager* screens() {
    return fw::AppContext::exists() && fw::AppContext::current().hasUi() ? fw::UIManager::i() : nullptr;
}

bool showing(const fw::ScreenKind fw::UIManager::*kind) {
    auto* manager = screens();
    return manager && (manager->*kind).matches(manager->screen().get());
}

// The collections and the mega card live with the round summary, made once
// the save has loaded; before that these commands change nothing.
void addCollectionTargets(ConsoleTarget& t, std::function<ShellSummary*()> summary, const content::RoomRoles& roles) {
    const auto collections = [summary]() -> eco::Collections* {
        auto* s = summary();
        return s ? &s->collections().collections() : nullptr;
    };
    t.collectionItems = [collections](int room) {
        std::vector<std::string> keys;
        if (auto* c = collections())
            for (const auto& item : c->getItemsByRoom(room)) keys.push_back(item->key);
        return keys;
    };
    t.ownedCount = [collections](const std::string& key) -> long long {
        auto* c = collections();
        return c ? c->count(key) : 0;
    };
    t.addCollection = [collections](const std::string& key) {
        if (auto* c = collections()) c->add(key);
    };
    t.patternRoomId = [&roles] { return roles.patternRoomId; };
    t.puppyRoomId = [&roles] { return roles.puppyRoomId; };
    t.lastRoomCompleted = [collections] {
        auto* c = collections();
        return c ? c->getLastRoomCompleted() : std::string();
    };
    t.saveLastRoomCompleted = [collections](const std::string& text) {
        if (auto* c = collections()) c->saveLastRoomCompleted(text);
    };
#ifdef BINGO_DEV_BUILD
    // Marking every number is a developer's shortcut only.
    t.megaCardDaub = [summary](int number) {
        if (auto* s = summary()) s->megaCard().addDaub(number);
    };
    t.setMegaCard = [summary](int card) {
        if (auto* s = summary()) s->megaCard().setLastMegaCard(card);
    };
    t.completeMegaCardItems = [summary] {
        if (auto* s = summary()) s->megaCard().forceCompleteItems();
    };
#endif
}

} // namespace

#ifdef BINGO_DEV_BUILD
// The bonus cheats of developer builds: the daily gifts due at once, the
// weekly rewards earned again, the slot machine's next spins forced.
void StartupShell::addBonusCheats(ConsoleTarget& t) {
    t.forgetDailyBonus = [this] {
        if (m_bonusModule->bonus) m_bonusModule->bonus->daily().deleteLastReceivedBonus();
    };
    t.forgetDailySpin = [this] {
        if (m_bonusModule->bonus) m_bonusModule->bonus->daily().deleteLastReceivedSpin();
    };
    t.earnWeeklyBonus = [this] {
        if (!m_bonusModule->bonus) return;
        const GameData* data = GameData::i();
        const rt::XmlNode root = data && data->data() ? data->data()->root() : rt::XmlNode();
        const rt::XmlNode weekly = root ? root.child("weeklyBonus") : rt::XmlNode();
        m_bonusModule->bonus->weekly().setCurrentWeekBingos(
            weekly ? bonus::wholeNumber(weekly.attribute("collectionBingos")).value_or(0) : 0);
        for (auto reward : {bonus::WeeklyReward::Coins, bonus::WeeklyReward::PowerUps, bonus::WeeklyReward::Tickets,
                            bonus::WeeklyReward::Collections})
            m_bonusModule->bonus->weekly().deleteLastReceived(reward);
    };
    t.slotWin = [this](int icon, int payline) {
        if (m_bonusModule->bonus && !m_bonusModule->bonus->slotMachine().force(icon, payline))
            fw::Dev::log("slotWin: no symbol " + std::to_string(icon) + " or line " + std::to_string(payline) + " to force");
    };
}
#endif

void StartupShell::addCheats() {
    if (m_console || !fw::CoolConsole::available(fw::BuildFlags::current(),
                                                 m_startupModule->save && m_startupModule->save->commonProperties().value("tester", false) == true))
        return;
    m_console = rt::make<fw::CoolConsole>(m_platformModule->platform->localStores().store("history"), std::vector<unsigned>{90});
    m_stage->addChild(m_console);
}

void StartupShell::addConsoleCheats() {
    if (fw::BuildFlags::current().isDev) addCheats();
    if (!m_console) return;
    ConsoleTarget t;
    auto cards = [this]() -> round::FourCards* {
        auto* world = m_roomModule->roomLink ? m_roomModule->roomLink->world() : nullptr;
        return world ? world->fourCards() : nullptr;
    };
    auto cell = [cards](int card, int index) -> round::CardNumber* {
        auto* holder = cards();
        if (!holder || card < 0 || card >= static_cast<int>(holder->cards().size())) return nullptr;
        const auto& cells = holder->cards()[static_cast<std::size_t>(card)]->cells();
        return index >= 0 && index < static_cast<int>(cells.size()) ? cells[static_cast<std::size_t>(index)].get()
                                                                     : nullptr;
    };
    t.payAnswer = [this](const std::string& answer) {
        if (m_storeModule->paymentDesk) m_storeModule->paymentDesk->setAnswer(answer);
        else fw::Dev::log("payAnswer: no payment page on this host");
    };
    t.cardCount = [cards] {
        auto* holder = cards();
        return holder ? static_cast<int>(holder->cards().size()) : 0;
    };
    t.covered = [cell](int card, int index) {
        auto* c = cell(card, index);
        return c && c->selected();
    };
    t.daub = [cell](int card, int index) {
        if (auto* c = cell(card, index)) c->cover(true);
    };
    t.tap = [cell](int card, int index) {
        if (auto* c = cell(card, index)) c->fakeOnClick();
    };
    t.coinFlip = [] { return std::rand() % 2 == 0; };
    t.checkBingo = [this](int card) {
        if (auto* world = m_roomModule->roomLink ? m_roomModule->roomLink->world() : nullptr) world->checkBingo(card);
    };
    t.checkBingoBlackout = [this](int card) {
        if (auto* world = m_roomModule->roomLink ? m_roomModule->roomLink->world() : nullptr) world->checkBingoBlackout(card);
    };
    t.blackoutRoom = [this] { return m_roomModule->roomLink && m_roomModule->roomLink->room().type == round::Room::TYPE_BLACKOUT; };
    t.lose = [] {
        if (Bingo* game = Main::game()) game->onLevelLose();
    };
    t.inGame = [this] { return m_roomModule->roomLink && m_roomModule->roomLink->world() && showing(&fw::UIManager::defaultIngame); };
    t.developerBuild = [] { return fw::BuildFlags::current().isDev; };
#ifdef BINGO_DEV_BUILD
    t.activatePowerUp = [this](const std::string& id) {
        if (m_roomModule->roomLink) m_roomModule->roomLink->room().activePowerUpCheat(id);
    };
#endif
    t.playRoom = [this](int room) { enterRoomAtAnyLevel(room); };
    t.hideLoading = [] {
        if (Bingo* game = Main::game()) game->hideLoading();
    };
    // The currencies change through the economy, as real play changes them.
    t.addCoins = [this](long long amount, const std::string& reason) {
        if (m_economyModule->economy) m_economyModule->economy->coinMirror().addCoins(amount, reason);
    };
    t.coinBalance = [this]() -> long long { return m_economyModule->economy ? m_economyModule->economy->coins() : 0; };
    t.addTickets = [this](long long amount) {
        if (!m_economyModule->economy) return;
#ifdef BINGO_DEV_BUILD
        // The service owns the tickets too: a developer's own service
        // accounts for the console's.
        if (m_platformModule->service && m_startupModule->login && amount > 0)
            m_platformModule->service->ledger().record(m_startupModule->login->connectionUserId(), "console", gs::Ledger::kTickets, amount);
#endif
        m_economyModule->economy->ticketCounter().addTickets(amount);
    };
    t.ticketLog = [this](const std::string& reason, long long amount) {
        if (m_economyModule->economy) m_economyModule->economy->ticketCounter().log(reason, amount);
    };
    t.addXP = [this](long long xp) {
        if (!m_economyModule->economy || xp <= 0) return;
#ifdef BINGO_DEV_BUILD
        // The service owns the experience: a developer's own service accounts
        // for the console's, as it applies the console's coin credits.
        if (m_platformModule->service && m_startupModule->login)
            m_platformModule->service->ledger().record(m_startupModule->login->connectionUserId(), "console", gs::Ledger::kXp, xp);
#endif
        m_economyModule->economy->experience().addXP(static_cast<std::uint32_t>(xp));
    };
    t.addPowerUp = [this](const std::string& id, unsigned amount) {
        if (m_economyModule->economy) m_economyModule->economy->powerUpInventory().add(id, amount);
    };
    t.refreshTopBar = [this](const std::string& kind) { refreshTopBar(kind); };
    addCollectionTargets(t, [this] { return m_summary.get(); }, m_startupModule->roles);
    // The mega card screen reads the progress once: a change opens it again.
    t.discoDay = [this] {
        if (m_specialRoomsModule->disco) m_specialRoomsModule->disco->room().setShowToday(true);
    };
    t.refreshMegaCardScreen = [this] {
        if (m_specialRoomsModule->megaCardRoom && m_specialRoomsModule->megaCardRoom->shown()) m_specialRoomsModule->megaCardRoom->open();
    };
    t.doReconnect = [this] {
        // As if the room connection had dropped: the room's own notice text.
        if (auto* session = m_economyModule->economy ? m_economyModule->economy->session() : nullptr)
            session->showLostConnection(fw::Locale::i()->getString("IDS_TAVI_ROOM_DISCONNECT").value_or(""));
    };
    t.resetTutorial = [this](const std::string& id) {
        if (!m_startupModule->save) return;
        auto& record = m_startupModule->save->getAttribute("tutorial", nlohmann::json::object());
        if (id == "all" || !record.is_object()) record = nlohmann::json::object();
        if (id != "all") record[id] = false;
        m_startupModule->save->save();
    };
    t.clearTutorialStore = [this] {
        if (m_tutorialModule->tutorialState) m_tutorialModule->tutorialState->clearData();
    };
    t.clearPlayerObject = [this] {
        if (!m_startupModule->save) return;
        // The service keeps the attributes only it writes whatever the
        // client sends; the local record keeps them too, so it stays what
        // the service holds.
        auto& record = m_startupModule->save->commonProperties();
        nlohmann::json kept = nlohmann::json::object();
        for (const std::string& name : svc::SavePlayerIO::serverOwnedAttributes())
            if (record.is_object() && record.contains(name)) kept[name] = record[name];
        record = std::move(kept);
        m_startupModule->save->save();
    };
    t.openRestartNotice = [] {
        if (auto* manager = screens()) manager->addPopUpScreen(lobby::RestartGame::make());
    };
    t.toggleFrameStats = [this, stats = std::shared_ptr<fw::UIMiniStats>()]() mutable {
        if (!stats) {
            stats = rt::make<fw::UIMiniStats>();
            stats->setX(m_stage->stageWidth() - 70);
        }
        if (stats->parent()) stats->parent()->removeChild(*stats);
        else m_stage->addChild(stats);
        if (auto* tweaker = fw::Tweaker::instance()) tweaker->setVisible(!tweaker->visible());
    };
    t.backToLobby = [] {
        if (auto* manager = screens()) manager->switchScreen(manager->defaultMainMenu);
    };
    t.lobbyCurrent = [] { return showing(&fw::UIManager::defaultMainMenu); };
    // The tool itself refuses, with its own line, outside developer builds
    // or without the social network's application token.
    t.makeTestUsers = [](int amount) { fw::TestUsers::makeUsers(amount); };
    t.listTestUsers = [] { fw::TestUsers::listUsers(); };
    t.deleteTestUsers = [] { fw::TestUsers::deleteAllUsers(); };
#ifdef BINGO_DEV_BUILD
    addBonusCheats(t);
#endif
    // The tournament's state changes only in developer builds; none of them
    // files a score.
    if (fw::BuildFlags::current().isDev) {
        t.clearTournament = [this] {
            if (m_specialRoomsModule->tournament) m_specialRoomsModule->tournament->clearTournament();
        };
        t.lastTournament = [this] {
            if (m_specialRoomsModule->tournament) m_specialRoomsModule->tournament->lastTournament();
        };
        t.extraRound = [this] {
            if (m_specialRoomsModule->tournament) m_specialRoomsModule->tournament->extraRound();
        };
    }
    // Left empty, as their declarations say, so their developer commands
    // say so: the lobby board's refresh and the inbox's test messages.
    ConsoleCommands::registerAll(m_console->core(), std::move(t));
}

} // namespace bingo
