#include "standins/gameservice/service/bingo/BingoRoom.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "runtime/core/DebugOut.h"
#include "standins/gameservice/service/bingo/BingoText.h"
#include "standins/gameservice/service/bingo/PowerUps.h"
#include "standins/gameservice/service/bingo/RoomStatistics.h"

namespace gs {

namespace {

// Field kinds of a message, one letter each: i int, u uint, b bool, s string.
bool fieldsAre(const Message& m, std::string_view kinds) {
    if (m.size() != kinds.size()) return false;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const MessageField& f = m.fields()[i];
        bool ok = (kinds[i] == 'i' && std::holds_alternative<std::int32_t>(f)) ||
                  (kinds[i] == 'u' && std::holds_alternative<std::uint32_t>(f)) ||
                  (kinds[i] == 'b' && std::holds_alternative<bool>(f)) ||
                  (kinds[i] == 's' && std::holds_alternative<std::string>(f));
        if (!ok) return false;
    }
    return true;
}

const std::map<std::string, std::string_view>& fieldKinds() {
    static const std::map<std::string, std::string_view> kinds{
        {"buy", "i"},           {"userEnds", ""},           {"cardNumbers", "u"},      {"randomSeed", ""},
        {"cardNumberSelect", "uusi"}, {"cardNumberCover", "uu"}, {"changeCardNumber", "uuuu"},
        {"bingo", "u"},         {"prebingo", "u"},          {"requestPowerUp", "i"},   {"activePowerUp", "sii"},
        {"activePowerUpCheat", "sii"}, {"updatePowerUps", ""}, {"chat", "s"},          {"checkTimeLeft", ""},
        {"checkState", ""},     {"startEndPath", "ub"},     {"changePattern", "u"}};
    return kinds;
}

const char* const kBotNames[] = {"Maria", "John",  "Lucy", "Peter", "Anna",   "Carlos", "Sofia", "Mike",
                                 "Emma",  "Liam",  "Olivia", "Noah", "Ava",   "Lena",   "Tom",   "Rosa",
                                 "Ivan",  "Nina",  "Omar", "Zoe"};

std::string joined(const std::vector<std::string>& parts, const char* sep) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) out += (i ? sep : "") + parts[i];
    return out;
}

} // namespace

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
    startCountdown();
}

BingoRoom::~BingoRoom() {
    if (m_timer) m_loop.cancelTimer(m_timer);
}

rt::TimerId BingoRoom::after(double ms, std::function<void()> fn) {
    return m_loop.setTimeout(ms, m_life.guard(std::move(fn)));
}

// --- Joining -------------------------------------------------------------

std::optional<std::string> BingoRoom::refuseJoin(const std::string& userId, const TextMap&) {
    if (m_config.privateToUser && m_host.roomId() != userId) return "The tutorial room belongs to its own player";
    if (full())
        return "The room is full: it takes " + std::to_string(m_settings.capacity) + " players; join another instance";
    return std::nullopt;
}

bool BingoRoom::full() const { return static_cast<int>(m_humans.size()) >= m_settings.capacity; }

void BingoRoom::onJoin(const RoomMember& member) {
    Player player;
    player.userId = member.userId;
    auto first = member.joinData.find("firstName");
    player.name = cleanPlayerName(first == member.joinData.end() ? "" : first->second, m_settings.nameMaxChars);
    player.memberId = member.id;
    m_humans[member.id] = std::move(player);
    // After the join's own answer, which the client needs first to take
    // the room's messages.
    std::uint64_t id = member.id;
    after(0, [this, id] {
        if (!m_humans.count(id)) return;
        m_host.send(id, stateMessage("join", true));
        updateCounters();
    });
}

void BingoRoom::onLeave(const RoomMember& member) {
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
    m_countdownEndsMs = nowMs() + m_settings.countdownMs;
    updateCounters();
    tickWaiting();
}

