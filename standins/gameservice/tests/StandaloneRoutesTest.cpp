// The standalone service program with the game's shipped data, met by a
// modified client over loopback: every way a client used to mint value
// (claimed slot, wheel and spinner prizes, the goods of a charged bet, a
// round's coins at the room's best rate, a guest's coins kept after its
// hand-over, cards bought without tickets) gains nothing beyond what an
// honest player of the same session gets.
#include <set>

#include "runtime/data/TextSplit.h"
#include "standins/gameservice/tests/StandaloneWorld.h"

namespace gs {
namespace {

// The counters' bias of a stored record (tickets, experience, bingos).
constexpr std::int64_t kBias = 7919;

class StandaloneGame : public Standalone {
protected:
    static void SetUpTestSuite() {
        dir = std::string(BINGO_TEST_OUTPUT_DIR) + "/gs-standalone-game-" + std::to_string(getpid());
        std::filesystem::remove_all(dir);
        const std::filesystem::path from = std::filesystem::path(BINGO_DATA_DIR) / "content";
        const std::filesystem::path to = std::filesystem::path(dir) / "data" / "content";
        std::filesystem::create_directories(to);
        for (const char* file : {"game.xml", "rooms.xml", "levelProgression.xml", "vipLevels.xml"})
            std::filesystem::copy_file(from / file, to / file);
        for (const char* folder : {"slotmachine", "wheelGame", "patterns"})
            std::filesystem::copy(from / folder, to / folder, std::filesystem::copy_options::recursive);
        // The balls called 1, 2, ..., 75: column B of every card is complete
        // at the 15th.
        std::string balls;
        for (int b = 1; b <= 75; ++b) balls += (b > 1 ? "," : "") + std::to_string(b);
        std::ofstream(dir + "/settings.json")
            << R"({"spinIntervalMs": 0, "bingo": {"countdownMs": 1500, "ballIntervalMs": 100, "finalPauseMs": 300, "botsPerInstance": 0,
                  "scriptedBalls": [)" << balls << "]}}";
        process = new ServiceProcess(dir, true);
    }

    struct Player {
        ClientPtr client;
        RoomPtr session;
        // Every answer of the session room, by type.
        std::shared_ptr<std::map<std::string, std::vector<Message>>> answers =
            std::make_shared<std::map<std::string, std::vector<Message>>>();
        std::vector<Message>& of(const std::string& type) { return (*answers)[type]; }
    };
    // A fresh player with its session room, every answer of which it keeps.
    Player join(const std::string& userId) {
        Player p;
        p.client = connect(userId, "");
        if (!p.client) return p;
        ObjectPtr mine;
        p.client->objectDatabase().loadMyPlayerObject(life, [&](ObjectPtr o) { mine = o; }, nullptr);
        pump([&] { return mine != nullptr; });
        p.client->multiplayer().createJoinRoom(life, "ss_" + userId, "Session_V2", false, {}, {},
                                               [&](RoomPtr r) { p.session = r; }, nullptr);
        pump([&] { return p.session != nullptr; });
        if (!p.session) return p;
        for (const char* type : {"changeCoins", "coinsError", "slotMachineSpun", "wheelTurned", "dailySpinnerSpun"})
            p.session->addMessageHandler(life, type,
                                         [answers = p.answers, type](const Message& m) { (*answers)[type].push_back(m); });
        return p;
    }
    // Sends a coin change and waits for its answer: the balance after it,
    // negative when it was refused.
    std::int64_t changeCoins(Player& p, std::int64_t amount, const std::string& reason) {
        const std::size_t answered = p.of("changeCoins").size() + p.of("coinsError").size();
        const std::string stamp = std::to_string(++m_stamp);
        p.session->send(Message("changeCoins").addString(encodeHashHexa(amount, m_stamp)).addString(reason).addString(stamp));
        if (!pump([&] { return p.of("changeCoins").size() + p.of("coinsError").size() > answered; })) return -2;
        const bool paid = !p.of("changeCoins").empty() && p.of("changeCoins").back().stringAt(1) == stamp;
        return paid ? *p.of("changeCoins").back().intAt(0) : -1;
    }
    // The vault's balance, as the service tells it.
    std::int64_t vaultCoins(Player& p) {
        bool done = false;
        p.client->vault().refresh(life, [&] { done = true; }, nullptr);
        return pump([&] { return done; }) ? p.client->vault().coins() : -1;
    }
    // Asks a session request and waits for its answer of that type.
    const Message* ask(Player& p, Message request, const std::string& answer) {
        const std::size_t before = p.of(answer).size();
        p.session->send(std::move(request));
        if (!pump([&] { return p.of(answer).size() > before; })) return nullptr;
        return &p.of(answer).back();
    }
    static Value ticketCount(std::int64_t tickets) {
        DbObject holder;
        holder.set("tickets", Value(kBias + tickets));
        return Value(holder);
    }
    static Value powerUpCount(const std::string& id, int count) {
        DbObject holder;
        holder.set(id, Value(count));
        return Value(holder);
    }
    std::int64_t storedTickets(Client& client) {
        ObjectPtr mine;
        client.objectDatabase().loadMyPlayerObject(life, [&](ObjectPtr o) { mine = o; }, nullptr);
        if (!pump([&] { return mine != nullptr; })) return -1;
        const DbObject* data = mine->props().getObject("data");
        const DbObject* holder = data ? data->getObject("tickets") : nullptr;
        const Value* n = holder ? holder->find("tickets") : nullptr;
        return n ? static_cast<std::int64_t>(n->asNumber().value_or(0)) - kBias : 0;
    }

    // Writes the player's tickets up to what the service lets its record
    // hold (the welcome and collection tickets not written yet): the count
    // it holds then, beyond which a save of one ticket more is refused.
    std::int64_t fillTickets(Client& client) {
        std::int64_t held = storedTickets(client);
        for (std::int64_t step = 1024; step > 0;)
            if (!saveMyData(client, "tickets", ticketCount(held + step))) held += step;
            else step /= 2;
        return held;
    }

    std::int64_t m_stamp = 1000;
};

