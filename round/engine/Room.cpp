#include "round/engine/Room.h"

#include <random>

#include "framework/util/StringUtil.h"
#include "round/engine/FakeServer.h"
#include "round/engine/StatisticsRoom.h"
#include "runtime/core/DebugOut.h"
#include "runtime/core/Random.h"
#include "runtime/data/TextSplit.h"

namespace bingo::round {

namespace {

using Handler = void (Room::*)(const gs::Message&);

struct HandlerEntry {
    const char* type;
    Handler handler;
};

// Detached while the application is in the background; the three round
// messages below stay attached for the life of the connection.
const HandlerEntry kDetachable[] = {
    {"join", &Room::onMsgJoin},
    {"checkState", &Room::onCheckState},
    {"randomSeed", &Room::onMsgRandomSeed},
    {"timeLeft", &Room::onMsgTimeLeft},
    {"playersCount", &Room::onMsgPlayersCount},
    {"bingosLeft", &Room::onMsgBingosLeft},
    {"cardsCount", &Room::onMsgCardsCount},
    {"bingoBall", &Room::onMsgBingoBall},
    {"serverWaiting", &Room::onMsgServerWaiting},
    {"gameTimeRes", &Room::onMsgTimeRes},
    {"chat", &Room::onMsgChat},
    {"bingo", &Room::onMsgBingo},
    {"bingoConfirm", &Room::onMsgBingoConfirm},
    {"prebingoConfirm", &Room::onMsgPreBingoConfirm},
    {"selectedCard", &Room::onMsgSelectedCard},
    {"requestPowerUp", &Room::onMsgRequestPowerUp},
    {"activePowerUp", &Room::onMsgActivePowerUp},
#ifdef BINGO_DEV_BUILD
    {"activePowerUpCheat", &Room::onMsgActivePowerUpCheat},
#endif
    {"sendPattern", &Room::onSendPattern},
    {"changePattern", &Room::onChangePattern},
    {"startEndPath", &Room::onStartEndPath},
    {"pandaBoard", &Room::onPandaBoard},
    {"pandaBingo", &Room::onPandaBingo},
};

const HandlerEntry kCore[] = {
    {"gameOver", &Room::onMsgGameOver},
    {"gameStart", &Room::onMsgGameStart},
    {"serverCardNumbers", &Room::onMsgServerCardNumbers},
};

int parseColour(const std::string& text) {
    try {
        if (text.rfind("0x", 0) == 0 || text.rfind("0X", 0) == 0) return static_cast<int>(std::stoul(text.substr(2), nullptr, 16));
        return std::stoi(text);
    } catch (const std::exception&) {
        return 0;
    }
}

void logSkip(const gs::Message& m) { rt::debugOut("Room: malformed \"" + m.type() + "\" skipped"); }

} // namespace

Room::Room(rt::Loop& loop, RoomHost& host)
    : m_loop(loop), m_host(host), m_fake(std::make_unique<FakeServer>(*this)),
      m_statistics(std::make_unique<StatisticsRoom>(*this)) {}

Room::~Room() {
    m_life.reset();
    cancelRetryCheck();
    stopCheckTimer();
    if (m_bingosLeftTimer) m_loop.cancelTimer(m_bingosLeftTimer);
    if (m_connection) {
        onRemoveMessageHandler();
        for (gs::HandlerId id : m_coreHandlers) m_connection->removeMessageHandler(id);
        if (m_disconnectHandler) m_connection->removeDisconnectHandler(m_disconnectHandler);
        m_connection->disconnect();
    }
}

// ---------------------------------------------------------------- connection

void Room::connect(int id, Callback onConnect, ErrorCallback onError, bool fade) {
    loadData(id, std::move(onConnect), std::move(onError), fade);
    onCreateJoin();
}

void Room::loadData(int id, Callback onConnect, ErrorCallback onError, bool fade) {
    if (id != m_lastRoomLeft) m_firstEntryFade = true;
    m_fade = fade;
    m_tries = 0;
    roomId = id;
    roomIdTrack = id;
    m_onConnect = std::move(onConnect);
    m_onError = std::move(onError);
    m_errorReported = false;
    ++m_attempt;
    roomReduce = false;
    if (m_host.roomDownloaded(id)) downloaded = true;

    const std::optional<RoomRecord> record = m_host.roomRecord(id);
    if (!record) {
        rt::debugOut("Room: no record for room " + std::to_string(id) + "; its settings stay as they were");
        // but not another room's art, collection, music or prizes
        artId = 0;
        m_collectionsId = m_musicId = 0;
        m_rankRewards.clear();
        m_rankRewardsDisco.reset();
    } else {
        type = record->type;
        nameRoom = record->name;
        xpPerNumber = record->xpPerNumber;
        if (type == TYPE_PATTERN)
            for (const std::string& c : record->patternDaubColors) daubColors.push_back(parseColour(c));
        colorDaub = parseColour(record->colorDaub);
        artId = record->artId;
        m_collectionsId = record->collectionsId;
        m_musicId = record->musicId;
        m_rankRewards = record->rankRewards;
        m_rankRewardsDisco = record->rankRewardsDisco;
        achievementRarity = m_host.allRoomsHaveCollectibles() ? record->achievementsRarity != 0
                                                              : record->achievementsRarity == 1;
        coinsPerLosing = record->coinsPerLosing;
        matchToTips = record->matchesToTips;
        coolDown = record->coolDown;
        minDoubleThunder = record->minDoubleThunder;
        minThunderTile = record->minThunderTile;
        coinsPerNumber = record->coinsPerNumber;
        isStandAlone = record->isStandAlone;
        allPrices = record->cardPrices;
        allPrices.resize(4, 0);
        lotteryCost = record->lotteryPrice;
        autoDaub = record->autoDaub;
        if (record->rareChance > 0) {
            m_rarePercent = record->rareChance;
            m_uncommonPercent = record->uncommonChance;
        } else if (m_host.allRoomsHaveCollectibles()) {
            m_rarePercent = m_host.collectibleRareDefault();
            m_uncommonPercent = m_host.collectibleUncommonDefault();
        }
    }
    m_bingosLeftDelayMs = m_host.bingosLeftDelaySeconds() * 1000.0;
}

void Room::onCreateJoin() {
    scheduleRetryCheck();
    const bool tutorialRoom = type == TYPE_TUTORIAL;
    const std::string name = tutorialRoom ? m_host.userId() : kServiceRoomInstance;
    const std::vector<std::string> assignation = m_host.assignationPlayers();
    const std::string first = assignation.empty() ? std::string() : assignation.front();
    const auto eq = first.find('=');
    const std::string mode = eq == std::string::npos ? std::string() : first.substr(eq + 1);

    if (tutorialRoom || mode == "false" || assignation.empty()) {
        // No switch at all is the direct join too: the instance choice needs
        // the caps that only the switch carries.
        createJoinRoom(name);
        return;
    }
    if (mode == "trueOld") {
        m_statistics->loadOld(roomId);
        return;
    }
    for (const std::string& part : rt::splitText(first, "=")) {
        if (part == std::to_string(roomId) || part == "allRooms") {
            roomReduce = true;
            m_statistics->load(roomId);
            return;
        }
    }
    m_statistics->loadOld(roomId);
}

void Room::createJoinRoom(const std::string& name, bool visible) {
    roomInstanceTrack = name;
    gs::Multiplayer* mp = m_host.multiplayer();
    if (!mp) {
        rt::debugOut("Room: no service connection; the join waits for the retry check");
        return;
    }
    const std::uint64_t attempt = m_attempt;
    mp->createJoinRoom(
        m_life, name, roomTypeName(roomId), visible, {}, {{"firstName", m_host.firstName()}},
        [this, attempt](gs::RoomPtr connection) { onJoinSucceeded(attempt, std::move(connection)); },
        [this, attempt](const gs::Error& e) { onJoinFailed(attempt, e); });
}

void Room::onJoinSucceeded(std::uint64_t attempt, gs::RoomPtr connection) {
    if (!connection) return;
    if (attempt != m_attempt) {
        // A join of an earlier connect: the room has moved on, so only this
        // connection is closed; the join under way keeps its state.
        connection->disconnect();
        return;
    }
    if (m_errorReported || roomId == 0) {
        // The caller already heard of an error (or left): holding this
        // connection would leave a room nobody plays in.
        if (!m_connection) {
            m_connection = std::move(connection);
            disconnect(false);
        } else {
            connection->disconnect();
        }
        return;
    }
    m_host.hideLoadingOverlay();
    cancelRetryCheck();
    if (m_connection) {
        if (m_connection != connection) connection->disconnect();
        return;
    }
    m_connection = std::move(connection);
    Callback onConnect = std::move(m_onConnect);
    m_onConnect = nullptr;
    m_onError = nullptr;
    if (onConnect) onConnect();
    if (!m_connection) return; // the callback left the room
    m_disconnectHandler = m_connection->addDisconnectHandler(m_life, [this] { disconnect(true); });
    for (const HandlerEntry& e : kCore)
        m_coreHandlers.push_back(m_connection->addMessageHandler(
            m_life, e.type, [this, h = e.handler](const gs::Message& m) { (this->*h)(m); }));
    onAddMessageHandler();
}

void Room::onJoinFailed(std::uint64_t attempt, const gs::Error& error) {
    if (attempt != m_attempt) return;
    reportJoinError(error);
}

void Room::reportJoinError(const gs::Error& error) {
    // The error ends this connect: no retry may start another join behind
    // the caller's back.
    cancelRetryCheck();
    m_errorReported = true;
    ErrorCallback onError = std::move(m_onError);
    m_onError = nullptr;
    m_onConnect = nullptr;
    if (onError) onError(error);
}

void Room::listRooms(std::function<void(std::vector<gs::RoomInfo>)> callback) {
    cancelRetryCheck();
    gs::Multiplayer* mp = m_host.multiplayer();
    if (!mp) {
        reportJoinError(gs::Error{gs::ErrorCode::GeneralError, "no service connection"});
        return;
    }
    const std::uint64_t attempt = m_attempt;
    mp->listRooms(m_life, roomTypeName(roomId), {}, 100, 0,
                  [this, attempt, callback](std::vector<gs::RoomInfo> rooms) {
                      if (attempt == m_attempt && callback) callback(std::move(rooms));
                  },
                  [this, attempt](const gs::Error& e) { onJoinFailed(attempt, e); });
}

void Room::scheduleRetryCheck() {
    cancelRetryCheck();
    m_retryTimer = m_loop.setTimeout(TIME_NEXT_CONNECTION, m_life.guard([this] {
        m_retryTimer = 0;
        retryCheck();
    }));
}

void Room::cancelRetryCheck() {
    if (m_retryTimer) m_loop.cancelTimer(m_retryTimer);
    m_retryTimer = 0;
}

void Room::retryCheck() {
    cancelRetryCheck();
    ++m_tries;
    if (m_tries >= TOTAL_TRY_CONNECTION) {
        m_host.hideLoadingOverlay();
        m_host.showLostConnection("IDS_TAVI_DISCONNECT");
        return;
    }
    if (!m_connection) onCreateJoin();
}

void Room::disconnect(bool showError) {
    m_lastRoomLeft = roomId;
    roomId = 0;
    allPrices.clear();
    m_rankRewards.clear();
    m_rankRewardsDisco.reset();
    m_collectionsId = m_musicId = 0;
    downloaded = false;
    m_lottery = false;
    m_lotteryShown = false;
    if (roomReduce) m_fade = false;
    stopCheckTimer();
    cancelRetryCheck();
    if (m_connection) {
        onRemoveMessageHandler();
        for (gs::HandlerId id : m_coreHandlers) m_connection->removeMessageHandler(id);
        m_coreHandlers.clear();
        if (m_disconnectHandler) m_connection->removeDisconnectHandler(m_disconnectHandler);
        m_disconnectHandler = 0;
        gs::RoomPtr connection = std::move(m_connection);
        m_connection = nullptr;
        connection->disconnect();
    }
    if (showError) m_host.showLostConnection("IDS_TAVI_ROOM_DISCONNECT");
}

void Room::onAddMessageHandler() {
    if (!m_connection || !m_handlers.empty()) return;
    for (const HandlerEntry& e : kDetachable)
        m_handlers.push_back(m_connection->addMessageHandler(
            m_life, e.type, [this, h = e.handler](const gs::Message& m) { (this->*h)(m); }));
}

void Room::onRemoveMessageHandler() {
    if (!m_connection) return;
    for (gs::HandlerId id : m_handlers) m_connection->removeMessageHandler(id);
    m_handlers.clear();
}

void Room::startCheckTimer() {
    if (type == TYPE_TUTORIAL) return;
    stopCheckTimer();
    m_watchdog = m_loop.setInterval(CHECK_TIME, m_life.guard([this] {
        stopCheckTimer();
        m_host.showLostConnection("");
    }));
}

void Room::stopCheckTimer() {
    if (m_watchdog) m_loop.cancelTimer(m_watchdog);
    m_watchdog = 0;
}

void Room::restartWatchdogCount() {
    if (m_watchdog) startCheckTimer();
}

bool Room::connected() const { return m_connection && m_connection->connected(); }

int Room::getMusicId(std::optional<int> id) const {
    if (!id || *id == roomId) return m_musicId > 0 ? m_musicId : roomId;
    const std::optional<RoomRecord> record = m_host.roomRecord(*id);
    return record && record->musicId > 0 ? record->musicId : *id;
}

const std::vector<RankRewardRow>& Room::rankRewards() const {
    // A disco room whose record has no disco rows keeps its own prizes
    // rather than none.
    if (roomId != 0 && roomId == discoRoomId && m_rankRewardsDisco && !m_rankRewardsDisco->empty() &&
        m_host.discoShowToday())
        return *m_rankRewardsDisco;
    return m_rankRewards;
}

bool Room::isProRoom(std::optional<int> id) const { return id.value_or(roomId) >= m_host.proRoomIdPrefix(); }

void Room::setLottery(bool on) {
    m_lottery = on;
    if (!on) m_lotteryShown = false;
}

void Room::dispatch(const char* event) {
    auto listeners = m_listeners;
    for (auto& l : listeners) l(event);
}

// ------------------------------------------------------------------ requests

void Room::send(const gs::Message& m) {
    if (m_connection) m_connection->send(m);
}

void Room::buyCards(int count) { send(msg::buy(count)); }
void Room::sendUserEnds() { send(msg::userEnds()); }

void Room::sendCardNumbers(int card) {
    if (m_host.tutorial().useFakeServer) m_fake->requestCardNumbers();
    send(msg::cardNumbers(card));
}

void Room::sendRandomSeed() { send(msg::randomSeed()); }

void Room::sendCardNumberSelect(int card, int number, const std::string& special) {
    if (m_host.tutorial().useFakeServer) m_fake->requestSelectCard(card, number);
    if (!m_connection) return;
    send(msg::cardNumberSelect(card, number, special, ++m_queue.idTurn));
}

void Room::sendCardNumberCover(int card, int number) {
    if (!m_connection) return;
    send(msg::cardNumberCover(card, number));
    preBingoAfterDaub(card);
}

void Room::sendChangeCardNumber(int card, int column, int row, int number) {
    send(msg::changeCardNumber(card, column, row, number));
}

void Room::sendBingo(int card) {
    if (m_host.tutorial().useFakeServer) m_fake->sendBingo();
    send(msg::bingo(card));
}

void Room::preBingoAfterDaub(int card) {
    if (!inPuppiesRoom() || m_host.tutorial().puppiesTutorial || card < 0 || card > 3) return;
    const int value = ++m_preBingo[static_cast<std::size_t>(card)];
    m_loop.setTimeout(1000, m_life.guard([this, card, value] { sendPreBingo(card, value); }));
}

void Room::sendPreBingo(int card, int count) {
    if (!inPuppiesRoom() || card < 0 || card > 3 || m_preBingo[static_cast<std::size_t>(card)] != count) return;
    send(msg::prebingo(card));
}

void Room::requestPowerUp() {
    // The tutorial's offline room grants its fixed power-up.
    if (m_host.tutorial().useFakeServer) return m_fake->requestPowerUp(powerup::kDoubleCover);
    if (!m_connection) return;
    send(msg::requestPowerUp(++m_queue.idTurn));
}

void Room::activePowerUp(const std::string& id, int column) {
    if (m_host.tutorial().useFakeServer) m_fake->activePowerUpMsg();
    if (!m_connection) return;
    send(msg::activePowerUp(id, column, ++m_queue.idTurn));
}

#ifdef BINGO_DEV_BUILD
void Room::activePowerUpCheat(const std::string& id) {
    // A console command of developer builds only: the server grants
    // whatever is asked.
    if (!m_host.isDeveloperBuild() || !m_connection) return;
    const int column = static_cast<int>(rt::Random::instance().range(0, 4));
    m_host.setActivePowerUp(id);
    m_host.setExtraColorColumn(column);
    send(msg::activePowerUpCheat(id, column, ++m_queue.idTurn));
}
#endif

void Room::updatePowerUps() {
    m_loop.setTimeout(200, m_life.guard([this] { send(msg::updatePowerUps()); }));
}

void Room::sendChatMessage(const std::string& text) {
    if (!m_connection) return;
    const std::string trimmed = fw::StringUtil::trim(text, " \t\r\n");
    if (trimmed.empty()) return;
    send(msg::chat(trimmed));
    trackRound("ROUND_USECHAT");
}

void Room::sendCheckTimeLeft() { send(msg::checkTimeLeft()); }
void Room::sendCheckState() { send(msg::checkState()); }
void Room::sendStartEndPath(int card) { send(msg::startEndPath(card)); }
void Room::sendChangePattern(int card) { send(msg::changePattern(card)); }

// ---------------------------------------------------------- received messages

void Room::takeJoinFields(const JoinState& s, bool keepBallsInPuppiesTutorial) {
    state = s.state;
    waitTime = s.waitTime;
    cardCount = s.cards;
    waitTimeLeft = s.waitTimeLeft;
    bingosLeft = s.bingosLeft;
    playersCount = s.players;
    std::vector<std::string> balls = s.state == STATE_WAITING_ALONE ? std::vector<std::string>() : s.calledBalls;
    if (playersCount <= 1 && state != STATE_PLAYING) state = STATE_WAITING_ALONE;
    const TutorialFlags t = m_host.tutorial();
    if (!t.specialRoomTutorial || (keepBallsInPuppiesTutorial && t.puppiesTutorial)) startBingoBalls = balls;
}

void Room::onMsgJoin(const gs::Message& m) {
    if (m.type() != "fake") restartWatchdogCount();
    auto s = readJoin(m);
    if (!s) return logSkip(m);
    takeJoinFields(*s, false);
    roundID = s->roundId;
    if (m_world) {
        if (m_fade || m_firstEntryFade) m_world->fadeIn();
        m_firstEntryFade = false;
        m_world->updateCards(cardCount);
        m_world->updateBingoLeft(bingosLeft);
        m_world->updatePlayers(playersCount);
        m_world->reset();
        if (m_host.tutorial().newTutorial) m_world->autoBuyCard();
        m_world->resetWinners();
        m_world->resetPanelTimer();
    } else {
        m_firstEntryFade = false;
    }
    outOfTicketsTrigger();
    dispatch(EVENT_USER_JOINED_ROOM);
}

void Room::onCheckState(const gs::Message& m) {
    auto s = readJoin(m);
    if (!s) return logSkip(m);
    takeJoinFields(*s, true);
    if (!m_world) return;
    m_world->updateCards(cardCount);
    m_world->updateBingoLeft(bingosLeft);
    m_world->updatePlayers(playersCount);
    m_world->reset();
    m_world->resetWinners();
    m_world->resetPanelTimer();
}

void Room::onMsgServerCardNumbers(const gs::Message& m) {
    auto card = intField(m, 0);
    auto text = textField(m, 1);
    if (!card || !text) return logSkip(m);
    if (*card == 0) trackRound("ROUND_START");
    if (m_world) m_world->setNumbers(*card, *text);
}

void Room::onMsgRandomSeed(const gs::Message& m) {
    std::optional<unsigned> seed;
    if (auto u = m.uintAt(0)) seed = *u;
    else if (auto i = m.intAt(0)) seed = static_cast<unsigned>(*i);
    if (!seed) return logSkip(m);
    if (m_world) m_world->setRandomSeed(*seed);
}

void Room::onMsgTimeLeft(const gs::Message& m) {
    if (specialTutorialShows()) return;
    auto left = intField(m, 0);
    if (!left) return logSkip(m);
    if (state != STATE_PLAYING) {
        waitTimeLeft = *left;
        if (m_world) m_world->resetTimer();
    }
}

void Room::onMsgPlayersCount(const gs::Message& m) {
    auto count = intField(m, 0);
    if (!count) return logSkip(m);
    playersCount = *count;
    if (m_world) m_world->updatePlayers(playersCount);
    if (playersCount > 1 && state == STATE_WAITING_ALONE) state = STATE_WAITING;
}

void Room::onMsgBingosLeft(const gs::Message& m) {
    auto left = intField(m, 0);
    if (!left) return logSkip(m);
    if (m_bingosLeftTimer) m_loop.cancelTimer(m_bingosLeftTimer);
    const int value = *left;
    m_bingosLeftTimer = m_loop.setTimeout(m_bingosLeftDelayMs, m_life.guard([this, value] {
        m_bingosLeftTimer = 0;
        bingosLeft = value;
        if (m_world) m_world->updateBingoLeft(bingosLeft);
    }));
}

void Room::onMsgCardsCount(const gs::Message& m) {
    auto count = intField(m, 0);
    if (!count) return logSkip(m);
    cardCount = *count;
    if (m_world) m_world->updateCards(cardCount);
}

void Room::onMsgBingoBall(const gs::Message& m) {
    if (type == TYPE_TUTORIAL || specialTutorialShows() || m_lotteryShown) return;
    auto number = intField(m, 0);
    if (!number || *number < 1 || *number > 75) return logSkip(m);
    restartWatchdogCount();
    if (m_world) m_world->updateBingoBall(*number);
}

void Room::onMsgGameStart(const gs::Message&) {
    prevRoundID = roundID;
    if (specialTutorialShows() || m_lotteryShown) return;
    if (inPuppiesRoom()) m_preBingo = {-1, -1, -1, -1};
    if (m_host.isMobile()) m_host.keepAwake(true);
    else m_host.clearTicketRefund();
    state = STATE_PLAYING;
    startCheckTimer();
    if (m_world) m_world->preStartGame();
    powersUsed.clear();
    dispatch(EVENT_GAME_STARTED);
}

void Room::extraBallsDecision() {
    if (!m_world || !m_world->hasCardHolder() || m_host.tutorial().swipeTutorial) {
        setLottery(false);
        return;
    }
    if (m_world->holderHasBingo() || m_world->holderAllPressed() || m_world->calledBallCount() > 71) {
        setLottery(false);
        return;
    }
    m_lottery = true;
    m_world->lobbyVisible(false);
}

void Room::onMsgGameOver(const gs::Message&) {
    if (specialTutorialShows() || m_lotteryShown) return;
    stopCheckTimer();
    waitTimeLeft = waitTime;
    state = STATE_PLAYING_FINAL;
    startBingoBalls.clear();
    extraBallsDecision();
    if (m_world) m_world->endGame(true);
}

void Room::onMsgServerWaiting(const gs::Message& m) {
    roundID = textField(m, 0).value_or("");
    if (specialTutorialShows() || m_lotteryShown) return;
    if (m_lottery) m_lotteryShown = true;
    if (m_host.isMobile()) m_host.keepAwake(false);
    state = playersCount <= 1 ? STATE_WAITING_ALONE : STATE_WAITING;
    if (!m_world) return;
    if (m_lottery) m_world->showLottery();
    else m_world->optionsReset();
}

void Room::onMsgTimeRes(const gs::Message&) {
    stopCheckTimer();
    waitTimeLeft = waitTime;
    state = playersCount <= 1 ? STATE_WAITING_ALONE : STATE_WAITING;
    startBingoBalls.clear();
    if (m_world) m_world->resetTimer();
}

void Room::onMsgChat(const gs::Message& m) {
    auto line = readChat(m);
    if (!line) return logSkip(m);
    if (m_world) m_world->updateMsgChat(line->senderId, line->name, m_host.filterChat(line->text), line->colour);
}

void Room::onMsgBingo(const gs::Message& m) {
    if (specialTutorialShows() || m_lotteryShown) return;
    auto winners = textField(m, 0);
    if (!winners) return logSkip(m);
    if (m_world) m_world->addWinner(splitWinners(*winners));
}

void Room::onMsgBingoConfirm(const gs::Message& m) {
    auto c = readBingoConfirm(m);
    if (!c) return logSkip(m);
    if (m_world) m_world->confirmBingo(c->card, c->valid, c->patterns);
}

void Room::onMsgPreBingoConfirm(const gs::Message& m) {
    auto card = intField(m, 0);
    auto ready = boolField(m, 1);
    if (!card || !ready) return logSkip(m);
    if (*ready && m_world) m_world->preconfirmBingo(*card, true);
}

void Room::onMsgSelectedCard(const gs::Message& m) {
    auto s = readSelectedCard(m);
    if (!s) return logSkip(m);
    if (s->accepted) preBingoAfterDaub(s->card);
    const SelectedCard answer = *s;
    m_queue.setQueueFunction(answer.turn, m_life.guard([this, answer] {
        if (!answer.accepted) return;
        if (!m_world) return;
        m_world->selectCardNumber(answer.card, answer.number, true);
        if (answer.stock != -1) m_world->showBuyPowerUp(answer.stock);
    }));
}

void Room::onMsgRequestPowerUp(const gs::Message& m) {
    auto g = readPowerUpGrant(m);
    if (!g) return logSkip(m);
    const std::string id = g->id;
    auto step = m_life.guard([this, id] {
        if (!m_world || !m_world->hasCardHolder()) return;
        m_host.setActivePowerUp(id);
        if (!id.empty()) m_world->enablePowerUp();
    });
    if (g->turn == 0) step();
    else m_queue.setQueueFunction(g->turn, step);
}

void Room::applyPowerUpAnswer(const PowerUpAnswer& answer, bool cheat) {
    if (!answer.accepted || !m_world || !m_world->hasCardHolder()) return;
    m_world->setPowerUpNumbers(readPowerUpResults(answer.results));
    m_world->animationPowerUp(answer.id);
    m_host.removePowerUp(answer.id);
    if (cheat || !m_host.isMobile()) m_host.forceSave(cheat);
    updatePowerUps();
}

void Room::onMsgActivePowerUp(const gs::Message& m) {
    auto a = readPowerUpAnswer(m);
    if (!a) return logSkip(m);
    std::map<std::string, std::string> fields = {
        {"powerup_id", a->id},        {"level_cd", std::to_string(m_host.playerLevel())},
        {"room_id", std::to_string(roomIdTrack)}, {"room_inst_id", roomInstanceTrack},
        {"round_id", roundID},        {"mode", trackMode()},
        {"currency_cd", "PW"},        {"amount", "1"},
        {"flow", "sink"}};
    m_host.track("GAME_POWERUP", fields);
    m_host.track("use_powerup", {{"st1", "game"}, {"st2", "powerup"}, {"st3", a->id},
                                 {"l", std::to_string(roomId)}, {"s", m_host.userId()}});
    // Only an accepted power-up was used, so only it may be given back.
    if (a->accepted) {
        powersUsed.push_back(a->id);
        m_host.addPowerUpRefund(a->id);
    }
    const PowerUpAnswer answer = *a;
    m_queue.setQueueFunction(answer.turn, m_life.guard([this, answer] { applyPowerUpAnswer(answer, false); }));
    m_host.refreshTopBarPowerUps();
}

#ifdef BINGO_DEV_BUILD
void Room::onMsgActivePowerUpCheat(const gs::Message& m) {
    auto a = readPowerUpAnswer(m);
    if (!a) return logSkip(m);
    const PowerUpAnswer answer = *a;
    m_queue.setQueueFunction(answer.turn, m_life.guard([this, answer] { applyPowerUpAnswer(answer, true); }));
}
#endif

void Room::onSendPattern(const gs::Message& m) {
    auto text = textField(m, 0);
    if (!text) return logSkip(m);
    const std::string ids = m_host.tutorial().specialRoomTutorial && type == TYPE_PATTERN ? "0" : *text;
    if (m_world) m_world->showPatternPopup(ids);
}

void Room::onChangePattern(const gs::Message& m) {
    auto card = intField(m, 0), pattern = intField(m, 1);
    if (!card || !pattern) return logSkip(m);
    if (m_world) m_world->changePattern(*card, *pattern);
}

void Room::onStartEndPath(const gs::Message& m) {
    auto card = intField(m, 0);
    auto text = textField(m, 1);
    auto pet = intField(m, 2);
    if (!card || !text || !pet) return logSkip(m);
    auto path = readPetPath(*text);
    if (!path) return logSkip(m);
    if (m_world && type == TYPE_PUPPIES && m_world->hasCard(*card))
        m_world->updateStartEndPath(*card, path->startRow, path->startColumn, path->endRow, path->endColumn, *pet + 1);
}

void Room::onPandaBoard(const gs::Message& m) {
    auto b = readPandaBoard(m);
    if (!b) return logSkip(m);
    if (b->x1 == b->x2) {
        // Two pandas in one column cannot both be freed: the card is built
        // without a board and plays on, its daubs marking its numbers.
        rt::debugOut("room: the panda board of card " + std::to_string(b->card) +
                     " puts both pandas in column " + std::to_string(b->x1) + "; refused");
        if (m_world) m_world->refusePandaBoard(b->card);
        return;
    }
    if (m_world) m_world->setPandaBoard(b->card, b->colours, b->x1, b->y1, b->x2, b->y2);
}

void Room::onPandaBingo(const gs::Message& m) {
    auto card = intField(m, 0);
    auto ready = boolField(m, 1);
    if (!card || !ready) return logSkip(m);
    if (m_world) m_world->updatePandaBingo(*card, *ready);
}

// ------------------------------------------------------------------ tracking

std::map<std::string, std::string> Room::roundFields() const {
    return {{"room_id", std::to_string(roomIdTrack)},
            {"room_inst_id", roomInstanceTrack},
            {"round_id", roundID},
            {"level_cd", std::to_string(m_host.playerLevel())},
            {"mode", trackMode()}};
}

void Room::trackRound(const std::string& event) { m_host.track(event, roundFields()); }

void Room::outOfTicketsTrigger() {
    // The offer is for a player who cannot pay for one card.
    if (allPrices.empty()) return;
    if (m_host.ticketBalance() < allPrices[0] && !m_host.crmPopupShowed(roomId)) m_host.showOutOfTicketsOffer();
}

} // namespace bingo::round
