/*
 * Tests make requests through the connector, or through a client it returned, and then step the
 * loop, since an answer comes only while the loop runs. Result and Done hold that answer as a
 * value or an error, and either one ends the wait. The social network is a set of plain maps that
 * a test may change between requests. The fixture also keeps each guest's secret, so a test can
 * connect the same user again.
 */
#pragma once
// An embedded service on a virtual-clock loop, with a fake social network,
// and helpers that run the loop until a callback has come.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>

#include "runtime/core/Lifetime.h"
#include "runtime/core/Loop.h"
#include "runtime/data/Crypto.h"
#include "standins/gameservice/service/EmbeddedConnector.h"
#include "standins/gameservice/service/Service.h"

namespace gs::test {

// The service holds a pointer to this object, so entries a test adds later count from the next
// lookup.
class FakeVerifier : public TokenVerifier {
public:
    std::optional<std::string> verify(const std::string& token) const override {
        auto it = tokens.find(token);
        if (it == tokens.end()) return std::nullopt;
        return it->second;
    }
    // One stored pair makes the friendship mutual: after inserting {"1", "2"}, both ("1", "2") and
    // ("2", "1") give true.
    bool areFriends(const std::string& a, const std::string& b) const override {
        return friends.count({a, b}) || friends.count({b, a});
    }
    bool subscribed(const std::string& socialUserId) const override { return subscribers.count(socialUserId) > 0; }
    std::map<std::string, std::string> tokens;
    std::set<std::pair<std::string, std::string>> friends;
    // The users holding the game's subscription.
    std::set<std::string> subscribers;
};

// Waits for one callback's value.
template <class T>
struct Result {
    // The callbacks from ok() and failed() capture this object's address, so it must stay in place
    // until one of them has run.
    std::optional<T> value;
    std::optional<Error> error;
    bool done() const { return value.has_value() || error.has_value(); }
    auto ok() {
        return [this](T v) { value = std::move(v); };
    }
    ErrorCallback failed() {
        return [this](const Error& e) { error = e; };
    }
};

// For calls whose success carries no value, so a flag stands where Result has an optional.
struct Done {
    bool value = false;
    std::optional<Error> error;
    bool done() const { return value || error.has_value(); }
    DoneCallback ok() {
        return [this] { value = true; };
    }
    ErrorCallback failed() {
        return [this](const Error& e) { error = e; };
    }
};

class ServiceFixture : public ::testing::Test {
public:
    // Static because the constructor's default argument calls it before any fixture object exists.
    static ServiceSettings defaultSettings() {
        ServiceSettings s;
        s.gameId = "bingo-test";
        s.siteLoginSecret = "site-secret-for-tests";
        s.halvexSecret = "halvex-secret-for-tests";
        s.halvexPlaceGuid = "place-1";
        s.contentBase = "file:///data";
        // A fixed time: running the loop's frames doesn't move it. A test about dates puts in its
        // own function.
        s.nowMs = [] { return std::int64_t{1'700'000'000'000}; };
        return s;
    }

protected:
    explicit ServiceFixture(ServiceSettings settings = defaultSettings())
        : service(loop, std::move(settings), &verifier), connector(service, loop) {}

    template <class R>
    void await(R& r, int maxFrames = 200) {
        // A failed ASSERT leaves only this helper, so the test itself goes on and must still check
        // what the result holds.
        ASSERT_TRUE(loop.runUntil([&] { return r.done(); }, maxFrames)) << "no answer";
    }

    // A connected guest; a second call for the same id reuses its secret.
    ClientPtr guest(const std::string& userId) {
        Result<ClientPtr> r;
        connector.connect(life, "bingo-test", "public", userId, secrets[userId], r.ok(), r.failed());
        loop.runUntil([&] { return r.done(); }, 200);
        if (!r.value) {
            ADD_FAILURE() << "guest connection failed: " << (r.error ? r.error->message : "no answer");
            return nullptr;
        }
        // Stored only when a secret was issued, so a reconnect that issues none keeps the earlier
        // one.
        if (!(*r.value)->issuedAuthSecret().empty()) secrets[userId] = (*r.value)->issuedAuthSecret();
        return *r.value;
    }

    // The token is registered before the request that presents it: for "7900", "token-7900" maps
    // to "7900". On failure the test is marked failed and null returned.
    ClientPtr socialPlayer(const std::string& socialId) {
        verifier.tokens["token-" + socialId] = socialId;
        Result<ClientPtr> r;
        connector.authenticate(life, "bingo-test", "token-" + socialId,
                               [&r](ClientPtr c, std::string) { r.value = std::move(c); }, r.failed());
        loop.runUntil([&] { return r.done(); }, 200);
        if (!r.value) ADD_FAILURE() << "token connection failed";
        return r.value.value_or(nullptr);
    }

    // The session room joined as a client of the build named does (the web
    // page's unless named: "WEB", "STANDALONE", "GOOGLE", "AMAZON", "IOS").
    RoomPtr joinSession(Client& client, const std::string& roomId, const std::string& build = "WEB") {
        Result<RoomPtr> r;
        client.multiplayer().createJoinRoom(life, roomId, "Session_V2", false, {}, {{"enviroment", build}}, r.ok(),
                                            r.failed());
        loop.runUntil([&] { return r.done(); }, 200);
        if (!r.value) ADD_FAILURE() << "session join failed: " << (r.error ? r.error->message : "no answer");
        return r.value.value_or(nullptr);
    }

    // Members are built in this order and destroyed in reverse: the service and connector take
    // references to the loop, so it must come before them and outlive them.
    rt::Loop loop{true};
    // The owner of every request a test makes.
    rt::Lifetime life;
    FakeVerifier verifier;
    Service service;
    EmbeddedConnector connector;
    std::map<std::string, std::string> secrets;
};

// Collects the messages a room connection receives.
struct Inbox {
    // The "*" handler takes messages of every type, and of() sorts them out afterwards. Only
    // messages arriving after construction are seen, so make the Inbox before sending.
    explicit Inbox(RoomConnection& room)
        : room(room), handler(room.addMessageHandler(life, "*", [this](const Message& m) { messages.push_back(m); })) {}
    // The handler captures this object, so it is removed here, and copying is disabled. The room
    // must outlive the Inbox.
    ~Inbox() { room.removeMessageHandler(handler); }
    Inbox(const Inbox&) = delete;
    Inbox& operator=(const Inbox&) = delete;
    std::vector<Message> of(const std::string& type) const {
        std::vector<Message> out;
        for (const Message& m : messages)
            if (m.type() == type) out.push_back(m);
        return out;
    }
    RoomConnection& room;
    // Declared before handler, whose initializer passes it to the room.
    rt::Lifetime life;
    HandlerId handler;
    std::vector<Message> messages;
};

} // namespace gs::test
