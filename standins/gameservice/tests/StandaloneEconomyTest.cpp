// The standalone service program as a modified client meets it: it mints no
// power-ups, items, experience or tickets, and the slot machine, the daily
// spinner and the daily and weekly bonuses pay what the service drew or
// counted, never what a client claims.
#include "StandaloneWorld.h"

#include <gtest/gtest.h>

namespace gs {
namespace {

TEST_F(Standalone, AModifiedClientCannotMintPowerUpsItemsOrOthersSharedObjects) {
    ClientPtr mallory = connect("mbmallory", "");
    ClientPtr alice = connect("mbalice", "");
    ASSERT_TRUE(mallory && alice);
    auto saveStock = [&](int count) {
        DbObject stock;
        stock.set("instant_win", Value(count));
        return saveMyData(*mallory, "powerUps", Value(stock));
    };
    // The welcome packs are paid by id when they are claimed: a new player
    // may add none, whatever it writes.
    auto first = saveStock(1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->code, ErrorCode::StaleVersion);
    auto refused = saveStock(1000);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->code, ErrorCode::StaleVersion);

    std::optional<Error> give;
    mallory->vault().give(life, {{"all_smileys", {}}}, nullptr, [&](const Error& e) { give = e; });
    ASSERT_TRUE(pump([&] { return give.has_value(); }));
    EXPECT_EQ(give->code, ErrorCode::AccessDenied);

    ObjectPtr note;
    alice->objectDatabase().createObject(life, "Sharing", "alice_note", {}, [&](ObjectPtr o) { note = o; }, nullptr);
    ASSERT_TRUE(pump([&] { return note != nullptr; }));
    std::optional<Error> erase;
    mallory->objectDatabase().deleteKeys(life, "Sharing", {"alice_note"}, nullptr, [&](const Error& e) { erase = e; });
    ASSERT_TRUE(pump([&] { return erase.has_value(); }));
    EXPECT_EQ(erase->code, ErrorCode::AccessDenied);
}

// Over the protocol, a client's record gains no experience the service did
// not see it earn (no game data here: not even the tutorial's top-up), and
// one that falls is kept.
TEST_F(Standalone, AModifiedClientCannotRaiseItsExperience) {
    ClientPtr mallory = connect("mbmallory-xp", "");
    ASSERT_TRUE(mallory);
    constexpr std::int64_t kBias = 7919;
    auto refused = saveMyData(*mallory, "xp", Value(kBias + 100000));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->code, ErrorCode::StaleVersion);
    EXPECT_FALSE(saveMyData(*mallory, "xp", Value(kBias)));
    refused = saveMyData(*mallory, "xp", Value(kBias + 1));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->code, ErrorCode::StaleVersion);
}

// Tickets are the service's too: without the game data only the client's
// tutorial grants are paid; a coin prize the service pays itself is refused
// as a client's change.
TEST_F(Standalone, AModifiedClientCannotRaiseItsTicketsNorClaimAPrizeTheServicePays) {
    ClientPtr mallory = connect("mbmallory-tickets", "");
    ASSERT_TRUE(mallory);
    const auto tickets = [](std::int64_t count) {
        DbObject holder;
        holder.set("tickets", Value(std::int64_t{7919} + count));
        return Value(holder);
    };
    auto refused = saveMyData(*mallory, "tickets", tickets(100000));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->code, ErrorCode::StaleVersion);
    EXPECT_FALSE(saveMyData(*mallory, "tickets", tickets(66)));
    refused = saveMyData(*mallory, "tickets", tickets(67));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->code, ErrorCode::StaleVersion);

    RoomPtr session;
    mallory->multiplayer().createJoinRoom(life, "ss_mallory-tickets", "Session_V2", false, {}, {},
                                          [&](RoomPtr r) { session = r; }, nullptr);
    ASSERT_TRUE(pump([&] { return session != nullptr; }));
    std::vector<std::string> answers;
    for (const char* type : {"changeCoins", "coinsError"})
        session->addMessageHandler(life, type, [&answers, type](const Message&) { answers.push_back(type); });
    for (const char* reason : {"tournament", "levelup", "gift", "incentive_ad_reward"})
        session->send(Message("changeCoins").addString(encodeHashHexa(5000, 900)).addString(reason).addString("900"));
    ASSERT_TRUE(pump([&] { return answers.size() == 4; }));
    EXPECT_EQ(answers, (std::vector<std::string>(4, "coinsError")));
    EXPECT_EQ(mallory->vault().coins(), 0);
    // The prize wheel's turn is the service's: this one has no wheel
    // document, so it refuses and pays nothing.
    std::vector<std::string> turns;
    session->addMessageHandler(life, "wheelTurned", [&turns](const Message& m) {
        turns.push_back(m.stringAt(0).value_or("") + " " + m.stringAt(1).value_or("") + " " + m.stringAt(2).value_or(""));
    });
    session->send(Message("turnWheel").addString("t1"));
    ASSERT_TRUE(pump([&] { return turns.size() == 1; }));
    EXPECT_EQ(turns[0], "t1 refused ");
    EXPECT_EQ(mallory->vault().coins(), 0);
}

