#pragma once
// A bingo world whose service reads the game data, with helpers that save
// a player's record as the client does: what the service's ledger accepts.
#include <filesystem>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "standins/gameservice/client/HashHexa.h"
#include "standins/gameservice/tests/BingoFixture.h"

namespace gs::test {

// The running case's own folder under the suite's (made): where a case
// writes its files.
inline std::filesystem::path caseFolder(const char* suite) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const auto folder = std::filesystem::path(BINGO_TEST_OUTPUT_DIR) / suite / (test ? test->name() : "outside-a-case");
    std::filesystem::create_directories(folder);
    return folder;
}

// A cross-promotion's goal the service can read, reached: the other game's
// user data where the campaign service serves it, beside the case's
// campaign file (its folder's "images/goal.json"), and the test that passes
// on it. A case's campaign data takes these two fields.
inline nlohmann::json reachedGoal(const std::filesystem::path& campaignFile) {
    const auto images = campaignFile.parent_path() / "images";
    std::filesystem::create_directories(images);
    std::ofstream(images / "goal.json") << nlohmann::json{{"stats", {{"level", 6}}}}.dump();
    return {{"userDataURL", "$SERVICE/images/goal.json?id=[FBID]"}, {"userDataFields", "stats;level|>5"}};
}

inline ServiceSettings ledgerSettings() {
    ServiceSettings s = bingoSettings();
    s.gameDocumentPath = std::string(BINGO_DATA_DIR) + "/content/game.xml"; // afterTutorial 3, packs 500→5, 2500→30
    s.purchaseReceiptKey = "receipt-key-of-the-ledger-tests";
    return s;
}

class LedgerFlow : public BingoFixture {
protected:
    LedgerFlow() : BingoFixture(ledgerSettings()) {}
    explicit LedgerFlow(ServiceSettings settings) : BingoFixture(std::move(settings)) {}

    ObjectPtr loadMine(Client& c) {
        Result<ObjectPtr> r;
        c.objectDatabase().loadMyPlayerObject(life, r.ok(), r.failed());
        await(r);
        return r.value.value_or(nullptr);
    }
    // Loads the player's record, sets data.<attribute> (a number, or the
    // power-up counts) and saves it with the lock, as the client does.
    std::optional<Error> saveData(Client& c, const std::string& attribute, Value value) {
        ObjectPtr mine = loadMine(c);
        if (!mine) return Error{ErrorCode::GeneralError, "no record"};
        DbObject data;
        if (const DbObject* old = mine->props().getObject("data")) data = *old;
        data.set(attribute, std::move(value));
        mine->props().set("data", Value(data));
        Done d;
        c.objectDatabase().saveChanges(life, mine, true, false, d.ok(), d.failed());
        await(d);
        return d.error;
    }
    static Value powerUps(int singleCover, int doubleCover = 0) {
        DbObject counts;
        counts.set("single_cover", Value(singleCover));
        counts.set("double_cover", Value(doubleCover));
        return Value(counts);
    }
    double stored(const std::string& userId, const std::string& id) {
        auto o = service.objects().load("PlayerObjects", userId);
        const DbObject* data = o ? o->props.getObject("data") : nullptr;
        const DbObject* counts = data ? data->getObject("powerUps") : nullptr;
        const Value* v = counts ? counts->find(id) : nullptr;
        return v ? v->asNumber().value_or(-1) : -1;
    }
    // A guest whose record was loaded once (its welcome grants recorded),
    // in its own session room; a failure, and a null room, when it is not.
    RoomPtr playerInSession(const std::string& userId, const std::string& room) {
        ClientPtr c = guest(userId);
        if (!c) return nullptr;
        EXPECT_TRUE(loadMine(*c)) << "the first load of " << userId;
        m_sessionClients.push_back(c);
        return joinSession(*c, room);
    }
    // A player of the social network holding the game's subscription (the
    // network says so when it is admitted), whose record was loaded once,
    // in its session room ("ss_" and its id); its user id is "fb" and the id.
    RoomPtr subscriberInSession(const std::string& socialId) {
        verifier.subscribers.insert(socialId);
        ClientPtr c = socialPlayer(socialId);
        if (!c) return nullptr;
        EXPECT_TRUE(loadMine(*c)) << "the first load of fb" << socialId;
        m_sessionClients.push_back(c);
        return joinSession(*c, "ss_" + socialId);
    }
    // Sends a request over the session room and returns its one answer of
    // that type, which names the request (its first field); a failure, and
    // none, when there is not exactly one.
    std::optional<Message> askSession(RoomConnection& session, const Message& request, const std::string& answerType) {
        Inbox inbox(session);
        session.send(request);
        run(50);
        const auto answers = inbox.of(answerType);
        EXPECT_EQ(answers.size(), 1u) << "one \"" << answerType << "\" answers \"" << request.type() << "\"";
        if (answers.size() != 1) return std::nullopt;
        EXPECT_EQ(answers[0].stringAt(0), request.stringAt(0)) << "the answer names its request";
        return answers[0];
    }
    // Loads the record and saves it with one power-up id raised by `by`.
    std::optional<Error> raise(Client& c, const std::string& id, int by) {
        ObjectPtr mine = loadMine(c);
        if (!mine) return Error{ErrorCode::GeneralError, "no record"};
        const DbObject* data = mine->props().getObject("data");
        const DbObject* held = data ? data->getObject("powerUps") : nullptr;
        DbObject counts = held ? *held : DbObject{};
        const Value* was = counts.find(id);
        counts.set(id, Value(static_cast<std::int64_t>(was ? was->asNumber().value_or(0) : 0) + by));
        return saveData(c, "powerUps", Value(counts));
    }

