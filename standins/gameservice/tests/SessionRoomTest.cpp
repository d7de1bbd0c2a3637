// The session room "Session_V2": takeover, coin changes, friends' data,
// switched-on rooms, operator notices and malformed messages.
#include <filesystem>
#include <fstream>
#include <map>

#include "standins/gameservice/client/HashHexa.h"
#include "standins/gameservice/service/DailyBonusClaims.h"
#include "standins/gameservice/service/GiftRecords.h"
#include "standins/gameservice/service/WeeklyBingos.h"
#include "standins/gameservice/tests/ServiceFixture.h"

namespace gs::test {
namespace {

// Drives the game service through real client connections to one player's session room and checks
// both the messages that come back and the state left behind in the vault, the ledger and the
// error log. Settings and two small XML documents are written before the service is built. A test
// then signs in guests or social players, joins a session named after the player's id, and
// exchanges messages with it. Several tests first record in the ledger what a later credit may
// draw on, since coins are paid against such records. The replies are compared with tables whose
// rows often build on the balance left by the rows before.
constexpr std::int64_t kNowSeconds = 1'700'000'000;
constexpr const char* kGift1 = "key:push_1,notificationType:0,rewardType:1,rewardAmount:250,minClientVersion:1.0.0";
constexpr const char* kGift2 = "key:push_2,notificationType:0,rewardType:0,rewardAmount:5,minClientVersion:2.10";

// Runs while the fixture's base is being constructed, so both XML files are on disk before the
// service gets their paths. Each unnamed ofstream is closed at the end of its own statement, which
// flushes the text.
ServiceSettings sessionSettings() {
    std::filesystem::create_directories(BINGO_TEST_OUTPUT_DIR);
    std::string path = std::string(BINGO_TEST_OUTPUT_DIR) + "/gs-rooms.xml";
    // Room 1 has no dates and is open. Room 2's dates surround the clock's 1'700'000'000, while
    // room 3's ended at 1'600'000'000. Room 4 has the same dates as room 2, but changeSign turns
    // them round, so it is closed now; room 5 is a special room without dates. Asking for
    // 1,2,3,4,5,9 must therefore give "1,2,5".
    std::ofstream(path) << "<data><rooms>"
                           "<room id=\"1\"/>"
                           "<room id=\"2\"><dates starts=\"1600000000\" ends=\"1800000000\"/></room>"
                           "<room id=\"3\"><dates starts=\"1500000000\" ends=\"1600000000\"/></room>"
                           "</rooms><specialRooms>"
                           "<room id=\"4\"><dates starts=\"1600000000\" ends=\"1800000000\" changeSign=\"true\"/></room>"
                           "<room id=\"5\"/>"
                           "</specialRooms></data>";
    ServiceSettings s = ServiceFixture::defaultSettings();
    s.roomsDocumentPath = path;
    // The game data's first-time coins; nothing else of it.
    const std::string game = std::string(BINGO_TEST_OUTPUT_DIR) + "/gs-session-game.xml";
    std::ofstream(game) << "<game><money firstTime=\"5000\"/></game>";
    s.gameDocumentPath = game;
    // The middle record has no minClientVersion. It stands between two usable ones so that a test
    // can see it dropped without harm to its neighbours, and see that push_9 cannot be redeemed
    // either.
    s.giftNotifications = std::string(kGift1) + "|key:push_9,notificationType:0|" + kGift2;
    return s;
}

class SessionFlow : public ServiceFixture {
protected:
    SessionFlow() : ServiceFixture(sessionSettings()) {}