// The standalone service draws the slot machine's spins and pays them; a
// prize the client claims for itself is refused.
TEST_F(Standalone, TheSlotMachineIsDrawnAndPaidByTheServiceAndAClaimedPrizeIsRefused) {
    ClientPtr player = connect("mbslot-player", "");
    ASSERT_TRUE(player);
    RoomPtr session;
    player->multiplayer().createJoinRoom(life, "ss_slot-player", "Session_V2", false, {}, {},
                                         [&](RoomPtr r) { session = r; }, nullptr);
    ASSERT_TRUE(pump([&] { return session != nullptr; }));
    std::map<std::string, Message> spun;
    session->addMessageHandler(life, "slotMachineSpun", [&spun](const Message& m) { spun.emplace(*m.stringAt(0), m); });
    std::vector<std::int32_t> coinAnswers;
    session->addMessageHandler(life, "coinsError", [&](const Message& m) { coinAnswers.push_back(*m.intAt(0)); });

    session->send(Message("spinSlotMachine").addString("first").addInt(25));
    ASSERT_TRUE(pump([&] { return spun.count("first"); }));
    const Message& first = spun.at("first");
    EXPECT_EQ(first.stringAt(9), "") << "drawn";
    EXPECT_EQ(first.intAt(2), 0) << "the introduction is free";
    EXPECT_EQ(first.stringAt(5), "coins");
    const std::int32_t afterFirst = *first.intAt(8);
    EXPECT_EQ(afterFirst, *first.intAt(6)) << "its coin prize is paid";
    EXPECT_GT(afterFirst, 0);

    session->send(Message("changeCoins").addString(encodeHashHexa(50000, 901)).addString("SlotMachine").addString("901"));
    ASSERT_TRUE(pump([&] { return coinAnswers.size() == 1; }));
    EXPECT_EQ(coinAnswers[0], afterFirst) << "a claimed prize pays nothing";

    session->send(Message("spinSlotMachine").addString("second").addInt(25));
    ASSERT_TRUE(pump([&] { return spun.count("second"); }));
    const Message& second = spun.at("second");
    EXPECT_EQ(second.intAt(2), 25);
    EXPECT_EQ(*second.intAt(8), afterFirst - 25 + (second.stringAt(5) == "coins" ? *second.intAt(6) : 0));
}

// The standalone service draws the daily spinner's spins and pays them: the
// day's two spins are paid, a third is refused, and a claimed "dailybonus"
// pays nothing.
TEST_F(Standalone, TheDailySpinnerIsDrawnAndPaidByTheServiceAndAClaimedPrizeIsRefused) {
    ClientPtr player = connect("mbspinner-player", "");
    ASSERT_TRUE(player);
    RoomPtr session;
    player->multiplayer().createJoinRoom(life, "ss_spinner-player", "Session_V2", false, {}, {},
                                         [&](RoomPtr r) { session = r; }, nullptr);
    ASSERT_TRUE(pump([&] { return session != nullptr; }));
    std::map<std::string, Message> spun;
    session->addMessageHandler(life, "dailySpinnerSpun", [&spun](const Message& m) { spun.emplace(*m.stringAt(0), m); });
    std::vector<std::int32_t> coinAnswers;
    session->addMessageHandler(life, "coinsError", [&](const Message& m) { coinAnswers.push_back(*m.intAt(0)); });
    const std::int32_t wheel[] = {100, 250, 500};
    std::int32_t paid = 0;
    for (const char* request : {"free", "extra", "third"}) {
        session->send(Message("spinDailySpinner").addString(request));
        ASSERT_TRUE(pump([&] { return spun.count(request); })) << request;
        const Message& answer = spun.at(request);
        // A guest is owed the free spin; the extra spin is a subscriber's.
        const bool owed = std::string(request) == "free";
        EXPECT_EQ(answer.stringAt(1), owed ? "paid" : "refused") << request;
        if (owed) {
            const std::int32_t prize = answer.intAt(2).value_or(-1);
            ASSERT_GE(prize, 0);
            ASSERT_LT(prize, 3);
            if (std::string(request) == "free") {
                EXPECT_EQ(prize, 1) << "the first spin lands on the marked prize";
            }
            EXPECT_EQ(answer.intAt(3), wheel[prize]);
            paid += wheel[prize];
        }
        EXPECT_EQ(answer.intAt(4), paid) << "the answer carries the vault's balance";
    }
    session->send(Message("changeCoins").addString(encodeHashHexa(5000, 902)).addString("dailybonus").addString("902"));
    ASSERT_TRUE(pump([&] { return coinAnswers.size() == 1; }));
    EXPECT_EQ(coinAnswers[0], paid) << "a claimed prize pays nothing: the vault holds the spins' prizes";
}

