#pragma once
// The per-player session room ("Session_V2", room id "ss_" + session name):
// it holds the account on one device at a time (taking it over from another
// device when the player confirms), reports every coin change and receives
// the server's confirmation, asks for the friends' weekly data, the rooms
// that are switched on and the gift-notification records, and receives the
// server's restart, synchronisation and removal notices.
//
// One object per connection: a reconnect destroys it and builds a new one.
// What the session shows or changes elsewhere in the client goes through
// SessionHooks, so the room protocol does not depend on the screens.
#include "runtime/core/Wiring.h"
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "runtime/core/Lifetime.h"
#include "runtime/core/Loop.h"
#include "standins/gameservice/client/GameClient.h"

namespace svc {

// One friend's weekly data of a "getFriendsData" reply.
struct FriendWeekData {
    std::string uid;  // decimal
    std::uint64_t weeklyTime = 0;
    std::optional<std::int64_t> xp;
    std::map<std::string, std::uint64_t> weeks;  // "w_" + week start -> count (biased, as sent)
};

struct SessionIdentity {
    bool web = false;
    bool fbConnected = false;
    std::string userId;      // the social-network id
    std::string udid;        // the device id (the web platform's fixed one on the web)
    bool isGuestWeb = false;
    std::string guestWebName;
    std::string qorWebName;  // the site account
    bool isPortava = false;
    bool pageScriptsAvailable = false;
};

struct SessionHooks {
    // Screens and popups.
    std::function<void()> hideLoading;
    // The session error popup: roomId is "ss_" + name for an ongoing session
    // (its action enters that room), empty for failed creates (Retry).
    std::function<void(const std::string& roomId, std::function<void()> action)> showSessionError;
    std::function<void(const std::string& text)> showLostConnection;
    // The coin error screen; its close button reconnects with the change.
    std::function<void(const std::string& text, const std::string& encoded, const std::string& reason)> showCoinError;
    // The network error notice and its retry.
    std::function<void(const std::string& title, const std::string& text, std::function<void()> retry)>
        showNetworkError;
    // The server-restart notice with a text (empty: the text of its art) and its closing.
    std::function<void(const std::string& text)> showServerRestart;
    std::function<void()> closeServerRestart;

    // Coins (the economy).
    std::function<std::int64_t()> coins;
    std::function<void(std::int64_t amount, const std::string& reason)> addCoins;
    std::function<void(std::int64_t balance)> serverUpdated;
    std::function<void(const std::string& stamp)> executeBackUpCallback;
    // The vault refused the change of this stamp ("coinsError"): it never
    // applies, whatever the player answers to the error popup.
    std::function<void(const std::string& stamp)> coinChangeRefused;

    // Friends (the profile and friends lists).
    std::function<std::vector<std::string>()> friendUids;
    std::function<bool()> friendsCompleted;
    // Called once with a function to run each time a read of the friend
    // list completes (the first read, and every later one).
    std::function<void(std::function<void()>)> onFriendsLoaded;
    std::function<void(const FriendWeekData&)> applyFriendData;
    // The player's own week as the service counts it (its answer to the
    // player's own id): what its friends are told of it.
    std::function<void(const FriendWeekData&)> applyOwnWeekData;
    std::function<void()> friendsCompletion;

    // Rooms, gift records, notices.
    std::function<std::vector<std::string>()> catalogueRoomIds;
    std::function<void(const std::string& id)> removeRoom;
    std::function<void(const std::vector<std::string>& ids)> processRooms;
    std::function<void(const std::string& records)> initPushNotificationsWithInfo;
    // The round on screen, if any, gives back bought cards, ends, and the lobby shows.
    std::function<void()> leaveRoundForLobby;
    std::function<void()> refundBoughtCards;
    // Reloads the player record; the argument is called when it reports back.
    std::function<void(std::function<void()>)> reloadSave;

