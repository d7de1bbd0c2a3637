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
#include "app/AssetFailNotice.h"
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
    Purchase(const TournamentParts& parts, std::string product) : m_parts(parts), m_product(std::move(product)) {}
    void purchase(const rt::Lifetime& owner, const std::string& key,
                  std::function<void(bool, const std::string&)> done) override {
        auto finish = rt::owned(owner, std::move(done));
        if (!m_parts.buyExtraRound) {
            fw::Dev::log("tournament: no store; the extra round is not bought");
            if (finish) finish(false, "");
            return;
        }
        m_parts.buyExtraRound(key, m_product, [finish](bool bought, const std::string& orderId) {
            if (finish) finish(bought, orderId);
        });
    }

private:
    const TournamentParts& m_parts;
    std::string m_product;
};

TournamentWiring::TournamentWiring(TournamentParts parts) : m_parts(std::move(parts)) {
    m_services = std::make_shared<rooms::TournamentServices>();
    rooms::TournamentServices& s = *m_services;
    s.save = m_parts.save;
    s.rules = rulesFromGameData();
    s.serverNow = &TournamentWiring::serverNow;
    s.mobile = m_parts.mobile;
    s.pageSize = m_parts.mobile ? 5 : 10;
    s.rankingId = m_parts.rankingId ? m_parts.rankingId() : std::string();
    m_servicePlayer = m_parts.client ? m_parts.client->connectUserId() : std::string();
    s.friendIds = [] {
        std::vector<std::string> ids;
        if (svc::FBManager::exists())
            for (const auto& f : svc::FBManager::instance().friends()) ids.push_back(f.uid());
        return ids;
    };
    s.connectSocial = m_parts.connectSocial;
    s.playRoom = m_parts.playRoom;
    s.toLobby = m_parts.toLobby;
    s.firstVisit = m_parts.firstVisit;
    s.showTopBar = m_parts.showTopBar;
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
    m_purchase = std::make_unique<Purchase>(m_parts, s.rules.extraRoundProduct);
    s.purchase = m_purchase.get();
    s.price = m_parts.price;
    s.transaction = m_parts.trackTransaction;
    s.userId = m_parts.userId;
    s.purchaseCompleted = m_parts.purchaseCompleted;
    s.refreshVault = m_parts.refreshBalances;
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
    s.track = m_parts.track;
    s.post = m_parts.post;
    s.level = m_parts.level;
    s.coins = m_parts.coins;
    s.tickets = m_parts.tickets;
    s.roomItems = m_parts.roomItems;
    s.ownedCount = m_parts.ownedCount;
    s.ownedInRoom = m_parts.ownedInRoom;
    s.itemPicture = m_parts.itemPicture;
    s.openCollections = m_parts.openCollections;
    s.prizeCredited = [this](const rooms::TournamentPrize&) {
        if (m_parts.refreshBalances) m_parts.refreshBalances();
    };

    if (m_parts.service && m_parts.loop) {
        // The rankings live beside the embedded service, on the same clock.
        m_endpoint = std::make_unique<standin::RankingsEndpoint>(standin::RankingsBook(&tournamentDate));
        if (!m_parts.rankingsFile.empty()) m_endpoint->setStorage(m_parts.rankingsFile);
        // The day score filed is the one the service counted from the rounds
        // it ran, with the counters' bias the boards take off again.
        m_endpoint->setScoreSource([service = m_parts.service](const std::string& player) -> std::optional<long long> {
            gs::TournamentRounds& rounds = service->tournamentRounds();
            return rounds.dayScore(player, gs::TournamentRounds::dayOf(service->nowMs())) + svc::kStoredCounterBias;
        });
        m_http = std::make_unique<standin::LocalRankingsHttp>(*m_parts.loop, *m_endpoint);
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

void TournamentWiring::playerChanged(const std::string& servicePlayer) {
    m_services->rankingId = m_parts.rankingId ? m_parts.rankingId() : std::string();
    m_servicePlayer = servicePlayer;
    if (m_endpoint && !m_session.empty() && !m_services->rankingId.empty())
        m_endpoint->addSession(m_session, m_services->rankingId, m_servicePlayer);
}

void TournamentWiring::startDay() {
    if (!m_parts.save) return;
    rooms::Tournament(*m_parts.save).init(serverNow(), m_services->rules);
}

void TournamentWiring::open(std::function<void()> opened) {
    if (m_parts.showLoading) m_parts.showLoading();
    if (fw::Assets::getLibraryContent(rooms::SpecialMenu::LIBRARY) || !m_parts.loadLibrary) return build(opened);
    // One load however often the screen is asked for meanwhile; the screen
    // opens once, for the last request.
    m_afterLoad = std::move(opened);
    if (m_loading) return;
    m_loading = true;
    m_parts.loadLibrary(m_life.guard([this](double progress) {
                            const int percent = static_cast<int>(std::floor(std::clamp(progress, 0.0, 1.0) * 100));
                            if (m_parts.loadingText) m_parts.loadingText("Loading " + std::to_string(percent) + "%");
                        }),
                        m_life.guard([this] {
                            m_loading = false;
                            build(std::exchange(m_afterLoad, {}));
                        }));
}

void TournamentWiring::build(const std::function<void()>& opened) {
    // Only the web keeps the team tab from a player who is not connected; a
    // phone offers the connection there.
    m_services->connected = m_parts.socialConnected && m_parts.socialConnected();
    m_services->teamTab = m_services->connected || m_parts.mobile;
    auto screen = rooms::SpecialMenu::make(m_services);
    if (m_parts.hideLoading) m_parts.hideLoading();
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
    if (!m_parts.save) return;
    rooms::Tournament t(*m_parts.save);
    for (std::int64_t i = 0; i < rounds; ++i) t.addExtraRound();
    for (std::int64_t i = 0; i > rounds; --i) t.revokeExtraRound();
    if (auto* menu = dynamic_cast<rooms::SpecialMenu*>(fw::UIManager::i()->screen().get())) menu->extraRoundGranted();
}

bool TournamentWiring::tellDeviceGrant() {
    auto* menu = dynamic_cast<rooms::SpecialMenu*>(fw::UIManager::i()->screen().get());
    if (menu) menu->onBuySuccesMobile();
    return menu != nullptr;
}

void TournamentWiring::submitDayScore() {
    if (m_services->rankingId.empty() || !m_parts.save) {
        fw::Dev::log("tournament: no ranking id; the day score is not filed");
        return;
    }
    const std::int64_t score = rooms::Tournament(*m_parts.save).dayScore() + svc::kStoredCounterBias;
    VantorAPI::saveBingoScore(m_services->rankingId, score, rooms::Tournament::rankingName(m_parts.playerName ? m_parts.playerName() : std::string()), {});
}

// The service's side: the place of yesterday, and its prize credited once
// per player and day (coins into the vault; tickets, which the player save
// keeps, on the service's word).
void TournamentWiring::claimYesterday(const rt::Lifetime& owner, std::function<void(rooms::YesterdayResult)> done) {
    auto finish = rt::owned(owner, std::move(done));
    if (!m_endpoint || !m_parts.loop) {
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
            m_parts.service->vault().credit(m_servicePlayer, result.paid.coins, "tournament",
                                            m_parts.service->nowMs());
        if (result.paid.tickets > 0 && m_parts.addTickets) m_parts.addTickets(result.paid.tickets);
    }
    // The answer comes later, as a service's reply does.
    m_parts.loop->setTimeout(0, [finish, result] {
        if (finish) finish(result);
    });
}

void TournamentWiring::reopenIfShown() {
    auto* manager = fw::UIManager::i();
    const auto shown = [](const std::shared_ptr<fw::BaseUIScreen>& s) { return s && std::string(s->className()) == "SpecialMenu"; };
    if (shown(manager->screen()) || shown(manager->newScreen())) open();
}

void TournamentWiring::clearTournament() {
    if (!m_parts.save) return;
    rooms::Tournament(*m_parts.save).deleteOldRounds(true, m_services->rules);
    reopenIfShown();
}

void TournamentWiring::lastTournament() {
    if (!m_parts.save) return;
    rooms::Tournament::forceLast = true;
    rooms::Tournament(*m_parts.save).setShowYesterday(0);
    reopenIfShown();
}

// Fills the rounds still open with their stored value, or 100 where none is
// stored; nothing is filed on the boards.
void TournamentWiring::extraRound() {
    if (!m_parts.save) return;
    rooms::Tournament t(*m_parts.save);
    for (int r = t.currentRound() + 1; r <= rooms::Tournament::TOTAL_ROUNDS; ++r) {
        const std::int64_t stored = t.getTodayRounds(r);
        t.setCurrentRound(r);
        t.saveTodayRounds(stored > 0 ? stored : 100);
    }
    reopenIfShown();
}

} // namespace bingo
