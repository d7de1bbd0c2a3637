// The ad network's rewards posted to the standalone service's HTTP server on
// a loopback socket, driven by polling its context (no clock is waited on).
#include <gtest/gtest.h>

#include <asio.hpp>

#include "runtime/data/Crypto.h"
#include "standins/gameservice/service/ContentHttpServer.h"
#include "standins/gameservice/service/IncentiveAdHttp.h"
#include "standins/gameservice/tests/ServiceFixture.h"

namespace gs::test {
namespace {

// 1'700'000'000'000 ms divides by 1000 without a remainder, so the rewardTime of 1'700'000'000 s
// is exactly the moment the placements are issued at.
constexpr std::int64_t kNowMs = 1'700'000'000'000;

class IncentiveAdHttp : public ServiceFixture {
protected:
    // Static because it runs as an argument to the base class, before any member of this fixture
    // exists.
    static ServiceSettings settings() {
        ServiceSettings s = defaultSettings();
        s.nowMs = [] { return kNowMs; };
        return s;
    }
    // Port 0 lets the system choose a free port, which the tests read back through http.port().
    // The 5000-byte body among the refusals is sized to be above the 4096 given here.
    IncentiveAdHttp() : ServiceFixture(settings()), http(io, BINGO_TEST_OUTPUT_DIR, 0, HttpLimits{4, 10'000, 4096}) {
        serveIncentiveAdRewards(http, service);
    }

    // The signature covers the placeguid, a newline and the time in seconds, so changing either
    // value breaks it. The values go into the form without percent-encoding.
    std::string signedBody(const std::string& secret, const std::string& placeguid) {
        const std::string time = std::to_string(kNowMs / 1000);
        return "placeguid=" + placeguid + "&rewardTime=" + time +
               "&rewardSignature=" + rt::hmacSha256Hex(secret, placeguid + "\n" + time);
    }
    // Sends raw bytes and reads the answer to its end while the server runs.
    std::string exchange(const std::string& request) {
        asio::ip::tcp::socket socket(io);
        // Client and server share one thread: the system completes the connection from the
        // listening socket's queue, and the server sees it only once io is polled below.
        socket.connect({asio::ip::make_address("127.0.0.1"), http.port()});
        asio::write(socket, asio::buffer(request));
        std::string response;
        bool done = false;
        // With no completion condition the read ends only on an error or end of stream, so done
        // also requires the server to close the connection after its answer. The error code is
        // ignored because end of stream is the normal finish.
        asio::async_read(socket, asio::dynamic_buffer(response),
                         [&done](const asio::error_code&, std::size_t) { done = true; });
        // poll() runs what is ready and returns without waiting. The bound turns a missing answer
        // into a failed expectation rather than a hang.
        for (int i = 0; i < 100'000 && !done; ++i) io.poll();
        EXPECT_TRUE(done) << "no answer to " << request.substr(0, 40);
        return response;
    }
    std::string post(const std::string& path, const std::string& body) {
        return exchange("POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                        "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
    }
    // "HTTP/1.1 " is nine characters, so atoi starts at the code and stops at the space after it:
    // "HTTP/1.1 409 ..." gives 409. An empty or foreign answer gives 0, which equals no expected
    // status.
    static int status(const std::string& response) {
        return response.starts_with("HTTP/1.1 ") ? std::atoi(response.c_str() + 9) : 0;
    }

    // Must stay declared before http, which is built on it and has to be destroyed first.
    asio::io_context io;
    ContentHttpServer http;
};

TEST_F(IncentiveAdHttp, ASignedRewardIsAcceptedOnceAndPaysItsPlayer) {
    const std::string placeguid = service.incentiveAds().issue("alice", kNowMs).placeguid;
    const std::string body = signedBody("halvex-secret-for-tests", placeguid);
    EXPECT_FALSE(service.incentiveAds().claim("alice")) << "paid before the reward came";
    const std::string first = post("/incentivAd", body);
    EXPECT_EQ(status(first), 200) << first;
    // Replayed before the claim, so the 409 comes from the reward having been received, not from
    // its having been paid.
    EXPECT_EQ(status(post("/incentivAd", body)), 409) << "a replayed reward";
    EXPECT_TRUE(service.incentiveAds().claim("alice"));
    EXPECT_FALSE(service.incentiveAds().claim("alice"));
}

TEST_F(IncentiveAdHttp, RewardsThatAreNotTheNetworksOrNotPostedThereAreRefused) {
    const std::string placeguid = service.incentiveAds().issue("bob", kNowMs).placeguid;
    // Stays unaccepted through all the cases, since the last line needs it to be taken for the
    // first time.
    const std::string good = signedBody("halvex-secret-for-tests", placeguid);
    const std::string head = "POST /incentivAd HTTP/1.1\r\n";
    struct Case {
        const char* name;
        std::string request;
        int status;
    };
    // Each request has one thing wrong. In "two lengths" both headers agree with the three bytes
    // of "abc", so only the repetition can be at fault; the GET and the POST elsewhere carry a
    // correctly signed reward.
    const Case cases[] = {
        {"forged signature", "", 403},
        {"body past the cap", head + "Content-Length: 5000\r\n\r\n" + std::string(5000, 'a'), 413},
        {"no length", head + "\r\n" + good, 400},
        {"two lengths", head + "Content-Length: 3\r\nContent-Length: 3\r\n\r\nabc", 400},
        {"more bytes than the length", head + "Content-Length: 3\r\n\r\n" + good, 400},
        {"a GET of the endpoint", "GET /incentivAd?" + good + " HTTP/1.1\r\n\r\n", 404},
        {"a POST elsewhere", "POST /content/rooms.xml HTTP/1.1\r\nContent-Length: " + std::to_string(good.size()) +
                                 "\r\n\r\n" + good, 400},
    };
    for (const Case& k : cases) {
        // An empty request stands for the forged reward, posted soundly.
        const std::string response =
            k.request.empty() ? post("/incentivAd", signedBody("not-the-secret", placeguid)) : exchange(k.request);
        EXPECT_EQ(status(response), k.status) << k.name << ": " << response;
    }
    EXPECT_FALSE(service.incentiveAds().claim("bob")) << "a refused request paid";
    // A 200 here shows that none of the refusals used up the placement.
    EXPECT_EQ(status(post("/incentivAd", good)), 200) << "the real reward after the refusals";
}

TEST_F(IncentiveAdHttp, ABodyArrivingInPiecesIsReadToItsLength) {
    const std::string placeguid = service.incentiveAds().issue("carol", kNowMs).placeguid;
    const std::string body = signedBody("halvex-secret-for-tests", placeguid);
    asio::ip::tcp::socket socket(io);
    socket.connect({asio::ip::make_address("127.0.0.1"), http.port()});
    // Content-Length announces the whole body, but only its first ten bytes follow, which is
    // exactly "placeguid=" with its value still to come.
    asio::write(socket, asio::buffer("POST /incentivAd HTTP/1.1\r\nContent-Length: " + std::to_string(body.size()) +
                                     "\r\n\r\n" + body.substr(0, 10)));
    // Gives the server turns to accept and read the first piece; without them both writes could
    // reach it as one.
    for (int i = 0; i < 200; ++i) io.poll();
    asio::write(socket, asio::buffer(body.substr(10)));
    std::string response;
    bool done = false;
    asio::async_read(socket, asio::dynamic_buffer(response), [&done](const asio::error_code&, std::size_t) { done = true; });
    for (int i = 0; i < 100'000 && !done; ++i) io.poll();
    EXPECT_EQ(status(response), 200) << response;
    EXPECT_TRUE(service.incentiveAds().claim("carol"));
}

} // namespace
} // namespace gs::test