    // Sends one message and returns what came back.
    std::vector<Message> exchange(RoomConnection& room, const Message& m) {
        // The inbox is attached before the send and lives for this call alone, so the result holds
        // what arrived within the three frames and nothing from an earlier exchange. An empty
        // result is how the tests recognise a message that got no answer.
        Inbox inbox(room);
        room.send(m);
        loop.advanceFrames(3);
        return inbox.messages;
    }
};

TEST_F(SessionFlow, SecondDeviceTakesTheSessionOver) {
    ClientPtr deviceA = guest("mbdev");
    ClientPtr deviceB = guest("mbdev");
    RoomPtr a = joinSession(*deviceA, "ss_dev");
    ASSERT_TRUE(a);
    // Attached before the second device acts, because the notice and the disconnect both have to
    // be seen on the first device's side.
    Inbox inboxA(*a);
    int dropsA = 0;
    a->addDisconnectHandler(life, [&] { ++dropsA; });

    Result<std::string> created;
    // The same player creating a session that is already open is told RoomAlreadyExists, not
    // refused, which tells the second device that it can join instead. A different player gets
    // RoomJoinRefused for the same call.
    deviceB->multiplayer().createRoom(life, "ss_dev", "Session_V2", false, {}, created.ok(), created.failed());
    await(created);
    ASSERT_TRUE(created.error);
    EXPECT_EQ(created.error->code, ErrorCode::RoomAlreadyExists);

    Result<RoomPtr> joined;
    deviceB->multiplayer().joinRoom(life, "ss_dev", {}, joined.ok(), joined.failed());
    await(joined);
    ASSERT_TRUE(joined.value);
    (*joined.value)->send(Message("sessionRemove"));
    loop.advanceFrames(3);

    // The notice reaches the first device once and its connection is dropped once, while the
    // sender stays connected. Without the last check, a service that closed the whole room would
    // pass.
    EXPECT_EQ(inboxA.of("sessionRemove").size(), 1u);
    EXPECT_EQ(dropsA, 1);
    EXPECT_TRUE((*joined.value)->connected());
}

TEST_F(SessionFlow, AnotherPlayerCannotCreateOrJoinTheSession) {
    ClientPtr intruder = guest("mbother");
    Result<std::string> squat;
    // Tried while nobody holds the session: the name alone decides, so a stranger cannot occupy
    // ss_dev before its owner arrives. The second half repeats the attempt as a join, with the
    // owner inside.
    intruder->multiplayer().createRoom(life, "ss_dev", "Session_V2", false, {}, squat.ok(), squat.failed());
    await(squat);
    ASSERT_TRUE(squat.error);
    EXPECT_EQ(squat.error->code, ErrorCode::RoomJoinRefused);

    ClientPtr owner = guest("mbdev");
    RoomPtr held = joinSession(*owner, "ss_dev");
    ASSERT_TRUE(held);
    Result<RoomPtr> r;
    intruder->multiplayer().joinRoom(life, "ss_dev", {}, r.ok(), r.failed());
    await(r);
    ASSERT_TRUE(r.error);
    EXPECT_EQ(r.error->code, ErrorCode::RoomJoinRefused);
}

TEST_F(SessionFlow, CoinChangesAreConfirmedWithTheBalanceOrAnsweredWithCoinsError) {
    ClientPtr c = guest("mbdev");
    RoomPtr room = joinSession(*c, "ss_dev");
    // A guest handed over pays the credits below.
    service.ledger().record("mbdev", "the guest", Ledger::kGuestCoins, 550);
    // One request with the expected answer type, the balance after it and the stamp echoed in the
    // second field. The rows share one room and one vault, so their order matters.
    struct Case {
        const char* name;
        Message request;
        const char* answer;
        std::int32_t balance;
        const char* stamp;
    };
    // The balance runs 0 + 500 = 500, then 500 - 200 = 300. The repeated debit carries the same
    // stamp 1001 and is confirmed at 300, not taken down to 100. A debit of 999 is refused at 300,
    // then the credit of 50 gives 350. The two credits add up to the 550 recorded above, so a
    // larger credit here needs a larger record. The row without a third field shows that the stamp
    // is then taken from the encoded change: 4096.
    const Case cases[] = {
        {"credit", Message("changeCoins").addString(encodeHashHexa(500, 1000)).addString("Upsell").addString("1000"),
         "changeCoins", 500, "1000"},
        {"debit", Message("changeCoins").addString(encodeHashHexa(-200, 1001)).addString("buy_smileys").addString("1001"),
         "changeCoins", 300, "1001"},
        {"the same change again is not applied twice",
         Message("changeCoins").addString(encodeHashHexa(-200, 1001)).addString("buy_smileys").addString("1001"),
         "changeCoins", 300, "1001"},
        {"debit beyond the balance",
         Message("changeCoins").addString(encodeHashHexa(-999, 1002)).addString("buy_smileys").addString("1002"),
         "coinsError", 300, "1002"},
        {"resent after a reconnect, without the current stamp",
         Message("changeCoins").addString(encodeHashHexa(50, 4096)).addString("Upsell"), "changeCoins", 350, "4096"},
        {"undecodable change", Message("changeCoins").addString("zz").addString("x").addString("7"), "coinsError",
         350, "7"},
    };
    for (const Case& k : cases) {
        auto replies = exchange(*room, k.request);
        ASSERT_EQ(replies.size(), 1u) << k.name;
        EXPECT_EQ(replies[0].type(), k.answer) << k.name;
        EXPECT_EQ(replies[0].intAt(0), k.balance) << k.name;
        EXPECT_EQ(replies[0].stringAt(1), k.stamp) << k.name;
    }
    // Asks the vault itself, so that a reply with the right number over a wrong stored balance
    // would still fail.
    EXPECT_EQ(service.vault().coins("mbdev"), 350);
}

// Every change names a cause the service knows, moving coins its way; a
// refusal is logged with its reason and leaves the balance as it was.
TEST_F(SessionFlow, ACoinChangeIsAppliedOnlyForACauseTheServiceKnowsAndItsWay) {
    ClientPtr c = guest("mbcause");
    RoomPtr room = joinSession(*c, "ss_cause");
    service.vault().credit("mbcause", 1000, "start", 0);
    // What the paying causes below take is recorded (see PaidCoinCausesTest).
    service.ledger().record("mbcause", "a pack", Ledger::kPackCoins, 300);
    // A signed amount with its cause, and whether the service applies it. A cause can be valid in
    // one direction and refused in the other, as server_error is.
    struct Case {
        std::int64_t amount;
        const char* reason;
        bool applied;
    };
    // From 1000 the applied rows give 900, 1200, 1160 and finally 1150; refused rows leave the
    // running balance alone. The pack row uses up exactly the 300 recorded for packs, so another
    // paying pack row would need its own record.
    const Case cases[] = {
        {250, "dailybonus", false},     // the daily spinner's coins come with the spin the service draws
        {-100, "buy_smileys", true},
        {300, "Starter Pack: pack_2", true},
        {-40, "server_error", true},
        {40, "server_error", false},    // a refund is a round's coins, and no round earned any
        {-10, "test", true},            // the console's charges are harmless
        {5000, "free_coins", false},    // no such cause
        {-5, "free_coins", false},
        {700, "buy_smileys", false},    // a purchase never pays
        {-700, "weekly", false},        // a prize never charges
        {500, "cheat", false},          // the console pays only on a developer's service
        {500, "Starter Pack: ", false}, // a pack's cause names its pack
    };
    std::int64_t balance = 1000;
    std::int64_t stamp = 5000;
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.reason) + " " + std::to_string(k.amount));
        const std::size_t logged = service.errorLog().entries().size();
        // A fresh stamp makes the row a new change. With a reused one the service could answer it
        // as a resent change and the cause would not be tested.
        ++stamp;
        auto replies = exchange(*room, Message("changeCoins").addString(encodeHashHexa(k.amount, stamp))
                                           .addString(k.reason).addString(std::to_string(stamp)));
        if (k.applied) balance += k.amount;
        ASSERT_EQ(replies.size(), 1u);
        EXPECT_EQ(replies[0].type(), k.applied ? "changeCoins" : "coinsError");
        EXPECT_EQ(replies[0].intAt(0), balance);
        EXPECT_EQ(service.vault().coins("mbcause"), balance);
        const auto entries = service.errorLog().entries();
        // Exactly one entry more for a refusal and none for an applied change, so a refusal can be
        // neither silent nor logged twice.
        ASSERT_EQ(entries.size(), logged + (k.applied ? 0 : 1));
        if (!k.applied) {
            EXPECT_EQ(entries.back().error, "Server Error changeCoins");
            EXPECT_NE(entries.back().details.find("Refused"), std::string::npos) << entries.back().details;
        }
    }
}

