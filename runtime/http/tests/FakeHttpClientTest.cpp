/*
 * Checks the scripted client on a loop whose time moves only when a test advances it, so delays of
 * minutes take no real time and arrival times can be compared with the script. A table covers
 * replies, failures, stalls and time limits; further tests cover the reply queue, recording and
 * cancelling. The last test needs no client and checks HttpResponse alone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "runtime/http/FakeHttpClient.h"

using rt::FakeHttpClient;
using rt::HttpRequest;
using rt::HttpResponse;

namespace {

// The loop comes before the client so that it outlives it: the client's destructor cancels its
// timers there.
struct FakeHttpClientTest : ::testing::Test {
    rt::Loop loop{true};
    FakeHttpClient http{loop};
    std::optional<HttpResponse> got;
    double gotAtMs = -1;

    rt::HttpRequestId ask(HttpRequest r) {
        return http.request(std::move(r), [this](const HttpResponse& resp) {
            got = resp;
            gotAtMs = loop.nowMs();
        });
    }
};

} // namespace

TEST(FakeHttpClient, RepliesArriveOnTheLoopClockAndTimeOutsFollowTheRequest) {
    struct Case {
        const char* what;
        std::function<void(FakeHttpClient&)> script;
        double timeoutMs;
        double answeredAtMs; // < 0: never
        int status;
        bool timedOut;
        bool failed;
    };
    // Each row scripts the same URL and gives the request's limit, then the expected outcome. In
    // "slower than the time-out" the reply is due at 5000 but the limit is 1000, so a timed-out
    // response with status 0 is expected at 1000.
    const Case cases[] = {
        {"immediate", [](FakeHttpClient& h) { h.respond("http://x/a", 200, "body"); }, 30000, 0, 200, false, false},
        {"delayed", [](FakeHttpClient& h) { h.respond("http://x/a", 404, "no", 1500); }, 30000, 1500, 404, false, false},
        {"failure", [](FakeHttpClient& h) { h.fail("http://x/a", "Couldn't connect", 250); }, 30000, 250, 0, false, true},
        {"slower than the time-out", [](FakeHttpClient& h) { h.respond("http://x/a", 200, "", 5000); }, 1000, 1000, 0, true, true},
        {"stall with a time-out", [](FakeHttpClient& h) { h.stall("http://x/a"); }, 500, 500, 0, true, true},
        {"stall without a time-out", [](FakeHttpClient& h) { h.stall("http://x/a"); }, 0, -1, 0, false, false},
        {"unscripted", [](FakeHttpClient&) {}, 30000, 0, 0, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new loop per row restarts the clock, so arrival times can be compared with the
        // scripted delays directly.
        rt::Loop caseLoop(true);
        FakeHttpClient h(caseLoop);
        c.script(h);
        std::optional<HttpResponse> resp;
        double at = -1;
        HttpRequest r = HttpRequest::get("http://x/a");
        r.timeoutMs = c.timeoutMs;
        h.request(r, [&](const HttpResponse& x) {
            resp = x;
            at = caseLoop.nowMs();
        });
        EXPECT_FALSE(resp.has_value()); // never from inside request()
        // Ten minutes is well past the longest delay (5000 ms) and the longest limit (30000 ms),
        // so a request still open afterwards will not be answered.
        caseLoop.advanceMs(10 * 60 * 1000);
        if (c.answeredAtMs < 0) {
            EXPECT_FALSE(resp.has_value());
            // The stall with limit 0 has no timer, but it remains on the books.
            EXPECT_EQ(h.pendingCount(), 1u);
            continue;
        }
        ASSERT_TRUE(resp.has_value());
        // Delivered in the first frame at or after the due time.
        EXPECT_GE(at, c.answeredAtMs);
        // Timers fire on frame boundaries, so a reply may be late by less than one frame; the tiny
        // addition absorbs rounding.
        EXPECT_LT(at, c.answeredAtMs + caseLoop.frameMs() + 1e-6);
        EXPECT_EQ(resp->status, c.status);
        EXPECT_EQ(resp->timedOut, c.timedOut);
        EXPECT_EQ(!resp->error.empty(), c.failed) << resp->error;
        EXPECT_EQ(h.pendingCount(), 0u);
    }
}

TEST_F(FakeHttpClientTest, RepliesQueuePerUrlAndTheLastOneRepeats) {
    http.respond("http://x/v", 500, "first");
    http.respond("http://x/v", 200, "second");
    http.respond("http://x/cfg.xml", 200, "<cfg/>");
    std::vector<std::string> bodies;
    // The first request takes "first" off the queue. "second" is then the only reply left and
    // serves both later requests. The last URL has no script of its own and finds the one without
    // the query.
    for (const char* url : {"http://x/v", "http://x/v", "http://x/v", "http://x/cfg.xml?v=12"})
        http.request(HttpRequest::get(url), [&](const HttpResponse& r) { bodies.push_back(r.text()); });
    // With no delay scripted, all four are due in the next frame, and the expected list shows that
    // they arrive in the order they were asked.
    loop.advanceFrames(1);
    EXPECT_EQ(bodies, (std::vector<std::string>{"first", "second", "second", "<cfg/>"}));
    // The count compares whole URLs as requested, without the query fallback that replies use.
    EXPECT_EQ(http.requestCount("http://x/v"), 3u);
}

TEST_F(FakeHttpClientTest, RequestsAreRecordedAndCancelledOnesNeverComplete) {
    http.respond("http://x/post", 200, "ok", 100);
    HttpRequest r = HttpRequest::post("http://x/post", rt::toBytes("a=1"), "application/x-www-form-urlencoded");
    r.headers.emplace_back("X-Token", "t");
    auto id = ask(r);
    EXPECT_NE(id, 0u);
    EXPECT_TRUE(http.cancel(id));
    EXPECT_FALSE(http.cancel(id));
    // Runs well past the scripted 100 ms, when the cancelled reply would have been due.
    loop.advanceMs(1000);
    EXPECT_FALSE(got.has_value());
    // Cancelling removes the pending entry but not the record of the request.
    ASSERT_EQ(http.requests().size(), 1u);
    EXPECT_EQ(http.requests()[0].method, rt::HttpMethod::Post);
    EXPECT_EQ(rt::toText(http.requests()[0].body), "a=1");
    // post() puts Content-Type first, so the token added afterwards is the last header.
    EXPECT_EQ(http.requests()[0].headers.back().second, "t");

    // A client destroyed with requests pending calls nobody.
    bool called = false;
    {
        FakeHttpClient shortLived(loop);
        shortLived.respond("http://x/post", 200, "ok", 100);
        shortLived.request(HttpRequest::get("http://x/post"), [&](const HttpResponse&) { called = true; });
    }
    // The reply would have been due at 100 ms, after the client is gone; its timer must not reach
    // the callback.
    loop.advanceMs(1000);
    EXPECT_FALSE(called);
}

TEST(HttpResponse, HeaderLookupIgnoresCase) {
    HttpResponse r;
    // Two names that differ only in case, to show that the earlier entry wins.
    r.headers = {{"Content-Type", "text/xml"}, {"X-A", "1"}, {"x-a", "2"}};
    EXPECT_EQ(r.header("content-type"), "text/xml");
    EXPECT_EQ(r.header("X-a"), "1");
    EXPECT_EQ(r.header("none"), "");
    r.status = 204;
    EXPECT_TRUE(r.ok());
    // A transport error overrides even a 2xx status.
    r.error = "reset";
    EXPECT_FALSE(r.ok());
}
