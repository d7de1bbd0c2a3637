#pragma once
// Bingo rooms on an embedded service in deterministic mode: a fixed seed,
// the balls called 1, 2, ..., 75 in order (so column B is complete on every
// card at the 15th ball), no bots unless a test asks, and the virtual clock.
#include <filesystem>
#include <fstream>
#include <numeric>

#include <unistd.h>

#include "runtime/data/TextSplit.h"

#include "standins/gameservice/tests/ServiceFixture.h"

namespace gs::test {

inline std::string bingoRoomsDocument() {
    std::string path = std::string(BINGO_TEST_OUTPUT_DIR) + "/bingo-rooms-" + std::to_string(::getpid()) + ".xml";
    std::filesystem::create_directories(BINGO_TEST_OUTPUT_DIR);
    std::ofstream(path) << R"(<data>
  <rooms chancesToEnterInGame="4">
    <room id="1" type="classic"><specialTile coinsPerNumber="10"/><prices cards4="4" lottery="3"/>
      <rewards xpPerNumber="2" coinsPerLosing="25" giftPowerUp="1">
      <rankRewards pos="1" xp="60" coins="300" tickets="4"/><rankRewards pos="2" xp="45" coins="200"/></rewards></room>
    <room id="2" type="classic"><specialTile minThunderTile="3" minDoubleThunder="2"/>
      <prices cards1="1" cards2="2" cards3="3" cards4="4"/></room>
    <room id="13" type="pattern"/>
    <room id="19" type="pandaJam"/>
    <room id="15" type="caterpillar"/>
    <room id="32" type="puppies"/>
  </rooms>
  <specialRooms><room id="30" type="blackout"/></specialRooms>
</data>)";
    return path;
}

inline ServiceSettings bingoSettings(int bots = 0) {
    ServiceSettings s = ServiceFixture::defaultSettings();
    s.roomsDocumentPath = bingoRoomsDocument();
    s.bingo.seed = 7;
    s.bingo.botsPerInstance = bots;
    s.bingo.scriptedBalls.resize(75);
    std::iota(s.bingo.scriptedBalls.begin(), s.bingo.scriptedBalls.end(), 1);
    return s;
}

// One client in one bingo room, with everything it received.
struct BingoClient {
    ClientPtr client;
    RoomPtr room;
    std::unique_ptr<Inbox> inbox;
    std::map<int, std::vector<int>> cards; // card index -> 25 numbers

    void send(Message m) { room->send(m); }
    std::vector<Message> of(const std::string& type) const { return inbox->of(type); }
    std::optional<Message> last(const std::string& type) const {
        auto all = of(type);
        return all.empty() ? std::nullopt : std::optional<Message>(all.back());
    }
    // A field of the last message of a type; a test failure (and a value no
    // field has) when there is none.
    int lastInt(const std::string& type, std::size_t field) const {
        auto m = last(type);
        if (!m || !m->intAt(field)) {
            ADD_FAILURE() << "no int field " << field << " of a \"" << type << "\"";
            return -9999;
        }
        return *m->intAt(field);
    }
    std::optional<bool> lastBool(const std::string& type, std::size_t field) const {
        auto m = last(type);
        if (!m || !m->boolAt(field)) ADD_FAILURE() << "no bool field " << field << " of a \"" << type << "\"";
        return m ? m->boolAt(field) : std::nullopt;
    }
    std::string lastText(const std::string& type, std::size_t field) const {
        auto m = last(type);
        if (!m || !m->stringAt(field)) ADD_FAILURE() << "no text field " << field << " of a \"" << type << "\"";
        return m ? m->stringAt(field).value_or("") : "";
    }
    // The numbers of a card's cells given as codes such as "11" or "33".
    std::vector<int> numbersAt(int card, const std::vector<std::string>& codes) const {
        std::vector<int> out;
        for (const std::string& code : codes) out.push_back(cards.at(card)[(code[0] - '1') * 5 + (code[1] - '1')]);
        return out;
    }
};

class BingoFixture : public ServiceFixture {
protected:
    explicit BingoFixture(ServiceSettings settings = bingoSettings()) : ServiceFixture(std::move(settings)) {}

