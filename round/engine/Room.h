#pragma once
// The client's one live bingo room: the connection to one instance of a room
// type on the game service, the room's settings for the round, the round
// state, every request and the handling of every received message. Panels
// send only through its operations; it calls the play world (RoomWorld).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "round/engine/QueueManager.h"
#include "round/engine/RoomHost.h"
#include "round/engine/RoomProtocol.h"
#include "round/engine/RoomWorld.h"
#include "runtime/core/Lifetime.h"
#include "runtime/core/Loop.h"

namespace bingo::round {

class FakeServer;
class StatisticsRoom;

class Room {
public:
    static constexpr int STATE_WAITING = 0;
    static constexpr int STATE_PLAYING = 1;
    static constexpr int STATE_WAITING_ALONE = 2;
    static constexpr int STATE_PLAYING_FINAL = 3;
    static constexpr double CHECK_TIME = 10000;
    static constexpr double TIME_NEXT_CONNECTION = 5000;
    // The delay before a panda board with both pandas in one column ends the round.
    static constexpr double TELEPORTER_FAILURE_MS = 1000;
    static constexpr int TOTAL_TRY_CONNECTION = 4;
    static constexpr const char* VERSION_SERVER = "_v4";
    static constexpr const char* EVENT_USER_JOINED_ROOM = "user_joined_room";
    static constexpr const char* EVENT_GAME_STARTED = "game_started";

    static constexpr const char* TYPE_CLASSIC = "classic";
    static constexpr const char* TYPE_PATTERN = "pattern";
    static constexpr const char* TYPE_TOURNAMENT = "tournament";
    static constexpr const char* TYPE_TUTORIAL = "tutorial";
    static constexpr const char* TYPE_BLACKOUT = "blackout";
    static constexpr const char* TYPE_BLACKOUTSPECIAL = "blackoutSpecial";
    static constexpr const char* TYPE_SPECIAL_PATTERN = "specialPattern";
    static constexpr const char* TYPE_DISCO = "disco";
    static constexpr const char* TYPE_PUPPIES = "puppies";
    static constexpr const char* TYPE_TICTACTOE = "tictactoe";
    static constexpr const char* TYPE_CATERPILLAR = "caterpillar";
    static constexpr const char* TYPE_PANDA_JAM = "pandaJam";
    static constexpr const char* TYPE_SEASONAL = "seasonal";
    static constexpr const char* TYPE_RESCUE = "rescue";
    static constexpr const char* TYPE_WHEEL_COLLECTION = "wheelCollection";
    static constexpr const char* TYPE_SURPRISE = "surprise";

    static constexpr int ID_RUBY = 2;
    static constexpr int ID_JADE = 3;
    static constexpr int ID_SAPPHIRE = 4;
    static constexpr int ID_PEARL = 5;
    static constexpr int ID_EMERALD = 6;
    static constexpr int ID_AMBER = 7;
    static constexpr int ID_DIAMOND = 8;
    static constexpr int ID_MOONSTONE = 9;
    static constexpr int ID_ONYX = 11;
    static constexpr int ID_PINK_DIAMOND = 12;
    static constexpr int ID_PATTERN = 13;
    static constexpr int ID_PUPPIES = 14;
    static constexpr int ID_CATERPILLAR = 15;
    static constexpr int ID_TIC_TAC_TOE = 16;
    static constexpr int ID_BLUE_TOPAZ = 17;
    static constexpr int ID_PANDA_JAM = 19;
    static constexpr int ID_ROSE_QUARTZ = 21;
    static constexpr int ID_HALLOWEEN = 30;
    static constexpr int ID_TOURNAMENT = 101;
    static constexpr int ID_MOTHERS = 110;
    static constexpr int ID_CHRISTMAS_JULY = 130;
    static constexpr int ID_ICE_CREAM = 150;
    static constexpr int ID_HAWAIIAN_LUAU = 160;
    static constexpr int ID_PIRATE_BINGO = 170;
    static constexpr int ID_BREAST_CANCER = 180;
    static constexpr int ID_HALLOWEEN_ZOMBIE = 190;
    static constexpr int ID_TUTORIAL = 200;
    static constexpr int ID_MEGACARD = 300;
    static constexpr int ID_SLOT = 400;
    static constexpr int ID_COMING_SOON = 500;

    using Callback = std::function<void()>;
    using ErrorCallback = std::function<void(const gs::Error&)>;
    using EventListener = std::function<void(const std::string& event)>;

    Room(rt::Loop& loop, RoomHost& host);
    ~Room();
    Room(const Room&) = delete;
    Room& operator=(const Room&) = delete;

    // The current play world; null while none exists.
    void setWorld(RoomWorld* world) { m_world = world; }
    RoomWorld* world() const { return m_world; }
    void addEventListener(EventListener listener) { m_listeners.push_back(std::move(listener)); }

