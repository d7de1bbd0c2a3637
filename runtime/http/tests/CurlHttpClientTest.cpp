/*
 * Exercises the curl client against a LoopbackServer that runs on its own thread, with a loop on
 * the real clock. Most tests go through fetch(), which sends a request, checks that nothing
 * completed inside the call, and then runs frames until the callback has stored a response. The
 * cancellation test drives the client directly, because there the absence of a callback is what
 * counts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "runtime/http/CurlHttpClient.h"
#include "runtime/http/tests/LoopbackServer.h"

using rt::CurlHttpClient;
using rt::HttpRequest;
using rt::HttpResponse;

namespace {

// Real clock: curl and the server run in real time. Every wait is bounded.
class CurlHttpClientTest : public ::testing::Test {
protected:
    // Declared before the client so that it is destroyed after it; the client's destructor still
    // unregisters its handler from the loop.
    rt::Loop loop{false};
    CurlHttpClient http{loop};
    httptest::LoopbackServer server;

    // Sends one request and waits (at most about 5 s) for its completion.
    std::optional<HttpResponse> fetch(HttpRequest r) {
        std::optional<HttpResponse> got;
        http.request(std::move(r), [&](const HttpResponse& resp) { got = resp; });
        EXPECT_FALSE(got.has_value()) << "completed inside request()";
        // 120 is the frame limit. If it runs out, got stays empty and the caller's ASSERT reports
        // it instead of the test hanging.
        loop.runUntil([&] { return got.has_value(); }, 120);
        return got;
    }
};

} // namespace

TEST_F(CurlHttpClientTest, GetText) {
    auto r = fetch(HttpRequest::get(server.url("/hello")));
    ASSERT_TRUE(r.has_value());
    EXPECT_TRUE(r->ok()) << r->error;
    EXPECT_EQ(r->status, 200);
    EXPECT_EQ(r->text(), "hello");
    // The server sends "X-Test", so this also covers lookup in another case.
    EXPECT_EQ(r->header("x-test"), "yes");
}

TEST_F(CurlHttpClientTest, PostEchoesBinaryBodyAndHeaders) {
    // The zero bytes at both ends and the CR LF inside would be lost or misread if any step
    // treated the body as text.
    rt::Bytes body{0, 1, 2, 0xff, '\r', '\n', 0};
    HttpRequest req = HttpRequest::post(server.url("/echo"), body, "application/octet-stream");
    req.headers.emplace_back("X-Token", "abc123");
    auto r = fetch(req);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->status, 200) << r->error;
    EXPECT_EQ(r->body, body);
    EXPECT_EQ(r->header("X-Echo-Token"), "abc123");
    EXPECT_EQ(r->header("Content-Type"), "application/octet-stream");

    // An empty body must still go out as a complete POST with length 0.
    auto empty = fetch(HttpRequest::post(server.url("/echo"), {}, "text/plain"));
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(empty->status, 200) << empty->error;
    EXPECT_TRUE(empty->body.empty());
}

TEST_F(CurlHttpClientTest, StatusErrorsAreAnswersNotTransportFailures) {
    auto r = fetch(HttpRequest::get(server.url("/missing")));
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->status, 404);
    EXPECT_TRUE(r->error.empty()) << r->error;
    EXPECT_FALSE(r->ok());
    EXPECT_EQ(r->text(), "not here");
}

TEST_F(CurlHttpClientTest, AServerThatNeverAnswersTimesOut) {
    HttpRequest req = HttpRequest::get(server.url("/stall"));
    // Far below the waiting time of fetch(), so the client's own limit is what ends the request.
    req.timeoutMs = 300;
    auto r = fetch(req);
    ASSERT_TRUE(r.has_value());
    EXPECT_TRUE(r->timedOut);
    EXPECT_EQ(r->status, 0);
    EXPECT_FALSE(r->error.empty());
}

TEST_F(CurlHttpClientTest, TransportFailuresCarryTheMessage) {
    struct Case {
        std::string url;
        const char* messagePart;
    };
    // Lives through the whole loop, keeping the port reserved so that no other process can start
    // listening on it.
    const httptest::ClosedPort refusing;
    // Each case fails at another stage: connecting, following a redirect, the scheme check before
    // curl is involved, and opening a file. "onnect" leaves out the first letter so that both
    // "Connect" and "connect" match.
    const Case cases[] = {
        {"http://127.0.0.1:" + std::to_string(refusing.port()) + "/", "onnect"},
        {server.url("/to-file"), "file"}, // a redirect to a local file is not followed
        {"ftp://127.0.0.1/x", "unsupported URL"},
        {"file:///nonexistent/bingo-file", "file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        auto r = fetch(HttpRequest::get(c.url));
        ASSERT_TRUE(r.has_value());
        EXPECT_FALSE(r->ok());
        // Guards against a failure that only shows up because the time limit ran out.
        EXPECT_FALSE(r->timedOut);
        EXPECT_NE(r->error.find(c.messagePart), std::string::npos) << r->error;
        EXPECT_TRUE(r->body.empty());
    }
}

TEST_F(CurlHttpClientTest, FileUrlsAreRead) {
    const auto file = std::filesystem::path(BINGO_TEST_OUTPUT_DIR) / "rt_http_file.xml";
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream is closed at the end of this statement, so the content is on file
    // before the request reads it.
    std::ofstream(file) << "<cfg/>";
    auto r = fetch(HttpRequest::get("file://" + file.string()));
    ASSERT_TRUE(r.has_value());
    EXPECT_TRUE(r->ok()) << r->error;
    EXPECT_EQ(r->text(), "<cfg/>");
}

TEST_F(CurlHttpClientTest, CancelledRequestsNeverComplete) {
    int calls = 0;
    auto stalled = http.request(HttpRequest::get(server.url("/stall")), [&](const HttpResponse&) { ++calls; });
    auto quick = http.request(HttpRequest::get(server.url("/hello")), [&](const HttpResponse&) { ++calls; });
    std::optional<HttpResponse> other;
    http.request(HttpRequest::get(server.url("/hello")), [&](const HttpResponse& r) { other = r; });
    // Cancelled before any frame has run, while the stalled one is cancelled later, after curl has
    // worked on it. Both moments must suppress the callback.
    EXPECT_TRUE(http.cancel(quick));
    loop.runUntil([&] { return other.has_value(); }, 120);
    ASSERT_TRUE(other.has_value());
    EXPECT_TRUE(http.cancel(stalled));
    // The id is already gone, so a second cancel reports false.
    EXPECT_FALSE(http.cancel(stalled));
    // The predicate is never true, so this simply runs three more frames in which a late
    // completion would show.
    loop.runUntil([] { return false; }, 3);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(http.activeCount(), 0u);

    // A client destroyed with a transfer running calls nobody.
    {
        CurlHttpClient shortLived(loop);
        shortLived.request(HttpRequest::get(server.url("/stall")), [&](const HttpResponse&) { ++calls; });
        // Gives curl two frames to get the transfer going, so that the destructor meets one in
        // progress.
        loop.runUntil([] { return false; }, 2);
    }
    loop.runUntil([] { return false; }, 2);
    EXPECT_EQ(calls, 0);
}