// A bet and a claimed +50,000 "SlotMachine", in a loop: the vault moves by
// the bets and the prizes the service drew, as an honest player's would,
// and neither a claimed prize nor goods the spin did not draw are paid.
TEST_F(StandaloneGame, ASlotSessionPaysOnlyTheDrawnPrizesWhateverTheClientClaims) {
    Player p = join("mbroutes-slots");
    ASSERT_TRUE(p.session);
    ASSERT_EQ(changeCoins(p, 5000, "first_time"), 5000) << "the first-time coins of the game data";
    const std::int64_t tickets = fillTickets(*p.client);
    std::int64_t expected = 5000, ticketsWon = 0;
    std::set<std::string> powerUpsWon;
    bool freeSpinOwed = false;
    for (int turn = 0; turn < 40; ++turn) {
        const Message* spun = ask(p, Message("spinSlotMachine").addString("s" + std::to_string(turn)).addInt(25),
                                  "slotMachineSpun");
        ASSERT_TRUE(spun) << turn;
        ASSERT_EQ(spun->stringAt(9), "") << turn;
        const std::string prize = spun->stringAt(5).value_or("");
        const std::int64_t amount = spun->intAt(6).value_or(0);
        // The introduction and a free spin a line of wilds won cost nothing.
        EXPECT_EQ(spun->intAt(2), turn == 0 || freeSpinOwed ? 0 : 25) << turn;
        expected -= spun->intAt(2).value_or(0);
        freeSpinOwed = prize == "freeSpin";
        if (prize == "coins") expected += amount;
        if (prize == "tickets") ticketsWon += amount;
        if (prize == "powerUp") powerUpsWon.insert(spun->stringAt(7).value_or(""));
        EXPECT_EQ(spun->intAt(8), expected) << "the spin's balance, turn " << turn;
        EXPECT_EQ(changeCoins(p, 50000, "SlotMachine"), -1) << "a claimed prize, turn " << turn;
    }
    EXPECT_EQ(vaultCoins(p), expected) << "the vault holds the bets and the drawn prizes";
    // The goods the spins did not draw: an instant win, and the band's
    // largest tickets beyond what they won.
    if (!powerUpsWon.count("instant_win")) {
        auto refused = saveMyData(*p.client, "powerUps", powerUpCount("instant_win", 1));
        ASSERT_TRUE(refused) << "an instant win no spin drew";
        EXPECT_EQ(refused->code, ErrorCode::StaleVersion);
    }
    auto refused = saveMyData(*p.client, "tickets", ticketCount(tickets + ticketsWon + 1));
    ASSERT_TRUE(refused) << "a ticket beyond the spins' prizes";
    EXPECT_EQ(refused->code, ErrorCode::StaleVersion);
    EXPECT_FALSE(saveMyData(*p.client, "tickets", ticketCount(tickets + ticketsWon))) << "what an honest client writes";
}