// Keeps "waitTime" current for the listing, once a second.
void BingoRoom::tickWaiting() {
    double left = m_countdownEndsMs - nowMs();
    if (left <= 0.5) {
        m_timer = 0;
        endCountdown();
        return;
    }
    updateRoomData();
    m_timer = after(std::min(1000.0, left), [this] { tickWaiting(); });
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
        p.granted.clear();
        for (int i = 0; i < p.cardsNext; ++i) {
            p.cards.push_back(dealCard(m_rng, m_config.kind != "pandaJam"));
            p.cards.back().patternId = m_roundPattern;
        }
        p.cardsNext = 0;
    };
    for (auto& [id, p] : m_humans) deal(p);
    for (Player& p : m_bots) deal(p);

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
    int cards = cardsCount();
    m_bingosLeft = 1;
    for (const auto& [atLeast, bingos] : m_settings.bingosByCards)
        if (cards >= atLeast) m_bingosLeft = bingos;
    broadcast(Message("gameStart"));
    updateCounters();
    if (m_config.kind == "pattern")
        for (auto& [id, p] : m_humans)
            if (!p.cards.empty())
                m_host.send(id, Message("sendPattern")
                                    .addString(joined(std::vector<std::string>(p.cards.size(),
                                                                               std::to_string(m_roundPattern)),
                                                      ",")));
    recordStatistics();
    m_timer = after(m_settings.ballIntervalMs, [this] { callBall(); });
}

void BingoRoom::callBall() {
    m_timer = 0;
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
    m_timer = after(m_settings.ballIntervalMs, [this] { callBall(); });
}

void BingoRoom::endRound() {
    m_phase = Phase::Final;
    broadcast(Message("gameOver"));
    updateCounters();
    m_timer = after(m_settings.finalPauseMs, [this] { openNextRound(); });
}

