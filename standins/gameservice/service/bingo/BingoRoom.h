#pragma once
// One instance of a bingo room: the waiting countdown, the round with its
// cards, balls, daubs, claims, power-ups and bots, the chat, and the
// messages of the special rooms. Everything runs on the service's loop.
#include <array>
#include <bitset>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "bonus/draws/GiftBoxDraw.h"
#include "economy/drops/ItemDrops.h"
#include "runtime/core/Lifetime.h"
#include "runtime/core/Loop.h"
#include "standins/gameservice/service/CollectionItems.h"
#include "standins/gameservice/service/MegaCardMarks.h"
#include "standins/gameservice/service/RoomLogic.h"
#include "standins/gameservice/service/ServiceContext.h"
#include "standins/gameservice/service/bingo/BingoCard.h"
#include "standins/gameservice/service/bingo/BingoSettings.h"
#include "standins/gameservice/service/bingo/PatternDescription.h"
#include "standins/gameservice/service/bingo/RoundConditions.h"

namespace gs {

// What the client earns in a room, by the rooms document: experience by a
// daub and at most by a bingo's place, coins at most by a bingo's place, by
// a lost round and by a coin power-up's cell, before doubling power-ups.
struct RoomRewards {
    std::int64_t xpPerDaub = 0;
    std::int64_t xpPerBingo = 0;
    std::int64_t coinsPerBingo = 0;
    std::int64_t coinsPerLosing = 0;
    std::int64_t coinsPerSpecial = 0;
    // The thunder and double-thunder cells each card carries.
    int thunderCells = 0, doubleThunderCells = 0;
    // Tickets at most by a bingo's place and by a solved mystery.
    std::int64_t ticketsPerBingo = 0;
    std::int64_t mysteryTickets = 0;
    // The most power-ups the round's gift boxes give (the client's popup
    // gives no more), each of an id the room draws.
    std::int64_t giftPowerUps = 0;
    // The tickets one to four cards cost; where the document prices the room
    // differently by player, the smallest of its prices, so that no player
    // pays more than its own client asks.
    std::array<std::int64_t, 4> cardPrices{};
    // The extra balls of a lost round, priced the same way ("prices"@"lottery").
    std::int64_t lotteryPrice = 0;
    // A bingo's place pays its rank row (where the document lists the room
    // more than once, the rows of its richest listing).
    std::vector<RoomsCatalogue::Entry::RankRow> rankRows, rankRowsDisco;
    // The weekdays the disco rows pay ("discoDays"); none for another room.
    std::string discoDays;
};

class BingoRoom;

// What a room type of the catalogue is.
struct BingoRoomConfig {
    std::string roomId;            // the catalogue id, "3"
    std::string kind;              // the catalogue type: "classic", "pattern", "pandaJam", ...
    std::string patternAsset;      // "patterns_3" or "patterns_blackout"
    bool blackout = false;         // a room of the blackout set
    bool privateToUser = false;    // the tutorial room: the instance id is its player's user id
    // The level that opens the room ("level"; where the document lists the
    // room more than once, the lowest, so no player is refused what its own
    // client opens). A player below it is refused the join.
    std::int64_t unlockLevel = 0;
    // When each player last chatted, shared by every instance of every type
    // so a player's memberships share one chat limit.
    std::map<std::string, double>* lastChatByPlayer = nullptr;
    // Every bingo instance of the service, so a player's cards play in one
    // of them at a time, as its client plays one room.
    std::set<const BingoRoom*>* liveRooms = nullptr;
    RoomRewards rewards;
    // The players who have played the tutorial room's scripted round in
    // this run of the service, shared by its instances: it is played once.
    std::set<std::string>* scriptedTutorialPlayers = nullptr;
    // The collection items its cards hide: the room's rules and chances and
    // the items of the collections document (null: no card hides one).
    eco::CardDropRules drops;
    eco::DropRoom dropRoom;
    const std::vector<eco::DropItem>* collectionItems = nullptr;
    // The jewel room's jewels: its items of the collections document in
    // their order, one a pattern (the round's pattern id is the place).
    std::vector<std::string> jewelKeys;
    // The panda room's pandas: the items of room 19 of the document.
    std::vector<std::string> pandaKeys;
    // The pets room's sets of items, one a pet (see PetItems.h).
    std::vector<std::vector<std::string>> petSets;
    // The room's items of the document the summary's conditions may give:
    // those with a condition and no rarity, in the document's order.
    std::vector<CatalogueItem> conditionItems;
    // The mega card's rules where the room's daubs mark it (the classic
    // rooms); null elsewhere.
    const MegaCardRules* megaCard = nullptr;
};

class BingoRoom : public RoomLogic {
public:
    enum class Phase { Waiting, Playing, Final };

