// The standalone executable on loopback: two clients of one player, the
// second taking the session over from the first; a malformed frame closes
// only its own connection; content is served over HTTP.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <fstream>
#include <sstream>

#include <asio.hpp>

#include "runtime/core/Loop.h"
#include "runtime/data/Crypto.h"
#include "standins/gameservice/client/HashHexa.h"
#include "standins/gameservice/client/TcpConnector.h"

extern char** environ;

namespace gs {
namespace {

// Runs bingo-service with its own database and data folder; stops it when
// the test ends (closing its input ends it; SIGTERM in case it does not).
class ServiceProcess {
public:
    explicit ServiceProcess(const std::string& dir) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, in[1]);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::string db = dir + "/service.sqlite";
        std::string data = dir + "/data";
        std::string settings = dir + "/settings.json";
        const char* argv[] = {GS_SERVICE_EXE, "--database", db.c_str(), "--data", data.c_str(), "--settings",
                              settings.c_str(), "--stop-on-stdin-eof", "--operator-stdin", nullptr};
        if (posix_spawn(&m_pid, GS_SERVICE_EXE, &actions, nullptr, const_cast<char**>(argv), environ) != 0) m_pid = 0;
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        close(out[1]);
        m_input = in[1];
        readBanner(out[0]);
        close(out[0]);
    }
    ~ServiceProcess() {
        if (m_input >= 0) close(m_input);
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            int status = 0;
            waitpid(m_pid, &status, 0);
        }
    }
    std::uint16_t port() const { return m_port; }
    std::uint16_t httpPort() const { return m_httpPort; }
    // One line of the operator's standard input.
    void command(const std::string& line) {
        std::string text = line + "\n";
        if (m_input >= 0 && write(m_input, text.data(), text.size()) < 0) {
            // The service is gone: the test's wait for the notices fails.
        }
    }

private:
    void readBanner(int fd) {
        std::string line;
        char c;
        pollfd p{fd, POLLIN, 0};
        while (line.size() < 200 && poll(&p, 1, 10000) > 0 && read(fd, &c, 1) == 1 && c != '\n') line += c;
        std::istringstream words(line);
        std::string word, host;
        words >> word >> host >> m_port >> m_httpPort;
    }
    pid_t m_pid = 0;
    int m_input = -1;
    std::uint16_t m_port = 0;
    std::uint16_t m_httpPort = 0;
};

