#include "standins/gameservice/service/bingo/BingoRoom.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "runtime/core/DebugOut.h"
#include "runtime/data/TextSplit.h"
#include "standins/gameservice/service/DailyBonusClaims.h"
#include "standins/gameservice/service/Database.h"
#include "standins/gameservice/service/VipLevels.h"
#include "standins/gameservice/service/bingo/BingoText.h"
#include "standins/gameservice/service/bingo/PlayCounters.h"
#include "standins/gameservice/service/bingo/RoomStatistics.h"

namespace gs {

BingoRoom::BingoRoom(RoomHost& host, rt::Loop& loop, ServiceContext& context, const BingoSettings& settings,
                     BingoRoomConfig config)
    : m_host(host), m_loop(loop), m_context(context), m_settings(settings), m_config(std::move(config)),
      m_rng(settings.seed ? settings.seed ^ std::hash<std::string>()(host.roomId()) : std::random_device()()) {
    std::string error;
    m_patterns =
        PatternDescription::load(m_settings.dataDir + "/content/patterns/" + m_config.patternAsset + ".html", &error);
    if (!m_patterns)
        logError("", "BingoPatternsMissing",
                 "room " + m_config.roomId + ": " + m_config.patternAsset + ": " + error + "; no claim can win");
    if (!m_config.privateToUser) makeBots();
    m_roundId = std::to_string(m_context.nowMs() / 1000) + "_1";
    m_stepDueMs = nowMs();
    startCountdown();
    if (m_config.liveRooms) m_config.liveRooms->insert(this);
}

BingoRoom::~BingoRoom() {
    if (m_config.liveRooms) m_config.liveRooms->erase(this);
    if (m_timer) m_loop.cancelTimer(m_timer);
}

rt::TimerId BingoRoom::after(double ms, std::function<void()> fn) {
    return m_loop.setTimeout(ms, m_life.guard(std::move(fn)));
}

void BingoRoom::nextStep(double ms, std::function<void()> fn) {
    const double due = m_stepDueMs + ms;
    m_timer = after(std::max(0.0, due - nowMs()), [this, due, fn = std::move(fn)] {
        m_timer = 0;
        m_stepDueMs = due;
        fn();
    });
}

// --- Joining -------------------------------------------------------------

std::optional<std::string> BingoRoom::refuseJoin(const std::string& userId, const TextMap&) {
    if (m_config.privateToUser && m_host.roomId() != userId) return "The tutorial room belongs to its own player";
    if (auto locked = refuseForLevel(userId)) return locked;
    bool present = false;
    for (const auto& [id, p] : m_humans) present = present || p.userId == userId;
    if (!present && full())
        return "The room is full: it takes " + std::to_string(m_settings.capacity) + " players; join another instance";
    return std::nullopt;
}

std::optional<std::int64_t> BingoRoom::reachableLevelOf(const std::string& userId, const char* unreadableError) {
    try {
        auto record = m_context.objects.load("PlayerObjects", userId);
        const DbObject* data = record ? record->props.getObject("data") : nullptr;
        return static_cast<std::int64_t>(m_context.ledger.reachableLevel(userId, data, m_context.grants));
    } catch (const std::exception& e) {
        logError(userId, unreadableError, e.what());
        return std::nullopt;
    }
}

// The lobby's rule for every door: the room opens at its level. The level
// is the highest the player may have reached, so a client that earned its
// level and has not saved it yet is let in; a service without the level
// document judges no room's level.
std::optional<std::string> BingoRoom::refuseForLevel(const std::string& userId) {
    if (m_config.unlockLevel <= 1 || m_context.grants.levelStartXp.empty()) return std::nullopt;
    const std::optional<std::int64_t> level = reachableLevelOf(userId, "BingoLevelUnreadable");
    if (!level)
        return "Room " + m_config.roomId + " opens at level " + std::to_string(m_config.unlockLevel) +
               "; the player's level cannot be read";
    if (*level >= m_config.unlockLevel) return std::nullopt;
    return "Room " + m_config.roomId + " opens at level " + std::to_string(m_config.unlockLevel) +
           "; the player is at level " + std::to_string(std::max<std::int64_t>(*level, 1));
}

bool BingoRoom::full() const { return peopleCount() >= m_settings.capacity; }

bool BingoRoom::holdsCardsOf(const std::string& userId) const {
    for (const auto& [id, p] : m_humans)
        if (p.userId == userId && (p.cardsNext > 0 || (m_phase == Phase::Playing && !p.cards.empty()))) return true;
    return false;
}

int BingoRoom::peopleCount() const {
    std::set<std::string> people;
    for (const auto& [id, p] : m_humans) people.insert(p.userId);
    return static_cast<int>(people.size());
}

void BingoRoom::onJoin(const RoomMember& member) {
    Player player;
    player.userId = member.userId;
    auto first = member.joinData.find("firstName");
    player.name = cleanPlayerName(first == member.joinData.end() ? "" : first->second, m_settings.nameMaxChars);
    // The drops follow the rules of the client's kind of device; a client
    // that does not say is taken for the web's.
    if (auto device = member.joinData.find("cardDevice"); device != member.joinData.end())
        player.device = device->second == "phone"    ? eco::DropDevice::Phone
                        : device->second == "tablet" ? eco::DropDevice::Tablet
                                                     : eco::DropDevice::Web;
    player.memberId = member.id;
    // One membership of a player plays an instance: a join of a player
    // already in it (its second device, or a connection whose loss the
    // service has not seen yet) takes the place of the earlier one, which
    // ends as a leave does. Kept, every membership would hold its own cards,
    // consolation, gift boxes and refunds in the same round.
    for (const auto& [id, earlier] : m_humans)
        if (earlier.userId == member.userId) m_host.kick(id);
    m_humans[member.id] = std::move(player);
    // After the join's own answer, which the client needs first to take
    // the room's messages.
    std::uint64_t id = member.id;
    after(0, [this, id] {
        if (!m_humans.count(id)) return;
        m_host.send(id, stateMessage("join", true));
        tellMegaCard(m_humans.at(id));
        updateCounters();
    });
}

void BingoRoom::onLeave(const RoomMember& member) {
    if (auto it = m_humans.find(member.id); it != m_humans.end()) {
        compensateUnfinishedRound(it->second);
        recordEarnings(it->second);
        // Cards bought for a round that has not started never play.
        refundSelection(it->second, it->second.ticketsForNext);
        refundLostRound(it->second);
    }
    m_humans.erase(member.id);
    updateCounters();
}

Message BingoRoom::stateMessage(const char* type, bool withRoundId) const {
    int state = m_phase == Phase::Waiting ? 0 : m_phase == Phase::Playing ? 1 : 3;
    std::string balls;
    for (std::size_t i = 0; i < m_called.size(); ++i) balls += (i ? "," : "") + std::to_string(m_called[i]);
    Message m(type);
    m.addInt(state)
        .addInt(static_cast<std::int32_t>(std::ceil(m_settings.countdownMs / 1000)))
        .addInt(cardsCount())
        .addInt(secondsLeft())
        .addInt(m_bingosLeft)
        .addInt(playersCount())
        .addString(balls);
    if (withRoundId) m.addString(m_roundId);
    return m;
}

// --- Round loop ----------------------------------------------------------

void BingoRoom::startCountdown() {
    m_phase = Phase::Waiting;
    m_countdownEndsMs = m_stepDueMs + m_settings.countdownMs;
    updateCounters();
    tickWaiting();
}

// Keeps "waitTime" current for the listing, once a second.
void BingoRoom::tickWaiting() {
    double left = m_countdownEndsMs - m_stepDueMs;
    if (left <= 0.5) {
        endCountdown();
        return;
    }
    updateRoomData();
    nextStep(std::min(1000.0, left), [this] { tickWaiting(); });
}

void BingoRoom::endCountdown() {
    bool bought = std::any_of(m_humans.begin(), m_humans.end(), [](const auto& h) { return h.second.cardsNext > 0; });
    if (!bought) {
        broadcast(Message("gameTimeRes"));
        startCountdown();
        return;
    }
    startRound();
}

void BingoRoom::startRound() {
    ++m_rounds;
    m_roundSeed = m_rng();
    botsBuy();
    std::size_t patternCount = m_patterns ? m_patterns->entries().size() : 0;
    m_roundPattern = m_config.kind == "pattern" && patternCount
                         ? drawBetween(m_rng, 0, static_cast<int>(patternCount) - 1)
                         : 0;
    auto deal = [this](Player& p) {
        p.cards.clear();
        p.ended = false;
        p.numbersAsked = false;
        p.granted.clear();
        p.usedThisRound.clear();
        p.giftBoxes = {};
        p.giftPool.clear();
        p.newDaubs = 0;
        p.giftBoxesFound = 0;
        p.confirmedClaims = 0;
        p.ballsBeforeBingo = 0;
        p.claimPlaces.clear();
        p.claimPlayers = 0;
        p.claimXp = 0;
        p.roundXp = 0;
        p.roundCoins = 0;
        p.roundTickets = 0;
        for (int i = 0; i < p.cardsNext; ++i) {
            p.cards.push_back(dealCard(m_rng, m_config.kind != "pandaJam"));
            p.cards.back().patternId = m_roundPattern;
        }
        p.cardsNext = 0;
        // Their price is spent once the cards play.
        p.ticketsForRound = p.ticketsForNext;
        p.ticketsForNext = 0;
    };
    {
        // Every player's record of the round in one commit: one disk sync a
        // room, not several a player, each of which holds up the service's
        // one loop (every room's balls and replies) until the disk has it.
        Transaction records(m_context.db);
        for (auto& [id, p] : m_humans) {
            deal(p);
            p.drops = {};
            dealItems(p, 0);
            markFreeSelectionUsed(p);
            // The service's own record of who played when (the daily bonus's team mates).
            if (!p.cards.empty()) recordRoundStarted(m_context.db, p.userId, m_context.nowMs());
            // The summary's days played, counted as the cards are dealt.
            if (!p.cards.empty())
                countRoomDayPlayed(m_context.db, p.userId, std::atoll(m_config.roomId.c_str()), m_context.nowMs(),
                                   !m_config.rewards.discoDays.empty());
        }
        records.commit();
    }
    for (Player& p : m_bots) deal(p);
    // The tournament's day score counts the rounds the service ran.
    if (m_config.kind == "tournament" && m_context.tournament)
        for (const auto& [id, p] : m_humans)
            if (!p.cards.empty()) m_context.tournament->roundStarted(p.userId, tournamentRound(), m_context.nowMs());
    m_scripted = scriptedRoundDue();

    m_order.clear();
    std::bitset<76> scripted;
    for (int ball : m_settings.scriptedBalls) {
        m_order.push_back(ball);
        scripted.set(static_cast<std::size_t>(ball));
    }
    std::vector<int> rest;
    for (int n = 1; n <= 75; ++n)
        if (!scripted.test(static_cast<std::size_t>(n))) rest.push_back(n);
    std::shuffle(rest.begin(), rest.end(), m_rng);
    m_order.insert(m_order.end(), rest.begin(), rest.end());
    m_called.clear();
    m_isCalled.reset();
    m_winners.clear();

    m_phase = Phase::Playing;
    m_discoRound = discoDayAt(m_context.nowMs());
    int cards = cardsCount();
    m_bingosLeft = 1;
    for (const auto& [atLeast, bingos] : m_settings.bingosByCards)
        if (cards >= atLeast) m_bingosLeft = bingos;
    broadcast(Message("gameStart"));
    updateCounters();
    if (m_config.kind == "pattern")
        for (const auto& [id, p] : m_humans)
            if (!p.cards.empty()) sendPatterns(p);
    recordStatistics();
    if (m_scripted) return startScriptedRound();
    nextStep(m_settings.ballIntervalMs, [this] { callBall(); });
}

void BingoRoom::callBall() {
    // A bingo ends the round at the next ball, so every claim on the ball
    // that made it still wins.
    if (m_bingosLeft <= 0 || m_called.size() >= 75) {
        endRound();
        return;
    }
    int ball = m_order[m_called.size()];
    m_called.push_back(ball);
    m_isCalled.set(static_cast<std::size_t>(ball));
    broadcast(Message("bingoBall").addInt(ball));
    botsHear(ball);
    nextStep(m_settings.ballIntervalMs, [this] { callBall(); });
}

void BingoRoom::endRound() {
    m_phase = Phase::Final;
    // Before the players hear the round is over: their summaries save what
    // it earned, all of them in one commit (as the round's start).
    Transaction earnings(m_context.db);
    std::vector<std::pair<std::uint64_t, Message>> told;
    for (auto& [id, p] : m_humans) {
        earnConsolation(p);
        recordEarnings(p);
        topUpTutorialExperience(p);
        keepEndedRound(p);
        if (auto items = recordConditionItems(p)) told.emplace_back(id, std::move(*items));
        // A round played with cards is a play day of the player's VIP level.
        if (m_context.vipLevels && !p.cards.empty()) m_context.vipLevels->recordPlayDay(p.userId, m_context.nowMs());
    }
    earnings.commit();
    for (const auto& [id, message] : told) m_host.send(id, message);
    broadcast(Message("gameOver"));
    updateCounters();
    nextStep(m_settings.finalPauseMs, [this] { openNextRound(); });
}

void BingoRoom::openNextRound() {
    m_scripted = false;
    for (auto& [id, p] : m_humans) {
        p.cards.clear();
        p.granted.clear();
    }
    for (Player& p : m_bots) p.cards.clear();
    m_called.clear();
    m_isCalled.reset();
    m_roundId = std::to_string(m_context.nowMs() / 1000) + "_" + std::to_string(m_rounds + 1);
    broadcast(Message("serverWaiting").addString(m_roundId));
    startCountdown();
}

// --- Helpers -------------------------------------------------------------

std::mt19937_64 BingoRoom::cardRandom(const Player& player, std::size_t card, std::uint64_t salt) const {
    std::uint64_t seed = m_roundSeed ^ std::hash<std::string>()(player.userId) ^ ((card + 1) * 0x9E3779B97F4A7C15ull) ^
                         (salt * 0xC2B2AE3D27D4EB4Full);
    return std::mt19937_64(seed);
}

int BingoRoom::secondsLeft() const {
    if (m_phase != Phase::Waiting) return 0;
    return std::max(0, static_cast<int>(std::ceil((m_countdownEndsMs - nowMs()) / 1000)));
}

int BingoRoom::cardsCount() const {
    int total = 0;
    if (m_phase == Phase::Playing) {
        for (const auto& [id, p] : m_humans) total += static_cast<int>(p.cards.size());
        for (const Player& p : m_bots) total += static_cast<int>(p.cards.size());
    } else {
        for (const auto& [id, p] : m_humans) total += p.cardsNext;
    }
    return total;
}

void BingoRoom::updateCounters() {
    if (m_phase == Phase::Waiting) {
        m_bingosLeft = 1;
        for (const auto& [atLeast, bingos] : m_settings.bingosByCards)
            if (cardsCount() >= atLeast) m_bingosLeft = bingos;
    }
    auto update = [this](int& sent, int value, const char* type) {
        if (sent == value) return;
        sent = value;
        broadcast(Message(type).addInt(value));
    };
    update(m_sentCards, cardsCount(), "cardsCount");
    update(m_sentPlayers, playersCount(), "playersCount");
    update(m_sentBingos, m_bingosLeft, "bingosLeft");
    updateRoomData();
}

void BingoRoom::updateRoomData() {
    m_host.setRoomData("state", m_phase == Phase::Waiting ? "waiting" : "playing");
    m_host.setRoomData("waitTime", std::to_string(secondsLeft()));
    m_host.setRoomData("bingosLeft", std::to_string(m_bingosLeft));
}

void BingoRoom::recordStatistics() {
    try {
        recordRoundStatistics(m_context.objects, m_config.roomId, static_cast<int>(m_humans.size()),
                              m_context.nowMs());
    } catch (const std::exception& e) {
        logError("", "BingoStatisticsUnsaved", e.what());
    }
}

void BingoRoom::broadcast(const Message& message) {
    for (const auto& [id, p] : m_humans) m_host.send(id, message);
}

void BingoRoom::reject(const Player& player, const Message& message, const std::string& why) {
    // Each connection has its share of error-log entries per minute, room
    // messages included: a flood of refused messages must not fill the log.
    if (!m_host.mayLog(player.memberId)) return;
    logError(player.userId, "BingoMessageRejected", "\"" + message.type() + "\": " + why);
}

void BingoRoom::logError(const std::string& user, const std::string& error, const std::string& details) {
    try {
        m_context.errorLog.write({user, error, details, m_host.roomId(), {}}, m_context.nowMs());
    } catch (const std::exception& e) {
        rt::debugOut("game service: cannot write the error log: " + std::string(e.what()));
    }
}

} // namespace gs
