/*
 * Wires a Room to fakes of its service, host and world so that a test can play every other side by
 * hand. A connect ends up as an entry in ScriptedMultiplayer's joins; answering it runs the stored
 * callback with a new ScriptedConnection, on which the room puts its handlers. From then on a test
 * delivers messages into the room and reads the replies from the connection's sent list and the
 * effects from the world's calls. The public fields of the fakes set the scene and hold the
 * results.
 */
#pragma once
// A room on the virtual clock against a scripted service: joins answer when
// the test says so, sent messages are recorded, and received messages are
// delivered through the handlers the room attached.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "round/engine/Room.h"

namespace bingo::round::test {

class ScriptedConnection : public gs::RoomConnection {
public:
    // Records the message whether or not the connection is open, so a test can also see what was
    // sent after a disconnect.
    void send(const gs::Message& m) override { sent.push_back(m); }
    void removeMessageHandler(gs::HandlerId id) override { handlers.erase(id); }
    void removeDisconnectHandler(gs::HandlerId id) override { drops.erase(id); }
    bool connected() const override { return open; }
    // Only closes the connection and tells no handler; drop is the way to act out a loss that the
    // room hears of.
    void disconnect() override { open = false; }
    gs::HandlerId addMessageHandlerUnowned(const std::string& type, std::function<void(const gs::Message&)> h,
                                           std::weak_ptr<bool>) override {
        // Ids start at 1, so 0 is never handed out, and disconnect handlers share the counter, so
        // no id is used for both kinds. The weak_ptr is ignored here: an entry stays until it is
        // removed by its id.
        handlers[++next] = {type, std::move(h)};
        return next;
    }
    gs::HandlerId addDisconnectHandlerUnowned(std::function<void()> h, std::weak_ptr<bool>) override {
        drops[++next] = std::move(h);
        return next;
    }

    void deliver(const gs::Message& m) {
        // A handler may add or remove handlers while it runs, which could break a loop over the
        // live map. The copy prevents that, but a handler removed during the delivery still gets
        // this message.
        auto copy = handlers;
        for (auto& [id, h] : copy)
            if (h.first == m.type() || h.first == "*") h.second(m);
    }
    void drop() {
        // Closed before the handlers run, so one that asks connected() is told false.
        open = false;
        auto copy = drops;
        for (auto& [id, h] : copy) h();
    }
    // Returns copies in the order of sending, so the last entry is the latest message of that
    // type.
    std::vector<gs::Message> of(const std::string& type) const {
        std::vector<gs::Message> out;
        for (const auto& m : sent)
            if (m.type() == type) out.push_back(m);
        return out;
    }

