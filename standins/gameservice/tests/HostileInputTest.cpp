// Requests a hostile or broken client may send straight to a channel: they
// are refused without harm, and what they write to the error log is bounded.
#include "standins/gameservice/service/ServiceError.h"
#include "standins/gameservice/tests/ServiceFixture.h"

namespace gs::test {
namespace {

using nlohmann::json;

// A channel driven by hand-made requests, as a client of its own would.
class RawChannel {
public:
    explicit RawChannel(Service& service)
        : m_channel(service.openChannel({[this](json frame) { replies.push_back(std::move(frame)); }, nullptr})) {}
    json call(json request) {
        request["id"] = ++m_id;
        replies.clear();
        m_channel->handle(request);
        return replies.empty() ? json() : replies.back();
    }
    std::vector<json> replies;

private:
    std::shared_ptr<ServiceChannel> m_channel;
    int m_id = 0;
};

class HostileInput : public ServiceFixture {
protected:
    RawChannel admitted(const std::string& userId) {
        RawChannel raw(service);
        json reply = raw.call({{"op", "connect"}, {"gameId", "bingo-test"}, {"userId", userId}, {"auth", ""}});
        EXPECT_EQ(reply.value("userId", ""), userId) << reply.dump();
        return raw;
    }
    std::size_t logged(const std::string& error) {
        std::size_t n = 0;
        for (const ErrorLogEntry& e : service.errorLog().entries()) n += e.error == error;
        return n;
    }
};

TEST_F(HostileInput, AValueOfAnUnknownKindIsRefusedAndTheObjectKept) {
    DbObject kept;
    kept.set("coins", 10);
    service.objects().create("PlayerObjects", "mbdev", kept);
    RawChannel raw = admitted("mbdev");
    const json badValues[] = {
        json::array({"x", 1}),                           // no such kind
        json::array({"y", "not bytes"}),                 // bytes that are text
        json::array({"i", std::uint64_t{1} << 63}),      // a signed number past its range
        json::array({"o", json::array({"s", "x"})}),     // an object that is a list
    };
    for (const json& bad : badValues) {
        json reply = raw.call({{"op", "db.save"},
                               {"table", "PlayerObjects"},
                               {"key", "mbdev"},
                               {"lock", false},
                               {"props", {{"coins", json::array({"i", 11})}, {"odd", bad}}}});
        ASSERT_TRUE(reply.contains("error")) << bad.dump();
        EXPECT_EQ(reply["error"]["code"], "InvalidRequest") << bad.dump();
    }
    auto stored = service.objects().load("PlayerObjects", "mbdev");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->props, kept);
    EXPECT_EQ(stored->version, 1);
}

TEST_F(HostileInput, ErrorLogEntriesAreCutToTheirLimits) {
    RawChannel raw = admitted("mbdev");
    json extra = json::object();
    for (int i = 0; i < 100; ++i) extra["k" + std::to_string(i)] = std::string(5000, 'v');
    // "é" is two bytes: a cut must not split it.
    std::string details(ErrorLogStore::kMaxDetailsBytes - 1, 'd');
    details += "\xC3\xA9 and more";
    json reply = raw.call({{"op", "error.write"},
                           {"error", std::string(100'000, 'e')},
                           {"details", details},
                           {"stacktrace", std::string(1 << 20, 's')},
                           {"extra", extra}});
    EXPECT_FALSE(reply.contains("error"));
    auto entries = service.errorLog().entries();
    ASSERT_EQ(entries.size(), 1u);
    const ErrorLogEntry& e = entries[0];
    EXPECT_EQ(e.error.size(), ErrorLogStore::kMaxNameBytes);
    EXPECT_EQ(e.details, std::string(ErrorLogStore::kMaxDetailsBytes - 1, 'd'));
    EXPECT_EQ(e.stacktrace.size(), ErrorLogStore::kMaxStacktraceBytes);
    EXPECT_EQ(e.extra.size(), ErrorLogStore::kMaxExtraEntries);
    EXPECT_EQ(e.extra.begin()->second.size(), ErrorLogStore::kMaxExtraValueBytes);

    // Bytes that are not UTF-8 are kept as replacement characters, not a failure.
    raw.call({{"op", "error.write"}, {"error", "E"}, {"details", ""}, {"stacktrace", ""},
              {"extra", {{"k", "\xff\xfe"}}}});
    EXPECT_EQ(service.errorLog().entries().size(), 2u);
    EXPECT_EQ(logged("ServiceFailure"), 0u);
}

TEST_F(HostileInput, EachConnectionWritesItsShareOfTheLogPerMinute) {
    RawChannel noisy = admitted("mbnoisy");
    const json entry = {{"op", "error.write"}, {"error", "E"}, {"details", ""}, {"stacktrace", ""},
                        {"extra", json::object()}};
    const int share = service.settings().errorLogEntriesPerMinute;
    for (int i = 0; i < share * 3; ++i) EXPECT_FALSE(noisy.call(entry).contains("error"));
    EXPECT_EQ(logged("E"), static_cast<std::size_t>(share));

    // Another connection has its own share; the noisy one gets more a minute later.
    RawChannel quiet = admitted("mbquiet");
    quiet.call(entry);
    EXPECT_EQ(logged("E"), static_cast<std::size_t>(share) + 1);
    loop.advanceMs(60'000);
    noisy.call(entry);
    EXPECT_EQ(logged("E"), static_cast<std::size_t>(share) + 2);
}

TEST_F(HostileInput, RoomMessagesRejectedByTheRoomCountAgainstTheSameShare) {
    ClientPtr c = guest("mbdev");
    ASSERT_TRUE(c);
    RoomPtr session = joinSession(*c, "ss_mbdev");
    ASSERT_TRUE(session);
    const int share = service.settings().errorLogEntriesPerMinute;
    for (int i = 0; i < share * 2; ++i) session->send(Message("noSuchMessage"));
    loop.advanceFrames(5);
    EXPECT_EQ(logged("SessionMessageRejected"), static_cast<std::size_t>(share));
}

TEST_F(HostileInput, MalformedRequestsBeforeAdmissionAreLoggedOncePerConnection) {
    for (int connection = 0; connection < 2; ++connection) {
        RawChannel raw(service);
        for (int i = 0; i < 50; ++i) {
            json reply = raw.call({{"op", "connect"}, {"gameId", 7}}); // a number where a text belongs
            EXPECT_EQ(reply["error"]["code"], "InvalidRequest");
            raw.call({{"noop", true}});
        }
    }
    EXPECT_EQ(logged("InvalidRequest"), 2u);

    // Once admitted, a connection's malformed requests are its own to account for.
    RawChannel raw = admitted("mbdev");
    for (int i = 0; i < 3; ++i) raw.call({{"op", "vault.credit"}, {"amount", "many"}, {"reason", "x"}});
    EXPECT_EQ(logged("InvalidRequest"), 5u);
}

} // namespace
} // namespace gs::test
