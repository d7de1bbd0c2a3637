/*
 * Joins one instance of a bingo room on the game service, keeps that connection and the room's
 * settings, and takes both down again. Control runs from connect through loadData, which must come
 * first because the join reads the room type, id and attempt number set there, to onCreateJoin,
 * which joins directly or hands the choice of instance to StatisticsRoom. The answer arrives later
 * in onJoinSucceeded or onJoinFailed, and a retry timer covers the case where none comes. The
 * attempt number, the error flag and a room id of 0 decide whether a late answer still counts.
 * Once joined, two tables of message handlers are attached, one of which can be taken off and put
 * back while connected.
 */
#include "round/engine/Room.h"

#include "round/engine/FakeServer.h"
#include "round/engine/StatisticsRoom.h"
#include "runtime/core/DebugOut.h"
#include "runtime/data/TextSplit.h"

namespace bingo::round {

namespace {

using Handler = void (Room::*)(const gs::Message&);

// Pairs a message type with the member function that handles it, so attaching a message means
// adding a row to one of the two tables below.
struct HandlerEntry {
    const char* type;
    Handler handler;
};

// Detached while the application is in the background; the round
// messages below them stay attached for the life of the connection.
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

// Attached once per connection in onJoinSucceeded and removed when the connection ends.
// onRemoveMessageHandler leaves these alone, so a message that must not be missed in the
// background belongs here.
const HandlerEntry kCore[] = {
    {"gameOver", &Room::onMsgGameOver},
    {"gameStart", &Room::onMsgGameStart},
    {"serverCardNumbers", &Room::onMsgServerCardNumbers},
    {"cardsBought", &Room::onCardsBought},
    // What a gift box pays is told once: it is kept in the background too.
    {"giftBoxPowerUp", &Room::onGiftBoxPowerUp},
    // The extra balls come while the offer stands over the next round.
    {"extraBalls", &Room::onExtraBalls},
    // Told just before the round's end.
    {"roundItems", &Room::onRoundItems},
    // Told at the join and by the daub that completes the card.
    {"megaCard", &Room::onMegaCard},
};

// Text after "0x" is read as hexadecimal, anything else as decimal: "0xFF8000" gives 16744448 and
// "255" gives 255. Empty or non-numeric text makes the conversion throw and comes back as 0, so a
// bad catalogue value does not stop the room from loading.
int parseColour(const std::string& text) {
    try {
        if (text.rfind("0x", 0) == 0 || text.rfind("0X", 0) == 0) return static_cast<int>(std::stoul(text.substr(2), nullptr, 16));
        return std::stoi(text);
    } catch (const std::exception&) {
        return 0;
    }
}

} // namespace

// Both helpers receive a reference to a Room still under construction. The members declared after
// them, such as the connection and the timers, are not initialised yet, so their constructors must
// not use those.
Room::Room(rt::Loop& loop, RoomHost& host)
    : m_loop(loop), m_host(host), m_fake(std::make_unique<FakeServer>(*this)),
      m_statistics(std::make_unique<StatisticsRoom>(*this)) {}

// The lifetime handed to the timers and service callbacks ends first, before anything they use is
// taken apart. The handlers come off before the connection closes, so closing it cannot call into
// a half-destroyed room. The host is not told, unlike in disconnect.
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

// Prepares everything a join needs without starting one. It also opens a new attempt: tries go
// back to 0, the error flag is cleared, and the callbacks replace those of the previous connect.
void Room::loadData(int id, Callback onConnect, ErrorCallback onError, bool fade) {
    if (id != m_lastRoomLeft) m_firstEntryFade = true;
    m_fade = fade;
    m_tries = 0;
    roomId = id;
    roomIdTrack = id;
    m_onConnect = std::move(onConnect);
    m_onError = std::move(onError);
    m_errorReported = false;
    // Service callbacks carry the number that was current when they were made, so from here on the
    // answers to earlier connects no longer match and are dropped.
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
        // With collectibles in all rooms any non-zero rarity counts; otherwise only exactly 1
        // does. A record with 2 is therefore true in the first case and false in the second.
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
        // Exactly four prices are kept: {5, 10} becomes {5, 10, 0, 0}, and a longer list is cut.
        // outOfTicketsTrigger reads the first one.
        allPrices.resize(4, 0);
        lotteryCost = record->lotteryPrice;
        autoDaub = record->autoDaub;
        // A rare chance in the record brings its uncommon chance along, even when that is 0: 5 and
        // 0 give 5% and 0%, not the host's default for the second.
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

// The retry check is armed before the join, so a join that gets no answer, or finds no service, is
// tried again.
void Room::onCreateJoin() {
    scheduleRetryCheck();
    const bool tutorialRoom = type == TYPE_TUTORIAL;
    const std::string name = tutorialRoom ? m_host.userId() : kServiceRoomInstance;
    const std::vector<std::string> assignation = m_host.assignationPlayers();
    const std::string first = assignation.empty() ? std::string() : assignation.front();
    const auto eq = first.find('=');
    // Only the first assignation entry is read, and the mode is all the text after its first "=".
    // For "x=12=15" the mode is "12=15", which matches neither fixed word, so the parts are
    // searched below: room 15 is found and uses load, while room 9 falls through to loadOld.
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
    // Copied into both callbacks, since m_attempt may have moved on by the time the service
    // answers.
    const std::uint64_t attempt = m_attempt;
    mp->createJoinRoom(
        m_life, name, roomTypeName(roomId), visible, {}, {{"firstName", m_host.firstName()}, {"cardDevice", m_host.cardDevice()}},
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
    // disconnect sets roomId to 0 but does not start a new attempt, so the attempt check above
    // lets through a join answered after the player left. This test catches it.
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
    // Retries share the attempt number of their connect, so two joins of one connect can both
    // succeed. The first one is kept and a different later connection is closed.
    if (m_connection) {
        if (m_connection != connection) connection->disconnect();
        return;
    }
    m_connection = std::move(connection);
    // The callback is moved out and both members cleared before the call, because it may itself
    // leave the room or start another connect that stores new callbacks.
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
    // Set before the caller is told, so a join that still succeeds for this attempt is closed in
    // onJoinSucceeded. The next loadData clears it.
    m_errorReported = true;
    ErrorCallback onError = std::move(m_onError);
    m_onError = nullptr;
    m_onConnect = nullptr;
    if (onError) onError(error);
}

// Listing stops the retry check, so from here the outcome rests on the answer. A missing service
// or a failed listing is reported as a join error and ends the connect, whereas createJoinRoom
// leaves a missing service to the retry. A list for an older attempt is dropped without calling
// back.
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
        // The timer has already fired, so its id is forgotten before retryCheck tries to cancel
        // it.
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
    // With a limit of 4, the checks after one, two and three periods of TIME_NEXT_CONNECTION join
    // again, and the fourth gives up and shows the lost-connection popup.
    if (m_tries >= TOTAL_TRY_CONNECTION) {
        m_host.hideLoadingOverlay();
        m_host.showLostConnection("IDS_TAVI_DISCONNECT");
        return;
    }
    if (!m_connection) onCreateJoin();
}

// Leaves the room and clears what belongs to it. roomIdTrack and roomInstanceTrack stay, so events
// tracked after leaving still name the room. It also works without a connection, where it resets
// the settings and stops the timers.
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
        // The member is emptied before the close, and the disconnect handler is already off, so
        // closing on purpose neither re-enters this method nor shows an error through that
        // handler.
        gs::RoomPtr connection = std::move(m_connection);
        m_connection = nullptr;
        connection->disconnect();
    }
    if (showError) m_host.showLostConnection("IDS_TAVI_ROOM_DISCONNECT");
}