    BingoRoom(RoomHost& host, rt::Loop& loop, ServiceContext& context, const BingoSettings& settings,
              BingoRoomConfig config);
    ~BingoRoom() override;

    std::optional<std::string> refuseJoin(const std::string& userId, const TextMap& joinData) override;
    void onJoin(const RoomMember& member) override;
    void onMessage(const RoomMember& member, const Message& message) override;
    void onLeave(const RoomMember& member) override;
    bool full() const override;
    // Whether the player holds cards here: bought for the coming round, or
    // playing in the running one.
    bool holdsCardsOf(const std::string& userId) const;

    // Read by tests and the benchmark.
    Phase phase() const { return m_phase; }
    int bingosLeft() const { return m_bingosLeft; }
    const std::vector<int>& calledBalls() const { return m_called; }
    const std::string& roundId() const { return m_roundId; }
    int rounds() const { return m_rounds; }

private:
    struct Player {
        std::string userId; // the id in winner entries
        std::string name;
        bool bot = false;
        std::uint64_t memberId = 0;
        int cardsNext = 0;            // bought for the coming round
        std::int64_t ticketsForNext = 0; // what the service charged for them
        std::int64_t ticketsForRound = 0; // what the cards in play cost
        std::vector<BingoCard> cards; // in play this round
        bool ended = false;           // "userEnds": no more claims this round
        bool numbersAsked = false;    // "cardNumbers" for a card of this round
        std::string granted;          // power-up granted and not yet used
        std::map<std::string, int> stock;
        bool stockLoaded = false;
        std::map<std::string, int> usedThisRound; // power-ups used in the running round
        std::int64_t powerUpsUsed() const {
            std::int64_t all = 0;
            for (const auto& used : usedThisRound) all += used.second;
            return all;
        }
        bonus::GiftDraw giftBoxes;     // the boxes this round's gift cells give, drawn by the room
        std::vector<std::string> giftPool; // the gift table, shuffled for the round's first box
        int newDaubs = 0;        // cells this round's daubs covered
        int giftBoxesFound = 0;  // gift-box cells they covered, at most the summary's 8
        int confirmedClaims = 0; // bingos confirmed this round
        std::int64_t ballsBeforeBingo = 0; // balls called at the first of them
        std::vector<std::size_t> claimPlaces; // their places in the round's winners, from 1
        int claimPlayers = 0;           // the players counted when they were paid
        std::int64_t claimXp = 0;       // the experience they paid, before doubling
        std::int64_t xpOwed = 0; // experience earned this round, not in the ledger yet
        std::int64_t roundXp = 0; // experience this round put in the ledger
        std::int64_t roundCoins = 0; // coins earned this round, before doubling
        std::int64_t coinsOwed = 0;  // coins earned this round, not in the ledger yet
        std::int64_t roundTickets = 0; // tickets earned this round, before doubling
        std::int64_t ticketsOwed = 0;  // tickets earned this round, not in the ledger yet
        // The cards' collection items: the client's kind of device (its
        // join's "cardDevice"), whose rules the drops follow, and what the
        // round's drops gave so far.
        eco::DropDevice device = eco::DropDevice::Web;
        eco::RoundDrops drops;
        // The round the player's cards last played to its end, kept for its
        // extra balls, which the player may buy while the next round runs.
        struct EndedRound {
            std::string roundId;
            std::vector<BingoCard> cards; // as they ended
            std::bitset<76> called;
            int calledCount = 0;
            bool won = false;             // a bingo of the player's was confirmed
            bool extraBallsDrawn = false; // once a round
            // The round's winners as it ended: a card the extra balls win
            // takes the next place, as the client's board counts it.
            std::size_t winners = 0;
            bool doublePayout = false;        // its double payout was used
            std::int64_t powerUps = 0;        // the power-ups it used
            bool singleCover = false, doubleCover = false; // the covers among them
            std::int64_t consolationCoins = 0; // what its loss paid, doubled or not
            // Its gift boxes as drawn so far: a marked cell the extra balls
            // cover is a box of the round's summary too.
            bonus::GiftDraw giftBoxes;
            std::vector<std::string> giftPool;
        };
        std::optional<EndedRound> lastRound;
        // The mega card: open once the player's level reached its room's,
        // checked at most once a round until then.
        bool megaCardOpen = false;
        int megaCardCheckedRound = -1;
        // The round whose daub completed a card: its later daubs mark none,
        // as the client's card stays full until its summary moves it on.
        int megaCardCompletedRound = -1;
    };