class Standalone : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // One folder per process: ctest runs each case in its own process, in parallel.
        dir = std::string(BINGO_TEST_OUTPUT_DIR) + "/gs-standalone-" + std::to_string(getpid());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir + "/data/content");
        std::ofstream(dir + "/data/content/hello.txt") << "hello";
        std::ofstream(dir + "/outside.txt") << "secret";
        std::filesystem::create_symlink("../../outside.txt", dir + "/data/content/leak.txt");
        std::filesystem::create_directory_symlink("../..", dir + "/data/content/up");
        // Quick bingo rounds of room 1, without bots.
        std::filesystem::create_directories(dir + "/data/content/patterns");
        std::filesystem::copy_file(std::string(BINGO_DATA_DIR) + "/content/patterns/patterns_1.html",
                                   dir + "/data/content/patterns/patterns_1.html");
        // The slot machine's documents beside the (absent) game document.
        std::filesystem::create_directories(dir + "/data/content/slotmachine");
        for (const char* name : {"paytable.xml", "paylines.xml"})
            std::filesystem::copy_file(std::string(BINGO_DATA_DIR) + "/content/slotmachine/" + name,
                                       dir + "/data/content/slotmachine/" + name);
        // A game document holding only the daily spinner's wheel and the
        // daily and weekly bonuses.
        std::ofstream(dir + "/data/content/game.xml")
            << R"(<game><dailySpinner><prize amount="100"/><prize amount="250" firstTimeSpin="1"/>)"
            << R"(<prize amount="500"/></dailySpinner>)"
            << R"(<dailyBonus ticketsByPlay="2" ticketsByPlayMobile="3"><bonus teamMates="1" tickets="4"/></dailyBonus>)"
            << R"(<weeklyBonus coinsReward="300" powerupsReward="2" ticketsReward="7"/></game>)";
        std::ofstream(dir + "/data/content/rooms.xml") << R"(<data><rooms><room id="1" type="classic"/></rooms></data>)";
        std::ofstream(dir + "/settings.json") << R"({"roomsDocument": ")" << dir << R"(/data/content/rooms.xml",
            "halvexSecret": "standalone-ad-key",
            "bingo": {"countdownMs": 1500, "ballIntervalMs": 100, "finalPauseMs": 300, "botsPerInstance": 0}})";
        process = new ServiceProcess(dir);
    }
    static void TearDownTestSuite() {
        delete process;
        process = nullptr;
        std::filesystem::remove_all(dir);
    }

    Standalone() : connector("127.0.0.1", process->port(), loop) {}

    template <class Pred>
    bool pump(Pred done) {
        for (int i = 0; i < 500 && !done(); ++i) {
            connector.waitForNetwork(10);
            loop.advanceFrames(1);
        }
        return done();
    }

    ClientPtr connect(const std::string& userId, const std::string& auth) {
        ClientPtr client;
        bool failed = false;
        connector.connect(life, "", "public", userId, auth, [&](ClientPtr c) { client = c; },
                          [&](const Error&) { failed = true; });
        pump([&] { return client || failed; });
        return client;
    }

    // Loads the player's own record, sets one member of its data and saves
    // it with the lock, as the client does; the error when refused.
    std::optional<Error> saveMyData(Client& client, const std::string& name, Value value) {
        ObjectPtr mine;
        client.objectDatabase().loadMyPlayerObject(life, [&](ObjectPtr o) { mine = o; }, nullptr);
        if (!pump([&] { return mine != nullptr; })) return Error{ErrorCode::GeneralError, "no record"};
        DbObject data;
        if (const DbObject* old = mine->props().getObject("data")) data = *old;
        data.set(name, std::move(value));
        mine->props().set("data", Value(data));
        std::optional<Error> error;
        bool saved = false;
        client.objectDatabase().saveChanges(life, mine, true, false, [&] { saved = true; },
                                            [&](const Error& e) { error = e; });
        pump([&] { return saved || error.has_value(); });
        return error;
    }

    static std::string httpGet(std::uint16_t port, const std::string& path) {
        asio::io_context io;
        asio::ip::tcp::socket socket(io);
        socket.connect({asio::ip::make_address("127.0.0.1"), port});
        std::string request = "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
        asio::write(socket, asio::buffer(request));
        std::string response;
        asio::error_code ec;
        asio::read(socket, asio::dynamic_buffer(response), ec);
        return response;
    }

    static std::string httpPost(std::uint16_t port, const std::string& path, const std::string& body) {
        asio::io_context io;
        asio::ip::tcp::socket socket(io);
        socket.connect({asio::ip::make_address("127.0.0.1"), port});
        std::string request = "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " +
                              std::to_string(body.size()) + "\r\n\r\n" + body;
        asio::write(socket, asio::buffer(request));
        std::string response;
        asio::error_code ec;
        asio::read(socket, asio::dynamic_buffer(response), ec);
        return response;
    }

    static inline std::string dir;
    static inline ServiceProcess* process = nullptr;
    rt::Loop loop{true};
    rt::Lifetime life;
    TcpConnector connector;
};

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
    first->addMessageHandler(life, "sessionRemove", [&](const Message&) { ++removals; });

    std::optional<Error> createError;
    tablet->multiplayer().createRoom(life, "ss_phone", "Session_V2", false, {}, nullptr,
                                     [&](const Error& e) { createError = e; });
    ASSERT_TRUE(pump([&] { return createError.has_value(); }));
    EXPECT_EQ(createError->code, ErrorCode::RoomAlreadyExists);

    RoomPtr second;
    tablet->multiplayer().joinRoom(life, "ss_phone", {}, [&](RoomPtr r) { second = r; }, nullptr);
    ASSERT_TRUE(pump([&] { return second != nullptr; }));
    second->send(Message("sessionRemove"));
    EXPECT_TRUE(pump([&] { return removals == 1; }));
    EXPECT_TRUE(pump([&] { return !first->connected(); }));
    EXPECT_TRUE(second->connected());
}

TEST_F(Standalone, OperatorNoticesComeFromTheStandardInput) {
    ClientPtr client = connect("mbnoticed", "");
    ASSERT_TRUE(client);
    RoomPtr room;
    client->multiplayer().createJoinRoom(life, "ss_noticed", "Session_V2", false, {}, {{"enviroment", "GOOGLE"}},
                                         [&](RoomPtr r) { room = r; }, nullptr);
    ASSERT_TRUE(pump([&] { return room != nullptr; }));
    std::vector<std::string> got;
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

    asio::io_context io;
    asio::ip::tcp::socket raw(io);
    raw.connect({asio::ip::make_address("127.0.0.1"), process->port()});
    const std::uint8_t garbage[] = {0, 0, 0, 3, 0xc1, 0xc1, 0xc1};
    asio::write(raw, asio::buffer(garbage));
    std::array<char, 16> buf{};
    asio::error_code ec;
    raw.read_some(asio::buffer(buf), ec);
    EXPECT_EQ(ec, asio::error::eof);

    bool refreshed = false;
    client->vault().refresh(life, [&] { refreshed = true; }, nullptr);
    EXPECT_TRUE(pump([&] { return refreshed; }));
}