// The first-time coins are paid once per player, at most what the game data
// gives; the same change resent is answered, never applied or refused anew.
TEST_F(SessionFlow, TheFirstTimeCoinsArePaidOncePerPlayer) {
    ClientPtr c = guest("mbfirst");
    RoomPtr room = joinSession(*c, "ss_first");
    // The stamp is what tells a resent change from a new one: the same amount with stamp 10 twice
    // is one payment, with stamp 11 it is a second claim. A count of replies other than one comes
    // back as "no answer", which matches neither expected type.
    auto send = [&](std::int64_t amount, std::int64_t stamp) {
        auto replies = exchange(*room, Message("changeCoins").addString(encodeHashHexa(amount, stamp))
                                           .addString("first_time").addString(std::to_string(stamp)));
        return replies.size() == 1 ? replies[0].type() : std::string("no answer");
    };
    EXPECT_EQ(send(5000, 10), "changeCoins");
    EXPECT_EQ(send(5000, 10), "changeCoins") << "a resent change";
    EXPECT_EQ(send(5000, 11), "coinsError");
    // Two confirmations and one refusal leave 5000, the firstTime amount in the game document; had
    // the resend been applied, it would be 10000.
    EXPECT_EQ(service.vault().coins("mbfirst"), 5000);
}

TEST_F(SessionFlow, FriendsDataComesFromFriendsStoredObjectsOnly) {
    // Pairs of social ids, here making 10 and 12 friends of player 1. The stored objects are keyed
    // by the decimal id after "fb", while the room's messages write ids in hex, so fb10 is asked
    // for as "a".
    verifier.friends = {{"1", "10"}, {"1", "12"}};
    // Stores a player object directly, in the shape a client's save has. The bonus part can be
    // left out, and fb12 shows that a friend without one is still listed.
    auto store = [&](const std::string& key, int xp, bool withBonus) {
        DbObject bonus;
        bonus.set("weeklyTime", 26);
        bonus.set("w_12", 1003);
        DbObject data;
        data.set("xp", xp);
        if (withBonus) data.set("bonus", bonus);
        DbObject record;
        record.set("data", data);
        service.objects().create("PlayerObjects", key, record);
    };
    store("fb10", 300, true);
    store("fb11", 999, true); // not a friend
    store("fb12", 40, false);
    ClientPtr c = socialPlayer("1");
    RoomPtr room = joinSession(*c, "ss_1");

    // Asks for 10, 11, 12 and 65535. The third has a stored object and is a friend, the second has
    // an object but is no friend, and the last is neither, so two records come back.
    auto replies = exchange(*room, Message("getFriendsData").addString("a,b,c,ffff"));
    ASSERT_EQ(replies.size(), 1u);
    // The week before the clock's (from 0x65482c80 s) and its own (from
    // 0x65516700 s), biased by 0x1eef: the service judged none yet, whatever
    // week counter a friend's client wrote; and no round of its rooms
    // started for either, whatever play time (26) the client wrote.
    EXPECT_EQ(replies[0].stringAt(0), "a,0,65482c80&1eef,65516700&1eef|c,0,65482c80&1eef,65516700&1eef");
    // The experience values travel in a second field, in the same order as the records of the
    // first; a reader pairs them by position.
    EXPECT_EQ(replies[0].stringAt(1), "300,40");

    // Probes the limit on ids in one ask: 100 are answered, although they all repeat the same id,
    // and 101 get no answer and one log entry. The list is counted before repeats could shorten
    // it.
    std::string hundred;
    for (int i = 0; i < 100; ++i) hundred += (i ? "," : "") + std::string("a");
    EXPECT_EQ(exchange(*room, Message("getFriendsData").addString(hundred)).size(), 1u);
    auto logged = service.errorLog().entries().size();
    EXPECT_TRUE(exchange(*room, Message("getFriendsData").addString(hundred + ",a")).empty());
    EXPECT_EQ(service.errorLog().entries().size(), logged + 1);
}