    // Round loop.
    void startCountdown();
    void tickWaiting();
    void endCountdown();
    void startRound();
    void callBall();
    void endRound();
    void openNextRound();

    // The tutorial room's scripted round: the player's first round there
    // starts a moment after the card is bought, calls no balls (the client
    // calls the script's own), takes the daubs of the rising diagonal's
    // cells (1, 5), (2, 4) and (4, 2), grants the single cover, which covers
    // (5, 1), and ends once the diagonal's bingo is confirmed.
    static constexpr double kScriptedStartMs = 1000;
    bool scriptedRoundDue() const;
    void startScriptedRound();
    std::string scriptedCover(Player& player);
    void scriptedBingo(const Player& player);

    // Messages.
    void handle(Player& player, const Message& message);
    // True when the purchase is accepted; a refused one changes nothing.
    bool buy(Player& player, int change, const Message& message);
    void cardNumbers(Player& player, std::size_t card);
    // The card's thunder and double-thunder cells, the same whenever its
    // numbers are asked for: the client shows them, the bingos through them
    // count for the summary.
    void drawThunders(Player& player, std::size_t card);
    bool drawsThunders() const { return m_config.kind != "tutorial" && m_config.kind != "pandaJam"; }
    void select(Player& player, std::size_t card, int number, int turn);
    void cover(Player& player, std::size_t card, int number, const Message& message);
    void changeNumber(Player& player, std::size_t card, int column, int row, int number, const Message& message);
    void claim(Player& player, std::size_t card);
    void requestPowerUp(Player& player, int turn);
    void activatePowerUp(Player& player, const std::string& id, int column, int turn, bool cheat);
    void chat(Player& player, const std::string& text, const Message& message);
    void prebingo(Player& player, std::size_t card);
    void startEndPath(Player& player, std::size_t card);
    void changePattern(Player& player, std::size_t card);
    void sendPatterns(const Player& player);

    // The collection items of the player's cards from this one on, drawn
    // as they are dealt (see BingoRoomItems.cpp), and the item a won card
    // gives, recorded with the bingo.
    void dealItems(Player& player, std::size_t from);
    // Both give the item they recorded that the card's numbers did not tell
    // (the special panda), "" for none.
    std::string recordWonItem(const Player& player, std::size_t card);
    std::string recordItemOf(const Player& player, const BingoCard& card, const std::string& roundId, std::size_t index);
    // The pets room (see BingoRoomPets.cpp): the item a card's house shows,
    // picked when its pet is placed, and its give when the card wins.
    void placePetItem(const Player& player, BingoCard& card, std::size_t index);
    void recordPetItem(const Player& player, const BingoCard& card, const std::string& roundId, std::size_t index);
    // The jewel a bingo of the jewel room gives, recorded with it; "" for none.
    std::string recordJewel(const Player& player);
    // The summary's items whose conditions hold when the player's round ends
    // (see RoundConditions.h), recorded with the round's other records; the
    // "roundItems" that tells them once those are committed.
    std::optional<Message> recordConditionItems(const Player& player);
    void fillPlayedRound(const Player& player, RoundOutcome& round);
    // The panda room's special panda of the player's round and its card.
    void drawSpecialPanda(Player& player);
    // The mega card of the classic rooms (see BingoRoomMegaCard.cpp): told
    // at the join, marked by an accepted daub's number.
    void tellMegaCard(const Player& player);
    bool megaCardOpen(Player& player);
    void markMegaCardNumber(Player& player, int number);
    // The surprise quest's events of a human player (see BingoRoomQuest.cpp):
    // `events` of `kind` in this room, and a confirmed bingo of the claimed
    // `list` on `card` (one bingo, its shape, and the shape's counters).
    void countQuest(const Player& player, const std::string& kind, std::int64_t events);
    void countBingoShapes(const Player& player, const std::string& list, const BingoCard& card);