    std::vector<gs::Message> sent;
    std::map<gs::HandlerId, std::pair<std::string, std::function<void(const gs::Message&)>>> handlers;
    std::map<gs::HandlerId, std::function<void()>> drops;
    gs::HandlerId next = 0;
    bool open = true;
};

class ScriptedMultiplayer : public gs::Multiplayer {
public:
    // Holds a join until the test calls done or failed; until then the room is left waiting, which
    // lets a test act in between.
    struct Join {
        std::string id, type;
        bool visible;
        gs::TextMap joinData;
        std::function<void(gs::RoomPtr)> done;
        gs::ErrorCallback failed;
    };
    struct Listing {
        std::string type;
        std::function<void(std::vector<gs::RoomInfo>)> done;
        gs::ErrorCallback failed;
    };
    std::vector<Join> joins;
    std::vector<Listing> listings;

protected:
    // This call and the next keep neither their arguments nor their callbacks, so a room that used
    // them would wait forever. Only createJoinRoom and listRooms can be answered.
    void createRoomUnowned(const std::string&, const std::string&, bool, gs::TextMap, std::function<void(std::string)>,
                           gs::ErrorCallback) override {}
    void joinRoomUnowned(const std::string&, gs::TextMap, std::function<void(gs::RoomPtr)>, gs::ErrorCallback) override {}
    // The first map is dropped and only the join data is kept for checking.
    void createJoinRoomUnowned(const std::string& id, const std::string& type, bool visible, gs::TextMap, gs::TextMap joinData,
                        std::function<void(gs::RoomPtr)> done, gs::ErrorCallback failed) override {
        joins.push_back({id, type, visible, std::move(joinData), std::move(done), std::move(failed)});
    }
    // The map and the two ints are ignored: the room receives whatever list the test passes to
    // done, unfiltered.
    void listRoomsUnowned(const std::string& type, gs::TextMap, int, int,
                          std::function<void(std::vector<gs::RoomInfo>)> done, gs::ErrorCallback failed) override {
        listings.push_back({type, std::move(done), std::move(failed)});
    }
};

class TestHost : public RoomHost {
public:
    gs::Multiplayer* multiplayer() override { return mp; }
    gs::ObjectDatabase* objectDatabase() override { return db; }
    std::string userId() const override { return "mbdevice1"; }
    std::string firstName() const override { return "Ana"; }
    std::int64_t serverTimeMs() const override { return nowMs; }
    std::vector<std::string> assignationPlayers() const override { return assignation; }
    // An id without a record gives nullopt, which is how a test acts out a room the catalogue
    // lacks.
    std::optional<RoomRecord> roomRecord(int id) const override {
        auto it = records.find(id);
        if (it == records.end()) return std::nullopt;
        return it->second;
    }
    TutorialFlags tutorial() const override { return flags; }
    bool discoShowToday() const override { return discoDay; }
    bool isMobile() const override { return mobile; }
    bool isDeveloperBuild() const override { return developer; }
    void showLostConnection(const std::string& text) override { popups.push_back(text); }
    void showTeleporterFailure(int card) override { teleporter.push_back(card); }
    int ticketBalance() const override { return tickets; }
    void showOutOfTicketsOffer() override { ++outOfTickets; }
    void setActivePowerUp(const std::string& id) override { activePowerUp = id; }
    void removePowerUp(const std::string& id) override { removed.push_back(id); }
    void addPowerUpRefund(const std::string& id) override { refunds.push_back(id); }
    // Only the event's name is kept; its parameters cannot be checked through tracked.
    void track(const std::string& event, const std::map<std::string, std::string>&) override { tracked.push_back(event); }
    void clearTicketRefund() override { ++refundsCleared; }

    gs::Multiplayer* mp = nullptr;
    // While this is null, the capacity rule of StatisticsRoom goes straight to the listing without
    // reading an average.
    gs::ObjectDatabase* db = nullptr;
    std::int64_t nowMs = 1'700'000'000'000;
    // With this single entry the base and step read from places 1 and 2 are both 0, so the
    // capacity rule asks for a new instance. A test of the caps must supply three entries.
    std::vector<std::string> assignation = {"direct=false"};
    std::map<int, RoomRecord> records;
    TutorialFlags flags;
    bool discoDay = false;
    bool mobile = false;
    bool developer = false;
    std::vector<std::string> popups;
    std::vector<int> teleporter;
    int tickets = 100;
    int outOfTickets = 0;
    std::string activePowerUp;
    std::vector<std::string> removed;
    std::vector<std::string> refunds;
    std::vector<std::string> tracked;
    int refundsCleared = 0;
};

// Records every call as one line, e.g. "selectCardNumber 0 12".
class RecordingWorld : public RoomWorld {
public:
    void fadeIn() override { log("fadeIn"); }
    void updateCards(int n) override { log("updateCards " + std::to_string(n)); }
    void updateBingoLeft(int n) override { log("updateBingoLeft " + std::to_string(n)); }
    void updatePlayers(int n) override { log("updatePlayers " + std::to_string(n)); }
    void reset() override { log("reset"); }
    void resetWinners() override { log("resetWinners"); }
    void resetTimer() override { log("resetTimer"); }
    void resetPanelTimer() override { log("resetPanelTimer"); }
    void preStartGame() override { log("preStartGame"); }
    void setNumbers(int card, const std::string& numbers) override { log("setNumbers " + std::to_string(card) + " " + numbers); }
    void setCardItem(int card, const std::string& item) override { log("setCardItem " + std::to_string(card) + " " + item); }
    void updateBingoBall(int n) override { log("updateBingoBall " + std::to_string(n)); }
    void addWinner(const std::vector<std::string>& w) override { log("addWinner " + std::to_string(w.size())); }
    // Logs how many patterns there were and not which, as addWinner does for the winners: one
    // pattern on card 0 gives "confirmBingo 0 valid 1".
    void confirmBingo(int card, bool valid, const std::vector<std::string>& p) override {
        log("confirmBingo " + std::to_string(card) + (valid ? " valid " : " invalid ") + std::to_string(p.size()));
    }
    void selectCardNumber(int card, int number, bool) override {
        log("selectCardNumber " + std::to_string(card) + " " + std::to_string(number));
    }
    void animationPowerUp(const std::string& id) override { log("animationPowerUp " + id); }
    void setPowerUpNumbers(const std::vector<std::string>& r) override {
        std::string line = "setPowerUpNumbers";
        for (const auto& e : r) line += " " + e;
        log(line);
    }
    void endGame(bool) override { log("endGame"); }
    void optionsReset() override { log("optionsReset"); }
    void showLottery() override { log("showLottery"); }
    void lobbyVisible(bool v) override { log(std::string("lobbyVisible ") + (v ? "1" : "0")); }
    void showBuyPowerUp(int s) override { log("showBuyPowerUp " + std::to_string(s)); }
    void enablePowerUp() override { log("enablePowerUp"); }
    void setPandaBoard(int card, const std::string&, int, int, int, int) override { log("setPandaBoard " + std::to_string(card)); }
    void refusePandaBoard(int card) override { log("refusePandaBoard " + std::to_string(card)); }
    bool hasCardHolder() const override { return holder; }
    // Cards exist only while the holder does, so clearing holder also takes the cards away.
    bool hasCard(int c) const override { return holder && c < 4; }
    bool holderHasBingo() const override { return bingo; }
    bool holderAllPressed() const override { return allPressed; }
    int calledBallCount() const override { return balls; }

