// The operator's interstitials (the bingo-end interval, the spender check,
// the game-load count, the page that never answers), the second vendor's
// ad-unit choice and the mediation chooser's order.
#include <gtest/gtest.h>

#include <filesystem>

#include "runtime/store/LocalStore.h"
#include "runtime/store/LocalStores.h"
#include "tracking/Interstitials.h"

namespace {

using tracking::HalvexInterstitial;

// Plays everything around the interstitials: the hosting page, the player object, the local
// stores, the sound and the clock. The hooks write to plain members, so a test sets the scene by
// changing them and reads the outcome from them.
struct Page {
    rt::Loop loop{true};
    nlohmann::json player = nlohmann::json::object();
    std::filesystem::path folder = std::filesystem::path(BINGO_TEST_OUTPUT_DIR) / "interstitials";
    std::unique_ptr<rt::LocalStores> stores;
    std::vector<std::string> calls;
    std::function<void()> ended;
    bool music = true, overlay = false;
    double now = 1'800'000'000;
    int saves = 0;
    std::unique_ptr<HalvexInterstitial> ads;

    Page() {
        // Each Page uses the same folder, so leftovers of an interrupted run are removed before
        // the stores open; otherwise old session counts would shift the expected ones.
        std::filesystem::remove_all(folder);
        stores = std::make_unique<rt::LocalStores>(folder);
        tracking::InterstitialHooks h;
        h.pageAvailable = [] { return true; };
        h.callPage = [this](const std::string& f, const nlohmann::json& args) { calls.push_back(f + args.dump()); };
        // Keeps the registered function so that a test can answer as the page by calling ended().
        // Since removeCallback empties it, testing it also tells whether a callback is registered.
        h.addCallback = [this](const std::string&, std::function<void()> fn) { ended = std::move(fn); };
        h.removeCallback = [this](const std::string&) { ended = nullptr; };
        h.attribute = [this](const std::string& key, const nlohmann::json& fallback) -> nlohmann::json* {
            // Stores the default as the real hook is described to do, so changes made through the
            // returned pointer show up in player.
            if (!player.contains(key)) player[key] = fallback;
            return &player[key];
        };
        h.save = [this] { ++saves; };
        h.store = [this](const std::string& name) { return &stores->store(name); };
        h.flush = [this](rt::LocalStore& s) { stores->flush(s); };
        h.musicOn = [this] { return music; };
        h.setMusic = [this](bool on) { music = on; };
        h.showOverlay = [this] { overlay = true; };
        h.hideOverlay = [this] { overlay = false; };
        h.nowSeconds = [this] { return now; };
        // One minute behind nowSeconds, so a stored time reveals which of the two clocks it came
        // from.
        h.connectionSeconds = [this] { return now - 60; };
        ads = std::make_unique<HalvexInterstitial>(loop, std::move(h));
    }
    ~Page() {
        // The interstitials go first because their hooks reach into the stores, and the stores go
        // before the folder that holds their data.
        ads.reset();
        stores.reset();
        std::filesystem::remove_all(folder);
    }
};

TEST(BingoEndInterstitial, FollowsTheGraceAndTheInterval) {
    struct Case {
        int grace, interval;
        std::vector<int> due; // the summaries (1-based, of 9) that show one
    };
    // With grace 3 and interval 2, the fourth summary is the first past the grace and is due; the
    // fifth raises the count from 1 to 2, and the sixth is due again. Grace 0 makes the very first
    // summary due, and interval 0 makes them all due.
    const Case cases[] = {{2, 3, {3, 6, 9}}, {0, 3, {1, 4, 7}}, {0, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
                          {1, 1, {2, 3, 4, 5, 6, 7, 8, 9}}, {3, 2, {4, 6, 8}}};
    for (const Case& c : cases) {
        Page p;
        tracking::InterstitialSettings s;
        s.bingoStarts = c.grace;
        s.bingoInterval = c.interval;
        p.ads->setSettings(s);
        std::vector<int> due;
        for (int summary = 1; summary <= 9; ++summary)
            if (p.ads->shouldShowBingoInterstitial()) due.push_back(summary);
        EXPECT_EQ(due, c.due) << "grace " << c.grace << " interval " << c.interval;
        // Nine summaries exceed the grace in all the cases, so the flag must have been set in
        // each.
        EXPECT_TRUE(p.player["halvexInterstitial"]["bingo_honey_moon_period"].get<bool>());
    }
}

TEST(SpenderCheck, LooksBackTheConfiguredDaysStrictly) {
    Page p;
    tracking::InterstitialSettings s;
    s.avoidExpenders = true;
    s.avoidExpendersDays = 7;
    p.ads->setSettings(s);
    EXPECT_FALSE(p.ads->isExpenderCheck()) << "no purchases";
    p.player["vips"] = {{"buys", {p.now - 7 * 86400.0}}};
    EXPECT_FALSE(p.ads->isExpender()) << "exactly the look-back ago to the second is not recent";
    // One second inside the window of 7 * 86,400 = 604,800 seconds is enough, even with the older
    // purchase still in the list.
    p.player["vips"]["buys"].push_back(p.now - 7 * 86400.0 + 1);
    EXPECT_TRUE(p.ads->isExpenderCheck());
    // The bingo-end kind skips the daily and tutorial rules, so this result comes from the spender
    // check alone.
    EXPECT_FALSE(p.ads->mustBeDisplayed(HalvexInterstitial::BINGO_ENDS));
    // Changes the live settings while the recent purchase stays, which shows that the switch
    // itself lifts the block.
    p.ads->settings().avoidExpenders = false;
    EXPECT_FALSE(p.ads->isExpenderCheck()) << "the exclusion is off";
    EXPECT_TRUE(p.ads->mustBeDisplayed(HalvexInterstitial::BINGO_ENDS));
    EXPECT_EQ(tracking::InterstitialSettings::lookBackDays(0), 3650);
    EXPECT_EQ(tracking::InterstitialSettings::lookBackDays(-2), 3650);
    EXPECT_EQ(tracking::InterstitialSettings::lookBackDays(30), 30);
}

TEST(GameLoadInterstitial, CountsFromTwoOnceAVersionIsStored) {
    Page p;
    // The stored version turns the empty count into 1 before it is raised, hence 2 and then 3
    // below.
    p.stores->store("analytics").set("gameVersion", "1.0");
    p.ads->show(HalvexInterstitial::GAME_LOAD);
    p.ads->show(HalvexInterstitial::GAME_LOAD);
    EXPECT_EQ(p.calls, (std::vector<std::string>{"showGameLoadInterstitial[2]", "showGameLoadInterstitial[3]"}));
    EXPECT_TRUE(p.ads->showing()) << "the page says nothing of a game-load interstitial's end";
    // The 60 seconds' difference shows that the connection time is recorded, not the time of the
    // show.
    EXPECT_EQ(p.player["halvexInterstitial"]["lastTimeGameLoadDisplayed"].get<double>(), p.now - 60);
    // Once a day, when asked for: the one shown today holds the next back.
    p.ads->settings().showOneTimeInADay = true;
    // The recorded time lies in the same UTC day as now, so the page gets no third call.
    p.ads->show(HalvexInterstitial::GAME_LOAD);
    EXPECT_EQ(p.calls.size(), 2u);
    p.ads->settings().showOneTimeInADay = false;
    p.ads->settings().tutorialCheck = true;
    EXPECT_FALSE(p.ads->mustBeDisplayed(HalvexInterstitial::GAME_LOAD)) << "no second session yet";
    // Two is the smallest session count the tutorial rule accepts.
    p.player["packs"] = {{"sessions", 2}};
    EXPECT_TRUE(p.ads->mustBeDisplayed(HalvexInterstitial::GAME_LOAD));
}

TEST(BingoEndInterstitial, MusicComesBackWithTheAnswerOrTheTimeOut) {
    // Both ways out of a bingo-end interstitial have to leave the same state: the page's answer
    // and the timer with its default wait of three seconds.
    for (bool answers : {true, false}) {
        Page p;
        p.ads->show(HalvexInterstitial::BINGO_ENDS);
        EXPECT_EQ(p.calls, (std::vector<std::string>{"showBingoEndsInterstitial[]"}));
        EXPECT_FALSE(p.music);
        EXPECT_TRUE(p.overlay);
        // Stops the test here if nothing was registered, since calling an empty std::function
        // throws.
        ASSERT_TRUE(p.ended);
        if (answers) p.ended();
        else p.loop.runUntil([&] { return !p.overlay; }, 4 * 60);
        EXPECT_FALSE(p.overlay);
        EXPECT_TRUE(p.music) << (answers ? "the page answered" : "the page never answered");
        EXPECT_FALSE(p.ads->showing());
        EXPECT_FALSE(p.ended) << "the callback is unregistered";
    }
    Page quiet;
    quiet.music = false;
    quiet.ads->show(HalvexInterstitial::BINGO_ENDS);
    // Ends the show without the page; enableMusic() then finds that the music was off beforehand
    // and leaves it so.
    quiet.ads->simulateCallback();
    EXPECT_FALSE(quiet.music) << "music that was off stays off";
}

TEST(MopubKey, TakesTheFirstFlagOrThePlatformsFallback) {
    tracking::MopubIds ids;
    // Each id spells its own row and column, so a wrong lookup shows in the failure text.
    for (int p = 0; p < 5; ++p)
        for (int d = 0; d < 4; ++d) ids.units[p][d] = std::to_string(p) + "-" + std::to_string(d);
    ids.androidFallback = "android";
    ids.otherFallback = "other";
    const tracking::MopubDevice androidTablet{true, false, true}, iosPhone{false, true, false};
    EXPECT_EQ(tracking::MopubKey().id(ids, androidTablet), "android");
    EXPECT_EQ(tracking::MopubKey().id(ids, iosPhone), "other");
    // Flags 1 and 3 are set; the lower one wins, and an Android tablet reads column 1.
    EXPECT_EQ(tracking::MopubKey(false, true, false, true).id(ids, androidTablet), "1-1");
    // The last flag selects row 4, and a phone that is not Android reads column 2.
    EXPECT_EQ(tracking::MopubKey(false, false, false, false, true).id(ids, iosPhone), "4-2");
}

TEST(AdsApiManager, CyclesTheOrderAndKeepsItsIndex) {
    Page p;
    rt::LocalStore& store = p.stores->store("AdApiChoices");
    std::string asked;
    tracking::AdsApiManager::Hooks h;
    h.apiHost = "https://ads.example";
    h.get = [&](const std::string& url, std::function<void(std::optional<std::string>)> done) {
        asked = url;
        // Answers within the call, so the list is ready when loadData() returns.
        done(std::string(R"({"response":{"sdk_order":["ph","am","ph"]}})"));
    };
    {
        // This chooser has loaded nothing, so it returns the default and leaves the stored index
        // alone.
        tracking::AdsApiManager none(store, {});
        EXPECT_EQ(none.getNextChoice(), "am") << "no list yet";
    }
    // Past the end of the three-entry list, and stored as text because that is the form loadData()
    // reads.
    store.set("choiceIndex", "5");
    tracking::AdsApiManager chooser(store, h);
    chooser.loadData("tok");
    EXPECT_EQ(asked, "https://ads.example/v5/publisher/sdkorder/?token=tok");
    EXPECT_EQ(chooser.getNextChoice(), "ph") << "a stored index past the list starts again";
    EXPECT_EQ(chooser.getNextChoice(), "am");
    // Two picks moved the index from 0 to 2, and the stored copy follows each pick.
    EXPECT_EQ(store.get("choiceIndex").get<std::string>(), "2");
    // A later run without an answer reads the list it stored.
    tracking::AdsApiManager offline(store, {});
    // With no get hook, loadData() goes straight to the stored answer and also picks up the index
    // "2" left by the previous chooser.
    offline.loadData("tok");
    EXPECT_EQ(offline.choices().size(), 3u);
    EXPECT_EQ(offline.getNextChoice(), "ph") << "index 2";
    // The text fails to parse, so parse() returns before it touches the choices.
    offline.received(std::string("not json"));
    EXPECT_EQ(offline.choices().size(), 3u) << "a bad answer leaves the list";
}

} // namespace