    // Operator incentive ads (web).
    std::function<void(const std::map<std::string, std::string>& page)> pageInitHalvex;
    // One ad's confirmed reward, named by its handshake's signature; the
    // owner credits each ad once.
    std::function<void(const std::string& adId)> grantSpin;

    std::function<void()> initPromotions;
    std::function<void()> showLobbyCampaign;
    std::function<bool()> guestUpgradeRunning;
    std::function<void(const std::string& event, const std::map<std::string, std::string>& fields)> track;

    // The hooks still unset, as "session room: <name>" (the wiring report).
    std::vector<std::string> missingSlots() const;
};

struct SessionConfig {
    std::string enviroment = "WEB";
    std::string point = "live";
    std::string version;
    std::string rewardUrl;  // the incentive-ad reward endpoint (path "/incentivAd")
};

// What the join data are made of: the host and the build.
struct SessionHostFacts {
    bool mobile = false;  // an installed application
    bool android = false, amazon = false, ios = false;
    bool standaloneWeb = false;  // the product's own web page
    bool dev = false, qa = false;
    std::string appVersion;    // devices
    std::string roomsVersion;  // the web: the rooms/content version
    std::string rewardUrl;
};

// The join data of this host: "enviroment" (devices test Android, the Amazon
// build and iOS in turn, the last that holds wins), "point" (QA over dev over
// live) and "version".
SessionConfig sessionConfigFor(const SessionHostFacts& host);

class Session {
public:
    static constexpr const char* ROOM_TYPE = "Session_V2";
    static constexpr double TIME_NEXT_SESSION_MS = 2000;
    static constexpr int TOTAL_TRY_SESSION = 3;
    static constexpr double TIME_NEXT_CONNECTION_MS = 10000;
    static constexpr double KEEP_ALIVE_MS = 5000;
    static constexpr std::size_t FRIENDS_PER_MESSAGE = 100;
    static constexpr double FRIENDS_FALLBACK_MS = 15000;
    static constexpr int MAX_ROOMS_REQUESTS = 2;
    static constexpr double COIN_WAIT_MS = 2000;
    // A coin change waits this many times for a first connection before the
    // coin error screen offers a reconnect.
    static constexpr int MAX_COIN_WAITS = 15;
    // Rounds of create or join attempts after a final failure, each after a
    // doubled pause, before the player is asked.
    static constexpr int MAX_BACKOFF_ROUNDS = 3;

    static constexpr const char* IDS_TAVI_DISCONNECT = "You have been disconnected";
    static constexpr const char* IDS_TAVI_OTHER_SESSION =
        "You have opened a session on another device. Close the application.";
    static constexpr const char* IDS_TAVI_SERVER_SYNC = "Server is synchronizing, please wait";

    Session(rt::Loop& loop, gs::ClientPtr client, SessionIdentity identity, SessionConfig config, SessionHooks hooks,
            std::function<void()> onJoined = {}, bool askFriends = true,
            std::optional<std::string> pendingChange = std::nullopt, std::string pendingReason = "");
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    static Session* instance();
    // The run-wide flag: a session room was entered in this run.
    static bool localSessionOpenned();
    static void resetRun();

    // The coin-change encoding: amount and rounded stamp in hexadecimal, then
    // the amount's length as one digit.
    static std::string HashHexa(std::int32_t amount, double stampMs);

    void changeCoins(std::int32_t amount, const std::string& reason, double stampMs, const std::string& currentStamp);
    void sendRoomsData();
    void sendPushNotificationInfo();
    void sendBuyedPromotion();
    void showLostConnection(const std::string& text = "");
    void disconnect();
    void destroy();
    bool connected() const;
    // The page's incentive-ad reward call (from the hosting page only).
    void halvexReward();
    // Asks the service for the player's own week, as its friends are told
    // it (a player of the social network only: the others have no team);
    // the answer goes to applyOwnWeekData.
    void askOwnWeek();
    // Asks the service whether a push notification's custom gift code was
    // sent to this player and not yet used; done(false) without a session.
    void confirmCustomGift(const std::string& code, std::function<void(bool)> done);
    // Makes the current session the confirmer of custom gift codes.
    static void installCustomGiftConfirmer();
    // Sends a message of the social features; false when not connected.
    bool sendSocial(const gs::Message& message);
    // Sends a question whose answer is the next message of `answerType` whose
    // first field is `key`; `answer` runs once with it. Without a connection
    // nothing is sent and false comes back; when the session ends first,
    // nothing is called.
    bool ask(const gs::Message& question, const std::string& answerType, const std::string& key,
             std::function<void(const gs::Message&)> answer);

