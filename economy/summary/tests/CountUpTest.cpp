// The count-up of the winnings and the gold box.
#include <gtest/gtest.h>

#include "economy/summary/WinningsCountUp.h"

namespace eco::summary {
namespace {

// The expected order is the playing order, which differs from the order of the amounts: gifts come
// before items in the struct, but the gold box plays before the gift clip.
TEST(CountUpQueue, ClipsAreQueuedForWhatTheRoundEarned) {
    // A zero amount queues no clip. The gold box needs items, the flag behind them and a rare
    // chance above zero together; the two item rows each take one of these away.
    const struct {
        const char* name;
        CountUpAmounts a;
        std::vector<std::string> queue;
    } cases[] = {
        {"nothing", {}, {}},
        {"everything", {5, 6, 7, 8, 2, 1, true, 0.05, false, true},
         {"coinsMc", "xpMc", "ticketsMc", "daubMc", "goldboxMc", "giftMc"}},
        {"itemsButNoneOnACard", {5, 0, 0, 0, 0, 2, false, 0.05, false, true}, {"coinsMc"}},
        {"itemsWithoutRareChance", {0, 0, 0, 0, 0, 2, true, 0, false, true}, {}},
        {"giftsOnly", {0, 0, 0, 0, 3, 0, false, 0, false, true}, {"giftMc"}},
    };
    for (const auto& c : cases) EXPECT_EQ(WinningsCountUp::queueFor(c.a), c.queue) << c.name;
    EXPECT_EQ(WinningsCountUp::rewardClips(true), (std::vector<std::string>{"coinsMc", "giftMc", "goldboxMc"}));
    EXPECT_EQ(WinningsCountUp::rewardClips(false).size(), 6u);
    EXPECT_EQ(WinningsCountUp::withThousands(1234567), "1,234,567");
    EXPECT_EQ(WinningsCountUp::withThousands(999), "999");
    // 999 and 1000 are the two sides of the first separator.
    EXPECT_EQ(WinningsCountUp::withThousands(1000), "1,000");
}

// With three amounts the web steps start at 0, 700 and 1400 ms, so 3000 ms covers them all, while
// phones run the three at the start time.
TEST(CountUpTiming, TheWebStepsAreSevenTenthsApartAndPhonesWriteAtOnce) {
    for (bool mobile : {false, true}) {
        rt::Loop loop{true};
        std::vector<std::string> sounds;
        WinningsCountUp up(loop, {1500, 40, 3, 0, 0, 0, false, 0, false, true}, mobile,
                           [&](const std::string& s) { sounds.push_back(s); });
        const double t0 = loop.nowMs();
        up.start();
        loop.advanceMs(3000);
        ASSERT_EQ(up.steps().size(), 3u) << (mobile ? "phone" : "web");
        for (std::size_t k = 0; k < 3; ++k)
            // Timers fire on the virtual loop's frames, at most one frame (1/24 s) late.
            EXPECT_NEAR(up.steps()[k].second - t0, mobile ? 0.0 : 700.0 * static_cast<double>(k), 1000.0 / 24 + 1);
        EXPECT_EQ(sounds, (std::vector<std::string>{"bonus_coins", "bonus_diamond", "bonus_tickets"}));
        EXPECT_EQ(up.field("coinsTxt_number"), "1,500");
        EXPECT_EQ(up.field("xpTxt_number"), "40");
        // The gold box step is reached although the round had no items; the frame "none" is what
        // tells the two situations apart.
        EXPECT_TRUE(up.goldBoxShown());
        EXPECT_EQ(up.shownFrame(), "none");
    }
}

TEST(CountUpTiming, ASkipWritesEveryValueAndTheScheduledStepsStillPlay) {
    rt::Loop loop{true};
    std::vector<std::string> sounds;
    WinningsCountUp up(loop, {2000, 30, 4, 2, 1, 0, false, 0, false, true}, false,
                       [&](const std::string& s) { sounds.push_back(s); });
    up.start();
    // Runs what is already due without moving the time on, so the skip arrives when the first step
    // may have played and the rest are still waiting.
    loop.advanceMs(0);
    up.skip();
    // A repeated skip must change nothing, neither the values nor the number of sounds counted
    // below.
    up.skip();
    EXPECT_EQ(up.field("coinsTxt_number"), "2,000");
    EXPECT_EQ(up.field("ticketsTxt_number"), "4");
    EXPECT_EQ(up.field("daubsTxt_number"), "2");
    EXPECT_EQ(up.field("giftTxt_number"), "1");
    EXPECT_TRUE(up.goldBoxShown());
    // The fifth clip is due at 4 x 700 = 2800 ms, well inside this span.
    loop.advanceMs(5000);
    EXPECT_EQ(sounds.size(), 5u) << "the skipped clips still play their sounds";
}

TEST(CountUpTiming, CancelStopsWhatIsScheduled) {
    rt::Loop loop{true};
    int sounds = 0;
    WinningsCountUp up(loop, {1, 1, 1, 1, 1, 0, false, 0, false, true}, false, [&](const std::string&) { ++sounds; });
    up.start();
    loop.advanceMs(0);
    up.cancel();
    loop.advanceMs(5000);
    // The first clip is due at once and may have played before the cancel. The other four would
    // all have fired within 5000 ms, so more than one sound means a timer survived.
    EXPECT_LE(sounds, 1);
    EXPECT_FALSE(up.goldBoxShown());
}

TEST(GoldBox, TheFrameAndSlotsFollowTheItemsAndTheirPictures) {
    EXPECT_EQ(WinningsCountUp::goldBoxFrame({0, 0, 0, 0, 0, 0, false, 0.05, false, true}), "none");
    EXPECT_EQ(WinningsCountUp::goldBoxFrame({0, 0, 0, 0, 0, 0, true, 0.05, false, true}), "disable");
    EXPECT_EQ(WinningsCountUp::goldBoxFrame({0, 0, 0, 0, 0, 2, true, 0.05, false, true}), "able");

    // The pictures are static and shared between tests, so the slots are emptied here and again at
    // the end.
    CollectibleSlots::disposeCollectibleImage();
    for (int s = 0; s < 4; ++s) EXPECT_FALSE(CollectibleSlots::getCollectibleImage(s));
    CollectibleSlots::setCollectibleImage(0, "item_a.png");
    CollectibleSlots::setCollectibleImage(2, "item_c.png");
    CollectibleSlots::setCollectibleImage(3, "item_d.png");
    // A slot number far outside the four checked above must leave the results below as they are.
    CollectibleSlots::setCollectibleImage(9, "ignored.png");
    using Slots = std::vector<std::pair<std::string, int>>;
    // Slot 1 has no picture and is passed over, so the one place goes to slot 2.
    EXPECT_EQ(WinningsCountUp::goldBoxSlots(1, {1, 2, 0}), (Slots{{"goldBox_collectible1", 2}}));
    // From two items on the clip names change to the goldBox2 set, and places are numbered by what
    // is shown, not by slot.
    EXPECT_EQ(WinningsCountUp::goldBoxSlots(2, {1, 2, 0}),
              (Slots{{"goldBox2_collectible1", 2}, {"goldBox2_collectible2", 0}}));
    EXPECT_EQ(WinningsCountUp::goldBoxSlots(3, {3, 2, 0}),
              (Slots{{"goldBox2_collectible1", 3}, {"goldBox2_collectible2", 2}}))
        << "a third item is not shown";
    // Slot 0 has a picture, but with zero items nothing may be listed.
    EXPECT_TRUE(WinningsCountUp::goldBoxSlots(0, {0}).empty());
    CollectibleSlots::disposeCollectibleImage();
    EXPECT_FALSE(CollectibleSlots::getCollectibleImage(0));
}

} // namespace
} // namespace eco::summary