    // ---- connection ----
    void connect(int roomId, Callback onConnect, ErrorCallback onError = nullptr, bool fade = false);
    void loadData(int roomId, Callback onConnect = nullptr, ErrorCallback onError = nullptr, bool fade = false);
    void onCreateJoin();
    void createJoinRoom(const std::string& name, bool visible = false);
    void listRooms(std::function<void(std::vector<gs::RoomInfo>)> callback);
    void disconnect(bool showError = true);
    void onAddMessageHandler();
    void onRemoveMessageHandler();
    void startCheckTimer();
    void stopCheckTimer();
    bool watchdogRunning() const { return m_watchdog != 0; }

    // ---- requests ----
    void buyCards(int count);
    // Asks the service for the extra balls of the round just ended; false
    // when there is no service to ask.
    bool sendExtraBalls(int count);
    void sendUserEnds();
    void sendCardNumbers(int card);
    void sendRandomSeed();
    void sendCardNumberSelect(int card, int number, const std::string& special = "");
    void sendCardNumberCover(int card, int number);
    void sendChangeCardNumber(int card, int column, int row, int number);
    void sendBingo(int card);
    void sendPreBingo(int card, int count);
    void requestPowerUp();
    void activePowerUp(const std::string& id, int column = -1);
#ifdef BINGO_DEV_BUILD
    void activePowerUpCheat(const std::string& id);
#endif
    void updatePowerUps();
    void sendChatMessage(const std::string& text);
    void sendCheckTimeLeft();
    void sendCheckState();
    void sendStartEndPath(int card);
    void sendChangePattern(int card);

    // ---- received messages (the offline server calls them too) ----
    void onMsgJoin(const gs::Message& m);
    void onCheckState(const gs::Message& m);
    void onMsgServerCardNumbers(const gs::Message& m);
    void onMsgRandomSeed(const gs::Message& m);
    void onMsgTimeLeft(const gs::Message& m);
    void onMsgPlayersCount(const gs::Message& m);
    void onMsgBingosLeft(const gs::Message& m);
    void onMsgCardsCount(const gs::Message& m);
    void onMsgBingoBall(const gs::Message& m);
    void onMsgGameStart(const gs::Message& m);
    void onMsgGameOver(const gs::Message& m);
    void onMsgServerWaiting(const gs::Message& m);
    void onMsgTimeRes(const gs::Message& m);
    void onMsgChat(const gs::Message& m);
    void onMsgBingo(const gs::Message& m);
    void onMsgBingoConfirm(const gs::Message& m);
    void onMsgPreBingoConfirm(const gs::Message& m);
    void onMsgSelectedCard(const gs::Message& m);
    void onMsgRequestPowerUp(const gs::Message& m);
    void onMsgActivePowerUp(const gs::Message& m);
    void onGiftBoxPowerUp(const gs::Message& m);
    void onExtraBalls(const gs::Message& m);
    void onRoundItems(const gs::Message& m);
    void onMegaCard(const gs::Message& m);
#ifdef BINGO_DEV_BUILD
    void onMsgActivePowerUpCheat(const gs::Message& m);
#endif
    void onSendPattern(const gs::Message& m);
    void onChangePattern(const gs::Message& m);
    void onStartEndPath(const gs::Message& m);
    void onPandaBoard(const gs::Message& m);
    void onPandaBingo(const gs::Message& m);
    void onCardsBought(const gs::Message& m);

    // ---- queries and settings ----
    int roomId = 0;
    int roomIdTrack = 0;
    std::string roomInstanceTrack;
    std::string type;
    std::string nameRoom;
    std::vector<int> allPrices;
    int xpPerNumber = 0;
    int colorDaub = 0;
    int artId = 0; // the record's artId; 0: the room's own art
    // The room whose art this room shows: its record's artId, else its own id.
    int getArtId() const { return artId > 0 ? artId : roomId; }
    // The room whose collection this room fills: its record's collectionsId,
    // else its own id.
    int getCollectionsId() const { return m_collectionsId > 0 ? m_collectionsId : roomId; }
    // The room whose music a room plays (the current one by default): its
    // record's musicId, else the id itself.
    int getMusicId(std::optional<int> id = std::nullopt) const;
    // The prize table of the current room: on the disco room's show days its
    // disco rows, else its own; none outside a room.
    const std::vector<RankRewardRow>& rankRewards() const;
    // The round's tracking fields: room, instance, round, level and mode.
    std::map<std::string, std::string> roundFields() const;
    int coinsPerNumber = 0;
    int coinsPerLosing = 0;
    int lotteryCost = 0;
    std::optional<RoomRecord::AutoDaub> autoDaub; // none: the room has no auto mode
    int matchToTips = 0;
    int coolDown = 0;
    int minDoubleThunder = 0;
    int minThunderTile = 0;
    std::vector<int> daubColors;
    bool achievementRarity = false;
    bool isStandAlone = false;
    bool downloaded = false;
    bool roomReduce = false;