// A friend's week counts on the team board are the service's own, the ones
// the weekly bar pays from: a friend whose client wrote a larger counter
// for this week is shown what the service's rounds judged.
TEST_F(SessionFlow, FriendsWeekBingosAreTheServicesCountNotTheOnesTheirClientsWrote) {
    verifier.friends = {{"1", "10"}};
    DbObject bonus;
    bonus.set("weeklyTime", 26);
    bonus.set("w_1699833600", Ledger::kCounterBias + 50); // this week, as the friend's client wrote it
    bonus.set("w_1699228800", Ledger::kCounterBias + 40); // the week before
    DbObject data;
    data.set("bonus", bonus);
    DbObject record;
    record.set("data", data);
    service.objects().create("PlayerObjects", "fb10", record);
    Database& db = service.ledger().database();
    // Two bingos for the clock's week and one exactly seven days earlier, which lands in the week
    // before. On the wire the bias 0x1eef is added, so 1 becomes 1ef0 and 2 becomes 1ef1; the
    // client's claims of 50 and 40 must not show through.
    for (int n = 0; n < 2; ++n) recordWeekBingo(db, "fb10", service.nowMs());
    recordWeekBingo(db, "fb10", service.nowMs() - 7 * 86'400'000LL);
    recordWeekBingo(db, "fb1", service.nowMs()); // the asker's own: not the friend's

    ClientPtr c = socialPlayer("1");
    RoomPtr room = joinSession(*c, "ss_1");
    auto replies = exchange(*room, Message("getFriendsData").addString("a"));
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].stringAt(0), "a,0,65482c80&1ef0,65516700&1ef1") << "1 the week before, 2 this week";
}

