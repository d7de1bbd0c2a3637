/*
 * Opens one room per player at the game service and passes messages between that room and the
 * client's hooks. The constructor starts create, whose answer leads through enter to joined, where
 * the message handlers are attached; failed steps are retried on timers and end in finalFailure.
 * Later traffic needs m_room, which joined sets and destroy clears, while disconnect leaves it set
 * but closed. Two file-wide values outlive a session: the current instance, and the flag that a
 * room was entered in this run.
 */
#include "service/Session.h"
#include "runtime/core/Wiring.h"

#include <set>

#include "framework/dev/Logger.h"
#include "platform/PushNotifications.h"
#include "runtime/data/TextSplit.h"
#include "service/SessionError.h"
#include "standins/gameservice/client/HashHexa.h"

namespace svc {

namespace {

Session* s_instance = nullptr;
// Set by enter, read by finalFailure and cleared only by resetRun, so it carries over from one
// Session object to the next.
bool s_localSessionOpenned = false;

std::string join(const std::vector<std::string>& parts, const char* sep) {
    std::string out;
    // The separator goes before each part but the first: "a" and "b" with "," give "a,b", and an
    // empty list gives an empty text.
    for (std::size_t i = 0; i < parts.size(); ++i) out += (i ? sep : "") + parts[i];
    return out;
}

std::vector<std::string> split(const std::string& text, const char* sep) {
    // An empty text gives an empty list, so an empty rooms reply means that no room is switched
    // on.
    return text.empty() ? std::vector<std::string>{} : rt::splitText(text, sep);
}

} // namespace

// Fields that no flag touches keep the defaults of SessionConfig: a web host that is not
// standalone stays "WEB" and "live", and so does a mobile host with no platform flag and neither
// dev nor qa.
SessionConfig sessionConfigFor(const SessionHostFacts& host) {
    SessionConfig c;
    if (host.mobile) {
        if (host.android) c.enviroment = "GOOGLE";
        if (host.amazon) c.enviroment = "AMAZON";
        if (host.ios) c.enviroment = "IOS";
        c.version = host.appVersion;
    } else {
        if (host.standaloneWeb) c.enviroment = "STANDALONE";
        c.version = host.roomsVersion;
    }
    if (host.dev) c.point = "dev";
    if (host.qa) c.point = "qa";
    c.rewardUrl = host.rewardUrl;
    return c;
}

Session* Session::instance() { return s_instance; }
bool Session::localSessionOpenned() { return s_localSessionOpenned; }
void Session::resetRun() { s_localSessionOpenned = false; }

std::string Session::HashHexa(std::int32_t amount, double stampMs) { return gs::encodeHashHexa(amount, stampMs); }

Session::Session(rt::Loop& loop, gs::ClientPtr client, SessionIdentity identity, SessionConfig config,
                 SessionHooks hooks, std::function<void()> onJoined, bool askFriends,
                 std::optional<std::string> pendingChange, std::string pendingReason)
    : m_loop(loop), m_client(std::move(client)), m_id(std::move(identity)), m_config(std::move(config)),
      m_hooks(std::move(hooks)), m_onJoined(std::move(onJoined)), m_askFriends(askFriends),
      m_pendingChange(std::move(pendingChange)), m_pendingReason(std::move(pendingReason)) {
    m_joinData = {{"enviroment", m_config.enviroment}, {"point", m_config.point}, {"version", m_config.version}};
    // Without a hook the popup falls back to SessionError::show, so createFailed and finalFailure
    // have something to ask the player with. It is installed before create(), which can already
    // report a failure.
    if (!m_hooks.showSessionError)
        m_hooks.showSessionError = [](const std::string& roomId, std::function<void()> action) {
            SessionError::show(roomId, [action](const std::string&) {
                if (action) action();
            });
        };
    // The newest session takes the place of an earlier one here. The earlier one's destroy
    // compares before clearing and so leaves this entry alone.
    s_instance = this;
    installCustomGiftConfirmer();
    create();
}

Session::~Session() {
    destroy();
    if (s_instance == this) s_instance = nullptr;
}

// Zero means no timer. The id is taken by reference and zeroed, so cancelling the same slot twice
// does nothing the second time.
void Session::cancel(rt::TimerId& id) {
    if (id) m_loop.cancelTimer(id);
    id = 0;
}

void Session::track(const std::string& step) {
    if (m_hooks.track) m_hooks.track("SessionTrack", {{"step", step}});
}

void Session::logError(const std::string& error, const std::string& details) {
    // Without a client there is nowhere to write, and the error is dropped.
    if (!m_client) return;
    m_client->errorLog().writeError(error, details, m_name, {});
}

void Session::create() {
    cancel(m_watchdog);
    // Covers a create request that gets no answer: after 10 seconds without a room, create starts
    // over and arms a new watchdog. Either answer to the request, in enter or createFailed,
    // cancels it.
    m_watchdog = m_loop.setTimeout(TIME_NEXT_CONNECTION_MS, m_life.guard([this] {
        m_watchdog = 0;
        if (!m_room) create();
    }));
    cancel(m_createRetry);
    // On the web a non-empty site account wins over the guest name, which wins over the ids. A web
    // guest named "g1" without a site account gets room "ss_g1". createFailed builds the same id
    // again from m_name, so the two must stay alike.
    m_name = m_id.fbConnected ? m_id.userId : m_id.udid;
    if (m_id.web) {
        if (m_id.isGuestWeb) m_name = m_id.guestWebName;
        if (!m_id.qorWebName.empty()) m_name = m_id.qorWebName;
    }
    track("create");
    // A missing client takes the ordinary failure path, so it gets the same retries and final
    // popup as a refused request.
    if (!m_client) {
        createFailed(gs::Error{gs::ErrorCode::NotConnected, "No connection to the game service"});
        return;
    }
    m_client->multiplayer().createRoom(m_life, "ss_" + m_name, ROOM_TYPE, false, {},
                                       [this](std::string roomId) { enter(roomId); },
                                       [this](const gs::Error& e) { createFailed(e); });
}

void Session::createFailed(const gs::Error& error) {
    track("createFailed");
    cancel(m_watchdog);
    // A room that is already taken is not retried. Its id is known from the name, so the popup's
    // action can go straight to enter without another create.
    if (error.code == gs::ErrorCode::RoomAlreadyExists) {
        m_tryCount = 0;
        // joined reads this to send "sessionRemove" into the room once the player has confirmed
        // and the join succeeded.
        m_alreadyExists = true;
        if (!m_opened) logError("SessionError", "createRoom RoomAlreadyExists");
        // The player confirms a takeover every time, also on a reconnect later
        // in the run: a room that stays taken would otherwise leave the
        // reconnect waiting with nothing shown.
        if (m_hooks.showSessionError) {
            std::string roomId = "ss_" + m_name;
            m_hooks.showSessionError(roomId, m_life.guard([this, roomId] { enter(roomId); }));
        }
        // No timer is pending on this path: the session now waits for the player's answer.
        if (m_hooks.hideLoading) m_hooks.hideLoading();
        return;
    }
    // The first try plus three retries, 2 seconds apart, make four attempts. The counter is shared
    // with joinFailed and a successful create does not reset it: after two failed creates, one
    // join retry is left.
    if (m_tryCount < TOTAL_TRY_SESSION) {
        ++m_tryCount;
        m_createRetry = m_loop.setTimeout(TIME_NEXT_SESSION_MS, m_life.guard([this] {
            m_createRetry = 0;
            create();
        }));
        return;
    }
    m_tryCount = 0;
    if (!m_opened) logError("SessionError", "createRoom finish try session");
    finalFailure("", true);
}

// After the tries of a step: the first session of the run asks the player at
// once; a reconnect tries again a few rounds with doubled pauses, then asks.
void Session::finalFailure(const std::string& roomId, bool createStep) {
    // The round is counted before the pause is computed, so the pauses are 4, 8 and 16 seconds.
    // m_tryCount is back at 0 by then, so each round gets its full set of retries.
    if (s_localSessionOpenned && m_backoffRounds < MAX_BACKOFF_ROUNDS) {
        ++m_backoffRounds;
        double pause = TIME_NEXT_SESSION_MS * (1 << m_backoffRounds);
        // Each step keeps its own slot, so that the cancel calls of create and joined stop the
        // timer that belongs to them.
        rt::TimerId& slot = createStep ? m_createRetry : m_joinRetry;
        slot = m_loop.setTimeout(pause, m_life.guard([this, createStep] {
            if (createStep) {
                m_createRetry = 0;
                create();
            } else {
                m_joinRetry = 0;
                enter();
            }
        }));
        return;
    }
    // Starting again at zero gives the attempts after the player's answer a fresh set of rounds.
    m_backoffRounds = 0;
    if (!m_hooks.showSessionError) return;
    if (createStep) m_hooks.showSessionError("", m_life.guard([this] { create(); }));
    else m_hooks.showSessionError(roomId, m_life.guard([this, roomId] { enter(roomId); }));
}

void Session::enter(const std::string& roomId) {
    // Set before the join is tried, so a failing join already counts as a run with a session, and
    // finalFailure pauses and retries before it asks.
    s_localSessionOpenned = true;
    track("createSucceeded");
    cancel(m_watchdog);
    cancel(m_createRetry);
    // Join retries call without an argument and reuse the id kept from the first entry. If there
    // is none yet, the session goes back to create.
    if (!roomId.empty()) m_roomId = roomId;
    if (m_roomId.empty()) {
        create();
        return;
    }
    track("join");
    m_client->multiplayer().joinRoom(m_life, m_roomId, m_joinData, [this](gs::RoomPtr room) { joined(room); },
                                     [this](const gs::Error& e) { joinFailed(e); });
}

// Retries enter the same room again and do not create it anew. After the last one finalFailure
// gets the room id, so the popup's action also leads back to enter.
void Session::joinFailed(const gs::Error&) {
    track("joinFailed");
    cancel(m_watchdog);
    if (m_tryCount < TOTAL_TRY_SESSION) {
        ++m_tryCount;
        cancel(m_joinRetry);
        m_joinRetry = m_loop.setTimeout(TIME_NEXT_SESSION_MS, m_life.guard([this] {
            m_joinRetry = 0;
            enter();
        }));
        return;
    }
    m_tryCount = 0;
    cancel(m_joinRetry);
    if (!m_opened) logError("SessionError", "joinRoom");
    finalFailure(m_roomId, false);
}

gs::HandlerId Session::on(const std::string& type, std::function<void(const gs::Message&)> fn) {
    // m_room must be set. The returned id belongs in m_handlers, through which disconnect and
    // destroy take the handler off again.
    return m_room->addMessageHandler(m_life, type, std::move(fn));
}

void Session::joined(gs::RoomPtr room) {
    track("joinSucceeded");
    cancel(m_watchdog);
    // A late second join answer is ignored, so the handlers and the keep-alive timer are set up
    // once.
    if (m_opened || !room) return;
    m_opened = true;
    m_backoffRounds = 0;
    cancel(m_joinRetry);
    m_keepAlive = m_loop.setTimeout(KEEP_ALIVE_MS, m_life.guard([this] { keepAlive(); }));
    // Must come before the handler list below, because on() registers on m_room.
    m_room = std::move(room);
    m_disconnectHandler = m_room->addDisconnectHandler(m_life, [this] {
        if (m_removed) {
            // The other device took the session: its notice is shown already,
            // and the drop that follows is not a lost connection.
            cancel(m_keepAlive);
            for (gs::HandlerId id : m_handlers) m_room->removeMessageHandler(id);
            m_handlers.clear();
            return;
        }
        disconnect();
    });
    // The ids are collected so that these handlers can be removed together. The empty "keepAlive"
    // handler accepts the message and does nothing with it.
    m_handlers = {
        on("restart", [this](const gs::Message&) { notice("restart"); }),
        on("getFriendsData", [this](const gs::Message& m) { friendsReply(m); }),
        on("sessionRemove", [this](const gs::Message&) { notice("sessionRemove"); }),
        on("changeCoins", [this](const gs::Message& m) { coinsConfirmed(m); }),
        on("coinsError", [this](const gs::Message& m) { coinsError(m); }),
        on("keepAlive", [](const gs::Message&) {}),
        on("getRooms", [this](const gs::Message& m) { roomsReply(m); }),
        on("serverSync", [this](const gs::Message&) { notice("serverSync"); }),
    };
    if (m_hooks.initPromotions) m_hooks.initPromotions();
    if (!m_lobbyCampaignShown) {
        // Set before the call, so a campaign that throws is not shown a second time. The exception
        // is only logged, and the rest of the join goes on.
        m_lobbyCampaignShown = true;
        try {
            if (m_hooks.showLobbyCampaign) m_hooks.showLobbyCampaign();
        } catch (const std::exception& e) {
            fw::Logger::log("The lobby campaign failed: %s", {e.what()});
        }
    }
    if (m_id.web && m_id.pageScriptsAvailable) initHalvex();
    m_room->addMessageHandler(m_life, "customGiftConfirmed", [this](const gs::Message& m) {
        auto code = m.stringAt(0);
        auto ok = m.boolAt(1);
        if (!code) return;
        // One reply answers one waiting question, even when the same code was asked twice. A reply
        // for an unknown code is ignored.
        auto it = m_giftConfirmations.find(*code);
        if (it == m_giftConfirmations.end()) return;
        // Moved out and erased before the call, so the callback may ask about the same code again
        // without disturbing this entry.
        auto done = std::move(it->second);
        m_giftConfirmations.erase(it);
        // A reply without its flag counts as a refusal.
        done(ok.value_or(false));
    });
    m_room->addMessageHandler(m_life, "getPushNotificationsInfo", [this](const gs::Message& m) {
        auto records = m.stringAt(0);
        if (records && m_hooks.initPushNotificationsWithInfo) m_hooks.initPushNotificationsWithInfo(*records);
    });
    if (m_alreadyExists) m_room->send(gs::Message("sessionRemove"));
    if (m_onJoined) {
        // Cleared before the call, so it runs at most once.
        auto fn = std::move(m_onJoined);
        m_onJoined = nullptr;
        fn();
    }
    startFriends();
    // m_room is tested again because the onJoined callback may have ended the session through
    // destroy. The change arrives already encoded and goes out as it is, with its reason but
    // without the stamp field that sendCoinChange adds.
    if (m_pendingChange && m_room) {
        m_room->send(gs::Message("changeCoins").addString(*m_pendingChange).addString(m_pendingReason));
        m_pendingChange.reset();
    }
}

void Session::keepAlive() {
    // The timer has fired, so its id is no longer valid. The method then arms the next one itself
    // and goes on every 5 seconds until disconnect or destroy cancels it.
    m_keepAlive = 0;
    if (m_room) m_room->send(gs::Message("keepAlive"));
    m_keepAlive = m_loop.setTimeout(KEEP_ALIVE_MS, m_life.guard([this] { keepAlive(); }));
}

void Session::changeCoins(std::int32_t amount, const std::string& reason, double stampMs,
                          const std::string& currentStamp) {
    sendCoinChange(amount, reason, stampMs, currentStamp, 0);
}

// Each change counts its own waits: changes made together each wait their
// full time before the player is told.
void Session::sendCoinChange(std::int32_t amount, const std::string& reason, double stampMs,
                             const std::string& currentStamp, int waited) {
    // Encoded first because the error screen needs it as much as the message does: a reconnect can
    // then send the same change.
    std::string encoded = HashHexa(amount, stampMs);
    if (!m_room) {
        // 15 waits of 2 seconds make about 30 seconds. The timer id is not kept, so cancel cannot
        // stop a wait; only the m_life guard ties it to this session.
        if (waited < MAX_COIN_WAITS) {
            m_loop.setTimeout(COIN_WAIT_MS, m_life.guard([this, amount, reason, stampMs, currentStamp, waited] {
                sendCoinChange(amount, reason, stampMs, currentStamp, waited + 1);
            }));
            return;
        }
        // No session for too long: the player is told and may reconnect.
        logError("Server Error changeCoins ", reason);
        if (m_hooks.showCoinError) m_hooks.showCoinError("Server Connection Error\nClose to reconnect", encoded, reason);
        return;
    }
    // A room that was joined and then dropped gets no waiting: the player is told at once.
    if (!m_room->connected()) {
        logError("Server Error changeCoins ", reason);
        if (m_hooks.showCoinError) m_hooks.showCoinError("Server Connection Error\nClose to reconnect", encoded, reason);
        return;
    }
    m_room->send(gs::Message("changeCoins").addString(encoded).addString(reason).addString(currentStamp));
}

void Session::coinsConfirmed(const gs::Message& m) {
    auto balance = m.intAt(0);
    auto stamp = m.stringAt(1);
    if (!balance || !stamp || *balance < 0) {
        fw::Logger::log("A coin confirmation without a balance and stamp is skipped");
        return;
    }
    // Runs before the coins are read, so a change it makes to them is already part of the
    // comparison below.
    if (m_hooks.executeBackUpCallback) m_hooks.executeBackUpCallback(*stamp);
    std::int64_t mine = m_hooks.coins ? m_hooks.coins() : *balance;
    // The service's balance wins: with 120 there and 100 here, 20 is added; with 80 there, the
    // amount is -20. Without a coins hook the two count as equal.
    if (*balance != mine) {
        if (m_hooks.addCoins) m_hooks.addCoins(*balance - mine, "server_error");
    } else if (m_hooks.serverUpdated) {
        m_hooks.serverUpdated(*balance);
    }
}

void Session::coinsError(const gs::Message& m) {
    // Comes before the early returns, so the refusal is reported even when no popup follows.
    if (auto stamp = m.stringAt(1); stamp && m_hooks.coinChangeRefused) m_hooks.coinChangeRefused(*stamp);
    if (m_id.isPortava) return;
    if (!m_hooks.showNetworkError) return;
    // The message has the layout of a confirmation, balance then stamp, so the retry hands a copy
    // of it to coinsConfirmed, which adopts the balance it carries.
    m_hooks.showNetworkError("Saving Data Error",
                             "There was a problem while saving your coins at the server. Please contact support if "
                             "the problem persists. Thank you.",
                             m_life.guard([this, m] { coinsConfirmed(m); }));
}

void Session::sendRoomsData() {
    // At most two requests may be unanswered; roomsReply sets the count back to 0. A call without
    // a room is not counted, as the increment comes after that check.
    if (m_roomsRequests >= MAX_ROOMS_REQUESTS) return;
    std::vector<std::string> ids = m_hooks.catalogueRoomIds ? m_hooks.catalogueRoomIds() : std::vector<std::string>{};
    if (!m_room) return;
    ++m_roomsRequests;
    m_room->send(gs::Message(m_id.web ? "getRoomsDataWeb" : "getRoomsData").addString(join(ids, ",")).addString(m_config.version));
}

void Session::roomsReply(const gs::Message& m) {
    m_roomsRequests = 0;
    std::vector<std::string> on = split(m.stringAt(0).value_or(""), ",");
    // Catalogue rooms that the reply does not name are removed before processRooms runs. The hook
    // returns its list by value, so removing rooms does not disturb the loop.
    std::set<std::string> set(on.begin(), on.end());
    if (m_hooks.catalogueRoomIds && m_hooks.removeRoom)
        for (const std::string& id : m_hooks.catalogueRoomIds())
            if (!set.count(id)) m_hooks.removeRoom(id);
    if (m_hooks.processRooms) m_hooks.processRooms(on);
}

void Session::sendPushNotificationInfo() {
    // Does nothing on the web. The answer arrives at the handler of the same type that joined
    // registers.
    if (m_id.web || !m_room) return;
    m_room->send(gs::Message("getPushNotificationsInfo"));
}

void Session::sendBuyedPromotion() {
    if (m_room) m_room->send(gs::Message("buyedPromotion"));
}

void Session::notice(const std::string& type) {
    if (type == "restart") {
        // The refund comes before the round is left, while there is still a round whose cards can
        // be given back.
        if (m_hooks.refundBoughtCards) m_hooks.refundBoughtCards();
        if (m_hooks.leaveRoundForLobby) m_hooks.leaveRoundForLobby();
        if (m_hooks.showServerRestart) m_hooks.showServerRestart("");
    } else if (type == "sessionRemove") {
        if (m_removed) return;
        // Repeated notices are ignored. The disconnect handler in joined reads this flag and then
        // shows no lost-connection message.
        m_removed = true;
        if (m_hooks.leaveRoundForLobby) m_hooks.leaveRoundForLobby();
        if (m_hooks.showServerRestart) m_hooks.showServerRestart(IDS_TAVI_OTHER_SESSION);
    } else if (type == "serverSync") {
        if (m_hooks.showServerRestart) m_hooks.showServerRestart(IDS_TAVI_SERVER_SYNC);
        // Copied so that the reload's callback does not need this session any more. The notice
        // stays up until the reload reports back, or closes at once when there is no reload hook.
        auto close = m_hooks.closeServerRestart;
        if (m_hooks.reloadSave) m_hooks.reloadSave([close] {
                if (close) close();
            });
        else if (close) close();
        if (m_hooks.track) m_hooks.track("APP_ERROR", {{"error_cd", "SD"}});
    }
}

void Session::initHalvex() {
    // The flag keeps repeated calls from adding a second handler, which would process each answer
    // twice. The handler is registered before the question is sent.
    if (!m_halvexInitHandler) {
        m_halvexInitHandler = true;
        m_room->addMessageHandler(m_life, "halvexInitResponse", [this](const gs::Message& m) { halvexInitResponse(m); });
    }
    m_room->send(gs::Message("initHalvex"));
}

void Session::halvexInitResponse(const gs::Message& m) {
    auto userId = m.stringAt(0), place = m.stringAt(1), time = m.stringAt(2), signature = m.stringAt(3);
    if (!userId || !place || !time || !signature) {
        fw::Logger::log("An incentive-ad handshake without its four fields is skipped");
        return;
    }
    // Kept for halvexRewardResponse, whose message does not say which ad it is for.
    m_adId = *signature;
    if (m_hooks.pageInitHalvex)
        m_hooks.pageInitHalvex({{"userId", *userId},
                                {"timeStamp", *time},
                                {"placeguid", *place},
                                {"signature", *signature},
                                {"rewardUrl", m_config.rewardUrl}});
}

void Session::halvexReward() {
    if (!m_room) return;
    if (!m_halvexRewardHandler) {
        m_halvexRewardHandler = true;
        m_room->addMessageHandler(m_life, "halvexRewardResponse", [this](const gs::Message&) { halvexRewardResponse(); });
    }
    m_room->send(gs::Message("halvexReward"));
}

void Session::halvexRewardResponse() {
    if (m_adId.empty()) {
        fw::Logger::log("An incentive-ad reward without a handshake is skipped");
        return;
    }
    // The id is not cleared afterwards, so repeated rewards without a new handshake carry the same
    // one, and the hook can tell that they belong to one ad.
    if (m_hooks.grantSpin) m_hooks.grantSpin(m_adId);
}

void Session::confirmCustomGift(const std::string& code, std::function<void(bool)> done) {
    if (!done) return;
    if (!connected()) {
        done(false);
        return;
    }
    // Stored before sending, so the reply finds its callback.
    m_giftConfirmations.emplace(code, std::move(done));
    m_room->send(gs::Message("confirmCustomGift").addString(code));
}

void Session::installCustomGiftConfirmer() {
    // The current session is looked up at each call and not captured, so the confirmer keeps
    // working after a reconnect has replaced the session.
    bingo::PushNotifications::setCustomGiftConfirmer([](const std::string& code, std::function<void(bool)> done) {
        if (Session* s = Session::instance()) s->confirmCustomGift(code, std::move(done));
        else if (done) done(false);
    });
}

void Session::showLostConnection(const std::string& text) {
    if (m_hooks.showLostConnection) m_hooks.showLostConnection(text);
    if (m_hooks.track) m_hooks.track("APP_ERROR", {{"error_cd", "CL"}});
}

void Session::disconnect() {
    cancel(m_keepAlive);
    cancel(m_createRetry);
    if (m_room) {
        // Removed before the room is closed, so that closing it does not call this method again
        // through the handler.
        m_room->removeDisconnectHandler(m_disconnectHandler);
        for (gs::HandlerId id : m_handlers) m_room->removeMessageHandler(id);
        m_handlers.clear();
        m_room->disconnect();
    }
    // While a guest upgrade is running, the drop is not shown to the player.
    if (!(m_hooks.guestUpgradeRunning && m_hooks.guestUpgradeRunning())) showLostConnection(IDS_TAVI_DISCONNECT);
}

// Ends the session for good: timers first, then the room, then the callbacks. The destructor calls
// it too; a second call finds nothing left to end.
void Session::destroy() {
    cancel(m_keepAlive);
    // A destroyed session makes no further attempt of its own either.
    cancel(m_watchdog);
    cancel(m_createRetry);
    cancel(m_joinRetry);
    if (m_room) {
        m_room->removeDisconnectHandler(m_disconnectHandler);
        for (gs::HandlerId id : m_handlers) m_room->removeMessageHandler(id);
        m_handlers.clear();
        m_room->disconnect();
        m_room.reset();
    }
    m_life.reset();
    // Unanswered gift confirmations are refused: the code stays unused at the service.
    auto pending = std::move(m_giftConfirmations);
    m_giftConfirmations.clear();
    m_answers.clear();
    for (auto& [code, done] : pending) done(false);
    m_onJoined = nullptr;
    m_opened = false;
    if (s_instance == this) s_instance = nullptr;
}

// Needs both: m_room stays set after disconnect, so the pointer alone does not show a live
// connection.
bool Session::connected() const { return m_room && m_room->connected(); }

std::vector<std::string> SessionHooks::missingSlots() const {
    // The list is kept by hand: a hook added to SessionHooks must be added here too, or the wiring
    // report will not name it when it is unset.
    return rt::unsetSlots("session room", {RT_SLOT(*this, hideLoading),
                            RT_SLOT(*this, showSessionError),
                            RT_SLOT(*this, showLostConnection),
                            RT_SLOT(*this, showCoinError),
                            RT_SLOT(*this, showNetworkError),
                            RT_SLOT(*this, showServerRestart),
                            RT_SLOT(*this, closeServerRestart),
                            RT_SLOT(*this, coins),
                            RT_SLOT(*this, addCoins),
                            RT_SLOT(*this, serverUpdated),
                            RT_SLOT(*this, executeBackUpCallback),
                            RT_SLOT(*this, coinChangeRefused),
                            RT_SLOT(*this, friendUids),
                            RT_SLOT(*this, friendsCompleted),
                            RT_SLOT(*this, onFriendsLoaded),
                            RT_SLOT(*this, applyFriendData),
                            RT_SLOT(*this, applyOwnWeekData),
                            RT_SLOT(*this, friendsCompletion),
                            RT_SLOT(*this, catalogueRoomIds),
                            RT_SLOT(*this, removeRoom),
                            RT_SLOT(*this, processRooms),
                            RT_SLOT(*this, initPushNotificationsWithInfo),
                            RT_SLOT(*this, leaveRoundForLobby),
                            RT_SLOT(*this, refundBoughtCards),
                            RT_SLOT(*this, reloadSave),
                            RT_SLOT(*this, pageInitHalvex),
                            RT_SLOT(*this, grantSpin),
                            RT_SLOT(*this, initPromotions),
                            RT_SLOT(*this, showLobbyCampaign),
                            RT_SLOT(*this, guestUpgradeRunning),
                            RT_SLOT(*this, track)});
}

} // namespace svc
