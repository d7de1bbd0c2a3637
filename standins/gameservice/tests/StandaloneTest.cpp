// The standalone executable on loopback: two clients of one player, the
// second taking the session over from the first; a malformed frame closes
// only its own connection; content is served over HTTP.
#include "StandaloneWorld.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "runtime/http/CurlHttpClient.h"
#include "standins/gameservice/client/TcpConnector.h"

namespace gs {
namespace {

// Both devices hang off the fixture's single loop and connector, so one pump moves them together.
// The phone registers with an empty secret and is issued one; the tablet must present that secret
// to enter as the same player, and any other value gets a null client back.
TEST_F(Standalone, SecondDevicesTakeoverReachesTheFirst) {
    ASSERT_NE(process->port(), 0) << "the service did not start";
    ClientPtr phone = connect("mbphone", "");
    ASSERT_TRUE(phone);
    ASSERT_FALSE(phone->issuedAuthSecret().empty());
    ClientPtr tablet = connect("mbphone", phone->issuedAuthSecret());
    ASSERT_TRUE(tablet);
    EXPECT_FALSE(connect("mbphone", "wrong"));

    RoomPtr first;
    phone->multiplayer().createJoinRoom(life, "ss_phone", "Session_V2", false, {}, {{"enviroment", "GOOGLE"}},
                                        [&](RoomPtr r) { first = r; }, nullptr);
    ASSERT_TRUE(pump([&] { return first != nullptr; }));
    int removals = 0;
    // The handler goes on before the tablet joins, so the message cannot arrive unheard.
    first->addMessageHandler(life, "sessionRemove", [&](const Message&) { ++removals; });

    std::optional<Error> createError;
    // createRoom refuses an id that is already in use, where the phone's createJoinRoom would have
    // entered it. RoomAlreadyExists is thus how the second device learns that a session is open,
    // and joinRoom is its next step.
    tablet->multiplayer().createRoom(life, "ss_phone", "Session_V2", false, {}, nullptr,
                                     [&](const Error& e) { createError = e; });
    ASSERT_TRUE(pump([&] { return createError.has_value(); }));
    EXPECT_EQ(createError->code, ErrorCode::RoomAlreadyExists);

    RoomPtr second;
    tablet->multiplayer().joinRoom(life, "ss_phone", {}, [&](RoomPtr r) { second = r; }, nullptr);
    ASSERT_TRUE(pump([&] { return second != nullptr; }));
    // The order of the checks follows the takeover: the phone first hears sessionRemove from the
    // tablet, then loses its connection to the room, while the sender keeps its own.
    second->send(Message("sessionRemove"));
    EXPECT_TRUE(pump([&] { return removals == 1; }));
    EXPECT_TRUE(pump([&] { return !first->connected(); }));
    EXPECT_TRUE(second->connected());
}

// The bogus notice is sent first on purpose. If it were passed on, the list would begin with
// "bogus" and the comparison with the three known kinds would fail, so no separate wait for
// silence is needed.
TEST_F(Standalone, OperatorNoticesComeFromTheStandardInput) {
    ClientPtr client = connect("mbnoticed", "");
    ASSERT_TRUE(client);
    RoomPtr room;
    client->multiplayer().createJoinRoom(life, "ss_noticed", "Session_V2", false, {}, {{"enviroment", "GOOGLE"}},
                                         [&](RoomPtr r) { room = r; }, nullptr);
    ASSERT_TRUE(pump([&] { return room != nullptr; }));
    std::vector<std::string> got;
    // "*" takes messages of every type, so an unexpected one would show up in the list too.
    room->addMessageHandler(life, "*", [&](const Message& m) { got.push_back(m.type()); });
    process->command("notice bogus ss_noticed");
    process->command("notice restart ss_noticed");
    process->command("notice serverSync ss_noticed");
    process->command("notice sessionRemove ss_noticed");
    EXPECT_TRUE(pump([&] { return got.size() >= 3; }));
    EXPECT_EQ(got, (std::vector<std::string>{"restart", "serverSync", "sessionRemove"}));
}

TEST_F(Standalone, MalformedFrameClosesOnlyItsConnection) {
    ClientPtr client = connect("mbother", "");
    ASSERT_TRUE(client);

    // A bare socket is used because the client library would frame its messages properly. Its
    // calls block on their own io_context and do not turn the fixture's loop.
    asio::io_context io;
    asio::ip::tcp::socket raw(io);
    raw.connect({asio::ip::make_address("127.0.0.1"), process->port()});
    const std::uint8_t garbage[] = {0, 0, 0, 3, 0xc1, 0xc1, 0xc1};
    asio::write(raw, asio::buffer(garbage));
    std::array<char, 16> buf{};
    asio::error_code ec;
    // The error_code overload turns the close into a value instead of an exception. eof means that
    // the service ended the connection without sending a byte first; had it answered, ec would be
    // clear.
    raw.read_some(asio::buffer(buf), ec);
    EXPECT_EQ(ec, asio::error::eof);

    // This client was connected before the bad frame arrived, so an answered refresh shows that
    // its connection and the service both outlived it.
    bool refreshed = false;
    client->vault().refresh(life, [&] { refreshed = true; }, nullptr);
    EXPECT_TRUE(pump([&] { return refreshed; }));
}

TEST_F(Standalone, ContentIsServedFromTheDataFolderOnly) {
    ClientPtr client = connect("mbreader", "");
    ASSERT_TRUE(client);
    std::string url = client->gameFS().getUrl("content/hello.txt");
    // The HTTP port differs from one run to the next as far as the test is concerned, so the
    // expected URL is built from what the process reports.
    std::string prefix = "http://127.0.0.1:" + std::to_string(process->httpPort());
    ASSERT_EQ(url, prefix + "/content/hello.txt");
    std::string ok = httpGet(process->httpPort(), "/content/hello.txt");
    EXPECT_NE(ok.find("200 OK"), std::string::npos);
    // httpGet returns status line, headers and body in one string, and the body comes last: the
    // final 5 characters are the whole of "hello".
    EXPECT_EQ(ok.substr(ok.size() - 5), "hello");
    // Escapes are decoded before the folder's rule is applied, as the
    // file:// transport decodes them.
    std::string escaped = httpGet(process->httpPort(), "/content/hello%2etxt");
    EXPECT_NE(escaped.find("200 OK"), std::string::npos) << escaped;
    EXPECT_EQ(escaped.substr(escaped.size() - 5), "hello");
    // The first five paths lead to a file that does exist, one level above the data folder:
    // content/../../outside.txt is outside.txt beside data, and leak.txt and up reach it through
    // symbolic links. Their 404 therefore comes from the folder's rule and not from a missing
    // file. The last path is a plain miss and gets the same answer.
    for (const char* outside : {"/../outside.txt", "/%2e%2e/outside.txt", "/content/%2e%2e/%2e%2e/outside.txt",
                                "/content/leak.txt", "/content/up/outside.txt", "/content/missing.txt"})
        EXPECT_NE(httpGet(process->httpPort(), outside).find("404"), std::string::npos) << outside;
}

// The game's loader asks for every file of a library at once (a room's
// sounds are over a hundred): through the game's own HTTP client each one
// arrives whole from the content port, none is cut off to make room for
// the next.
TEST_F(Standalone, EveryFileOfALibraryAskedAtOnceArrivesWhole) {
    constexpr int kFiles = 120;
    std::filesystem::create_directories(dir + "/data/content/many");
    // Each temporary stream is closed at the end of its statement, so the file is complete on disk
    // before it is requested. The bodies differ by number, which lets the check below catch an
    // answer delivered to the wrong request.
    for (int i = 0; i < kFiles; ++i) std::ofstream(dir + "/data/content/many/f" + std::to_string(i) + ".txt") << "file " << i;
    rt::Loop httpLoop(false);
    rt::CurlHttpClient http(httpLoop);
    // Sized up front, so that each callback can fill its own slot by index in whatever order the
    // answers come.
    std::vector<std::optional<rt::HttpResponse>> answers(kFiles);
    for (int i = 0; i < kFiles; ++i)
        http.request(rt::HttpRequest::get("http://127.0.0.1:" + std::to_string(process->httpPort()) + "/content/many/f" +
                                          std::to_string(i) + ".txt"),
                     [&answers, i](const rt::HttpResponse& r) { answers[static_cast<std::size_t>(i)] = r; });
    // A slot counts as answered even when its request failed. The wait then ends on failures too,
    // and the loop below can name the file, status and error.
    const auto allAnswered = [&] {
        return std::all_of(answers.begin(), answers.end(), [](const auto& a) { return a.has_value(); });
    };
    // This must be an ASSERT: the loop below dereferences every slot, and an empty optional may
    // not be read.
    ASSERT_TRUE(httpLoop.runUntil(allAnswered, 3000));
    for (int i = 0; i < kFiles; ++i) {
        const rt::HttpResponse& r = *answers[static_cast<std::size_t>(i)];
        EXPECT_TRUE(r.ok()) << "f" << i << ": " << r.status << " " << r.error;
        EXPECT_EQ(r.text(), "file " + std::to_string(i));
    }
}

TEST_F(Standalone, TheAdNetworksRewardsReachTheServiceOnItsHttpPort) {
    auto signedFor = [](const std::string& key, const std::string& placeguid) {
        const std::string time = "1700000000";
        // The signature is an HMAC-SHA256 over the placement and the time joined by a newline,
        // here "place-x\n1700000000", while the form carries the two as separate fields. The
        // checks look for the code with a space on each side, as it stands in the status line, so
        // the same digits elsewhere are less likely to match.
        return "placeguid=" + placeguid + "&rewardTime=" + time +
               "&rewardSignature=" + rt::hmacSha256Hex(key, placeguid + "\n" + time);
    };
    // The settings' key is the service's: a reward it signed reaches the
    // placement lookup (none was issued), one signed otherwise is forged.
    EXPECT_NE(httpPost(process->httpPort(), "/incentivAd", signedFor("standalone-ad-key", "place-x")).find(" 404 "),
              std::string::npos);
    EXPECT_NE(httpPost(process->httpPort(), "/incentivAd", signedFor("other-key", "place-x")).find(" 403 "),
              std::string::npos);
    // A body of 5000 bytes is turned away for its size with 413, not for the signature it lacks.
    EXPECT_NE(httpPost(process->httpPort(), "/incentivAd", std::string(5000, 'a')).find(" 413 "), std::string::npos);
    // Content is still served beside it.
    EXPECT_NE(httpGet(process->httpPort(), "/content/hello.txt").find("200 OK"), std::string::npos);
}

TEST_F(Standalone, TwoClientsPlayARoundOfOneBingoRoom) {
    struct Player {
        ClientPtr client;
        RoomPtr room;
        std::vector<int> balls;
        std::vector<std::string> chat;
    };
    // The handlers below keep a raw pointer to their Player. Holding each one through a unique_ptr
    // keeps its address fixed when the vector grows or the pointer is moved into it.
    std::vector<std::unique_ptr<Player>> players;
    for (const char* id : {"mbbingo1", "mbbingo2"}) {
        auto p = std::make_unique<Player>();
        p->client = connect(id, "");
        ASSERT_TRUE(p->client);
        Player* raw = p.get();
        // id + 2 skips the "mb" prefix, so "mbbingo1" plays under the first name "bingo1".
        p->client->multiplayer().createJoinRoom(life, "$service-room$", "Bingo_R1_v4", false, {},
                                                {{"firstName", id + 2}}, [raw](RoomPtr r) { raw->room = r; },
                                                nullptr);
        ASSERT_TRUE(pump([&] { return raw->room != nullptr; }));
        // Argument 0 of bingoBall is the ball, and argument 2 of chat is the text. Both are
        // dereferenced at once, so a message without them would break the test here.
        raw->room->addMessageHandler(life, "bingoBall", [raw](const Message& m) { raw->balls.push_back(*m.intAt(0)); });
        raw->room->addMessageHandler(life, "chat", [raw](const Message& m) { raw->chat.push_back(*m.stringAt(2)); });
        raw->room->send(Message("buy").addInt(1));
        players.push_back(std::move(p));
    }
    // The chat lines are sent only after both players are in the room, since each list must reach
    // two entries: a player's own line comes back as well as the other's.
    players[0]->room->send(Message("chat").addString("hi from one"));
    players[1]->room->send(Message("chat").addString("hi from two"));
    // The fixture's settings give a countdown of 1500 ms and a ball every 100 ms, so ten balls
    // take roughly 2.5 seconds from the start of the countdown.
    auto going = [&](const Player& p) { return p.balls.size() >= 10 && p.chat.size() == 2; };
    ASSERT_TRUE(pump([&] { return going(*players[0]) && going(*players[1]); }));
    // Balls keep coming while pump waits for the slower client, so one list may hold 11 when the
    // other holds 10. Cutting both to ten compares the same stretch of the round.
    players[0]->balls.resize(10);
    players[1]->balls.resize(10);
    EXPECT_EQ(players[0]->balls, players[1]->balls);
    for (const auto& p : players) {
        // The two lines come over separate connections, so their order is not fixed.
        std::sort(p->chat.begin(), p->chat.end());
        EXPECT_EQ(p->chat, (std::vector<std::string>{"hi from one", "hi from two"}));
    }
}

// Needs no service process. The loop is only advanced, for at most 10 frames and without waiting
// on the network, so the error has to come from the connector's own check of the host.
TEST(TcpConnectorSecurity, SecureRequestsRefuseAHostBeyondLoopback) {
    rt::Loop loop(true);
    rt::Lifetime life;
    TcpConnector connector("192.0.2.1", 9, loop);
    connector.setUseSecureApiRequests(true);
    std::optional<Error> error;
    connector.connect(life, "", "public", "mbx", "", nullptr, [&](const Error& e) { error = e; });
    for (int i = 0; i < 10 && !error; ++i) loop.advanceFrames(1);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, ErrorCode::NotConnected);
    // The text is checked too, because the NotConnected code alone would not tell this refusal
    // from another failure to connect.
    EXPECT_NE(error->message.find("loopback"), std::string::npos);
}


// A guest's hand-over is taken by the account's own connection with the
// secret the service issued to that guest. A guest naming another account,
// an account presenting a wrong secret or another guest's, cannot use up the
// account's one hand-over; a secret once used is refused after.
TEST_F(Standalone, AHandOverIsTheAccountsOwnWithTheGuestsIssuedSecret) {
    ClientPtr alice = connect("mbalice-ho", "");
    ClientPtr bob = connect("mbbob-ho", "");
    ClientPtr mallory = connect("mbmallory-ho", "");
    ClientPtr carol = connect("mbcarol-ho", "");
    ASSERT_TRUE(alice && bob && mallory && carol);
    const std::string bobsSecret = bob->issuedAuthSecret();
    const std::string mallorysSecret = mallory->issuedAuthSecret();
    ASSERT_FALSE(bobsSecret.empty());
    // Asks for the hand-over as the creation of a GuestHandOver object whose key is the account.
    // An argument of nullopt leaves its member out of the proof, whereas "" sends it empty; the
    // table below tries both for the secret.
    auto handOver = [&](Client& by, const std::string& account, std::optional<std::string> guest,
                        std::optional<std::string> secret) {
        DbObject proof;
        if (guest) proof.set("guest", Value(*guest));
        if (secret) proof.set("secret", Value(*secret));
        std::optional<Error> error;
        ObjectPtr answer;
        by.objectDatabase().createObject(life, "GuestHandOver", account, proof, [&](ObjectPtr o) { answer = o; },
                                         [&](const Error& e) { error = e; });
        pump([&] { return answer != nullptr || error.has_value(); });
        return std::make_pair(answer, error);
    };
    struct Refused {
        const char* what;
        Client* by;
        std::string account;
        std::optional<std::string> guest, secret;
    };
    std::string wrong = bobsSecret;
    // Changes only the last character, to '1' if it was '0' and to '0' otherwise, so the result
    // differs from the real secret but has the same length. back() needs the non-empty check
    // above.
    wrong.back() = wrong.back() == '0' ? '1' : '0';
    const Refused refused[] = {
        {"a guest naming another account, as the old form did", mallory.get(), "mbalice-ho", std::nullopt, std::nullopt},
        {"a guest naming another account, with its own secret", mallory.get(), "mbalice-ho", "mbmallory-ho", mallorysSecret},
        {"a guest naming another account, with the guest's secret", mallory.get(), "mbalice-ho", "mbbob-ho", bobsSecret},
        {"the account, no secret", alice.get(), "mbalice-ho", "mbbob-ho", std::nullopt},
        {"the account, an empty secret", alice.get(), "mbalice-ho", "mbbob-ho", ""},
        {"the account, a wrong secret", alice.get(), "mbalice-ho", "mbbob-ho", wrong},
        {"the account, another guest's secret", alice.get(), "mbalice-ho", "mbbob-ho", mallorysSecret},
        {"the account, a guest never issued one", alice.get(), "mbalice-ho", "mbnobody-ho", bobsSecret},
        {"the account naming itself", alice.get(), "mbalice-ho", "mbalice-ho", alice->issuedAuthSecret()},
    };
    // These attempts run before the valid one, so its success afterwards shows that no refusal
    // spent the hand-over. All must fail with the same AccessDenied, whichever part was wrong.
    for (const Refused& c : refused) {
        SCOPED_TRACE(c.what);
        auto [answer, error] = handOver(*c.by, c.account, c.guest, c.secret);
        EXPECT_FALSE(answer);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->code, ErrorCode::AccessDenied);
        EXPECT_EQ(error->message.find(bobsSecret), std::string::npos) << "the secret is never answered back";
    }