// The team board is told when each team mate last played as the service's
// rooms know it (what makes a mate active), and a player that names itself
// is told its own week the same way: every stored record below claims a
// play just now and 50 bingos this week, as a client may write them, and
// each is shown the service's.
TEST_F(SessionFlow, TheBoardIsToldThePlayTimesAndTheAskersOwnWeekAsTheServiceKnowsThem) {
    verifier.friends = {{"1", "10"}, {"1", "11"}};
    const std::int64_t now = service.nowMs();
    constexpr std::int64_t kDayMs = 86'400'000;
    // What the service itself has recorded for one player, as opposed to the claims that the loop
    // below writes into that player's stored object.
    struct Case {
        std::uint64_t id;
        std::int64_t playedAgoMs; // -1: no round of the service's started for it
        int bingosBefore, bingosNow;
    };
    const Case cases[] = {
        {1, 3'600'500, 1, 3},     // the asker itself
        {10, 8 * kDayMs, 2, 0},   // a friend who has not played for a week
        {11, -1, 0, 0},           // a friend who never played a round of the service's
        {12, 1000, 0, 7},         // not a friend: nothing told
    };
    Database& db = service.ledger().database();
    for (const Case& c : cases) {
        const std::string key = "fb" + std::to_string(c.id);
        DbObject bonus;
        bonus.set("weeklyTime", now / 1000);
        bonus.set("w_1699833600", Ledger::kCounterBias + 50);
        DbObject data;
        data.set("bonus", bonus);
        data.set("xp", static_cast<std::int64_t>(c.id * 100));
        DbObject record;
        record.set("data", data);
        service.objects().create("PlayerObjects", key, record);
        // A negative value records no round start at all, which is different from one at time zero
        // in the database but is told to the board as 0.
        if (c.playedAgoMs >= 0) recordRoundStarted(db, key, now - c.playedAgoMs);
        for (int n = 0; n < c.bingosBefore; ++n) recordWeekBingo(db, key, now - 7 * kDayMs);
        for (int n = 0; n < c.bingosNow; ++n) recordWeekBingo(db, key, now);
    }
    ClientPtr c = socialPlayer("1");
    RoomPtr room = joinSession(*c, "ss_1");
    auto replies = exchange(*room, Message("getFriendsData").addString("1,a,b,c"));
    ASSERT_EQ(replies.size(), 1u);
    std::string records, xps;
    // Builds the expected text from the same table, in the order the ids are asked for: 1, a, b,
    // c. Adding a case means adding its hex id to the request at the same place.
    for (const Case& k : cases) {
        if (k.id == 12) continue;
        // Adding 999 before the division rounds up to whole seconds: 1'500 ms becomes 2, while
        // 2'000 ms stays 2. A player without a round is told as 0.
        const std::uint64_t played = k.playedAgoMs < 0 ? 0 : static_cast<std::uint64_t>((now - k.playedAgoMs + 999) / 1000);
        records += (records.empty() ? "" : "|") + hex(k.id) + "," + hex(played) + ",65482c80&" +
                   hex(static_cast<std::uint64_t>(Ledger::kCounterBias + k.bingosBefore)) + ",65516700&" +
                   hex(static_cast<std::uint64_t>(Ledger::kCounterBias + k.bingosNow));
        xps += (xps.empty() ? "" : ",") + std::to_string(k.id * 100);
    }
    EXPECT_EQ(replies[0].stringAt(0), records);
    EXPECT_EQ(replies[0].stringAt(1), xps);

    // A guest names no social id of its own: its ask is told nothing of itself.
    ClientPtr g = guest("mb1");
    // The guest mb1 is admitted to ss_1 just like the social player fb1, so the room's name cannot
    // tell the two apart. The empty reply shows that the guest gets none of fb1's figures.
    RoomPtr guestRoom = joinSession(*g, "ss_1");
    ASSERT_TRUE(guestRoom);
    auto guestReplies = exchange(*guestRoom, Message("getFriendsData").addString("1"));
    ASSERT_EQ(guestReplies.size(), 1u);
    EXPECT_EQ(guestReplies[0].stringAt(0), "");
}