// The wheel's owed spins are spent by the service's turns; each paid turn
// moves the vault by nothing or by one coin prize of the wheel; the claimed
// wheel coins and spins written beyond the owed ones pay nothing.
TEST_F(StandaloneGame, TheWheelPaysOnlyTheTurnsItDrewForTheSpinsItOwes) {
    Player p = join("GWroutes-wheel");
    ASSERT_TRUE(p.session);
    DbObject spins;
    spins.set("spins", Value(50));
    auto refused = saveMyData(*p.client, "spins", Value(spins));
    ASSERT_TRUE(refused) << "spins written beyond the owed ones";
    EXPECT_EQ(refused->code, ErrorCode::StaleVersion);
    EXPECT_EQ(changeCoins(p, 48000, "incentive_ad_reward"), -1);
    const std::set<std::int64_t> coinPrizes = {0, 100, 150, 200, 300, 500, 2000};
    std::int64_t balance = 0, paid = 0;
    for (int turn = 0; turn < 60; ++turn) {
        const Message* turned = ask(p, Message("turnWheel").addString("w" + std::to_string(turn)), "wheelTurned");
        ASSERT_TRUE(turned);
        if (turned->stringAt(1) != "paid") break;
        ++paid;
        const std::int64_t now = turned->intAt(3).value_or(-1);
        EXPECT_TRUE(coinPrizes.count(now - balance)) << "turn " << turn << " paid " << now - balance;
        balance = now;
    }
    EXPECT_GE(paid, 5) << "the web's first five spins";
    EXPECT_LT(paid, 60) << "the turns end with the owed spins";
    EXPECT_EQ(changeCoins(p, 5000, "incentive_ad_reward"), -1);
    EXPECT_EQ(vaultCoins(p), balance);
}

// The daily spinner's free spin is the service's draw from the game data's
// wheel; a claimed "dailybonus" of twice its top prize pays nothing.
TEST_F(StandaloneGame, TheDailySpinnerPaysItsDrawnPrizeAndNoClaim) {
    Player p = join("mbroutes-spinner");
    ASSERT_TRUE(p.session);
    const Message* spun = ask(p, Message("spinDailySpinner").addString("free"), "dailySpinnerSpun");
    ASSERT_TRUE(spun);
    ASSERT_EQ(spun->stringAt(1), "paid");
    EXPECT_EQ(spun->intAt(3), 1000) << "the first spin lands on the marked prize";
    EXPECT_EQ(spun->intAt(4), 1000);
    EXPECT_EQ(changeCoins(p, 5000, "dailybonus"), -1);
    EXPECT_EQ(ask(p, Message("spinDailySpinner").addString("again"), "dailySpinnerSpun")->stringAt(1), "refused");
    EXPECT_EQ(vaultCoins(p), 1000);
}