    // The operations not overridden above keep RoomWorld's empty defaults and leave no line here.
    void log(std::string line) { calls.push_back(std::move(line)); }
    // Compares whole lines, so the arguments must match as well: "selectCardNumber 0" does not
    // find "selectCardNumber 0 74".
    bool has(const std::string& line) const { return std::find(calls.begin(), calls.end(), line) != calls.end(); }
    std::vector<std::string> calls;
    bool holder = true;
    bool bingo = false;
    bool allPressed = false;
    int balls = 20;
};

// The order of the entries is the layout of the message, so a new one must not be put between
// them. A null roundId leaves the last entry out altogether, while an empty string would still add
// one.
inline gs::Message joinMessage(int state, int players, const std::string& balls = "", const char* roundId = "r1") {
    gs::Message m("join");
    m.addInt(state).addInt(30).addInt(4).addInt(12).addInt(2).addInt(players).addString(balls);
    if (roundId) m.addString(roundId);
    return m;
}

class RoomFixture : public ::testing::Test {
protected:
    RoomFixture() {
        // These settings are defaults: a derived fixture's constructor runs later and can replace
        // them, as the offline one does by setting mp back to null.
        host.mp = &mp;
        RoomRecord classic;
        classic.cardPrices = {1, 2, 3, 4};
        host.records[2] = classic;
        RoomRecord puppies;
        puppies.type = "puppies";
        host.records[14] = puppies;
        room.setWorld(&world);
    }

    // Connects to room `id` and answers the join with a fresh connection.
    ScriptedConnection& joinRoom(int id = 2) {
        // The room must ask for the join within this call, because the next line answers the
        // newest entry. With no entry at all the index wraps around and at() throws.
        room.connect(id, [this] { ++connects; }, [this](const gs::Error& e) { errors.push_back(e.message); });
        answerJoin(mp.joins.size() - 1);
        return *connection;
    }
    // Taking an index lets a test answer an older join late or several out of order. Each answer
    // replaces connection, so deliver then speaks through the newest one.
    void answerJoin(std::size_t index) {
        connection = std::make_shared<ScriptedConnection>();
        mp.joins.at(index).done(connection);
    }
    // Needs an answered join first, since connection is null until then.
    void deliver(const gs::Message& m) { connection->deliver(m); }

    rt::Loop loop{true};
    ScriptedMultiplayer mp;
    TestHost host;
    RecordingWorld world;
    // Declared after the loop, host and world it uses, so it is built once they exist and
    // destroyed before they are.
    Room room{loop, host};
    std::shared_ptr<ScriptedConnection> connection;
    int connects = 0;
    std::vector<std::string> errors;
};

} // namespace bingo::round::test