TEST_F(SessionFlow, RoomsGiftsAndHandshakeAnswers) {
    ClientPtr c = guest("mbdev");
    RoomPtr room = joinSession(*c, "ss_dev");
    // Both request types get the same answer under a third name, getRooms. Room 9 is in neither
    // list of the document and is left out like the closed ones.
    for (const char* type : {"getRoomsData", "getRoomsDataWeb"}) {
        auto replies = exchange(*room, Message(type).addString("1,2,3,4,5,9").addString("3.4"));
        ASSERT_EQ(replies.size(), 1u) << type;
        EXPECT_EQ(replies[0].type(), "getRooms");
        EXPECT_EQ(replies[0].stringAt(0), "1,2,5") << type;
    }
    auto gifts = exchange(*room, Message("getPushNotificationsInfo"));
    ASSERT_EQ(gifts.size(), 1u);
    EXPECT_EQ(gifts[0].stringAt(0), std::string(kGift1) + "|" + kGift2); // the record without a version is left out

    auto halvex = exchange(*room, Message("initHalvex"));
    ASSERT_EQ(halvex.size(), 1u);
    EXPECT_EQ(halvex[0].type(), "halvexInitResponse");
    std::string stamp = std::to_string(kNowSeconds);
    EXPECT_EQ(halvex[0].stringAt(0), "mbdev");
    EXPECT_EQ(halvex[0].stringAt(2), stamp);
    // A placement of its own, under the operator's placement name.
    const std::string placeguid = halvex[0].stringAt(1).value_or("");
    // Searching backwards from position 0 can match only at the start, so this tests the prefix.
    // The next check asks for more than 16 further characters, so a bare placement name would
    // fail.
    EXPECT_EQ(placeguid.rfind("place-1-", 0), 0u) << placeguid;
    EXPECT_GT(placeguid.size(), std::string("place-1-").size() + 16);
    // The signature covers the player id, the placement and the time joined without separators, in
    // that order. The client receives all three parts but not the key.
    EXPECT_EQ(halvex[0].stringAt(3), rt::hmacSha256Hex("halvex-secret-for-tests", "mbdev" + placeguid + stamp));
    EXPECT_TRUE(exchange(*room, Message("keepAlive")).empty());
    EXPECT_TRUE(exchange(*room, Message("buyedPromotion")).empty());
}

TEST_F(SessionFlow, ACustomGiftCodeIsConfirmedOnceForItsOwnPlayer) {
    service.recordCustomGift("mbdev", "c250");
    ClientPtr c = guest("mbdev");
    RoomPtr room = joinSession(*c, "ss_dev");
    ClientPtr other = guest("mbother");
    RoomPtr otherRoom = joinSession(*other, "ss_other");
    struct Case { RoomConnection* room; const char* code; bool ok; };
    // The other player's attempt comes first, to show that a failed confirmation does not use the
    // code up: the owner's later one still succeeds. Code t5 was recorded for nobody. The last row
    // repeats the successful one and is refused.
    for (const Case& k : {Case{otherRoom.get(), "c250", false}, Case{room.get(), "t5", false},
                          Case{room.get(), "c250", true}, Case{room.get(), "c250", false}}) {
        auto replies = exchange(*k.room, Message("confirmCustomGift").addString(k.code));
        ASSERT_EQ(replies.size(), 1u);
        EXPECT_EQ(replies[0].type(), "customGiftConfirmed");
        EXPECT_EQ(replies[0].stringAt(0), k.code);
        EXPECT_EQ(replies[0].boolAt(1), k.ok) << k.code;
    }
}