void Room::onAddMessageHandler() {
    // A filled id list means the handlers are attached already; a second call would otherwise make
    // each message run its handler twice.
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
    // The interval stops itself when it first fires, so one silent CHECK_TIME opens one popup, the
    // variant with the wait button. Starting again replaces the running timer and counts from
    // zero.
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
    // Restarts the count only while a watchdog is running, so calling this cannot start one that
    // was stopped.
    if (m_watchdog) startCheckTimer();
}

bool Room::connected() const { return m_connection && m_connection->connected(); }

int Room::getMusicId(std::optional<int> id) const {
    // The current room uses the value loaded with its settings, and another room needs a catalogue
    // lookup. A missing record or a musicId of 0 gives the room's own id.
    if (!id || *id == roomId) return m_musicId > 0 ? m_musicId : roomId;
    const std::optional<RoomRecord> record = m_host.roomRecord(*id);
    return record && record->musicId > 0 ? record->musicId : *id;
}

// Returns a reference into the room's own tables, which loadData and disconnect change, so callers
// should not hold on to it across either.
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
    // Turning the lottery off also forgets that it was shown; turning it on leaves that flag as it
    // was.
    if (!on) m_lotteryShown = false;
}

void Room::dispatch(const char* event) {
    // Iterates over a copy, so a listener may add another during the call without upsetting the
    // loop. The new one hears the next event.
    auto listeners = m_listeners;
    for (auto& l : listeners) l(event);
}

// What the room sends is in RoomRequests.cpp, what it receives in
// RoomMessages.cpp.

// ------------------------------------------------------------------ tracking

std::map<std::string, std::string> Room::roundFields() const {
    // Uses the tracking copy of the id because roomId is 0 once the room has been left.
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
    // Prices are empty after leaving, hence the check above. With a first price of 5, a balance of
    // 4 leads to the offer and 5 does not. The host is asked about the earlier popup only when the
    // balance is too low.
    if (m_host.ticketBalance() < allPrices[0] && !m_host.crmPopupShowed(roomId)) m_host.showOutOfTicketsOffer();
}

} // namespace bingo::round