// Alone in room 1, four cards cost four tickets from the stored record, and
// one bingo pays the first place at the room's rate for one player: 300
// coins, not the 450 of the room's best rate, and nothing twice.
TEST_F(StandaloneGame, ARoundChargesItsCardsAndPaysItsOwnBingoExactly) {
    Player p = join("mbroutes-round");
    ASSERT_TRUE(p.session);
    ASSERT_FALSE(saveMyData(*p.client, "tickets", ticketCount(20))) << "the first-time tickets";
    RoomPtr room;
    p.client->multiplayer().createJoinRoom(life, "$service-room$", "Bingo_R1_v4", false, {}, {{"firstName", "Ro"}},
                                           [&](RoomPtr r) { room = r; }, nullptr);
    ASSERT_TRUE(pump([&] { return room != nullptr; }));
    std::map<int, std::vector<int>> cards;
    int balls = 0;
    std::optional<bool> confirmed;
    room->addMessageHandler(life, "bingoBall", [&balls](const Message&) { ++balls; });
    room->addMessageHandler(life, "serverCardNumbers", [&cards](const Message& m) {
        for (const std::string& n : rt::splitText(m.stringAt(1).value_or(""), ","))
            if (!n.empty()) cards[*m.intAt(0)].push_back(std::stoi(n));
    });
    room->addMessageHandler(life, "bingoConfirm", [&confirmed](const Message& m) { confirmed = m.boolAt(1); });
    room->send(Message("buy").addInt(4));
    EXPECT_EQ(storedTickets(*p.client), 16) << "four cards, four tickets, in the buy's own turn";
    ASSERT_TRUE(pump([&] { return balls > 0; })) << "the round started";
    for (std::uint32_t c = 0; c < 4; ++c) room->send(Message("cardNumbers").addUInt(c));
    ASSERT_TRUE(pump([&] { return cards.size() == 4 && cards[0].size() == 25 && balls >= 15; }));
    for (int cell = 0; cell < 5; ++cell)
        room->send(Message("cardNumberSelect").addUInt(0).addUInt(static_cast<std::uint32_t>(cards[0][cell]))
                       .addString("normal").addInt(cell + 1));
    room->send(Message("bingo").addUInt(0));
    ASSERT_TRUE(pump([&] { return confirmed.has_value(); }));
    ASSERT_TRUE(*confirmed) << "column B is complete at the 15th ball";
    EXPECT_EQ(changeCoins(p, 450, "win_bingo"), -1) << "the room's best rate is not this round's";
    EXPECT_EQ(changeCoins(p, 300, "win_bingo"), 300) << "the first place, alone in the room";
    EXPECT_EQ(changeCoins(p, 1, "win_bingo"), -1) << "nothing more";
}

// A guest's coins and tickets move to the account in its hand-over: the
// account may credit them once, the guest holds none of them afterwards.
TEST_F(StandaloneGame, AHandOverMovesTheGuestsCoinsAndTicketsOnce) {
    Player guest = join("mbroutes-guest");
    ASSERT_TRUE(guest.session);
    const std::string secret = guest.client->issuedAuthSecret();
    ASSERT_FALSE(secret.empty());
    ASSERT_EQ(changeCoins(guest, 5000, "first_time"), 5000);
    const std::int64_t tickets = fillTickets(*guest.client);
    ASSERT_GT(tickets, 0);
    Player account = join("mbroutes-account");
    ASSERT_TRUE(account.session);
    DbObject proof;
    proof.set("guest", Value(std::string("mbroutes-guest")));
    proof.set("secret", Value(secret));
    bool handed = false;
    std::optional<Error> failed;
    account.client->objectDatabase().createObject(
        life, "GuestHandOver", "mbroutes-account", proof, [&](ObjectPtr) { handed = true; },
        [&](const Error& e) { failed = e; });
    ASSERT_TRUE(pump([&] { return handed || failed; }));
    ASSERT_FALSE(failed) << failed->message;
    EXPECT_EQ(changeCoins(account, 5000, "Upsell"), 5000) << "the guest's coins, on the account";
    EXPECT_EQ(changeCoins(account, 1, "Upsell"), -1) << "once";
    EXPECT_EQ(vaultCoins(guest), 0) << "the guest's vault let go of them";
    EXPECT_EQ(changeCoins(guest, 5000, "Upsell"), -1);
    EXPECT_EQ(storedTickets(*guest.client), 0) << "the guest's record let go of its tickets";
    auto refused = saveMyData(*guest.client, "tickets", ticketCount(1));
    ASSERT_TRUE(refused) << "the guest's tickets cannot come back";
    EXPECT_EQ(refused->code, ErrorCode::StaleVersion);
    // The account's record may add the guest's tickets beside its own.
    const std::int64_t own = fillTickets(*account.client);
    EXPECT_EQ(own, 2 * tickets) << "its own welcome tickets and the guest's";
}

} // namespace
} // namespace gs