// A redemption whose answer was lost is asked again: the same player is
// told again what the gift paid the first time, and nothing more is paid;
// another player's redemption of a code that is not theirs pays nothing.
TEST_F(SessionFlow, AGiftRedeemedAgainIsToldAgainNotPaidAgain) {
    service.recordCustomGift("mbdev", "t7");
    ClientPtr c = guest("mbdev");
    RoomPtr room = joinSession(*c, "ss_dev");
    ClientPtr other = guest("mbother");
    RoomPtr otherRoom = joinSession(*other, "ss_other");
    ASSERT_TRUE(room && otherRoom);
    // The recorded gift is confirmed before the table redeems it as push_t7.
    ASSERT_EQ(exchange(*room, Message("confirmCustomGift").addString("t7")).size(), 1u);
    struct Case {
        const char* gift;
        RoomConnection* room;
        const char* user;
        bool granted;
        int type;
        int amount;
    };
    // A refused redemption answers type -1 and amount 0. Type 1 pays notification coins and type 0
    // tickets, so push_1 adds 250 coins and push_t7 adds 7 tickets. The stranger's try at push_t7
    // precedes the owner's, so it would show if it spent the gift.
    const Case cases[] = {{"push_1", room.get(), "mbdev", true, 1, 250},    {"push_1", room.get(), "mbdev", true, 1, 250},
                          {"push_2", room.get(), "mbdev", true, 0, 5},      {"push_2", room.get(), "mbdev", true, 0, 5},
                          {"push_t7", otherRoom.get(), "mbother", false, -1, 0}, {"push_t7", room.get(), "mbdev", true, 0, 7},
                          {"push_t7", room.get(), "mbdev", true, 0, 7},     {"push_9", room.get(), "mbdev", false, -1, 0}};
    std::map<std::string, int> redeemed;
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.gift) + " by " + k.user);
        // True for the first granted redemption of a gift by a player. Refused rows stop at
        // k.granted and are not counted, so they cannot turn a later grant into a repeat.
        const bool first = k.granted && redeemed[std::string(k.gift) + k.user]++ == 0;
        // Both allowances are read before the exchange, so the checks below measure what this row
        // added; a gift paid into the wrong one fails as well.
        const std::int64_t tickets = service.ledger().allowance(k.user, Ledger::kTickets);
        const std::int64_t coins = service.ledger().allowance(k.user, Ledger::kNotificationCoins);
        auto replies = exchange(*k.room, Message("redeemGiftNotification").addString(k.gift));
        ASSERT_EQ(replies.size(), 1u);
        EXPECT_EQ(replies[0].type(), "giftNotificationRedeemed");
        EXPECT_EQ(replies[0].stringAt(0), k.gift);
        EXPECT_EQ(replies[0].boolAt(1), k.granted);
        EXPECT_EQ(replies[0].intAt(2), k.type);
        EXPECT_EQ(replies[0].intAt(3), k.amount);
        EXPECT_EQ(replies[0].boolAt(5), k.granted && !first) << "told again";
        EXPECT_EQ(service.ledger().allowance(k.user, Ledger::kTickets), tickets + (first && k.type == 0 ? k.amount : 0));
        EXPECT_EQ(service.ledger().allowance(k.user, Ledger::kNotificationCoins),
                  coins + (first && k.type == 1 ? k.amount : 0));
    }
}

TEST_F(SessionFlow, AnIncentiveAdRewardIsAnsweredOncePerStartedAd) {
    ClientPtr c = guest("mbdev");
    RoomPtr room = joinSession(*c, "ss_dev");
    EXPECT_TRUE(exchange(*room, Message("halvexReward")).empty()) << "no ad was started";
    auto handshake = exchange(*room, Message("initHalvex"));
    ASSERT_EQ(handshake.size(), 1u);
    // The ad network's proof that the player watched the ad.
    const std::string placeguid = handshake[0].stringAt(1).value_or("");
    const std::string rewardTime = std::to_string(kNowSeconds);
    // The proof is signed over the placement and the reward time with a newline between them,
    // unlike the handshake's signature, which has no separator. It refers to the placement handed
    // out in this session's handshake.
    ASSERT_EQ(service.incentiveAdReward("placeguid=" + placeguid + "&rewardTime=" + rewardTime + "&rewardSignature=" +
                                        rt::hmacSha256Hex("halvex-secret-for-tests", placeguid + "\n" + rewardTime))
                  .status,
              200);
    // Sent before the valid request on purpose of order: the refused message must leave the earned
    // reward in place, or the next exchange would come back empty.
    EXPECT_TRUE(exchange(*room, Message("halvexReward").addString("extra")).empty()) << "fields are refused";
    auto reward = exchange(*room, Message("halvexReward"));
    ASSERT_EQ(reward.size(), 1u);
    EXPECT_EQ(reward[0].type(), "halvexRewardResponse");
    const std::int64_t spins = service.ledger().allowance("mbdev", Ledger::kSpins);
    EXPECT_GE(spins, 1) << "the ad's spin";
    EXPECT_TRUE(exchange(*room, Message("halvexReward")).empty()) << "one reward per ad";
    EXPECT_TRUE(exchange(*room, Message("initHalvex")).empty()) << "one handshake per joined session";
    EXPECT_TRUE(exchange(*room, Message("halvexReward")).empty()) << "so no second reward";
    // Compared with the count taken right after the reward, so the three unanswered messages are
    // shown to have added no spin.
    EXPECT_EQ(service.ledger().allowance("mbdev", Ledger::kSpins), spins);
}

