/*
 * Covers what the platform does through a web page, a launched browser and the rankings service.
 * The page tests put a scripted page behind the web platform and look at names, results and call
 * counts. The address test records launches and starts none. The rankings tests give VantorAPI a
 * client that answers each request from a list before returning, so results can be checked on the
 * next line, and replies must be queued before the call that uses them.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/PageScripts.h"
#include "platform/UrlOpener.h"
#include "platform/VantorAPI.h"
#include "platform/WebPlatform.h"
#include "standins/webpage/ScriptedPage.h"
#include "tests/PlatformFixture.h"

using namespace bingo;

TEST(WebBrowser, NameComesFromThePageOnce) {
    struct Case { bool bridge; std::optional<Record> answer; const char* name; };
    // Only "ie" carries its version, cut to a whole number: 9.5 gives "ie9", while chrome 120
    // stays "chrome". A version that is negative or too large for an integer makes the whole name
    // "n/a", as does a missing browser.
    const Case cases[] = {
        {false, std::nullopt, "n/a"},
        {true, std::nullopt, "n/a"}, // the script fails
        {true, Record{{"browser", "ie"}, {"version", 10.0}, {"os", "windows"}}, "ie10"},
        {true, Record{{"browser", "ie"}, {"version", 9.5}, {"os", "windows"}}, "ie9"},
        {true, Record{{"browser", "chrome"}, {"version", 120}, {"os", "linux"}}, "chrome"},
        {true, Record{{"version", 1}}, "n/a"},
        {true, Record{{"browser", "ie"}, {"version", 1e300}, {"os", "windows"}}, "n/a"},
        {true, Record{{"browser", "ie"}, {"version", "-3"}, {"os", "windows"}}, "n/a"},
    };
    for (const auto& c : cases) {
        // Declared before the platform that points to it, so it is destroyed after it.
        standin::ScriptedPage page(c.bridge);
        if (c.answer) page.answer(WebPlatform::BROWSER_DETECT, *c.answer);
        else page.failOn(WebPlatform::BROWSER_DETECT, "script error");
        PlatformServices services;
        services.page = &page;
        bingo::testing::PlatformOnHost web("web", services);
        EXPECT_EQ(Platform::browser(), c.name);
        EXPECT_EQ(Platform::browser(), c.name);
        // Two questions cost one script call. That holds for failures too, so "n/a" is remembered
        // and not asked again. Without a bridge no call is made.
        EXPECT_EQ(page.callCount(WebPlatform::BROWSER_DETECT), c.bridge ? 1u : 0u);
    }
}

TEST(PageScriptCalls, NothingIsCalledWithoutABridge) {
    {
        // Ends with its block, so that its reset does not clear the web platform configured below.
        bingo::testing::PlatformOnHost device("android-phone");
        EXPECT_FALSE(PageScripts::available());
        EXPECT_EQ(PageScripts::call("getUrlLocation"), std::nullopt);
        EXPECT_FALSE(PageScripts::addCallback("halvexReward", [](const Record&) { return Record(); }));
    }
    standin::ScriptedPage page;
    page.answer("getUrlLocation", "https://bingo.example/play");
    page.failOn("showLikeUs", "blocked");
    page.setParameter("fb_user", "9");
    PlatformServices services;
    services.page = &page;
    bingo::testing::PlatformOnHost web("web", services);
    EXPECT_EQ(PageScripts::call("getUrlLocation"), Record("https://bingo.example/play"));
    EXPECT_EQ(PageScripts::call("showLikeUs"), std::nullopt) << "a failing script is logged, not raised";
    EXPECT_EQ(PageScripts::parameters().at("fb_user"), "9");
    // Must succeed before the page can invoke the callback on the next line.
    ASSERT_TRUE(PageScripts::addCallback("halvexReward", [](const Record& a) { return Record(a.size()); }));
    // The two-element argument reaches the callback and its return value, the size 2, comes back
    // to the page.
    EXPECT_EQ(page.invokeCallback("halvexReward", Record({1, 2})), Record(2));
}

TEST(WebLogin, ConnectGoesThroughTheServiceLoginPopup) {
    PlatformServices services;
    std::string seen;
    // Notes what it was asked for and reports success at once. The failure callback stays unnamed
    // because it is not used.
    services.webLoginPopup = [&](const std::string& gameId, const std::string& target,
                                 const std::vector<std::string>& perms, const std::string& partner,
                                 ConnectSuccess ok, std::function<void(std::string)>) {
        seen = gameId + "|" + target + "|" + perms.at(0) + "|" + partner;
        ok(std::make_shared<bingo::testing::NamedClient>("client"), "token", "77");
    };
    bingo::testing::PlatformOnHost web("web", services);
    std::string user;
    rt::Lifetime life;
    Platform::facebookConnect(life, "unused-app", "bingo-game", {"email"},
                              [&](gs::ClientPtr, std::string, std::string uid) { user = uid; }, {});
    // The first id given to facebookConnect does not reach the popup, only the game id does. The
    // text ends in a bar because the partner is empty.
    EXPECT_EQ(seen, "bingo-game|_blank|email|");
    EXPECT_EQ(user, "77");
}

TEST(OpenUrl, OnlyPlainWebAddressesReachTheOpener) {
    std::vector<std::vector<std::string>> launched;
    // Takes the place of starting a process and keeps the arguments for the checks below.
    UrlOpener::setLauncher([&](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return true;
    });
    struct Case { const char* url; bool opened; };
    const Case cases[] = {
        {"https://example.org/help?a=1", true}, {"HTTP://example.org", true},
        {"file:///etc/passwd", false},           {"javascript:alert(1)", false},
        {"https://", false},                     {"http:///path", false},
        {"https://example.org/a b", false},      {"https://example.org/\n--x", false},
        {"-e https://x", false},                 {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(UrlOpener::open(c.url), c.opened) << c.url;
    // Of ten addresses only the two accepted ones got this far, so a refusal happens before the
    // launcher is called.
    ASSERT_EQ(launched.size(), 2u);
    // The address is an argument of its own, not part of a command line that a shell would split.
    EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", "https://example.org/help?a=1"}));
    // The launcher captures a local list, so it is removed before that list goes away.
    UrlOpener::setLauncher({});
}

namespace {

// Answers every request with the next scripted reply, at once.
struct ScriptedHttp : rt::HttpClient {
    std::vector<rt::HttpRequest> requests;
    std::vector<rt::HttpResponse> replies;
    rt::HttpRequestId request(rt::HttpRequest r, rt::HttpCallback done) override {
        requests.push_back(r);
        rt::HttpResponse response = replies.empty() ? rt::HttpResponse{} : replies.front();
        // Removed before the callback runs, so a request made from inside it would get the next
        // reply.
        if (!replies.empty()) replies.erase(replies.begin());
        done(response);
        return requests.size();
    }
    // Replies are given inside request, so there is never one outstanding to cancel.
    bool cancel(rt::HttpRequestId) override { return false; }
    void reply(const std::string& text, int status = 200) {
        rt::HttpResponse r;
        r.status = status;
        r.body = rt::toBytes(text);
        replies.push_back(r);
    }
};

struct RankingsFixture : ::testing::Test {
    void SetUp() override {
        // A loopback address, so the session token may go over plain http here.
        VantorAPI::configure(&http, "http://127.0.0.1:9", [] { return std::string("session-1"); });
        VantorAPI::setErrorHandler([this](const std::string& m) { errors.push_back(m); });
    }
    void TearDown() override {
        // The client and the error handler belong to this fixture, while VantorAPI is static and
        // would keep pointing at them.
        VantorAPI::configure(nullptr, "", {});
        VantorAPI::setErrorHandler({});
    }
    ScriptedHttp http;
    std::vector<std::string> errors;
};

} // namespace

TEST(RankingsReply, SectionsGiveRowsAndCounts) {
    // The section sign in UTF-8, two bytes, which parts the sections of a reply.
    const std::string s = "\xC2\xA7";
    // Counts apply only to the rows that follow them, so the first row keeps 0 and the later ones
    // get 250 and 180. Sections with three or four fields are dropped; the last row has five, the
    // fifth being empty, and is kept.
    const auto rows = VantorAPI::parseRankings("2026-12-30|fb1|5|1|Ann L." + s + "today:250|yesterday:180" + s +
                                               "2026-12-31|fb2|900|1|Bob R." + s + "a|b|c" + s + "a|b|c|d" + s +
                                               "2026-12-31T10:00:00Z|mb3|x|2|");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].countToday, 0) << "a row before the counts";
    EXPECT_EQ(rows[0].countYesterday, 0);
    EXPECT_EQ(rows[1].id, "fb2");
    EXPECT_EQ(rows[1].score, 900);
    EXPECT_EQ(rows[1].countToday, 250);
    EXPECT_EQ(rows[1].countYesterday, 180);
    EXPECT_EQ(rows[2].countToday, 250);
    EXPECT_EQ(rows[2].score, 0) << "not a number";
    EXPECT_EQ(rows[2].data, "");
    // Midnight UTC at the start of 2026-12-31, in milliseconds. The row after it adds ten hours,
    // 10 * 3600 * 1000 = 36000000.
    EXPECT_EQ(rows[1].dateMs, 1798675200000);
    EXPECT_EQ(rows[2].dateMs, 1798675200000 + 36000000);
    EXPECT_TRUE(VantorAPI::parseRankings("").empty());
    // An unreadable date gives 0, the same value as the start of 1970.
    EXPECT_EQ(VantorAPI::parseDateMs("yesterday"), 0);
}

TEST_F(RankingsFixture, RequestsCarryTheirParametersAndTheSessionToken) {
    http.reply("ok");
    int saved = 0;
    // Empty data leaves the parameter out of the address altogether, while "Ann L." below is sent
    // as "Ann+L.".
    VantorAPI::saveBingoScore("fb1", 1000123, "", [&] { ++saved; });
    http.reply("ok");
    VantorAPI::saveBingoScore("fb1", 5, "Ann L.", [&] { ++saved; });
    EXPECT_EQ(saved, 2);
    EXPECT_EQ(http.requests[0].url,
              "http://127.0.0.1:9/clientintegrations/vantor/bingo.setrankingscore?userId=fb1&score=1000123");
    EXPECT_EQ(http.requests[1].url.substr(http.requests[1].url.find('?')), "?userId=fb1&score=5&data=Ann+L.");
    EXPECT_EQ(http.requests[0].headers.at(0), (std::pair<std::string, std::string>{"Authorization", "Bearer session-1"}));

    // The literal is split after A7 because a hex escape takes in all hex digits that follow, and
    // would swallow the "2026".
    http.reply("today:1|yesterday:2\xC2\xA7" "2026-12-31|fb1|5|1|Ann");
    std::vector<ScoreEntry> rows;
    // The first argument picks the day, false asking for yesterday. The ids are joined by a comma,
    // which is then encoded as %2C.
    VantorAPI::loadBingoRankings(false, {"fb1", "fb2"}, 100, 200, true, [&](std::vector<ScoreEntry> r) { rows = r; });
    EXPECT_EQ(http.requests[2].url.substr(http.requests[2].url.find('?')),
              "?date=yesterday&userIds=fb1%2Cfb2&rowCount=100&offset=200&includeParticipantCount=true");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].countYesterday, 2);
}

TEST_F(RankingsFixture, ErrorRepliesAndTransportFailuresCallNoCallback) {
    int called = 0;
    // The reply has status 200, so it is the text that marks the failure. Starting with "error" is
    // enough; the second reply has no colon.
    http.reply("error: not your score");
    VantorAPI::saveBingoScore("fb1", 5, "", [&] { ++called; });
    http.reply("errorwhatever");
    VantorAPI::loadBingoRankings(true, {}, 0, 0, false, [&](std::vector<ScoreEntry>) { ++called; });
    rt::HttpResponse down;
    // A filled error text stands for a request that got no reply. It reaches neither the callback
    // nor the error handler, which is why only two errors are listed below.
    down.error = "Couldn't connect to server";
    http.replies.push_back(down);
    VantorAPI::saveBingoScore("fb1", 5, "", [&] { ++called; });
    EXPECT_EQ(called, 0);
    EXPECT_EQ(errors, (std::vector<std::string>{"error: not your score", "errorwhatever"}));
}

TEST_F(RankingsFixture, TheSessionTokenNeverTravelsInTheClear) {
    struct Case {
        const char* host;
        bool sent;
    };
    // The token may go to any host over https, and over plain http only to the local machine.
    // Otherwise no request is made and the error handler is told.
    const Case cases[] = {
        {"https://rankings.example.com", true},
        {"http://localhost:8080", true},
        {"http://rankings.example.com", false},
    };
    for (const Case& c : cases) {
        http.requests.clear();
        errors.clear();
        VantorAPI::configure(&http, c.host, [] { return std::string("session-1"); });
        http.reply("ok");
        // The callback may be null, even though the reply reports success.
        VantorAPI::saveBingoScore("fb1", 5, "", nullptr);
        EXPECT_EQ(http.requests.size(), c.sent ? 1u : 0u) << c.host;
        EXPECT_EQ(errors.empty(), c.sent) << c.host;
        // A refused request leaves its reply in the list, where a later request would pick it up.
        http.replies.clear();
    }
    // Without a token there is nothing to protect.
    VantorAPI::configure(&http, "http://rankings.example.com", {});
    http.requests.clear();
    VantorAPI::saveBingoScore("fb1", 5, "", nullptr);
    // The same plain http host was refused above; with an empty token source the request goes out.
    EXPECT_EQ(http.requests.size(), 1u);
}
