/*
 * Feeds made-up and shipped bootstrap documents to Bootstrap through a fake HTTP client and checks
 * the switches it ends up with. A document is read in two stages: getTimeStamp fetches it, reads
 * the arrival values and calls the waiting callers with the time, then setBootstrap resolves the
 * conditional blocks for the current player and reads the remaining switches. Between the stages
 * the document is kept, and a stage 2 that runs through drops it. The conditions use Config, so a
 * case sets the user id after the arrival and before setBootstrap. The fixture owns the loop, and
 * nothing arrives until a case advances it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "framework/config/Config.h"
#include "framework/time/TimeStamp.h"
#include "runtime/core/EpochClock.h"
#include "runtime/core/Loop.h"
#include "runtime/http/FakeHttpClient.h"
#include "runtime/store/LocalStores.h"
#include "service/Bootstrap.h"
#include "ServiceTestFolder.h"

namespace svc {
namespace {

// Every block a document must hold, in a line each, so a case can leave one out.
const char* const kBlocks[] = {
    "<filesManagerUrls><sslUrl>https://s.cdn</sslUrl><url>http://p.cdn</url></filesManagerUrls>",
    "<tutorial><ab_test>1</ab_test><displayPatternsAnimation>1</displayPatternsAnimation>"
    "<mobileAbTestEnabled>true</mobileAbTestEnabled></tutorial>",
    "<levelSegregation><maxLevel>10</maxLevel></levelSegregation>",
    "<notifications/>",
    "<backupData/>",
    "<mysteryRoomData><mysteryRoomsId>-115-</mysteryRoomsId><profileItemDescFontSize>12.5</profileItemDescFontSize>"
    "</mysteryRoomData>",
    "<spin/>",
    "<store><ab_test>1</ab_test></store>",
    "<og><roomsAvailable>;Paris;</roomsAvailable></og>",
    "<maxValues><maxAmountFriends>300</maxAmountFriends><maxVipsBuys>-1</maxVipsBuys></maxValues>",
    "<powerupsNotAvailable>{\"blackout\":[4],\"115\":[9]}</powerupsNotAvailable>",
    "<updatePopupData><title>Update</title><marketUrl>market://x</marketUrl></updatePopupData>",
};

// The values go before the blocks and extra after them, which counts where the first of two equal
// elements wins. The without test is a prefix match on the opening tag: "spin" drops <spin/>,
// while "m" would drop both mysteryRoomData and maxValues. An empty without keeps all the blocks.
std::string document(const std::string& values, const std::string& without = "", const std::string& extra = "") {
    std::string out = "<bootstrap>" + values;
    for (const char* b : kBlocks)
        if (without.empty() || std::string(b).find("<" + without) != 0) out += b;
    return out + extra + "</bootstrap>";
}

// Declaration order matters here. The HTTP client takes the loop and the stores take the folder's
// path, so those come first. boot is last because its hooks reach the other members through this;
// members are destroyed in reverse order, so boot also goes before what its hooks use.
struct BootstrapFixture : ::testing::Test {
    rt::Loop loop{true};
    rt::FakeHttpClient http{loop};
    testing::FreshFolder folder{"svc_bootstrap"};
    rt::LocalStores stores{folder.path};
    std::vector<std::string> errors;
    int fetchFailures = 0;
    std::string pageTime;
    bool amazon = false;
    int fetchNumber = 0;
    Bootstrap boot{http, hooks()};

    Bootstrap::Hooks hooks() {
        Bootstrap::Hooks h;
        // Each fetch gets a new query, v=1, then v=2, so the counter also tells which address
        // comes next. Cases that register the address without a query still get their reply.
        h.address = [this] { return "file:///content/bootstrap.html?v=" + std::to_string(++fetchNumber); };
        h.pageServerTime = [this] { return pageTime; };
        h.reportError = [this](const std::string& m) { errors.push_back(m); };
        h.fetchFailed = [this] { ++fetchFailures; };
        h.readContext = [this] {
            BootstrapReadContext c;
            c.amazon = amazon;
            c.fbData = &stores.store("FBdata");
            return c;
        };
        return h;
    }
    // Fetches the document and runs stage 2 on it.
    std::vector<double> arrive(const std::string& text) {
        // The exact address of the next fetch, so each arrival has its own reply.
        http.respond("file:///content/bootstrap.html?v=" + std::to_string(fetchNumber + 1), 200, text);
        // Holds one entry for each time the callback ran, so a case can check both the time and
        // that the caller was called exactly once.
        std::vector<double> times;
        // This starts the fetch and leads to stage 1 only; a case that needs stage 2 calls
        // setBootstrap itself. The callback refers to a local vector, so the answer has to come
        // within the two frames below.
        boot.getTimeStamp([&times](double t) { times.push_back(t); });
        loop.advanceFrames(2);
        return times;
    }
    const BootstrapSwitches& s() const { return boot.switches(); }
    // Config is a single shared instance, so the user id set by one case would otherwise still be
    // there for the conditions of the next.
    ~BootstrapFixture() override { fw::Config::instance().init(nlohmann::json::object()); }
};

// Later cases lean on these numbers: a value still equal to its default shows that the document
// was not applied to it, and a 0 shows that an absent element overwrote it.
TEST_F(BootstrapFixture, BeforeAnyDocumentEverySwitchHasItsDefault) {
    EXPECT_EQ(s().versionMin, "0.0.0");
    EXPECT_EQ(s().filesVersion, "0");
    EXPECT_TRUE(s().chartboostEnabled);
    EXPECT_EQ(s().chartboostDays, 12);
    EXPECT_EQ(s().chartboostProbability, 30);
    EXPECT_EQ(s().lotteryNumber, 3);
    EXPECT_EQ(s().askedForPermsInterval, 999);
    EXPECT_EQ(s().inviteTime, 20);
    EXPECT_EQ(s().halvexLoadingTimeOut, 3);
    EXPECT_EQ(s().halvexAvoidExpendersDays, 3650);
    EXPECT_FALSE(s().maxValuesBlock) << "no maxValues block yet";
}

TEST_F(BootstrapFixture, StageOneReadsTheArrivalValuesAndTheTime) {
    pageTime = "1772900000";
    const auto times = arrive(document("<version_min></version_min><version_message>Update!</version_message>"
                                       "<minSpaceAvailable>ios=150,google=120</minSpaceAvailable>"
                                       "<current_version>12</current_version>"));
    // The callback gets the page's time unchanged, and gets it once. The text list below is split
    // at its comma, so "ios=150,google=120" makes two entries.
    ASSERT_EQ(times, (std::vector<double>{1772900000}));
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(s().versionMin, "0.0.0") << "an empty version_min";
    EXPECT_EQ(s().versionMessage, "Update!");
    EXPECT_EQ(s().minSpaceAvailable, (TextList{"ios=150", "google=120"}));
    EXPECT_EQ(s().messagingCenter, (TextList{""})) << "an absent list is one empty entry";
    EXPECT_EQ(s().filesVersion, "12");
    EXPECT_EQ(s().cdnPaths.sslUrl, "https://s.cdn");
    EXPECT_EQ(boot.lastTimeStamp(), 1772900000);
    EXPECT_EQ(fw::TimeStamp::currentTime(), 1772900000) << "the framework clock follows each arrival";
    EXPECT_TRUE(boot.hasKeptDocument());
}

// pageTime stays empty here, which is what makes Bootstrap turn to the epoch clock.
TEST_F(BootstrapFixture, WithoutAPageTimeTheEpochClockGivesTheTimeRoundedUpForTheClocks) {
    loop.advanceMs(1500);
    const auto times = arrive(document(""));
    ASSERT_EQ(times.size(), 1u);
    // This is read after the fetch has run, a little later than the time passed to the callback,
    // hence the tolerance in the comparison.
    const double expected = static_cast<double>(rt::EpochClock::nowMs()) / 1000.0;
    EXPECT_NEAR(times[0], expected, 0.2) << "the time as read, with its fraction";
    // The two times differ on purpose: for a clock at 1000.25 the callback gets 1000.25 and
    // lastTimeStamp gives 1001.
    EXPECT_EQ(boot.lastTimeStamp(), std::ceil(times[0]));
}

TEST_F(BootstrapFixture, TwoAsksBeforeTheAnswerShareOneFetch) {
    http.respond("file:///content/bootstrap.html", 200, document(""), 100);
    std::vector<std::string> order;
    boot.getTimeStamp([&](double) { order.push_back("first"); });
    // The loop has not moved since the first ask, so the fetch is still pending and this caller
    // joins its queue. Callers are then called in the order they asked.
    boot.getTimeStamp([&](double) { order.push_back("second"); });
    loop.advanceMs(200);
    EXPECT_EQ(http.requests().size(), 1u);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
}

TEST_F(BootstrapFixture, AFailedFetchForgetsItsCallersAndTheNextAskFetchesAgain) {
    // The first fetch fails, the second gets the document.
    http.fail("file:///content/bootstrap.html", "no such file");
    // Both replies are set for the same address and are used up in the order they were registered.
    http.respond("file:///content/bootstrap.html", 200, document(""));
    int first = 0, second = 0;
    boot.getTimeStamp([&](double) { ++first; });
    loop.advanceFrames(2);
    EXPECT_EQ(fetchFailures, 1);
    boot.getTimeStamp([&](double) { ++second; });
    loop.advanceFrames(2);
    // Still 0 after the second fetch succeeded: the failure emptied the queue, so the first caller
    // is not called late with someone else's answer.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(http.requests().size(), 2u);
}

TEST_F(BootstrapFixture, AMalformedDocumentIsReportedAndTheLoginGoesOnWithDefaults) {
    const auto times = arrive("<bootstrap><lottery>5</lottery");
    ASSERT_EQ(times.size(), 1u) << "the waiting callers are still called";
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("line 1"), std::string::npos) << errors[0];
    EXPECT_FALSE(boot.hasKeptDocument());
    boot.setBootstrap();
    // The text held lottery 5 ahead of the broken end tag, yet the default 3 stands, because a
    // document that does not parse is not kept and leaves stage 2 nothing to read.
    EXPECT_EQ(s().lotteryNumber, 3) << "stage 2 applies nothing";
}

TEST_F(BootstrapFixture, AMissingOrRepeatedFilesManagerUrlsIsAStageOneError) {
    arrive(document("<version_message>kept</version_message>", "filesManagerUrls"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("filesManagerUrls"), std::string::npos);
    EXPECT_EQ(s().versionMessage, "kept") << "values read before the error stay";
    errors.clear();
    // The standard blocks already hold one filesManagerUrls, so the extra one makes two. Exactly
    // one is accepted.
    arrive(document("", "", "<filesManagerUrls><url>http://x</url></filesManagerUrls>"));
    EXPECT_EQ(errors.size(), 1u) << "a repeated block";
}

TEST_F(BootstrapFixture, StageTwoReadsTheSwitchesAfterResolvingTheConditionalBlocks) {
    arrive(document("<if cond=\"userId % 2 == 0\"><minSpaceAvailable>even</minSpaceAvailable><lottery>5</lottery>"
                    "<else/><minSpaceAvailable>odd</minSpaceAvailable></if>"
                    "<chartboostHoneymoonDays>3</chartboostHoneymoonDays><lottery>4</lottery>"
                    "<askedForPermsInterval>5</askedForPermsInterval><permsCountInit>2</permsCountInit>"
                    "<allRoomsHaveCollectibles>true</allRoomsHaveCollectibles><collectibleRareDefault>10"
                    "</collectibleRareDefault><halvexAvoidExpendersDays>0</halvexAvoidExpendersDays>"
                    "<lowMemoryDevices></lowMemoryDevices><supportUrl>https://help</supportUrl>"));
    EXPECT_EQ(s().minSpaceAvailable, (TextList{""})) << "stage 1 reads the unresolved document";
    // Stage 2 evaluates the condition, so the id can be set after the arrival. 4 % 2 is 0, which
    // picks the first branch: its lottery 5 takes the place of the if element, ahead of the plain
    // lottery 4, and the first one wins.
    fw::Config::instance().init({{"userId", 4}});
    boot.setBootstrap();
    // The message is evaluated only when the check fails, and then errors has at least one entry,
    // so front() is valid.
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(s().minSpaceAvailable, (TextList{"even"}));
    EXPECT_EQ(s().lotteryNumber, 5) << "the resolved block comes first";
    EXPECT_EQ(s().chartboostDays, 3);
    EXPECT_EQ(s().chartboostSDCloseCoins, 0) << "a missing number replaces the default";
    // The default was 20, and the document has no inviteTime. Absent numbers such as this become
    // 0, unlike lottery, whose value stays when its element is absent.
    EXPECT_EQ(s().inviteTime, 0);
    EXPECT_EQ(s().halvexLoadingTimeOut, 0);
    EXPECT_EQ(s().halvexAvoidExpendersDays, 3650) << "0 gives 3650 days";
    EXPECT_EQ(s().collectibleRarityRareDefault, 10);
    EXPECT_TRUE(s().lowMemoryDevices.empty()) << "an empty list is not taken";
    EXPECT_EQ(s().tutorial.abTest, 1);
    EXPECT_TRUE(s().tutorial.mobileAbTestEnabled);
    EXPECT_EQ(s().mysteryRoom.profileItemDescFontSize, 12.5);
    EXPECT_EQ(s().maxValues.maxAmountFriends, 300);
    EXPECT_EQ(s().maxValues.maxVipsBuys, -1);
    EXPECT_EQ(s().powerupsNotAvailable["blackout"], nlohmann::json::array({4}));
    EXPECT_EQ(s().updatePopup.marketUrl, "market://x");
    EXPECT_EQ(s().supportUrl, "https://help");
    // permsCountInit 2 ends up in the store that the readContext hook handed over.
    EXPECT_EQ(stores.store("FBdata").get("askedForPermsCount"), 2) << "a first count is set";
    EXPECT_FALSE(boot.hasKeptDocument()) << "dropped once stage 2 ran through";
}

TEST_F(BootstrapFixture, ChartboostOffAndLotteryValuesFollowTheirRules) {
    // With chartboost false the honeymoon days of 1 are ignored and the defaults 12 and 30 stay.
    // Without the element it remains enabled, and the absent numbers become 0. Lottery 4 leaves 3,
    // while 5 is taken.
    const struct {
        const char* values;
        bool enabled;
        std::int64_t days, probability;
        int lottery;
    } cases[] = {
        {"<chartboost>false</chartboost><chartboostHoneymoonDays>1</chartboostHoneymoonDays>", false, 12, 30, 3},
        {"<lottery>4</lottery>", true, 0, 0, 3},
        {"<chartboost>true</chartboost><chartboostProbability>40</chartboostProbability><lottery>5</lottery>", true,
         0, 40, 5},
    };
    for (const auto& c : cases) {
        // A new client and Bootstrap for each case start again from the defaults; otherwise a
        // lottery of 5 or a zeroed number would carry over to the next case. The loop and the
        // hooks' state remain shared.
        rt::FakeHttpClient caseHttp(loop);
        Bootstrap fresh(caseHttp, hooks());
        caseHttp.respond("file:///content/bootstrap.html", 200, document(c.values));
        // An empty callback is accepted: the fetch runs and stage 1 reads the document with nobody
        // to call.
        fresh.getTimeStamp({});
        loop.advanceFrames(2);
        fresh.setBootstrap();
        EXPECT_EQ(fresh.switches().chartboostEnabled, c.enabled) << c.values;
        EXPECT_EQ(fresh.switches().chartboostDays, c.days) << c.values;
        EXPECT_EQ(fresh.switches().chartboostProbability, c.probability) << c.values;
        EXPECT_EQ(fresh.switches().lotteryNumber, c.lottery) << c.values;
    }
}

TEST_F(BootstrapFixture, AMissingBlockStopsStageTwoThereAndKeepsTheDocumentForALaterConnection) {
    // Stage 2 reads in its own fixed order, not the document's. halvexBingoStarts stands first in
    // this text but is read after powerupsNotAvailable, so the error there leaves it at 0. The
    // switches set before the error are not rolled back.
    arrive(document("<halvexBingoStarts>3</halvexBingoStarts><supportUrl>https://help</supportUrl>"
                    "<lastGoogleVersion>3.4.3</lastGoogleVersion><newSharingCheck>1</newSharingCheck>",
                    "powerupsNotAvailable"));
    boot.setBootstrap();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("powerupsNotAvailable"), std::string::npos);
    EXPECT_EQ(s().lastGoogleVersion, "3.4.3") << "row 15 came before the error";
    EXPECT_EQ(s().newSharingCheck, 1) << "row 43 came before the error";
    EXPECT_EQ(s().maxValues.maxAmountFriends, 300) << "maxValues came before the error";
    EXPECT_EQ(s().halvexBingoStarts, 0) << "rows after the error keep their values";
    EXPECT_EQ(s().supportUrl, "");
    EXPECT_EQ(s().updatePopup.marketUrl, "");
    EXPECT_TRUE(boot.hasKeptDocument());

    errors.clear();
    // The valid block is left out and a broken one put in its place, so the block is present
    // exactly once and the error can only come from its content.
    arrive(document("<powerupsNotAvailable>[not json</powerupsNotAvailable>", "powerupsNotAvailable"));
    boot.setBootstrap();
    ASSERT_EQ(errors.size(), 1u) << "powerupsNotAvailable that is not JSON";
}

TEST_F(BootstrapFixture, AStageTwoRetriedAfterAnErrorResolvesTheBlocksForTheNewPlayer) {
    arrive(document("<if cond=\"userId % 2 == 1\"><lottery>5</lottery><spinTimesPerDay>4</spinTimesPerDay>"
                    "<else/><spinTimesPerDay>2</spinTimesPerDay></if>",
                    "powerupsNotAvailable"));
    // 1 % 2 is 1, so this player gets the first branch, lottery 5 and 4 spins. The missing block
    // then stops stage 2, which keeps the document for another run.
    fw::Config::instance().init({{"userId", 1}});
    boot.setBootstrap();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("powerupsNotAvailable"), std::string::npos) << errors[0];
    EXPECT_EQ(s().lotteryNumber, 5);
    EXPECT_EQ(s().spinTimesPerDay, 4);

    // No new fetch is made. Stage 2 goes back to the kept document with its conditions unresolved,
    // and 2 % 2 is 0, so the else branch gives 2 spins. Had the first player's resolved copy been
    // kept, this would still be 4.
    fw::Config::instance().init({{"userId", 2}});
    boot.setBootstrap();
    EXPECT_EQ(s().lotteryNumber, 5) << "\"lottery\" absent leaves the value";
    EXPECT_EQ(s().spinTimesPerDay, 2) << "the other branch, for the other player";
}

TEST_F(BootstrapFixture, TheAmazonPromotionIsActiveInsideItsWindowOnAmazonBuildsOnly) {
    const std::string promo = "<amazonPromotion>1772000000,1773000000,https://promo</amazonPromotion>";
    // The end of the window is excluded: at 1773000000 the promotion is already off. The cases
    // share one Bootstrap, so the second also shows that an arrival clears a flag the first had
    // set.
    const struct {
        bool amazon;
        const char* time;
        bool active;
    } cases[] = {{true, "1772500000", true}, {true, "1773000000", false}, {true, "1771000000", false},
                 {false, "1772500000", false}};
    for (const auto& c : cases) {
        // The hooks read amazon and pageTime when they are called, so setting the members before
        // the arrival is enough. The flag is decided in stage 1, as setBootstrap is not called
        // here.
        amazon = c.amazon;
        pageTime = c.time;
        arrive(document(promo));
        EXPECT_EQ(s().promotionActive, c.active) << c.time << (c.amazon ? " amazon" : " other");
    }
    EXPECT_EQ(s().promotionUrl, "https://promo");
}

TEST_F(BootstrapFixture, TheStartUpsOwnReadingTakesItsFewValuesAndTheDeviceClock) {
    auto doc = rt::XmlDocument::parseOrThrow(document(
        "<minSpaceAvailable>ios=1</minSpaceAvailable><current_version>7</current_version><lottery>5</lottery>"
        "<lastIOSVersion>3.5</lastIOSVersion><prodCrmUrl>https://crm</prodCrmUrl>"));
    // Takes a parsed document directly, with no fetch, no callers and no stage 2.
    boot.readForStartupOnly(doc->root());
    EXPECT_EQ(s().minSpaceAvailable, (TextList{"ios=1"}));
    EXPECT_EQ(s().filesVersion, "7");
    EXPECT_EQ(s().lastIOSVersion, "3.5");
    EXPECT_EQ(s().prodCrmUrl, "https://crm");
    EXPECT_EQ(s().updatePopup.marketUrl, "market://x");
    EXPECT_TRUE(s().cdnPathsSet);
    // The document holds lottery 5, a value stage 2 would take, so the default 3 shows that it was
    // not read.
    EXPECT_EQ(s().lotteryNumber, 3) << "nothing else";
    EXPECT_EQ(fw::TimeStamp::currentTime(), std::ceil(rt::EpochClock::nowSeconds()));
}

// A file that cannot be opened gives an empty string rather than an error, so the caller has to
// check for emptiness.
std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST_F(BootstrapFixture, TheShippedDocumentsReadThroughBothStagesForEveryPlatformFolder) {
    for (const char* platform : {"google", "ios", "amazon", "facebook", "vavud"}) {
        const auto path = std::filesystem::path(BINGO_DATA_DIR) / "config" / platform / "3.4/bootstrap.html";
        const std::string text = readFile(path);
        ASSERT_FALSE(text.empty()) << path;
        rt::FakeHttpClient caseHttp(loop);
        Bootstrap fresh(caseHttp, hooks());
        caseHttp.respond("file:///content/bootstrap.html", 200, text);
        fresh.getTimeStamp({});
        loop.advanceFrames(2);
        // Player 0 goes first because 3 is also the default: after the 5, a 3 for player 1 shows
        // that the second run really changed the value.
        for (int player : {0, 1}) {
            fw::Config::instance().init({{"userId", player}});
            // Stage 2 drops the document once it runs through, so each player needs a fetch of its
            // own.
            fresh.getTimeStamp({});
            loop.advanceFrames(2);
            fresh.setBootstrap();
            // errors belongs to the fixture and is not cleared between platforms, so one bad
            // document also fails the checks of the platforms after it. The first failure names
            // the culprit.
            EXPECT_TRUE(errors.empty()) << platform << ": " << (errors.empty() ? "" : errors.front());
            EXPECT_FALSE(fresh.hasKeptDocument()) << platform;
            EXPECT_EQ(fresh.switches().lotteryNumber, player == 0 ? 5 : 3) << "the conditional block on the user id";
        }
        EXPECT_TRUE(fresh.switches().cdnPathsSet);
        EXPECT_TRUE(fresh.switches().powerupsNotAvailable.contains("blackout"));
        EXPECT_GT(fresh.switches().maxValues.maxMessages, 0);
        EXPECT_FALSE(fresh.switches().prodCrmUrl.empty());
    }
}

} // namespace
} // namespace svc