TEST(GiftRecords, OnlyRecordsWithAKeyAndANumericVersionAreHandedOn) {
    struct Case {
        const char* text;
        const char* usable;
        int skipped;
    };
    // Field order is free and a value may contain colons, as title:a:b does. The version has to be
    // digits parted by single dots, so 2.x and 2..1 drop their record. An empty text holds no
    // record and skips nothing, but the empty piece after a trailing bar, or between two bars,
    // counts as one skipped.
    const Case cases[] = {
        {"", "", 0},
        {"key:push_1,minClientVersion:1.0", "key:push_1,minClientVersion:1.0", 0},
        {"minClientVersion:1.0,key:push_1,title:a:b", "minClientVersion:1.0,key:push_1,title:a:b", 0},
        {"rewardType:1,minClientVersion:1.0", "", 1},
        {"key:,minClientVersion:1.0", "", 1},
        {"key:push_1", "", 1},
        {"key:push_1,minClientVersion:2.x", "", 1},
        {"key:push_1,minClientVersion:2..1", "", 1},
        {"key:push_1,minClientVersion:1|", "key:push_1,minClientVersion:1", 1},
        {"key:push_1,minClientVersion:1||key:push_2,minClientVersion:3",
         "key:push_1,minClientVersion:1|key:push_2,minClientVersion:3", 1},
    };
    for (const Case& k : cases) {
        int skipped = 0;
        EXPECT_EQ(usableGiftRecords(k.text, [&](const std::string&) { ++skipped; }), k.usable) << k.text;
        EXPECT_EQ(skipped, k.skipped) << k.text;
    }
}

TEST_F(SessionFlow, OperatorNoticesReachTheSessionHolders) {
    ClientPtr ann = guest("mbann");
    ClientPtr bob = guest("mbbob");
    RoomPtr a = joinSession(*ann, "ss_ann");
    RoomPtr b = joinSession(*bob, "ss_bob");
    Inbox inboxA(*a);
    Inbox inboxB(*b);
    // The result is the number of sessions addressed: one for a named session, both for an empty
    // name, and 0 for a notice type the service does not know.
    EXPECT_EQ(service.operatorNotice("ss_ann", "serverSync"), 1);
    EXPECT_EQ(service.operatorNotice("ss_ann", "sessionRemove"), 1);
    EXPECT_EQ(service.operatorNotice("", "restart"), 2);
    EXPECT_EQ(service.operatorNotice("ss_ann", "anythingElse"), 0);
    loop.advanceFrames(2);
    std::vector<std::string> typesA;
    for (const Message& m : inboxA.messages) typesA.push_back(m.type());
    // The notices arrive in the order they were issued. An operator's sessionRemove does not cut
    // the holder off at once, since the restart sent after it still arrives.
    EXPECT_EQ(typesA, (std::vector<std::string>{"serverSync", "sessionRemove", "restart"}));
    ASSERT_EQ(inboxB.messages.size(), 1u);
    EXPECT_EQ(inboxB.messages[0].type(), "restart");
}

TEST_F(SessionFlow, MalformedMessagesAreLoggedAndChangeNothing) {
    ClientPtr c = guest("mbdev");
    RoomPtr room = joinSession(*c, "ss_dev");
    // In turn: an integer where text belongs, a change without its cause, a field too many, a
    // field too few, an extra field, and an unknown type. These get no reply at all, whereas a
    // well-formed changeCoins whose amount cannot be decoded is answered with coinsError.
    const Message malformed[] = {
        Message("changeCoins").addInt(500).addString("x").addString("1"),
        Message("changeCoins").addString(encodeHashHexa(5, 1)),
        Message("getFriendsData").addString("a").addString("b"),
        Message("getRoomsData").addString("1"),
        Message("initHalvex").addString("extra"),
        Message("noSuchMessage"),
    };
    for (const Message& m : malformed) {
        auto before = service.errorLog().entries().size();
        EXPECT_TRUE(exchange(*room, m).empty()) << m.type();
        auto entries = service.errorLog().entries();
        // One entry for each message, naming the sender and the message type, so a bad client can
        // be traced from the log.
        ASSERT_EQ(entries.size(), before + 1) << m.type();
        EXPECT_EQ(entries.back().user, "mbdev");
        EXPECT_NE(entries.back().details.find(m.type()), std::string::npos);
    }
    EXPECT_TRUE(room->connected());
    EXPECT_EQ(service.vault().coins("mbdev"), 0);
}

TEST_F(SessionFlow, ClientErrorLogEntriesAreKept) {
    ClientPtr c = guest("mbdev");
    c->errorLog().writeError("SessionError", "joinRoom", "dev", {{"k", "v"}});
    loop.advanceFrames(2);
    auto entries = service.errorLog().entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].error, "SessionError");
    // The third argument of the client's writeError arrives as the entry's stacktrace, and the map
    // arrives as its extra values.
    EXPECT_EQ(entries[0].stacktrace, "dev");
    EXPECT_EQ(entries[0].extra.at("k"), "v");
}

} // namespace
} // namespace gs::test
