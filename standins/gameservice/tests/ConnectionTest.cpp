// Both ways in, with right and wrong credentials.
#include "standins/gameservice/tests/ServiceFixture.h"

namespace gs::test {
namespace {

// Takes a client through both ways in, connect with a user id and a secret and authenticate with a
// token, and checks who is admitted and under which id. A connector call hands its answer to
// callbacks that fill a Result, so await has to run before the Result is read. The connector,
// service, verifier and loop come from the fixture, and order counts within a test: a guest's
// first connection changes what its next one must present. The last test goes on to the file
// addresses an admitted client builds and to a call made once its connection is gone.
class Connection : public ServiceFixture {};

TEST_F(Connection, GuestIsIssuedASecretThatItMustPresentFromThenOn) {
    ClientPtr first = guest("mbdevice1");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->connectUserId(), "mbdevice1");
    EXPECT_GE(first->issuedAuthSecret().size(), 32u); // at least 128 bits in hexadecimal

    ClientPtr again = guest("mbdevice1"); // with the kept secret
    ASSERT_TRUE(again);
    // The secret is handed out once. A reconnection is admitted on it and carries none, so an
    // empty string here must not overwrite the kept one.
    EXPECT_TRUE(again->issuedAuthSecret().empty());
}

TEST_F(Connection, SimpleConnectionsAreRefusedWithAClearError) {
    // Claims the id first. Without this the row with no secret would be a first connection and be
    // admitted, as GWguest7 is.
    guest("mbdevice1");
    // The proof is keyed over the user id, so it admits ann and fails when bob presents the same
    // text.
    const std::string proof = rt::hmacSha256Hex("site-secret-for-tests", "ann");
    struct Case {
        const char* name;
        std::string gameId, userId, auth;
        bool accepted;
    };
    const Case cases[] = {
        {"guest with the wrong secret", "bingo-test", "mbdevice1", "0123", false},
        {"guest with no secret after one was issued", "bingo-test", "mbdevice1", "", false},
        {"guest presenting a secret never issued", "bingo-test", "mbdevice2", "abcd", false},
        {"web guest's first connection", "bingo-test", "GWguest7", "", true},
        {"site account with its proof", "bingo-test", "ann", proof, true},
        {"site account with another's proof", "bingo-test", "bob", proof, false},
        {"social player without a token", "bingo-test", "fb100", "", false},
        {"unknown game", "other-game", "mbdevice3", "", false},
        {"user id with a path in it", "bingo-test", "mb../x", "", false},
    };
    for (const Case& c : cases) {
        Result<ClientPtr> r;
        connector.connect(life, c.gameId, "public", c.userId, c.auth, r.ok(), r.failed());
        await(r);
        EXPECT_EQ(r.value.has_value(), c.accepted) << c.name;
        if (!c.accepted) {
            ASSERT_TRUE(r.error) << c.name;
            EXPECT_FALSE(r.error->message.empty()) << c.name;
        }
    }
}

TEST_F(Connection, TokenConnectionNamesThePlayerAfterTheSocialId) {
    // The token stands for social id 1234: the connection is named fb1234, while the callback's
    // second value stays the bare 1234.
    verifier.tokens["good"] = "1234";
    Result<std::pair<ClientPtr, std::string>> r;
    connector.authenticate(life, 
        "bingo-test", "good", [&r](ClientPtr c, std::string id) { r.value = std::make_pair(c, id); }, r.failed());
    EXPECT_FALSE(r.done()); // never inside the call
    await(r);
    ASSERT_TRUE(r.value);
    EXPECT_EQ(r.value->first->connectUserId(), "fb1234");
    EXPECT_EQ(r.value->second, "1234");

    Result<ClientPtr> bad;
    connector.authenticate(life, "bingo-test", "forged", [&bad](ClientPtr c, std::string) { bad.value = c; }, bad.failed());
    await(bad);
    ASSERT_TRUE(bad.error);
    EXPECT_EQ(bad.error->code, ErrorCode::InvalidAuth);
}

TEST_F(Connection, DroppedConnectionFailsLaterCallsAndContentStaysInsideTheGameFolder) {
    ClientPtr c = guest("mbdevice1");
    EXPECT_EQ(c->gameFS().getUrl("content/rooms.xml"), "file:///data/content/rooms.xml");
    EXPECT_EQ(c->gameFS().getUrl("../secret"), "");
    EXPECT_EQ(c->gameFS().getUrl("/etc/passwd"), "");
    // The file:// transport decodes escapes, so encoded ways out are refused too.
    for (const char* path : {"%2e%2e/secret", "content/%2E%2e/%2e%2E/secret", "content%2f..%2fsecret", "%2fetc/passwd",
                             "content/%00x", "content%5c..%5csecret", "content/./rooms.xml"})
        EXPECT_EQ(c->gameFS().getUrl(path), "") << path;
    EXPECT_EQ(c->gameFS().getUrl("content/a%20b.xml"), "file:///data/content/a%20b.xml");
    // A leading /bingo/ is taken off before the path is resolved, which is why this rooted path is
    // accepted and /etc/passwd is not.
    EXPECT_EQ(c->gameFS().getUrl("/bingo/content/rooms.xml"), "file:///data/content/rooms.xml");
    // Here the config/google/3.4/ part goes too, as content/ follows it; bootstrap.html below has
    // no content/ after it and keeps that part.
    EXPECT_EQ(c->gameFS().getUrl("/bingodev/config/google/3.4/content/room_12.xml"),
              "file:///data/content/room_12.xml");
    EXPECT_EQ(c->gameFS().getUrl("/bingo/../secret"), "");
    // With the prefix off, /etc/passwd is left, so the remainder has to pass the same checks as a
    // plain path.
    EXPECT_EQ(c->gameFS().getUrl("/bingo//etc/passwd"), "");
    EXPECT_EQ(c->gameFS().getUrl("/bingo/config/google/3.4/bootstrap.html"),
              "file:///data/config/google/3.4/bootstrap.html");
    EXPECT_EQ(c->gameFS().getUrl("/bingoqa/%2e%2e/secret"), "");

    service.dropConnections("mbdevice1");
    loop.advanceFrames(2);
    EXPECT_FALSE(c->connected());
    Done d;
    c->vault().refresh(life, d.ok(), d.failed());
    await(d);
    ASSERT_TRUE(d.error);
    EXPECT_EQ(d.error->code, ErrorCode::NotConnected);
}

} // namespace
} // namespace gs::test