TEST_F(Standalone, ContentIsServedFromTheDataFolderOnly) {
    ClientPtr client = connect("mbreader", "");
    ASSERT_TRUE(client);
    std::string url = client->gameFS().getUrl("content/hello.txt");
    std::string prefix = "http://127.0.0.1:" + std::to_string(process->httpPort());
    ASSERT_EQ(url, prefix + "/content/hello.txt");
    std::string ok = httpGet(process->httpPort(), "/content/hello.txt");
    EXPECT_NE(ok.find("200 OK"), std::string::npos);
    EXPECT_EQ(ok.substr(ok.size() - 5), "hello");
    // Escapes are decoded before the folder's rule is applied, as the
    // file:// transport decodes them.
    std::string escaped = httpGet(process->httpPort(), "/content/hello%2etxt");
    EXPECT_NE(escaped.find("200 OK"), std::string::npos) << escaped;
    EXPECT_EQ(escaped.substr(escaped.size() - 5), "hello");
    for (const char* outside : {"/../outside.txt", "/%2e%2e/outside.txt", "/content/%2e%2e/%2e%2e/outside.txt",
                                "/content/leak.txt", "/content/up/outside.txt", "/content/missing.txt"})
        EXPECT_NE(httpGet(process->httpPort(), outside).find("404"), std::string::npos) << outside;
}

TEST_F(Standalone, TheAdNetworksRewardsReachTheServiceOnItsHttpPort) {
    auto signedFor = [](const std::string& key, const std::string& placeguid) {
        const std::string time = "1700000000";
        return "placeguid=" + placeguid + "&rewardTime=" + time +
               "&rewardSignature=" + rt::hmacSha256Hex(key, placeguid + "\n" + time);
    };
    // The settings' key is the service's: a reward it signed reaches the
    // placement lookup (none was issued), one signed otherwise is forged.
    EXPECT_NE(httpPost(process->httpPort(), "/incentivAd", signedFor("standalone-ad-key", "place-x")).find(" 404 "),
              std::string::npos);
    EXPECT_NE(httpPost(process->httpPort(), "/incentivAd", signedFor("other-key", "place-x")).find(" 403 "),
              std::string::npos);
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
    std::vector<std::unique_ptr<Player>> players;
    for (const char* id : {"mbbingo1", "mbbingo2"}) {
        auto p = std::make_unique<Player>();
        p->client = connect(id, "");
        ASSERT_TRUE(p->client);
        Player* raw = p.get();
        p->client->multiplayer().createJoinRoom(life, "$service-room$", "Bingo_R1_v4", false, {},
                                                {{"firstName", id + 2}}, [raw](RoomPtr r) { raw->room = r; },
                                                nullptr);
        ASSERT_TRUE(pump([&] { return raw->room != nullptr; }));
        raw->room->addMessageHandler(life, "bingoBall", [raw](const Message& m) { raw->balls.push_back(*m.intAt(0)); });
        raw->room->addMessageHandler(life, "chat", [raw](const Message& m) { raw->chat.push_back(*m.stringAt(2)); });
        raw->room->send(Message("buy").addInt(1));
        players.push_back(std::move(p));
    }
    players[0]->room->send(Message("chat").addString("hi from one"));
    players[1]->room->send(Message("chat").addString("hi from two"));
    auto going = [&](const Player& p) { return p.balls.size() >= 10 && p.chat.size() == 2; };
    ASSERT_TRUE(pump([&] { return going(*players[0]) && going(*players[1]); }));
    players[0]->balls.resize(10);
    players[1]->balls.resize(10);
    EXPECT_EQ(players[0]->balls, players[1]->balls);
    for (const auto& p : players) {
        std::sort(p->chat.begin(), p->chat.end());
        EXPECT_EQ(p->chat, (std::vector<std::string>{"hi from one", "hi from two"}));
    }
}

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
    EXPECT_NE(error->message.find("loopback"), std::string::npos);
}

TEST_F(Standalone, AModifiedClientCannotMintPowerUpsItemsOrOthersSharedObjects) {
    ClientPtr mallory = connect("mbmallory", "");
    ClientPtr alice = connect("mbalice", "");
    ASSERT_TRUE(mallory && alice);
    auto saveStock = [&](int count) {
        DbObject stock;
        stock.set("instant_win", Value(count));
        return saveMyData(*mallory, "powerUps", Value(stock));
    };
    // No game data here: the like reward's three is all a new player may add.
    EXPECT_FALSE(saveStock(3));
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
        const bool owed = std::string(request) != "third";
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
    for (const Claim& c : claims) {
        SCOPED_TRACE(c.request);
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