    static constexpr double kCountdownMs = 30000;
    static constexpr double kBallMs = 3000;

    BingoClient join(const std::string& userId, const std::string& firstName, const std::string& roomId = "1",
                     const std::string& instance = "$service-room$", TextMap joinData = {}) {
        BingoClient p;
        p.client = guest(userId);
        Result<RoomPtr> r;
        joinData["firstName"] = firstName;
        p.client->multiplayer().createJoinRoom(life, instance, "Bingo_R" + roomId + "_v4", instance != "$service-room$", {},
                                               joinData, r.ok(), r.failed());
        loop.runUntil([&] { return r.done(); }, 200);
        if (!r.value) {
            ADD_FAILURE() << "bingo join failed: " << (r.error ? r.error->message : "no answer");
            return p;
        }
        p.room = *r.value;
        p.inbox = std::make_unique<Inbox>(*p.room);
        run(50);
        return p;
    }

    void run(double ms) { loop.advanceMs(ms); }

    // Puts this many tickets in the player's stored record, as its client's
    // saves would have (the room charges its cards from there).
    void storeTickets(const std::string& userId, std::int64_t tickets) {
        DbObject counts;
        counts.set("tickets", Value(Ledger::kCounterBias + tickets));
        if (!service.objects().load("PlayerObjects", userId)) service.objects().create("PlayerObjects", userId, {});
        service.objects().update(
            "PlayerObjects", userId, std::nullopt,
            [&](DbObject& props) {
                if (!props.getObject("data")) props.set("data", Value(DbObject{}));
                props.getObject("data")->set("tickets", Value(counts));
            },
            [](const DbObject&, const DbObject&) {});
    }
    // The tickets of the player's stored record.
    std::int64_t storedTickets(const std::string& userId) {
        auto stored = service.objects().load("PlayerObjects", userId);
        const DbObject* data = stored ? stored->props.getObject("data") : nullptr;
        const DbObject* counts = data ? data->getObject("tickets") : nullptr;
        const Value* n = counts ? counts->find("tickets") : nullptr;
        return n ? static_cast<std::int64_t>(n->asNumber().value_or(0)) - Ledger::kCounterBias : 0;
    }

    // Buys `cards` cards, lets the countdown end and fetches every card's numbers.
    void buyAndStart(std::vector<BingoClient*> players, int cards = 1) {
        for (BingoClient* p : players) p->send(Message("buy").addInt(cards));
        run(kCountdownMs + 100);
        for (BingoClient* p : players) fetchCards(*p, cards);
    }

    void fetchCards(BingoClient& p, int cards) {
        for (int c = 0; c < cards; ++c) p.send(Message("cardNumbers").addUInt(static_cast<std::uint32_t>(c)));
        run(50);
        for (const Message& m : p.of("serverCardNumbers")) {
            std::vector<int> numbers;
            for (const std::string& n : rt::splitText(*m.stringAt(1), ","))
                if (!n.empty()) numbers.push_back(std::stoi(n));
            p.cards[*m.intAt(0)] = numbers;
        }
    }

    // Runs until `balls` balls have been called (the round started already).
    void runBalls(int balls) { run(balls * kBallMs); }

    void select(BingoClient& p, int card, const std::vector<int>& numbers, int turn = 1) {
        for (int n : numbers)
            p.send(Message("cardNumberSelect")
                       .addUInt(static_cast<std::uint32_t>(card))
                       .addUInt(static_cast<std::uint32_t>(n))
                       .addString("normal")
                       .addInt(turn++));
        run(50);
    }

    std::size_t errors() { return service.errorLog().entries().size(); }
};

inline std::vector<std::string> column(int c) {
    std::vector<std::string> out;
    for (int r = 1; r <= 5; ++r) out.push_back(std::to_string(c) + std::to_string(r));
    return out;
}
inline std::vector<std::string> row(int r) {
    std::vector<std::string> out;
    for (int c = 1; c <= 5; ++c) out.push_back(std::to_string(c) + std::to_string(r));
    return out;
}

} // namespace gs::test
