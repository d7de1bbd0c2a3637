#include "app/economy/ShellEconomy.h"

#include <algorithm>

#include "app/startup/GameData.h"
#include "framework/assets/Assets.h"
#include "framework/config/Config.h"
#include "framework/dev/BuildFlags.h"
#include "content/Rooms.h"
#include "framework/dev/Dev.h"
#include "framework/locale/Locale.h"
#include "framework/screens/UIManager.h"
#include "lobby/Notices.h"
#include "platform/Platform.h"
#include "runtime/core/EpochClock.h"
#include "service/FBManager.h"
#include "service/SessionError.h"

namespace bingo {

namespace {

rt::XmlNode gameDataElement(const char* name) {
    const GameData* data = GameData::i();
    if (!data || !data->data()) return {};
    const rt::XmlNode root = data->data()->root();
    return root ? root.child(name) : rt::XmlNode();
}

std::optional<std::string> economyLocaleText(const std::string& id) {
    try {
        return fw::Locale::i()->getString(id);
    } catch (const std::exception& e) {
        fw::Dev::log(std::string("economy: no locale: ") + e.what());
        return std::nullopt;
    }
}

void showPopup(const std::shared_ptr<fw::BaseUIScreen>& popup) {
    if (popup) fw::UIManager::i()->addPopUpScreen(popup);
}

} // namespace

ShellEconomy::ShellEconomy(EconomyNeighbours neighbours) : m_n(std::move(neighbours)) {
    if (!m_n.loop || !m_n.stage || !m_n.login || !m_n.save || !m_n.stores)
        throw std::logic_error("ShellEconomy needs the loop, the stage, the login, the save and the stores");
    m_startMs = m_n.loop->nowMs();
    m_popups = std::make_unique<LobbySavingErrorPopups>(*m_n.loop, *m_n.stage);

    svc::BackupHooks backup;
    if (const std::shared_ptr<EconomyModuleSide> root = m_n.root) {
        backup.showLoading = [root](const std::string& text) { root->showLoading(text); };
        backup.hideLoading = [root] { root->hideLoading(); };
    }
    // A journalled coin change goes again through the session room with its
    // own stamp; the room applies a stamp once.
    backup.resendCoins = [this](std::int64_t amount, const std::string& reason, std::int64_t stamp,
                                std::function<void(bool)> done) {
        m_coins->resend(amount, reason, stamp, std::move(done));
    };
    backup.refresh = [this](const std::string& kind) { refresh(kind); };
    backup.bingosRestored = [this](std::int64_t bingos) { bingosRestored(bingos); };
    backup.nowMs = [] { return static_cast<std::int64_t>(rt::EpochClock::nowSeconds() * 1000.0); };
    m_journal = std::make_unique<svc::PlayerioDataBackUp>(
        *m_n.loop, m_n.stores->store(svc::PlayerioDataBackUp::STORE), m_n.login->playerKey(), *m_n.save,
        svc::BackupSettings::read(m_n.login->switches().backupData), std::move(backup));

    eco::EconomyServices services;
    services.loop = m_n.loop;
    services.save = m_n.save;
    services.journal = m_journal.get();
    services.indicator = &m_indicator;
    services.popups = m_popups.get();
    services.connected = [this] { return m_n.login->client() && m_n.login->client()->connected(); };
    m_kit = std::make_unique<eco::EconomyKit>(std::move(services));

    eco::CoinServices coins;
    // The raw stamp: the server time at connect plus the time since, and
    // never behind the calendar clock in milliseconds: the connect time has
    // whole seconds only (and may be stale), so a quick restart would
    // otherwise make the stamps of the run before it again.
    coins.nowMs = [this] {
        return std::max(m_n.login->connectTimeStamp() * 1000.0 + (m_n.loop->nowMs() - m_startMs),
                        static_cast<double>(rt::EpochClock::nowMs()));
    };
    coins.send = [this](std::int32_t amount, const std::string& reason, double stamp, const std::string& text) {
        if (m_session) m_session->changeCoins(amount, reason, stamp, text);
        else fw::Dev::log("coins: no session room yet; the change waits in the journal");
    };
    coins.sessionConnected = [this] { return m_session && m_session->connected(); };
    coins.refreshViews = [this] { refresh("Money"); };
    if (!m_n.mobile && m_n.root)
        coins.creditTracked = [this](std::int64_t amount, const std::string& reason) {
            EconomyRoomReads* room = m_n.room.get();
            m_n.root->track("evt", {{"s", m_n.login->userId()},
                                {"n", "coins_credit"},
                                {"st1", "economy"},
                                {"st2", reason},
                                {"l", std::to_string(room ? room->roomOnShowId() : 0)},
                                {"v", std::to_string(amount)},
                                {"data", nlohmann::json{{"xp", m_xp ? m_xp->level() : 1}}.dump()}});
        };
    m_coins = std::make_unique<eco::Coins>(*m_kit, std::move(coins));

    m_xp = std::make_unique<eco::XP>(*m_kit);
    m_tickets = std::make_unique<eco::Tickets>(*m_kit, *m_xp);

    eco::PowerUpSources powerUps;
    powerUps.powerUps = gameDataElement("powerUps");
    powerUps.notAvailable = m_n.login->switches().powerupsNotAvailable;
    powerUps.text = economyLocaleText;
    m_powerUps = std::make_unique<eco::PowerUps>(*m_kit, std::move(powerUps));

    eco::SmileySources smileys;
    smileys.shop = gameDataElement("smiliesShop");
    smileys.portal = m_n.login->isPortava();
    smileys.standaloneWeb = m_n.login->isStandaloneWeb();
    m_smilies = std::make_unique<eco::Smilies>(*m_kit, *m_coins, std::move(smileys));
    m_medals = std::make_unique<eco::BingoMedal>(*m_kit);

    svc::SaveMergeTarget::Hooks merge;
    merge.addCoins = [this](std::int64_t amount, const std::string& reason) { m_coins->addCoins(amount, reason); };
    merge.logTickets = [this](const std::string& reason, std::int64_t grant) { m_tickets->log(reason, grant); };
    m_mergeTarget = std::make_unique<svc::SaveMergeTarget>(*m_n.save, std::move(merge));

    m_ticketRefunds = std::make_unique<round::TicketRefunder>(m_n.stores->store(round::TicketRefunder::STORE));
    m_powerUpRefunds = std::make_unique<round::PowerUpRefunder>(
        m_n.stores->store(round::PowerUpRefunder::STORE), refundsLastTheRound());

    // The mirror takes the vault's balance of this connection.
    if (m_n.login->client()) m_coins->setClient(m_n.login->client());
}

ShellEconomy::~ShellEconomy() {
    m_session.reset();
    svc::Session::resetRun();
}

void ShellEconomy::release() {
    m_n.room = {};
    m_n.sessionScreens = {};
    m_n.bonus = {};
    m_n.offers = {};
    m_n.root = {};
    // A released set is no wiring fault.
    m_wiring = {};
}

std::int32_t ShellEconomy::level() const {
    return m_xp->built() ? static_cast<std::int32_t>(std::max<std::uint32_t>(1, m_xp->level())) : 1;
}

void ShellEconomy::addBingo() {
    const int slot = m_journal->backupData("bingos", 1);
    m_xp->setBingos(m_xp->bingos() + 1, m_life.guard([this, slot] {
        // The week's count rises once the lifetime count is stored, then the
        // journal lets the bingo go.
        bingosRestored(1);
        m_journal->deleteSavedData("bingos", slot);
    }));
}

bool ShellEconomy::refundsLastTheRound() const {
    return m_n.mobile && m_n.login->switches().oldRefundMechanism == 0;
}

std::int64_t ShellEconomy::spins() const {
    // The bonuses count the spins once made (none before); an economy made
    // without them reads the record's count.
    if (!m_n.bonus.bound()) return lobby::SaveCounters(*m_n.save).spins();
    EconomySpins* bonus = m_n.bonus.get();
    return bonus ? bonus->spinCount() : 0;
}

void ShellEconomy::refresh(const std::string& kind) const {
    if (m_n.root) m_n.root->refreshTopBar(kind);
}

void ShellEconomy::bingosRestored(std::int64_t bingos) {
    if (EconomySpins* bonus = m_n.bonus.get()) bonus->bingosCounted(bingos);
}

// A popup that comes by itself (a reward the service confirmed) waits for
// those the player has open to close, so popups come one at a time.
void ShellEconomy::grantSpin(const std::string& adId) {
    EconomySpins* bonus = m_n.bonus.get();
    if (!bonus || !bonus->creditIncentiveAd(adId)) return;
    const auto anyOpen = [] {
        const auto& popups = fw::UIManager::i()->popupScreens();
        return popups && !popups->empty();
    };
    const auto show = [late = m_n.bonus] {
        if (EconomySpins* owner = late.get()) owner->openSpinReward();
    };
    if (!anyOpen()) return show();
    auto timer = std::make_shared<rt::TimerId>(0);
    *timer = m_n.loop->setInterval(250, m_life.guard([loop = m_n.loop, timer, anyOpen, show] {
        if (anyOpen()) return;
        loop->cancelTimer(*timer);
        show();
    }));
}

void ShellEconomy::recoverBackUps() {
    const auto settings = svc::BackupSettings::read(m_n.login->switches().backupData);
    if (settings.cleanBackUp) m_journal->cleanBackUp();
    if (settings.testCaseEnabled) m_journal->generateTestCases();
    if (m_journal->mustSynchronize()) m_journal->recoverBackUps();
}

bool ShellEconomy::initLevels() {
    if (m_xp->built()) return true;
    auto loaded = fw::Assets::getLibraryXml("levelProgression");
    if (!loaded) {
        fw::Dev::log("levels: no \"levelProgression\" document; every player stays at level 1");
        return false;
    }
    // The loaded document keeps every block; the player's copy is expanded.
    auto copy = rt::XmlDocument::parse(loaded->toString(), "levelProgression");
    if (!copy.ok()) {
        fw::Dev::log("levels: the \"levelProgression\" document does not read again");
        return false;
    }
    try {
        m_levelDocument = fw::Config::instance().process(copy.document, "levelProgression");
    } catch (const fw::ConfigError& e) {
        fw::Dev::log(std::string("levels: ") + e.what());
        return false;
    }
    m_xp->init(m_levelDocument->root());
    refresh("XP");
    return m_xp->built();
}

std::vector<std::int64_t> ShellEconomy::levelStarts() const {
    std::vector<std::int64_t> out;
    for (const auto& level : m_xp->levels()) out.push_back(level.xp);
    return out;
}

svc::SessionHooks ShellEconomy::sessionHooks() {
    svc::SessionHooks h;
    if (const std::shared_ptr<EconomyModuleSide> root = m_n.root) h.hideLoading = [root] { root->hideLoading(); };
    // The lobby chain's promotions gate, then the offers' asks that waited.
    h.initPromotions = [this] {
        if (m_n.root) m_n.root->startPromotions();
        if (EconomySessionJoins* offers = m_n.offers.get()) offers->sessionJoined();
    };
    h.coins = [this] { return m_coins->coins(); };
    // A reply's correction only sets the mirror.
    h.addCoins = [this](std::int64_t delta, const std::string&) { m_coins->correct(delta); };
    h.serverUpdated = [this](std::int64_t balance) { m_coins->serverUpdated(balance); };
    h.executeBackUpCallback = [this](const std::string& stamp) { m_coins->executeBackUpCallback(stamp); };
    h.coinChangeRefused = [this](const std::string& stamp) { m_coins->refuseChange(stamp); };
    h.grantSpin = [this](const std::string& adId) { grantSpin(adId); };
    h.showNetworkError = [this](const std::string&, const std::string& text, std::function<void()> retry) {
        m_kit->openSavingError("coins", text, std::move(retry));
    };
    h.showCoinError = [](const std::string& text, const std::string& encoded, const std::string& reason) {
        showPopup(lobby::ErrorScreen::make(text, std::nullopt, encoded, reason));
    };
    h.showLostConnection = [](const std::string& text) { showPopup(lobby::ErrorScreen::make(text)); };
    h.catalogueRoomIds = [this] {
        std::vector<std::string> ids;
        if (content::Rooms* rooms = m_n.root ? m_n.root->catalogue() : nullptr)
            for (const auto& room : rooms->allRooms()) ids.push_back(room.attribute("id"));
        return ids;
    };
    h.removeRoom = [this](const std::string& id) {
        content::Rooms* rooms = m_n.root ? m_n.root->catalogue() : nullptr;
        if (!rooms) return;
        try {
            rooms->removeRoom(std::stoi(id));
        } catch (const std::exception&) {
            fw::Dev::log("rooms: the service named a room id that is not a number: " + id);
        }
    };
    h.processRooms = [this](const std::vector<std::string>& ids) {
        if (content::Rooms* rooms = m_n.root ? m_n.root->catalogue() : nullptr) rooms->processRooms(ids);
    };
    // The player's session room is taken (another device of the same player)
    // or could not be opened: the player confirms the takeover or the retry,
    // else coin changes would wait in the journal for the whole run.
    h.showSessionError = [](const std::string& roomId, std::function<void()> action) {
        fw::Dev::log("session room " + roomId + " could not be opened");
        svc::SessionError::show(roomId, [action](const std::string&) {
            if (action) action();
        });
    };
    if (EconomySessionScreens* screens = m_n.sessionScreens.get()) screens->fillSessionScreens(h);
    return h;
}

bool ShellEconomy::startSession(std::function<void()> onJoined, std::optional<std::string> pendingChange,
                                std::string pendingReason) {
    const gs::ClientPtr client = sessionClient();
    if (!client) {
        fw::Dev::log("session room: no connection to open it on");
        return false;
    }
    svc::SessionIdentity id;
    id.web = !m_n.mobile;
    id.fbConnected = !m_guestConnection && m_n.login->fbConneted();
    id.userId = m_guestConnection ? std::string() : m_n.login->userId();
    id.udid = Platform::udid();
    id.isGuestWeb = m_n.login->isGuestWeb();
    id.guestWebName = m_n.login->guestWebName();
    id.qorWebName = m_n.login->qorWebName();
    id.isPortava = m_n.login->isPortava();
    id.pageScriptsAvailable = m_n.pageScriptsAvailable;
    svc::SessionHostFacts host;
    host.mobile = m_n.mobile;
    host.android = Platform::isAndroid();
    host.amazon = Platform::isAmazon();
    host.ios = Platform::isIOS();
    host.standaloneWeb = m_n.login->isStandaloneWeb();
    host.dev = fw::BuildFlags::current().isDev;
    host.qa = fw::BuildFlags::current().isQA;
    host.appVersion = Platform::getVersionNumber();
    host.roomsVersion = m_n.login->fbVersionRooms();
    host.rewardUrl = m_n.incentiveAdRewardUrl;
    m_session.reset();
    // The friends' weekly data are asked for by the run's first session only.
    const bool askFriends = !m_friendsAsked;
    m_friendsAsked = true;
    m_session = std::make_unique<svc::Session>(
        *m_n.loop, client, std::move(id), svc::sessionConfigFor(host), sessionHooks(),
        m_life.guard([this, onJoined = std::move(onJoined)] {
            m_coins->resendPending();
            if (m_roomsWanted) {
                m_roomsWanted = false;
                m_session->sendRoomsData();
            }
            if (onJoined) onJoined();
        }),
        askFriends, std::move(pendingChange), std::move(pendingReason));
    return true;
}

gs::ClientPtr ShellEconomy::sessionClient() const { return m_guestConnection ? m_guestConnection : m_n.login->client(); }

bool ShellEconomy::playOnAsGuest(gs::ClientPtr guest) {
    m_guestConnection = std::move(guest);
    return restartSession({});
}

bool ShellEconomy::restartSession(std::function<void()> onJoined) {
    // A dropped connection cannot hold a new session: say so at once rather
    // than leave the caller waiting for a join that never comes.
    const gs::ClientPtr client = sessionClient();
    if (!client || !client->connected()) {
        fw::Dev::log("session room: the connection is gone, no new session");
        return false;
    }
    return startSession(std::move(onJoined), std::nullopt, "");
}

bool ShellEconomy::openSessionForNewPlayer(std::function<void()> onJoined) {
    // The login's player now holds the coins: no session of the guest's connection.
    m_guestConnection.reset();
    // And the journal: a change this player makes from now on and that
    // never reaches the service is replayed at this player's next start.
    m_journal->switchPlayer(m_n.login->playerKey());
    m_friendsAsked = false;
    return restartSession(std::move(onJoined));
}

void ShellEconomy::requestRooms() {
    if (m_session && m_session->connected())
        m_session->sendRoomsData();
    else
        m_roomsWanted = true;
}

void ShellEconomy::openSession() {
    if (!m_session) startSession({}, std::nullopt, "");
}

void ShellEconomy::reconnect(const std::string& encoded, const std::string& reason, std::function<void()> onJoined) {
    startSession(std::move(onJoined), encoded, reason);
}

round::BuyCardHooks ShellEconomy::wallet() {
    round::BuyCardHooks w;
    w.balance = [this] { return static_cast<int>(m_tickets->tickets()); };
    w.addTickets = [this](int delta) { m_tickets->addTickets(delta); };
    w.ticketsChanged = [this] { refresh("Tickets"); };
    // Cards the balance does not cover lead to the store's popup, which the
    // room link fills in (`noMoney` stays empty here).
    // What a purchase paid is given back at the next start unless the round
    // takes place (or the panel gives it back) first.
    w.recordRefund = [this](int price) { ticketRefunds().setVerifyRefund(price); };
    w.clearRefund = [this] { ticketRefunds().setVerifyRefund(0); };
    w.refundLastsTheRound = [this] { return refundsLastTheRound(); };
    return w;
}

} // namespace bingo
