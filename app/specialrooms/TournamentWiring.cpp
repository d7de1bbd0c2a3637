#include "app/specialrooms/TournamentWiring.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <utility>

#include "app/startup/GameData.h"
#include "framework/assets/Assets.h"
#include "framework/dev/Dev.h"
#include "framework/locale/Locale.h"
#include "framework/screens/UIManager.h"
#include "framework/sound/SfxMgr.h"
#include "framework/time/TimeStamp.h"
#include "platform/Notifications.h"
#include "platform/Platform.h"
#include "platform/VantorAPI.h"
#include "runtime/core/EpochClock.h"
#include "runtime/core/Loop.h"
#include "app/AssetFailNotice.h"
#include "app/economy/ShellEconomy.h"
#include "content/FilesManager.h"
#include "economy/collections/Collections.h"
#include "framework/controls/LoadingImage.h"
#include "lobby/TopBar.h"
#include "service/Updates.h"
#include "store/Catalogue.h"
#include "store/Purchases.h"
#include "tutorial/Hints.h"
#include "economy/PowerUps.h"
#include "rooms/tournament/PowerupsAvailablePopUp.h"
#include "rooms/tournament/SpecialMenu.h"
#include "rooms/tournament/Tournament.h"
#include "runtime/data/Crypto.h"
#include "service/FBManager.h"
#include "service/StoredCounter.h"
#include "standins/gameservice/service/Service.h"
#include "standins/rankings/LocalRankingsHttp.h"