    int state = STATE_WAITING;
    int waitTime = 0;
    int waitTimeLeft = 0;
    int bingosLeft = 0;
    int cardCount = 0;
    int playersCount = 0;
    std::string roundID;
    std::optional<std::string> prevRoundID;
    std::vector<std::string> startBingoBalls;
    int puppyAnimation = 0;
    // The power-ups used (accepted) this round.
    std::vector<std::string> powersUsed;
    // The power-ups the room drew for this round's gift boxes, in order: the
    // summary's gift boxes give these and no others.
    std::vector<std::string> giftPowerUps;
    // Every box the room drew for this round's gift boxes, in order, as it
    // told them: the summary's boxes open into these, and the service pays
    // exactly these. Empty when the service tells only the power-ups.
    struct GiftBox {
        std::string kind;     // "tickets", "coins", "smiley" or "powerup"
        int amount = 0;
        std::string powerUp;  // the power-up's id
        std::string smiley;   // the smiley's key the service drew ("" when it told none)
        std::string round;    // the round the service keeps the box under until it is opened
    };
    std::vector<GiftBox> giftBoxes;

    int blackOutId = 0;
    int specialPatternId = -1, discoRoomId = -1, patternRoomId = -1, puppyRoomId = -1, pandaJamId = -1,
        caterpillarRoomId = -1, specialNewRoomId = -1;
    void addBlackOutId(int id) { m_blackOutIds.insert(id); }
    bool isBlackOutRoom(int id) const { return m_blackOutIds.count(id) > 0; }
    bool isProRoom(std::optional<int> id = std::nullopt) const;
    double rarityRare() const { return m_rarePercent / 100.0; }
    double rarityUncommon() const { return m_uncommonPercent / 100.0; }
    int shadowRange() const { return 0; }
    bool lottery() const { return m_lottery; }
    void setLottery(bool on);
    bool connected() const;
    const std::array<int, 4>& preBingoCounters() const { return m_preBingo; }
    int tryCount() const { return m_tries; }

    QueueManager& queue() { return m_queue; }
    FakeServer& fakeServer() { return *m_fake; }
    StatisticsRoom& statistics() { return *m_statistics; }
    RoomHost& host() { return m_host; }

private:
    friend class StatisticsRoom;
    void scheduleRetryCheck();
    void cancelRetryCheck();
    void retryCheck();
    void restartWatchdogCount();
    void onJoinSucceeded(std::uint64_t attempt, gs::RoomPtr connection);
    void onJoinFailed(std::uint64_t attempt, const gs::Error& error);
    void reportJoinError(const gs::Error& error);
    void send(const gs::Message& m);
    bool specialTutorialShows() const { return m_host.tutorial().specialRoomTutorial; }
    bool inPuppiesRoom() const { return roomId != 0 && roomId == puppyRoomId; }
    void takeJoinFields(const JoinState& s, bool keepBallsInPuppiesTutorial);
    void preBingoAfterDaub(int card);
    void applyPowerUpAnswer(const PowerUpAnswer& answer, bool cheat);
    void trackRound(const std::string& event);
    void dispatch(const char* event);
    void outOfTicketsTrigger();
    void extraBallsDecision();
    std::string trackMode() const { return m_host.autoModeOn() ? "auto" : "manual"; }

    rt::Loop& m_loop;
    RoomHost& m_host;
    RoomWorld* m_world = nullptr;
    std::vector<EventListener> m_listeners;
    QueueManager m_queue;
    std::unique_ptr<FakeServer> m_fake;
    std::unique_ptr<StatisticsRoom> m_statistics;

    gs::RoomPtr m_connection;
    std::vector<gs::HandlerId> m_handlers;
    std::vector<gs::HandlerId> m_coreHandlers;
    gs::HandlerId m_disconnectHandler = 0;
    Callback m_onConnect;
    ErrorCallback m_onError;
    // Each connect() starts a new attempt; answers of older ones are stale.
    std::uint64_t m_attempt = 0;
    bool m_errorReported = false;
    int m_tries = 0;
    rt::TimerId m_retryTimer = 0;
    rt::TimerId m_watchdog = 0;
    rt::TimerId m_bingosLeftTimer = 0;
    bool m_fade = true;
    bool m_firstEntryFade = true;
    int m_lastRoomLeft = 0;
    bool m_lottery = false;
    bool m_lotteryShown = false;
    int m_collectionsId = 0;
    int m_musicId = 0;
    std::vector<RankRewardRow> m_rankRewards;
    std::optional<std::vector<RankRewardRow>> m_rankRewardsDisco;
    int m_rarePercent = 10;
    int m_uncommonPercent = 30;
    double m_bingosLeftDelayMs = 100;
    std::set<int> m_blackOutIds;
    std::array<int, 4> m_preBingo{-1, -1, -1, -1};
    rt::Lifetime m_life;
};

} // namespace bingo::round