    // The extra balls of the player's last ended round (see
    // BingoRoomExtraBalls.cpp): kept as it ends, then charged, drawn and
    // judged when the player buys them.
    void keepEndedRound(Player& player);
    void extraBalls(Player& player, int count, const Message& message);
    // What a card the extra balls won pays (see BingoRoomEarnings.cpp).
    void earnExtraBallsBingo(const Player& player, Player::EndedRound& round);

    // Bots.
    void makeBots();
    void botsBuy();
    void botsHear(int ball);
    void botDaub(std::size_t bot, int ball);

    // Helpers.
    Message stateMessage(const char* type, bool withRoundId) const;
    void broadcast(const Message& message);
    void reject(const Player& player, const Message& message, const std::string& why);
    void logError(const std::string& user, const std::string& error, const std::string& details);
    // Why the player's level does not open the room; none when it does.
    std::optional<std::string> refuseForLevel(const std::string& userId);
    // The highest level the player may have reached: its stored experience
    // and what the ledger still lets it rise by, so a level earned and not
    // saved yet counts. None when the record does not read (logged under
    // `unreadableError`).
    std::optional<std::int64_t> reachableLevelOf(const std::string& userId, const char* unreadableError);
    void loadStock(Player& player);
    int stockTotal(Player& player);
    void spendStoredPowerUp(const Player& player, const std::string& id);
    void compensateUnfinishedRound(const Player& player);
    // The tickets of a purchase (see BingoRoomTickets.cpp): what the
    // selection of this many cards costs the player, the charge of a
    // purchase in the stored record, and the give-back of cards that never
    // played.
    std::int64_t selectionPrice(const Player& player, int cards) const;
    bool chargeTickets(Player& player, std::int64_t tickets, const Message& message);
    void refundSelection(Player& player, std::int64_t tickets);
    // Tells the buyer what the purchase did: accepted or not, the cards it
    // holds now, what they cost it and the stored tickets after it.
    void answerBuy(const Player& player, bool accepted);
    std::int64_t storedTickets(const std::string& userId);
    void refundLostRound(Player& player);
    // "userEnds" from a player whose cards of the running round were never
    // shown: they do not play, and what they cost is given back.
    void dropUnplayedCards(Player& player);
    void markFreeSelectionUsed(const Player& player);
    // What the round earns the player by the client's rules, from what the
    // service saw (see BingoRoomEarnings.cpp).
    // `coinCell`: the daub covers a cell a coin power-up marked.
    // `xp`: the daub earns the room's experience per number.
    void earnDaub(Player& player, bool coinCell = false, bool xp = true);
    void earnClaim(Player& player);
    void earnPowerUp(Player& player, const std::string& powerUp);
    // The most gift boxes a round's summary opens.
    static constexpr int kMostGiftBoxes = 8;
    // The box a daub, a cover or an extra ball found on a cell a gift box
    // marked, drawn after the round's boxes so far, recorded under the round
    // and told (see BingoRoomPowerUps.cpp).
    void payFoundGiftBox(const Player& player, bonus::GiftDraw& boxes, std::vector<std::string>& pool,
                         const std::string& roundId);
    std::vector<std::string> ownedSmileys(const Player& player);
    void earnCoins(Player& player, std::int64_t coins);
    void earnTickets(Player& player, std::int64_t tickets);
    void earnConsolation(Player& player);
    void recordEarnings(Player& player);
    void topUpTutorialExperience(const Player& player);
    // What a bingo of this place pays before doubling, with the room's
    // payout percentage for this many players.
    RoomsCatalogue::Entry::RankRow prizeOfPlace(std::size_t place, int players) const;
    // Whether the disco rows pay at this time: its UTC weekday is one of the
    // room's disco days.
    bool discoDayAt(std::int64_t nowMs) const;
    void topUpClaimsAtTheEnd(Player& player);
    // The running round's key in the tournament's rounds (room and round).
    std::string tournamentRound() const;
    // `byCover`: a power-up's cover, not a daub of a called number.
    // `ball`: the called number the player daubed, which marks the mega
    // card; 0 for a cover or a cell whose number changed.
    void daub(Player& player, BingoCard& card, int cell, bool byCover = false, int ball = 0);
    // The gift boxes of the round a daub falls in: the running round's, or
    // those of the ended round its extra balls play on.
    struct RoundBoxes {
        bonus::GiftDraw& boxes;
        std::vector<std::string>& pool;
        const std::string& roundId;
        int* found; // the running round's count of found boxes; none after it ended
    };
    // What a cell's daub does to the card and its round, whether a daub or an
    // extra ball made it: the cell is daubed, a gift box marked on it is
    // found (once, at most the summary's boxes), a panda card's drawn board
    // takes it, and the ball's number marks the mega card (the free centre
    // holds none; `ball` 0 marks nothing). Experience is the daub's own: the
    // extra balls pay none.
    void daubByBall(Player& player, BingoCard& card, int cell, int ball, RoundBoxes boxes);
    std::string completeList(const BingoCard& card) const;
    // What wins the card: its complete patterns, or in the panda room its
    // free pandas' columns; "" when nothing does.
    std::string claimList(Player& player, const BingoCard& card);
    PandaJamBoard& pandaBoard(Player& player, std::size_t card);
    bool pandasFree(Player& player, const BingoCard& card);
    std::set<std::string> unavailablePowerUps() const;
    int secondsLeft() const;
    int cardsCount() const;
    int playersCount() const { return peopleCount() + static_cast<int>(m_bots.size()); }
    int peopleCount() const; // players, however many memberships each holds
    void updateCounters();
    void updateRoomData();
    void recordStatistics();
    std::mt19937_64 cardRandom(const Player& player, std::size_t card, std::uint64_t salt) const;
    double nowMs() const { return m_loop.nowMs(); }
    rt::TimerId after(double ms, std::function<void()> fn);
    // The round loop's next step, ms after the due time of the step that
    // schedules it (not after the frame that ran that step late), so the
    // ball cadence keeps its interval exactly.
    void nextStep(double ms, std::function<void()> fn);