void BingoRoom::openNextRound() {
    m_timer = 0;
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

// --- Messages ------------------------------------------------------------

void BingoRoom::onMessage(const RoomMember& member, const Message& message) {
    auto it = m_humans.find(member.id);
    if (it == m_humans.end()) return;
    Player& player = it->second;
    auto kinds = fieldKinds().find(message.type());
    if (kinds == fieldKinds().end()) {
        reject(player, message, "unknown message type");
        return;
    }
    if (!fieldsAre(message, kinds->second)) {
        reject(player, message, "wrong field count or type");
        return;
    }
    handle(player, message);
}

void BingoRoom::handle(Player& player, const Message& m) {
    const std::string& type = m.type();
    // Card index and number checks shared by the card messages.
    auto cardAt = [&](std::size_t field) -> std::optional<std::size_t> {
        std::uint32_t index = *m.uintAt(field);
        if (index >= player.cards.size()) {
            reject(player, m, "card index " + std::to_string(index) + " out of range");
            return std::nullopt;
        }
        return index;
    };
    auto numberAt = [&](std::size_t field) -> std::optional<int> {
        std::uint32_t n = *m.uintAt(field);
        if (n < 1 || n > 75) {
            reject(player, m, "number " + std::to_string(n) + " outside 1-75");
            return std::nullopt;
        }
        return static_cast<int>(n);
    };

    if (type == "buy") buy(player, *m.intAt(0), m);
    else if (type == "userEnds") player.ended = true;
    else if (type == "checkTimeLeft") m_host.send(player.memberId, Message("timeLeft").addInt(secondsLeft()));
    else if (type == "checkState") m_host.send(player.memberId, stateMessage("checkState", false));
    else if (type == "updatePowerUps") {
        player.stockLoaded = false;
        loadStock(player);
    } else if (type == "requestPowerUp") requestPowerUp(player, *m.intAt(0));
    else if (type == "activePowerUp" || type == "activePowerUpCheat")
        activatePowerUp(player, *m.stringAt(0), *m.intAt(1), *m.intAt(2), type == "activePowerUpCheat");
    else if (type == "chat") chat(player, *m.stringAt(0), m);
    else if (type == "randomSeed")
        m_host.send(player.memberId, Message("randomSeed").addUInt(static_cast<std::uint32_t>(m_roundSeed)));
    else if (type == "cardNumbers") {
        if (auto card = cardAt(0)) cardNumbers(player, *card);
    } else if (type == "cardNumberSelect") {
        auto card = cardAt(0);
        auto number = card ? numberAt(1) : std::nullopt;
        if (number) select(player, *card, *number, *m.intAt(3));
    } else if (type == "cardNumberCover") {
        auto card = cardAt(0);
        auto number = card ? numberAt(1) : std::nullopt;
        if (number) cover(player, *card, *number, m);
    } else if (type == "changeCardNumber") {
        auto card = cardAt(0);
        auto number = card ? numberAt(3) : std::nullopt;
        if (!number) return;
        std::uint32_t column = *m.uintAt(1), row = *m.uintAt(2);
        if (column < 1 || column > 5 || row < 1 || row > 5) {
            reject(player, m, "column or row outside 1-5");
            return;
        }
        changeNumber(player, *card, static_cast<int>(column), static_cast<int>(row), *number, m);
    } else if (type == "bingo") {
        if (auto card = cardAt(0)) claim(player, *card);
    } else if (type == "prebingo") {
        if (auto card = cardAt(0)) prebingo(player, *card);
    } else if (type == "startEndPath") {
        if (auto card = cardAt(0)) startEndPath(player, *card);
    } else if (type == "changePattern") {
        if (auto card = cardAt(0)) changePattern(player, *card);
    }
}

void BingoRoom::buy(Player& player, int change, const Message& message) {
    if (m_phase != Phase::Playing) {
        std::int64_t total = std::int64_t{player.cardsNext} + change;
        if (total < 0 || total > 4) {
            reject(player, message, "a player holds 0 to 4 cards, this would make " + std::to_string(total));
            return;
        }
        player.cardsNext = static_cast<int>(total);
        updateCounters();
        return;
    }
    // Joining the running round: only while few balls are out, and only
    // adding cards.
    if (static_cast<int>(m_called.size()) > m_settings.chancesToEnterInGame) {
        reject(player, message, std::to_string(m_called.size()) + " balls are out: too late to join the round");
        return;
    }
    std::int64_t total = static_cast<std::int64_t>(player.cards.size()) + change;
    if (change <= 0 || total > 4) {
        reject(player, message, "a running round takes only added cards, up to 4");
        return;
    }
    player.ended = false;
    for (int i = 0; i < change; ++i) {
        player.cards.push_back(dealCard(m_rng, m_config.kind != "pandaJam"));
        player.cards.back().patternId = m_roundPattern;
    }
    if (m_config.kind == "pattern")
        m_host.send(player.memberId,
                    Message("sendPattern")
                        .addString(joined(std::vector<std::string>(player.cards.size(), std::to_string(m_roundPattern)),
                                          ",")));
    updateCounters();
}

void BingoRoom::cardNumbers(Player& player, std::size_t card) {
    const BingoCard& c = player.cards[card];
    m_host.send(player.memberId,
                Message("serverCardNumbers").addInt(static_cast<std::int32_t>(card)).addString(c.numbersText()));
    if (m_config.kind != "pandaJam") return;
    // Colours and two pandas, never in one column: the same for the card
    // whenever it is asked for.
    std::mt19937_64 rng = cardRandom(player, card, 1);
    std::vector<std::string> colours;
    for (int i = 0; i < 25; ++i) colours.push_back(std::to_string(drawBetween(rng, 0, 3)));
    int x1 = drawBetween(rng, 0, 4);
    int x2 = (x1 + drawBetween(rng, 1, 4)) % 5;
    m_host.send(player.memberId, Message("pandaBoard")
                                     .addInt(static_cast<std::int32_t>(card))
                                     .addString(joined(colours, ","))
                                     .addInt(x1)
                                     .addInt(drawBetween(rng, 0, 4))
                                     .addInt(x2)
                                     .addInt(drawBetween(rng, 0, 4))
                                     .addBool(false));
}

void BingoRoom::daub(Player& player, BingoCard& card, int cell) {
    card.daubed.set(static_cast<std::size_t>(cell));
    if (m_config.kind != "pandaJam" || player.bot || card.readySent || card.won || completeList(card).empty()) return;
    card.readySent = true;
    auto index = static_cast<std::int32_t>(&card - player.cards.data());
    m_host.send(player.memberId, Message("pandaBingo").addInt(index).addBool(true));
}

void BingoRoom::select(Player& player, std::size_t card, int number, int turn) {
    BingoCard& c = player.cards[card];
    int cell = c.cellOf(number);
    bool accepted = m_phase == Phase::Playing && cell >= 0 &&
                    (m_isCalled.test(static_cast<std::size_t>(number)) || number == c.instantWinNumber);
    if (accepted) {
        if (number == c.instantWinNumber) c.instantWinNumber = 0;
        daub(player, c, cell);
    }
    m_host.send(player.memberId, Message("selectedCard")
                                     .addInt(static_cast<std::int32_t>(card))
                                     .addInt(number)
                                     .addBool(accepted)
                                     .addInt(accepted ? stockTotal(player) : -1)
                                     .addInt(turn));
}

void BingoRoom::cover(Player& player, std::size_t card, int number, const Message& message) {
    BingoCard& c = player.cards[card];
    int cell = c.cellOf(number);
    if (cell < 0 || !(cell == kCentreCell || c.coverable.count(number) || c.daubed.test(static_cast<std::size_t>(cell)))) {
        reject(player, message, "no power-up of this round named " + std::to_string(number) + " for this card");
        return;
    }
    c.coverable.erase(number);
    daub(player, c, cell);
}

void BingoRoom::changeNumber(Player& player, std::size_t card, int column, int row, int number,
                             const Message& message) {
    BingoCard& c = player.cards[card];
    int cell = (column - 1) * 5 + (row - 1);
    auto pending = c.pendingChanges.find(cell);
    if (pending == c.pendingChanges.end() || pending->second != number) {
        reject(player, message, "not the randomizer's result for this cell");
        return;
    }
    c.pendingChanges.erase(pending);
    c.numbers[static_cast<std::size_t>(cell)] = number;
    // The client covers a cell whose new number was called already.
    if (m_isCalled.test(static_cast<std::size_t>(number))) daub(player, c, cell);
    else c.daubed.reset(static_cast<std::size_t>(cell));
}

std::string BingoRoom::completeList(const BingoCard& card) const {
    if (!m_patterns) return "";
    if (m_config.kind == "pattern") {
        if (card.patternId < 0) return "";
        return m_patterns->completeList(card.daubed, static_cast<std::size_t>(card.patternId));
    }
    return m_patterns->completeList(card.daubed);
}

void BingoRoom::claim(Player& player, std::size_t card) {
    BingoCard& c = player.cards[card];
    std::string list = m_phase == Phase::Playing && !c.won && !player.ended ? completeList(c) : "";
    if (!list.empty()) {
        c.won = true;
        m_winners.push_back(player.userId + "&" + player.name + "&" + std::to_string(card) + "&" +
                            (player.bot ? "1" : "0"));
        m_bingosLeft = std::max(0, m_bingosLeft - 1);
        broadcast(Message("bingo").addString(joined(m_winners, ",")));
        updateCounters();
    }
    if (!player.bot)
        m_host.send(player.memberId, Message("bingoConfirm")
                                         .addInt(static_cast<std::int32_t>(card))
                                         .addBool(!list.empty())
                                         .addString(list));
}

void BingoRoom::prebingo(Player& player, std::size_t card) {
    bool ready = m_phase == Phase::Playing && !completeList(player.cards[card]).empty();
    m_host.send(player.memberId,
                Message("prebingoConfirm").addInt(static_cast<std::int32_t>(card)).addBool(ready).addString(""));
}

void BingoRoom::startEndPath(Player& player, std::size_t card) {
    std::mt19937_64 rng = cardRandom(player, card, 2);
    std::string path = std::to_string(drawBetween(rng, 0, 4)) + ",0," + std::to_string(drawBetween(rng, 0, 4)) + ",4";
    m_host.send(player.memberId, Message("startEndPath")
                                     .addInt(static_cast<std::int32_t>(card))
                                     .addString(path)
                                     .addInt(drawBetween(rng, 0, 2)));
}

void BingoRoom::changePattern(Player& player, std::size_t card) {
    BingoCard& c = player.cards[card];
    int count = m_patterns ? static_cast<int>(m_patterns->entries().size()) : 0;
    if (m_config.kind != "pattern" || count == 0) {
        m_host.send(player.memberId, Message("changePattern").addInt(static_cast<std::int32_t>(card)).addInt(c.patternId));
        return;
    }
    int next = count == 1 ? 0 : (std::max(c.patternId, 0) + drawBetween(m_rng, 1, count - 1)) % count;
    c.patternId = next;
    m_host.send(player.memberId, Message("changePattern").addInt(static_cast<std::int32_t>(card)).addInt(next));
}

// --- Power-ups -----------------------------------------------------------

void BingoRoom::loadStock(Player& player) {
    if (player.stockLoaded || player.bot) return;
    player.stock.clear();
    player.stockLoaded = true;
    try {
        auto stored = m_context.objects.load("PlayerObjects", player.userId);
        const DbObject* data = stored ? stored->props.getObject("data") : nullptr;
        const DbObject* counts = data ? data->getObject("powerUps") : nullptr;
        if (!counts) return;
        for (const auto& [id, value] : counts->props()) {
            auto n = value.asNumber();
            if (isPowerUpId(id) && n && *n > 0) player.stock[id] = static_cast<int>(std::min(*n, 1e6));
        }
    } catch (const std::exception& e) {
        logError(player.userId, "BingoStockUnreadable", e.what());
    }
}

int BingoRoom::stockTotal(Player& player) {
    loadStock(player);
    int total = 0;
    for (const auto& [id, count] : player.stock) total += count;
    return total;
}

std::set<std::string> BingoRoom::unavailablePowerUps() const {
    std::set<std::string> out;
    auto add = [&](const std::string& key) {
        auto it = m_settings.powerUpsNotAvailable.find(key);
        if (it != m_settings.powerUpsNotAvailable.end()) out.insert(it->second.begin(), it->second.end());
    };
    add(m_config.roomId);
    if (m_config.blackout) add("blackout");
    return out;
}

void BingoRoom::requestPowerUp(Player& player, int turn) {
    loadStock(player);
    player.granted = m_phase == Phase::Playing && !player.cards.empty()
                         ? grantPowerUp(player.stock, m_settings.powerUpChances, unavailablePowerUps(), m_rng)
                         : "";
    m_host.send(player.memberId, Message("requestPowerUp").addString(player.granted).addInt(turn));
}

void BingoRoom::activatePowerUp(Player& player, const std::string& id, int column, int turn, bool cheat) {
    const char* type = cheat ? "activePowerUpCheat" : "activePowerUp";
    std::string why;
    if (m_phase != Phase::Playing || player.cards.empty()) why = "no cards in a running round";
    else if (!isPowerUpId(id)) why = "unknown power-up '" + id + "'";
    else if (cheat && !m_settings.developerMode) why = "developer mode is off";
    else if (!cheat && player.granted != id) why = "'" + id + "' was not granted or is used";
    if (!why.empty()) {
        reject(player, Message(type), why);
        m_host.send(player.memberId, Message(type).addString(id).addString("").addBool(false).addInt(turn));
        return;
    }
    if (!cheat) {
        player.granted.clear();
        // The client takes the power-up from the stored stock; until it is
        // reloaded the service's copy counts it as spent.
        if (auto it = player.stock.find(id); it != player.stock.end() && --it->second <= 0) player.stock.erase(it);
    }
    std::string results = applyPowerUp(id, column, player.cards, m_rng);
    m_host.send(player.memberId, Message(type).addString(id).addString(results).addBool(true).addInt(turn));
}

// --- Chat ----------------------------------------------------------------

void BingoRoom::chat(Player& player, const std::string& text, const Message& message) {
    if (nowMs() - player.lastChatMs < m_settings.chatIntervalMs) {
        reject(player, message, "more than one line a second");
        return;
    }
    std::string line = cleanChatLine(text, m_settings.chatMaxBytes);
    if (line.empty()) {
        reject(player, message, "an empty line");
        return;
    }
    player.lastChatMs = nowMs();
    // The client drops the first two characters of the sender id.
    broadcast(Message("chat").addString("ch" + player.userId).addString(player.name).addString(line).addString("-1"));
}

// --- Bots ----------------------------------------------------------------

void BingoRoom::makeBots() {
    constexpr std::size_t names = sizeof(kBotNames) / sizeof(kBotNames[0]);
    for (int i = 0; i < m_settings.botsPerInstance; ++i) {
        Player bot;
        bot.bot = true;
        std::string suffix = std::to_string(drawBetween(m_rng, 10, 99));
        bot.name = std::string(kBotNames[static_cast<std::size_t>(i) % names]) + "_" + suffix;
        bot.userId = "bot" + std::to_string(i + 1) + "_" + suffix;
        m_bots.push_back(std::move(bot));
    }
}

void BingoRoom::botsBuy() {
    for (Player& bot : m_bots) bot.cardsNext = drawBetween(m_rng, 1, 4);
}

void BingoRoom::botsHear(int ball) {
    for (std::size_t b = 0; b < m_bots.size(); ++b) {
        bool has = std::any_of(m_bots[b].cards.begin(), m_bots[b].cards.end(),
                               [ball](const BingoCard& c) { return !c.won && c.cellOf(ball) >= 0; });
        if (!has) continue;
        double delay = std::uniform_real_distribution<double>(m_settings.botDaubMinMs, m_settings.botDaubMaxMs)(m_rng);
        int round = m_rounds;
        after(delay, [this, b, ball, round] {
            if (m_rounds == round && m_phase == Phase::Playing) botDaub(b, ball);
        });
    }
}

void BingoRoom::botDaub(std::size_t b, int ball) {
    Player& bot = m_bots[b];
    for (std::size_t i = 0; i < bot.cards.size(); ++i) {
        BingoCard& card = bot.cards[i];
        int cell = card.cellOf(ball);
        if (cell < 0 || card.won) continue;
        daub(bot, card, cell);
        if (card.claimPending || completeList(card).empty()) continue;
        card.claimPending = true;
        double delay =
            std::uniform_real_distribution<double>(m_settings.botClaimMinMs, m_settings.botClaimMaxMs)(m_rng);
        int round = m_rounds;
        after(delay, [this, b, i, round] {
            if (m_rounds == round && m_phase == Phase::Playing) claim(m_bots[b], i);
        });
    }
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