    const std::string& sessionName() const { return m_name; }
    bool opened() const { return m_opened; }
    bool removedByOtherDevice() const { return m_removed; }
    const gs::TextMap& joinData() const { return m_joinData; }

private:
    // One coin change, after `waited` waits of its own for the first join.
    void sendCoinChange(std::int32_t amount, const std::string& reason, double stampMs,
                        const std::string& currentStamp, int waited);
    void create();
    void enter(const std::string& roomId = "");
    void joined(gs::RoomPtr room);
    void createFailed(const gs::Error& error);
    void joinFailed(const gs::Error& error);
    void finalFailure(const std::string& details, bool create);
    void keepAlive();
    // The friends' weekly data: asked at the first join for the friends
    // known then, and again for those a later read of the friend list adds.
    void startFriends();
    void requestFriends();
    void friendsReply(const gs::Message& m);
    void coinsConfirmed(const gs::Message& m);
    void coinsError(const gs::Message& m);
    void roomsReply(const gs::Message& m);
    void notice(const std::string& type);
    void initHalvex();
    void halvexInitResponse(const gs::Message& m);
    void halvexRewardResponse();
    void logError(const std::string& error, const std::string& details);
    void track(const std::string& step);
    void cancel(rt::TimerId& id);
    gs::HandlerId on(const std::string& type, std::function<void(const gs::Message&)> fn);

    rt::Loop& m_loop;
    gs::ClientPtr m_client;
    SessionIdentity m_id;
    SessionConfig m_config;
    SessionHooks m_hooks;
    rt::Wiring::Holder m_wiring = rt::Wiring::addHolder([this] { return m_hooks.missingSlots(); });
    std::function<void()> m_onJoined;
    bool m_askFriends;
    std::optional<std::string> m_pendingChange;
    std::string m_pendingReason;

    gs::RoomPtr m_room;
    std::string m_name;
    std::string m_roomId;
    gs::TextMap m_joinData;
    int m_tryCount = 0;
    int m_backoffRounds = 0;
    bool m_alreadyExists = false;
    bool m_opened = false;
    bool m_removed = false;
    bool m_lobbyCampaignShown = false;
    int m_roomsRequests = 0;
    int m_friendsOutstanding = 0;
    // The friends whose data this session asked for, and whether it asked yet.
    std::set<std::string> m_friendsAskedFor;
    bool m_friendsRequested = false;
    // What each "getFriendsData" still unanswered asked for, oldest first
    // (the service answers in order): the friends, or the player's own week.
    std::deque<bool> m_friendsAsksOwn;
    bool m_halvexInitHandler = false;
    bool m_halvexRewardHandler = false;
    // The signature of the last incentive-ad handshake: the ad a reward is for.
    std::string m_adId;
    std::multimap<std::string, std::function<void(bool)>> m_giftConfirmations;
    // Answers awaited by type, then by key; one handler per type on the room.
    std::map<std::string, std::multimap<std::string, std::function<void(const gs::Message&)>>> m_answers;

    rt::TimerId m_watchdog = 0;
    rt::TimerId m_createRetry = 0;
    rt::TimerId m_joinRetry = 0;
    rt::TimerId m_keepAlive = 0;
    std::vector<gs::HandlerId> m_handlers;
    gs::HandlerId m_disconnectHandler = 0;
    rt::Lifetime m_life;
};

} // namespace svc