// The standalone service pays the daily and the weekly bonuses once, the
// amounts of its own game data: a second claim, or a weekly coin change of
// another amount, pays nothing, and the player's save may add exactly the
// tickets it was paid.
TEST_F(Standalone, TheDailyAndWeeklyBonusesArePaidOnceAsTheServiceCountsThem) {
    ClientPtr player = connect("mbbonus-player", "");
    ASSERT_TRUE(player);
    RoomPtr session;
    player->multiplayer().createJoinRoom(life, "ss_bonus-player", "Session_V2", false, {}, {},
                                         [&](RoomPtr r) { session = r; }, nullptr);
    ASSERT_TRUE(pump([&] { return session != nullptr; }));
    std::map<std::string, Message> collected;
    session->addMessageHandler(life, "bonusCollected", [&](const Message& m) { collected.emplace(*m.stringAt(0), m); });
    std::vector<std::string> coinAnswers;
    std::int32_t balance = -1;
    for (const char* type : {"changeCoins", "coinsError"})
        session->addMessageHandler(life, type, [&coinAnswers, &balance, type](const Message& m) {
            coinAnswers.push_back(type);
            balance = m.intAt(0).value_or(-1);
        });

    struct Claim {
        const char* request;
        Message message;
        const char* status;
        std::int32_t amount;
    };
    const auto daily = [](const char* request) {
        return Message("collectDailyBonus").addString(request).addString("device").addBool(true).addInt(0).addString("");
    };
    const auto weekly = [](const char* request, const char* kind) {
        return Message("collectWeeklyReward").addString(request).addString(kind);
    };
    // No round started: no team mate, only the device's base.
    const Claim claims[] = {{"d1", daily("d1"), "paid", 3},
                            {"d2", daily("d2"), "refused", 0},
                            {"w1", weekly("w1", "tickets"), "paid", 7},
                            {"w2", weekly("w2", "tickets"), "refused", 0},
                            {"w3", weekly("w3", "powerUps"), "paid", 2}};
    // The weekly bar pays a player who plays: after the day's claims, a
    // round of room 1 starts with the player's card.
    RoomPtr room;
    std::size_t balls = 0;
    const auto playARound = [&] {
        player->multiplayer().createJoinRoom(life, "$service-room$", "Bingo_R1_v4", false, {}, {{"firstName", "Bo"}},
                                             [&](RoomPtr r) { room = r; }, nullptr);
        ASSERT_TRUE(pump([&] { return room != nullptr; }));
        room->addMessageHandler(life, "bingoBall", [&balls](const Message&) { ++balls; });
        room->send(Message("buy").addInt(1));
        ASSERT_TRUE(pump([&] { return balls > 0; })) << "the round started";
    };
    for (const Claim& c : claims) {
        SCOPED_TRACE(c.request);
        if (std::string(c.request) == "w1") {
            ASSERT_NO_FATAL_FAILURE(playARound());
        }
        session->send(c.message);
        ASSERT_TRUE(pump([&] { return collected.count(c.request); }));
        EXPECT_EQ(collected.at(c.request).stringAt(1), c.status);
        EXPECT_EQ(collected.at(c.request).intAt(3), c.amount);
    }
    std::int64_t stamp = 903;
    for (std::int64_t amount : {150, 300, 300}) {
        const std::string at = std::to_string(++stamp);
        session->send(Message("changeCoins").addString(encodeHashHexa(amount, stamp)).addString("weekly").addString(at));
    }
    ASSERT_TRUE(pump([&] { return coinAnswers.size() == 3; }));
    EXPECT_EQ(coinAnswers, (std::vector<std::string>{"coinsError", "changeCoins", "coinsError"}));
    EXPECT_EQ(balance, 300) << "the vault holds the week's coins, once";

    const auto tickets = [](std::int64_t count) {
        DbObject holder;
        holder.set("tickets", Value(std::int64_t{7919} + count));
        return Value(holder);
    };
    // The tutorial's 66, the day's 3 and the week's 7.
    const auto refused = saveMyData(*player, "tickets", tickets(66 + 3 + 7 + 1));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->code, ErrorCode::StaleVersion);
    EXPECT_FALSE(saveMyData(*player, "tickets", tickets(66 + 3 + 7)));
}

} // namespace
} // namespace gs