namespace bingo {

namespace {

rooms::TournamentRules rulesFromGameData() {
    const GameData* data = GameData::i();
    const rt::XmlNode node = data && data->data() ? data->data()->root().child("tournament") : rt::XmlNode();
    return rooms::TournamentRules::fromGameData(node);
}

// The rankings file their days by the tournament day, which starts at
// 08:00 UTC: "YYYY-MM-DD" of the day's start.
std::string tournamentDate() {
    const std::time_t start = static_cast<std::time_t>(rooms::Tournament::dayStart(TournamentWiring::serverNow() -
                                                                                   8 * 3600));
    std::tm utc{};
    gmtime_r(&start, &utc);
    char buf[16];
    std::strftime(buf, sizeof buf, "%Y-%m-%d", &utc);
    return buf;
}

} // namespace

std::int64_t TournamentWiring::serverNow() { return static_cast<std::int64_t>(fw::TimeStamp::utcTime()); }

// The boards' requests through the rankings client.
class TournamentWiring::Rankings : public rooms::RankingSource {
public:
    void load(const rt::Lifetime& owner, bool today, const std::vector<std::string>& ids, int rowCount, int offset,
              bool participantCounts, std::function<void(Rows)> reply) override {
        VantorAPI::loadBingoRankings(today, ids, rowCount, offset, participantCounts, rt::owned(owner, std::move(reply)));
    }
};

// The extra round for real money, through the store.
class TournamentWiring::Purchase : public rooms::ItemPurchase {
public:
    Purchase(LateNeighbour<TournamentStoreDoors> store, std::string iosId)
        : m_store(std::move(store)), m_iosId(std::move(iosId)) {}
    // The store's web order or device product; bought(true, order) once the
    // web payment's grant is saved, bought(false) when it failed or was
    // cancelled (a device's grant comes through the store's report instead).
    void purchase(const rt::Lifetime& owner, const std::string& key,
                  std::function<void(bool, const std::string&)> done) override {
        auto finish = rt::owned(owner, std::move(done));
        const auto bought = [finish](bool paid, const std::string& orderId) {
            if (finish) finish(paid, orderId);
        };
        TournamentStoreDoors* shop = m_store.get();
        if (!shop) {
            fw::Dev::log("tournament: the store is not ready yet; the extra round is not bought");
            return bought(false, "");
        }
        store::PackRow row;
        row.id = key;
        row.iosId = m_iosId;
        // Paid but not granted yet: the later grant redraws the screen.
        shop->itemPurchases().buyItemPack(
            store::type::TOURNAMENT, row, nlohmann::json::object(),
            [bought](const std::string&, const std::string& orderId) { bought(true, orderId); },
            [bought] { bought(false, ""); }, {});
    }

private:
    LateNeighbour<TournamentStoreDoors> m_store;
    std::string m_iosId;
};

TournamentWiring::TournamentWiring(TournamentNeighbours neighbours) : m_n(std::move(neighbours)) {
    m_services = std::make_shared<rooms::TournamentServices>();
    m_dayRecord = std::make_unique<rooms::Tournament>(*m_n.save);
    rooms::TournamentServices& s = *m_services;
    s.save = m_n.save;
    s.rules = rulesFromGameData();
    s.serverNow = &TournamentWiring::serverNow;
    s.mobile = m_n.mobile;
    s.pageSize = m_n.mobile ? 5 : 10;
    s.rankingId = rankingId();
    m_servicePlayer = m_n.client ? m_n.client->connectUserId() : std::string();
    s.friendIds = [] {
        std::vector<std::string> ids;
        if (svc::FBManager::exists())
            for (const auto& f : svc::FBManager::instance().friends()) ids.push_back(f.uid());
        return ids;
    };
    fillPlayerServices(s);
    s.text = [](const std::string& id) { return fw::Locale::i()->getString(id).value_or(id); };
    s.localize = [](rt::DisplayObject& shown) { fw::Locale::i()->localizeScreen(shown); };
    s.barredPowerUps = [] {
        eco::PowerUps* powerUps = eco::PowerUps::i();
        return powerUps ? powerUps->getPowerUpsForRoom(std::to_string(rooms::Tournament::ROOM_ID), false)
                        : std::vector<std::string>{};
    };
    s.errorNotice = [](const std::string& text, int ms) { showAssetFail(text, ms); };
    m_rankings = std::make_unique<Rankings>();
    s.rankings = m_rankings.get();
    // The device store's product is the item's after the application's prefix.
    const std::string& product = s.rules.extraRoundProduct;
    m_purchase = std::make_unique<Purchase>(m_n.store, product.empty() ? std::string() : m_n.applicationId + "." + product);
    s.purchase = m_purchase.get();
    fillPurchaseServices(s);
    s.revenue = [](double value, const nlohmann::json& fields) { Platform::trackRevenue(value, fields); };
    s.claimYesterday = [this](const rt::Lifetime& owner, std::function<void(rooms::YesterdayResult)> done) {
        claimYesterday(owner, std::move(done));
    };
    // The reminder fires when the rounds are ready, by the device clock.
    s.remindRoundsReady = [this](std::int64_t readyAt) {
        const double at = static_cast<double>(rt::EpochClock::nowMs()) + static_cast<double>(readyAt - serverNow()) * 1000.0;
        Notifications reminder(at, "Your daily tournament rounds are ready!", Notifications::TOURNAMENT_TRIES);
        Platform::sendNotification(m_life, reminder.date(), reminder.text(), reminder.canBeSent(),
                                   reminder.getOnSendCallback());
    };
    s.playSound = [](const std::string& sound) {
        if (auto* sfx = fw::SfxMgr::i()) sfx->playSound(sound);
    };
    fillCollectionServices(s);
    s.prizeCredited = [refresh = s.refreshVault](const rooms::TournamentPrize&) {
        if (refresh) refresh();
    };

    if (m_n.service && m_n.loop) {
        // The rankings live beside the embedded service, on the same clock.
        m_endpoint = std::make_unique<standin::RankingsEndpoint>(standin::RankingsBook(&tournamentDate));
        if (!m_n.rankingsFile.empty()) m_endpoint->setStorage(m_n.rankingsFile);
        // The day score filed is the one the service counted from the rounds
        // it ran, with the counters' bias the boards take off again.
        m_endpoint->setScoreSource([service = m_n.service](const std::string& player) -> std::optional<long long> {
            gs::TournamentRounds& rounds = service->tournamentRounds();
            return rounds.dayScore(player, gs::TournamentRounds::dayOf(service->nowMs())) + svc::kStoredCounterBias;
        });
        m_http = std::make_unique<standin::LocalRankingsHttp>(*m_n.loop, *m_endpoint);
        const auto token = rt::secureRandomBytes(16);
        m_session = token ? rt::toHex(*token) : std::string();
        if (!m_session.empty() && !s.rankingId.empty()) m_endpoint->addSession(m_session, s.rankingId, m_servicePlayer);
        VantorAPI::configure(m_http.get(), standin::LocalRankingsHttp::HOST, [session = m_session] { return session; });
    } else {
        fw::Dev::log("tournament: the game service is remote; its rankings are asked for over its own address");
    }
}

TournamentWiring::~TournamentWiring() {
    if (m_http) VantorAPI::configure(nullptr, "", {});
}

void TournamentWiring::release() {
    m_n = {};
    m_life.reset();
    m_afterLoad = {};
    m_loading = false;
    // A released set is no wiring fault.
    m_wiring = {};
}

void TournamentWiring::playerChanged(const std::string& servicePlayer) {
    m_services->rankingId = rankingId();
    m_servicePlayer = servicePlayer;
    if (m_endpoint && !m_session.empty() && !m_services->rankingId.empty())
        m_endpoint->addSession(m_session, m_services->rankingId, m_servicePlayer);
}

void TournamentWiring::startDay() {
    if (!m_n.save) return;
    rooms::Tournament(*m_n.save).init(serverNow(), m_services->rules);
}

void TournamentWiring::open(std::function<void()> opened) {
    if (m_n.root) m_n.root->showLoading();
    if (fw::Assets::getLibraryContent(rooms::SpecialMenu::LIBRARY) || !m_n.files) return build(opened);
    // One load however often the screen is asked for meanwhile; the screen
    // opens once, for the last request.
    m_afterLoad = std::move(opened);
    if (m_loading) return;
    m_loading = true;
    loadLibrary(m_life.guard([this](double progress) {
                    const int percent = static_cast<int>(std::floor(std::clamp(progress, 0.0, 1.0) * 100));
                    if (m_n.root) m_n.root->loadingText("Loading " + std::to_string(percent) + "%");
                }),
                m_life.guard([this] {
                    m_loading = false;
                    build(std::exchange(m_afterLoad, {}));
                }));
}

void TournamentWiring::build(const std::function<void()>& opened) {
    // Only the web keeps the team tab from a player who is not connected; a
    // phone offers the connection there.
    m_services->connected = m_n.login && m_n.login->fbConneted();
    m_services->teamTab = m_services->connected || m_n.mobile;
    auto screen = rooms::SpecialMenu::make(m_services);
    if (m_n.root) m_n.root->hideLoading();
    if (!screen) return;
    fw::UIManager::i()->switchScreenInstance(screen);
    if (opened) opened();
}

void TournamentWiring::openFromTopBar() {
    open([this] {
        if (!rooms::PowerupsAvailablePopUp::wanted(m_services->save)) return;
        fw::UIManager::i()->removeAllPopupScreens();
        rooms::PowerupsAvailablePopUp::open(m_services);
    });
}

void TournamentWiring::addExtraRounds(std::int64_t rounds) {
    if (!m_n.save) return;
    rooms::Tournament t(*m_n.save);
    for (std::int64_t i = 0; i < rounds; ++i) t.addExtraRound();
    for (std::int64_t i = 0; i > rounds; --i) t.revokeExtraRound();
    if (auto* menu = dynamic_cast<rooms::SpecialMenu*>(fw::UIManager::i()->screen().get())) menu->extraRoundGranted();
}

bool TournamentWiring::tellDeviceGrant() {
    auto* menu = dynamic_cast<rooms::SpecialMenu*>(fw::UIManager::i()->screen().get());
    if (menu) menu->onBuySuccesMobile();
    return menu != nullptr;
}

eco::summary::SummaryTournament* TournamentWiring::dayRecord() { return m_dayRecord.get(); }

void TournamentWiring::submitDayScore() {
    if (m_services->rankingId.empty() || !m_n.save) {
        fw::Dev::log("tournament: no ranking id; the day score is not filed");
        return;
    }
    const std::int64_t score = rooms::Tournament(*m_n.save).dayScore() + svc::kStoredCounterBias;
    VantorAPI::saveBingoScore(m_services->rankingId, score, rooms::Tournament::rankingName(m_n.login ? m_n.login->name() : std::string()), {});
}

// The service's side: the place of yesterday, and its prize credited once
// per player and day (coins into the vault; tickets, which the player save
// keeps, on the service's word).
void TournamentWiring::claimYesterday(const rt::Lifetime& owner, std::function<void(rooms::YesterdayResult)> done) {
    auto finish = rt::owned(owner, std::move(done));
    if (!m_endpoint || !m_n.loop) {
        fw::Dev::log("tournament: no prize service here; yesterday's results are not shown");
        return;
    }
    const auto place = m_endpoint->claimYesterday(m_services->rankingId);
    rooms::YesterdayResult result;
    result.placed = place.placed;
    result.position = place.position;
    result.participants = place.participants;
    if (place.placed && place.firstClaim) {
        result.paid = m_services->rules.prize(place.position, place.participants);
        if (result.paid.coins > 0)
            m_n.service->vault().credit(m_servicePlayer, result.paid.coins, "tournament",
                                            m_n.service->nowMs());
        if (result.paid.tickets > 0 && m_n.economy) m_n.economy->ticketCounter().addTickets(result.paid.tickets);
    }
    // The answer comes later, as a service's reply does.
    m_n.loop->setTimeout(0, [finish, result] {
        if (finish) finish(result);
    });
}

// The player's ways in and out and the counters the screen shows. The
// screen's services may outlive this owner (the screen goes with the
// stage): they hold the neighbours' holders and the root's services.
void TournamentWiring::fillPlayerServices(rooms::TournamentServices& s) {
    const std::shared_ptr<TournamentRootServices> root = m_n.root;
    s.connectSocial = [root](const rt::Lifetime& owner, std::function<void(const std::string&)> failed) {
        if (root) root->connectSocial(owner, std::move(failed));
    };
    s.playRoom = [root] {
        if (root) root->playRoom(rooms::Tournament::ROOM_ID);
    };
    s.toLobby = [] { fw::UIManager::i()->switchScreen(fw::UIManager::i()->defaultMainMenu); };
    s.firstVisit = [hints = m_n.hints](std::shared_ptr<rt::DisplayObject> menu) {
        if (tutorial::FeatureHints* h = hints.get()) h->openTournament(std::move(menu));
    };
    // The bar in its lobby form without the room buttons and the settings;
    // a phone shows the screen without the bar.
    s.showTopBar = [root] {
        lobby::TopBar* bar = root ? root->topBar() : nullptr;
        if (!bar) return;
        bar->changeRoom(0);
        bar->hideButtonRooms();
        bar->hideButtonSetting();
        if (Platform::isMobile()) bar->hideTopBar();
    };
    s.track = [root](const std::string& event, const nlohmann::json& fields) {
        if (root) root->track(event, fields);
    };
    // The results' story ("winTournament" with its "time").
    s.post = [social = m_n.social](const std::string& story, const nlohmann::json& args) {
        if (story != "winTournament") return fw::Dev::log("tournament: no story \"" + story + "\"; nothing is posted");
        const auto at = args.find("time");
        if (TournamentStories* stories = social.get())
            stories->postTournamentWon(at != args.end() && at->is_number() ? at->get<double>() : 0.0);
    };
    ShellEconomy* economy = m_n.economy;
    s.level = [economy] { return economy ? static_cast<int>(economy->level()) : 0; };
    s.coins = [economy] { return economy ? economy->coins() : std::int64_t{0}; };
    s.tickets = [economy] { return economy ? economy->tickets() : std::int64_t{0}; };
}

// The strip reads the catalogue and the owned counts at each redraw; its
// pictures load into the slots and stay until the next redraw.
void TournamentWiring::fillCollectionServices(rooms::TournamentServices& s) {
    constexpr std::int32_t room = rooms::Tournament::ROOM_ID;
    const auto catalogue = [collections = m_n.collections]() -> eco::Collections* {
        eco::CollectionSource* summary = collections.get();
        return summary ? &summary->itemCollections() : nullptr;
    };
    s.roomItems = [catalogue] {
        std::vector<rooms::TournamentItem> items;
        if (eco::Collections* c = catalogue())
            for (const auto& item : c->getItemsByRoom(room))
                if (item) items.push_back({item->key, item->path});
        return items;
    };
    s.ownedCount = [catalogue](const std::string& key) {
        eco::Collections* c = catalogue();
        return c ? static_cast<int>(c->count(key)) : 0;
    };
    s.ownedInRoom = [catalogue] {
        eco::Collections* c = catalogue();
        return c ? c->countPerRoom(room) : 0;
    };
    s.itemPicture = [pictures = m_pictures](const std::string& path,
                                            const std::shared_ptr<rt::DisplayObjectContainer>& holder) {
        pictures->push_back(std::make_shared<fw::LoadingImage>(path, holder, 35, 35, false));
        // Only the strip's three slots show at once.
        while (pictures->size() > 3) pictures->erase(pictures->begin());
    };
    // The room's page of the collections; while their tutorial is due it
    // comes with the profile, as from the other collection openers.
    s.openCollections = [profile = m_n.profile] {
        TournamentProfileDoor* door = profile.get();
        if (!door) return fw::Dev::log("tournament: the profile is not ready yet");
        door->openOwnAt(room);
    };
}

// The extra round's price and records through the store, the counters
// redrawn once the vault has moved.
void TournamentWiring::fillPurchaseServices(rooms::TournamentServices& s) {
    const LateNeighbour<TournamentStoreDoors> store = m_n.store;
    s.price = [store](const std::string& item) {
        TournamentStoreDoors* shop = store.get();
        return shop ? shop->itemCost(item) : std::int64_t{-1};
    };
    s.transaction = [store](const std::string& item, double dollars, const std::string& orderId,
                            const std::string& source) {
        if (TournamentStoreDoors* shop = store.get()) shop->trackItemTransaction(item, dollars, orderId, source);
    };
    s.userId = [login = m_n.login] { return login ? login->userId() : std::string(); };
    s.purchaseCompleted = [offers = m_n.offers] {
        if (!Platform::isMobile() && !svc::Updates::boughtFBItems()) svc::Updates::setBoughtFBItems(true);
        if (TournamentOfferNeighbour* o = offers.get()) o->purchaseCompleted();
    };
    s.refreshVault = [economy = m_n.economy, root = m_n.root] {
        if (!economy) return;
        economy->coinMirror().update([root] {
            if (root) root->refreshTopBar("Money");
        });
        if (root) root->refreshTopBar("Tickets");
    };
}

std::string TournamentWiring::rankingId() const {
    svc::FBManager* login = m_n.login;
    if (!login) return {};
    rooms::Tournament::RankingIdentity who;
    who.socialConnected = login->fbConneted();
    // A web guest's user id is the guest id it plays under.
    who.userId = login->isGuestWeb() && !login->guestWebName().empty() ? login->guestWebName() : login->userId();
    who.deviceId = Platform::udid();
    who.standaloneWeb = login->isStandaloneWeb();
    who.webGuest = login->isGuestWeb();
    who.siteAccount = login->qorWebName();
    return rooms::Tournament::rankingId(who);
}

// The screen's library when the start-up has not brought it yet (the web
// loads it with the deferred libraries): fetched on its own, its progress
// on the loading overlay.
void TournamentWiring::loadLibrary(std::function<void(double)> progress, std::function<void()> done) {
    std::vector<rt::LoadRequest> items;
    items.push_back(m_n.files->getLibraryLoader("content/world", rooms::SpecialMenu::LIBRARY, {.ipadExists = true}, 150000));
    m_n.files->makeLoader({.name = "tournament", .maxConnections = 6, .skipFailed = false},
                          {.onComplete = std::move(done), .onProgress = std::move(progress),
                           .onError = [](const rt::LoadItem& item) {
                               fw::Dev::log("tournament: " + item.name() + " failed, retried: " + item.error());
                           }},
                          std::move(items));
}

void TournamentWiring::reopenIfShown() {
    auto* manager = fw::UIManager::i();
    const auto shown = [](const std::shared_ptr<fw::BaseUIScreen>& s) { return s && std::string(s->className()) == "SpecialMenu"; };
    if (shown(manager->screen()) || shown(manager->newScreen())) open();
}

void TournamentWiring::clearTournament() {
    if (!m_n.save) return;
    rooms::Tournament(*m_n.save).deleteOldRounds(true, m_services->rules);
    reopenIfShown();
}

void TournamentWiring::lastTournament() {
    if (!m_n.save) return;
    rooms::Tournament::forceLast = true;
    rooms::Tournament(*m_n.save).setShowYesterday(0);
    reopenIfShown();
}

// Fills the rounds still open with their stored value, or 100 where none is
// stored; nothing is filed on the boards.
void TournamentWiring::extraRound() {
    if (!m_n.save) return;
    rooms::Tournament t(*m_n.save);
    for (int r = t.currentRound() + 1; r <= rooms::Tournament::TOTAL_ROUNDS; ++r) {
        const std::int64_t stored = t.getTodayRounds(r);
        t.setCurrentRound(r);
        t.saveTodayRounds(stored > 0 ? stored : 100);
    }
    reopenIfShown();
}

} // namespace bingo