    // A stock of `count` power-ups of `id` written in the player's record,
    // as a pack the service drew of that kind pays them: a test's start.
    std::optional<Error> giveStock(Client& c, const std::string& userId, int count,
                                   const std::string& id = "single_cover") {
        service.ledger().record(userId, "a pack drawn of one kind", Ledger::powerUp(id), count);
        ObjectPtr mine = loadMine(c);
        if (!mine) return Error{ErrorCode::GeneralError, "no record"};
        DbObject stock;
        stock.set(id, Value(count));
        return saveData(c, "powerUps", Value(stock));
    }
    // A bingo player whose stock holds only `id` (six of a pack drawn of
    // that kind, written in) and who holds 20 tickets, in a running round of `room` on `cards` cards, its power-up
    // of that id granted and used. `beforeRound` runs before its cards are bought.
    BingoClient usesPowerUp(const std::string& userId, const std::string& id, const std::string& room, int cards,
                            const std::function<void(BingoClient&)>& beforeRound = {}) {
        BingoClient p = join(userId, "Ann", room);
        EXPECT_FALSE(giveStock(*p.client, userId, 6, id)) << "a start stock of " << id;
        EXPECT_EQ(service.ledger().allowance(userId, Ledger::kPowerUps), 0);
        DbObject tickets; // the first load's tickets pay the cards
        tickets.set("tickets", Value(Ledger::kCounterBias + 20));
        EXPECT_FALSE(saveData(*p.client, "tickets", Value(tickets)));
        if (beforeRound) beforeRound(p);
        buyAndStart({&p}, cards);
        runBalls(1);
        p.send(Message("requestPowerUp").addInt(1));
        run(50);
        EXPECT_EQ(p.lastText("requestPowerUp", 0), id);
        p.send(Message("activePowerUp").addString(id).addInt(0).addInt(2));
        run(50);
        EXPECT_EQ(p.lastBool("activePowerUp", 2), true);
        return p;
    }
    // The cells the player's last accepted power-up marked, card by card (its
    // answer's entries that are not "0": a gift box's, a coin reward's).
    static std::vector<std::pair<int, int>> markedCells(const BingoClient& p) {
        std::vector<std::pair<int, int>> cells;
        const auto answer = p.last("activePowerUp");
        const auto entries = rt::splitText(answer ? answer->stringAt(1).value_or("") : "", ",");
        for (std::size_t card = 0; card < entries.size(); ++card)
            if (!entries[card].empty() && entries[card] != "0") cells.emplace_back(static_cast<int>(card), std::stoi(entries[card]));
        return cells;
    }
    // Daubs each cell once its ball is called, as the player's clicks do.
    void daubWhenCalled(BingoClient& p, const std::vector<std::pair<int, int>>& cells) {
        const auto called = [&p](int number) {
            for (const Message& m : p.of("bingoBall"))
                if (m.intAt(0) == number) return true;
            return false;
        };
        for (const auto& [card, number] : cells) {
            for (int ball = 0; ball < 75 && !called(number); ++ball) runBalls(1);
            EXPECT_TRUE(called(number)) << number << " is called";
            select(p, card, {number});
        }
    }
    void changeCoins(RoomConnection& session, std::int64_t amount, const std::string& reason, std::int64_t stamp) {
        session.send(Message("changeCoins").addString(encodeHashHexa(amount, stamp)).addString(reason)
                         .addString(std::to_string(stamp)));
        run(50);
    }

private:
    std::vector<ClientPtr> m_sessionClients;
};

inline bool refusedAsStale(const std::optional<Error>& e) { return e && e->code == ErrorCode::StaleVersion; }

} // namespace gs::test