    RoomHost& m_host;
    rt::Loop& m_loop;
    ServiceContext& m_context;
    const BingoSettings& m_settings;
    BingoRoomConfig m_config;
    std::optional<PatternDescription> m_patterns;
    std::mt19937_64 m_rng;

    std::map<std::uint64_t, Player> m_humans;
    std::vector<Player> m_bots;
    std::map<std::string, double> m_ownChatTimes; // without a shared clock

    Phase m_phase = Phase::Waiting;
    double m_countdownEndsMs = 0;
    std::vector<int> m_order;  // the round's balls, in call order
    std::vector<int> m_called;
    std::bitset<76> m_isCalled;
    int m_bingosLeft = 0;
    std::vector<std::string> m_winners;
    std::string m_roundId;
    int m_rounds = 0;
    std::uint64_t m_roundSeed = 0;
    int m_roundPattern = 0;
    bool m_scripted = false; // the round running is the tutorial's scripted one
    bool m_discoRound = false; // the round started on one of the room's disco days
    int m_sentCards = -1;
    int m_sentPlayers = -1;
    int m_sentBingos = -1;

    rt::TimerId m_timer = 0; // the countdown tick, the next ball or the final pause
    double m_stepDueMs = 0;  // when the round loop's current step was due
    rt::Lifetime m_life;     // guards the bots' delayed daubs and claims
};

} // namespace gs
