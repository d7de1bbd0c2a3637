// The jewel room's award: how many jewels a round's wins credit on each
// host, which sockets they fly to, and the fly-in on the real "profile"
// art, which lights its sockets one by one and, destroyed with its popup,
// stops where it is.
#include <gtest/gtest.h>

#include "ProfileArtFixture.h"

#include "framework/tests/display/DisplayFixture.h"
#include "profile/JewelAward.h"
#include "profile/ProfileArt.h"
#include "runtime/loader/SourceTransport.h"

namespace profile {
namespace {

// A board holds five jewels. The web credits every win as long as the board is not yet full, even
// past the last socket: 3 wins on 4 credit 3. A device credits only what still fits, so the same
// round credits 1, and 6 wins on an empty board credit 5. A previous count above five, as in the
// row with 7, must give 0 and not a negative number.
TEST(JewelAward, CreditsEveryWinOnTheWebAndTheFreeSocketsOnDevicesNoneOnceFull) {
    struct Case {
        int wins;
        std::int64_t previous;
        int web;
        int device;
    };
    const Case cases[] = {
        {3, 2, 3, 3}, {3, 4, 3, 1}, {1, 0, 1, 1}, {3, 5, 0, 0}, {2, 7, 0, 0}, {0, 1, 0, 0}, {6, 0, 6, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.wins << " wins on " << c.previous);
        EXPECT_EQ(jewelsCredited(c.wins, c.previous, false), c.web);
        EXPECT_EQ(jewelsCredited(c.wins, c.previous, true), c.device);
    }
}

// A slot's letter comes from the previous count: with 2 jewels held, the next win goes to index 2,
// which is "c". Targets end at "e", so 3 wins on 4 give one target. Patterns 3 to 6 sit on stone1
// here and 7 to 12 on stone2, while 0 and 13 lie outside the range and give none.
TEST(JewelAward, TargetsTheFreeSocketsFromThePreviousCountOnThePatternsStone) {
    struct Case {
        int pattern;
        int wins;
        std::int64_t previous;
        std::vector<std::string> slots;
        const char* stone;
    };
    const Case cases[] = {
        {3, 3, 2, {"jewel_3c", "jewel_3d", "jewel_3e"}, "stone1"},
        {6, 3, 4, {"jewel_6e"}, "stone1"},
        {7, 1, 0, {"jewel_7a"}, "stone2"},
        {12, 2, 1, {"jewel_12b", "jewel_12c"}, "stone2"},
        {4, 2, 5, {}, ""},
        {13, 1, 0, {}, ""},
        {0, 1, 0, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pattern " << c.pattern << ", " << c.wins << " wins on " << c.previous);
        const auto targets = jewelTargets(c.pattern, c.wins, c.previous);
        std::vector<std::string> slots;
        for (const auto& t : targets) {
            slots.push_back(t.slot);
            EXPECT_EQ(t.stone, c.stone);
            EXPECT_EQ(t.pattern, c.pattern);
        }
        // The whole list is compared because the loop above checks only targets that exist and
        // would pass an empty result.
        EXPECT_EQ(slots, c.slots);
    }
}

class JewelsFlyIn : public ProfileArtFixture<fwtest::DisplayFixture> {
protected:
    void SetUp() override {
        ProfileArtFixture<fwtest::DisplayFixture>::SetUp();
        // A failed assertion in the base set-up returns only from that function, so without this
        // the set-up would go on without its art.
        if (HasFatalFailure()) return;
        board = makeArt("JewelBoard");
        stage.addChild(board);
        clip = std::dynamic_pointer_cast<rt::MovieClip>(makeArt("jewelsAnim"));
        ASSERT_NE(clip, nullptr);
        // Sockets lit from the counts, as the jewel page leaves them.
        for (const char* socket : {"stone2.jewel_8a", "stone2.jewel_8b", "stone2.jewel_8c"}) goTo(board.get(), socket, 2);
    }
    // Frame 1 is an empty socket and frame 2 a lit one; -1 means the art has no such clip.
    int frameOf(const std::string& socket) const {
        auto s = childAs<rt::MovieClip>(board.get(), "stone2." + socket);
        return s ? s->currentFrame() : -1;
    }
    std::shared_ptr<rt::DisplayObjectContainer> board;
    std::shared_ptr<rt::MovieClip> clip;
    int sounds = 0;
};

TEST_F(JewelsFlyIn, LightsEachSocketAsItsJewelLandsThenLeavesTheBoard) {
    JewelsAnim anim(clip, board, false, [this] { ++sounds; });
    std::vector<std::size_t> landed;
    bool finished = false;
    // One jewel was held and two are new, so the targets are 8b and 8c, and start must first put
    // out these two sockets that the set-up lit.
    anim.start(jewelTargets(8, 2, 1), [&](std::size_t n) { landed.push_back(n); }, [&] { finished = true; });
    EXPECT_TRUE(anim.isAnimating());
    EXPECT_EQ(clip->parent(), board.get());
    EXPECT_EQ(frameOf("jewel_8a"), 2) << "a jewel held before stays";
    EXPECT_EQ(frameOf("jewel_8b"), 1) << "the new jewels' sockets wait for them";
    EXPECT_EQ(frameOf("jewel_8c"), 1);
    ASSERT_TRUE(loop.runUntil([&] { return landed.size() == 1; }, 200));
    EXPECT_EQ(frameOf("jewel_8b"), 2);
    EXPECT_EQ(frameOf("jewel_8c"), 1);
    ASSERT_TRUE(loop.runUntil([&] { return finished; }, 200));
    EXPECT_EQ(landed, (std::vector<std::size_t>{1, 2}));
    EXPECT_EQ(frameOf("jewel_8c"), 2);
    EXPECT_EQ(sounds, 2);
    EXPECT_FALSE(anim.isAnimating());
    EXPECT_EQ(clip->parent(), nullptr);
}

TEST_F(JewelsFlyIn, DestroyedInFlightItStopsAndTakesItsClipOff) {
    std::vector<std::size_t> landed;
    {
        JewelsAnim anim(clip, board, true);
        anim.start(jewelTargets(8, 2, 1), [&](std::size_t n) { landed.push_back(n); });
        // The condition is never true, so the loop runs to its limit, which is short enough to
        // leave the jewel in flight.
        loop.runUntil([] { return false; }, 2);
        ASSERT_EQ(clip->parent(), board.get());
    }
    EXPECT_EQ(clip->parent(), nullptr);
    // Long enough for both landings in the test above; landed outlives the animation, so a late
    // callback would show up in it.
    loop.runUntil([] { return false; }, 200);
    EXPECT_TRUE(landed.empty());
    EXPECT_EQ(frameOf("jewel_8b"), 1);
}

} // namespace
} // namespace profile