    // None of those used up Alice's hand-over: hers with Bob's secret is taken.
    auto [answer, error] = handOver(*alice, "mbalice-ho", "mbbob-ho", bobsSecret);
    ASSERT_TRUE(answer) << (error ? error->message : "no answer");
    EXPECT_EQ(answer->props().getString("guest"), "mbbob-ho");
    EXPECT_FALSE(answer->props().has("secret"));
    // Once only: another account is refused; Alice's repeat (her merge
    // after a switch that failed) is answered the guest's record again.
    auto [other, refusal] = handOver(*carol, carol->connectUserId(), "mbbob-ho", bobsSecret);
    // Carol names her own account and the right secret, which leaves the earlier use as the reason
    // to refuse her.
    EXPECT_FALSE(other);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->code, ErrorCode::AccessDenied);
    auto [again, noRefusal] = handOver(*alice, "mbalice-ho", "mbbob-ho", bobsSecret);
    ASSERT_TRUE(again) << (noRefusal ? noRefusal->message : "no answer");
    EXPECT_EQ(again->props().getString("guest"), "mbbob-ho");
    EXPECT_TRUE(again->props().getObject("record")) << "what the guest held when it was handed over";
    // Bob still connects as himself: the hand-over spends the secret's one
    // hand-over, not the guest's login.
    EXPECT_TRUE(connect("mbbob-ho", bobsSecret));
}

} // namespace
} // namespace gs
