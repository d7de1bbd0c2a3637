/*
 * Changes the Card model, calls view.refresh() and then reads the display list back through
 * slot(), cell() and getChildByName to see what FourCardsView drew. A change to the model is
 * expected on screen only after a refresh; the pointer tests dispatch events straight to a cell
 * clip instead. Animated parts also need the fixture's loop moved on with advanceMs or
 * advanceFrames, because their timers and clips run on it. Slots count from 0, while the columns
 * and rows given to cell() count from 1. Each test passes the same device to make() and to the
 * view.
 */
#include <gtest/gtest.h>

#include "FourCardsViewFixture.h"
#include <filesystem>

#include "framework/display/BingoTextField.h"
#include "runtime/render/Renderer.h"
#include "round/cards/FourCardsView.h"
#include "runtime/display/Event.h"
#include "runtime/display/TextField.h"

using namespace bingo::round;
using namespace bingo::round::test;

TEST_F(FourCardsViewTest, OneCardOnTheWebTakesTheBigSlotAlone) {
    auto holder = make(1, CardDevice::Web);
    FourCardsView view(*holder, CardDevice::Web);
    ASSERT_TRUE(view.content());
    // These children have to be gone from the layout, not just invisible: a hidden child would
    // still be found by name and fail here.
    for (const char* gone : {"card_1", "card_2", "card_3", "card_4", "bigCard_1", "switchCards"})
        EXPECT_FALSE(view.content()->getChildByName(gone)) << gone;
    EXPECT_EQ(view.slot(0)->name(), "bigCard");
    // "free" is the frame of any covered cell, not only of the centre: a later test covers cell
    // (2, 2) and finds the same label there.
    EXPECT_EQ(view.cell(0, 3, 3)->currentFrameLabel(), "free") << "the free centre starts covered";
    auto centre = view.cell(0, 3, 3)->getChildByNameAs<rt::TextField>("number_txt");
    EXPECT_EQ(centre->text(), "");
    // The numbers read from an untouched card fit 15 * (column - 1) + row: 2 here, and 65 at (5,
    // 5) in the randomizer test.
    EXPECT_EQ(view.cell(0, 1, 2)->getChildByNameAs<rt::TextField>("number_txt")->text(), "2");
}

TEST_F(FourCardsViewTest, DaubsClaimsAndAWonCardShowAfterARefresh) {
    auto holder = make(2, CardDevice::Web);
    FourCardsView view(*holder, CardDevice::Web);
    ASSERT_TRUE(view.slot(1));
    EXPECT_FALSE(view.slot(0)->getChildByName("bingoMsg")) << "taken off until a bingo";
    Card& card = *holder->cards()[0];
    // Numbers 1 to 5 are the first column of this card, so they fill the line that is claimed as a
    // bingo below.
    for (int n = 1; n <= 5; ++n) card.selectNumber(n, true);
    card.setBingoReady(true);
    card.callBingo();
    view.refresh();
    // The expected label comes from the card itself, so the next check is needed too: it rules out
    // that both sides simply stayed at "normal".
    EXPECT_EQ(view.cell(0, 1, 1)->currentFrameLabel(), card.getCardNumber(1, 1).frame());
    EXPECT_NE(view.cell(0, 1, 1)->currentFrameLabel(), "normal");
    EXPECT_EQ(buttonText(view, 0), "IDS_TAVI_WAIT_BINGO") << "no locale loaded: the id shows";
    EXPECT_EQ(buttonText(view, 1), "BINGO");
    // Each pair of digits names a cell, column first and then row, so 11 to 15 is column 1 from
    // top to bottom.
    card.realBingo({"11,12,13,14,15", ""});
    view.refresh();
    EXPECT_TRUE(view.slot(0)->getChildByName("bingoMsg"));
    EXPECT_FALSE(view.slot(1)->getChildByName("bingoMsg"));
}

TEST_F(FourCardsViewTest, ALibraryWithoutTheLayoutDrawsNothingAndSaysSo) {
    auto holder = make(4, CardDevice::Phone);
    std::vector<std::string> popups;
    int left = 0;
    FourCardsViewHooks hooks;
    // The double is cut to an int before it becomes text, because std::to_string on a double would
    // give "5000.000000" and not "5000".
    hooks.assetFailure = [&](const std::string& text, double ms) { popups.push_back(text + " " + std::to_string(int(ms))); };
    hooks.leaveRoom = [&] { ++left; };
    // The third argument names the library to draw from; this one has no "fourCards" class, which
    // forces the failure path in the constructor.
    FourCardsView view(*holder, CardDevice::Phone, "inGameSounds", {}, std::nullopt, hooks);
    EXPECT_FALSE(view.content());
    EXPECT_FALSE(view.slot(0));
    // A refresh has to cope with a view that has no clips. The counts of one below also show that
    // it neither reports the failure again nor makes the player leave twice.
    view.refresh();
    EXPECT_EQ(logCount("no \"fourCards\""), 1);
    EXPECT_EQ(popups, (std::vector<std::string>{"Error loading Cards 5000"}));
    EXPECT_EQ(left, 1) << "the player leaves the room";
}

TEST_F(FourCardsViewTest, ACoveredCellShowsTheRoomsDaubArtOnce) {
    auto holder = make(1, CardDevice::Web);
    FourCardsView view(*holder, CardDevice::Web, "ingameUI", FourCardsView::builtInDaubArt("3"));
    Card& card = *holder->cards()[0];
    // An uncovered cell's holder has one child. Covering hides that child and adds the room's art
    // as a second one, so the child count tells the two states apart.
    auto daubHolder = [&](int c, int r) { return view.cell(0, c, r)->getChildByNameAs<rt::DisplayObjectContainer>("daubMc"); };
    EXPECT_EQ(daubHolder(3, 3)->numChildren(), 2) << "the free centre is covered from the start";
    EXPECT_FALSE(daubHolder(3, 3)->getChildAt(0)->visible());
    EXPECT_EQ(daubHolder(2, 2)->numChildren(), 1);
    card.getCardNumber(2, 2).cover(false);
    // Two refreshes in a row check that the art is added only when it is not there yet; otherwise
    // the holder would reach three children.
    view.refresh();
    view.refresh();
    EXPECT_EQ(daubHolder(2, 2)->numChildren(), 2);
    EXPECT_EQ(view.cell(0, 2, 2)->currentFrameLabel(), "free");

    std::vector<std::string> popups;
    FourCardsViewHooks hooks;
    hooks.assetFailure = [&](const std::string& text, double ms) { popups.push_back(text + " " + std::to_string(int(ms))); };
    // This view is built over the same cards, where (3, 3) and (2, 2) are already covered. The
    // constructor draws both, so both misses are counted without a refresh.
    FourCardsView missing(*holder, CardDevice::Web, "ingameUI", FourCardsView::builtInDaubArt("999"), std::nullopt, hooks);
    EXPECT_EQ(logCount("no daub art \"daubCover_999\""), 2) << "the free centre and the covered cell";
    EXPECT_EQ(popups, (std::vector<std::string>(2, "Error loading Daub 2000")));
    EXPECT_EQ(missing.cell(0, 2, 2)->currentFrameLabel(), "free") << "covered all the same";
}

TEST_F(FourCardsViewTest, PatternCellsBlinkOnTheirDevicesClipAndOthersDoNot) {
    // A null clip marks the case in which no blink child is expected in the cells.
    struct Case {
        CardDevice device;
        const char* type;
        const char* clip;
    } cases[] = {{CardDevice::Web, "pattern", "tileThunder"},
                 {CardDevice::Phone, "pattern", "tileThunderMobile"},
                 {CardDevice::Web, "classic", nullptr}};
    for (const auto& c : cases) {
        auto holder = make(1, c.device, c.type);
        FourCardsView view(*holder, c.device);
        ASSERT_TRUE(view.slot(0)) << c.type;
        // All five cells of column 1 belong to the fixture's pattern; cell (2, 1), checked after
        // the loop, stands for those outside it.
        for (int r = 1; r <= 5; ++r) {
            auto blink = view.cell(0, 1, r)->getChildByNameAs<rt::MovieClip>("patternBlink");
            EXPECT_EQ(blink != nullptr, c.clip != nullptr) << c.type << " row " << r;
            if (blink) {
                auto cell = view.cell(0, 1, r);
                // Child 0 is drawn first, so everything else in the cell covers the blink.
                EXPECT_EQ(cell->getChildIndex(*blink), 0) << "under the cell's art";
                // Both rectangles are measured in the cell's own coordinates. Without a common
                // space any scaling or offset of the two clips would make the numbers
                // incomparable.
                const rt::Rect area = cell->getChildByName("daubMc")->getBounds(cell.get());
                const rt::Rect got = blink->getBounds(cell.get());
                EXPECT_NEAR(got.width, area.width, 0.5) << "the daub holder's size";
                EXPECT_NEAR(got.x, area.x, 0.5);
            }
        }
        EXPECT_FALSE(view.cell(0, 2, 1)->getChildByName("patternBlink")) << "not a pattern cell";
        view.refresh();
        if (c.clip) {
            // getChildByName gives back a single child and would hide a duplicate, so the children
            // are walked and counted by name.
            int blinks = 0;
            for (int i = 0; i < view.cell(0, 1, 1)->numChildren(); ++i)
                blinks += view.cell(0, 1, 1)->getChildAt(i)->name() == "patternBlink";
            EXPECT_EQ(blinks, 1) << "built once";
            // Played once, it rests on its first frame.
            auto blink = view.cell(0, 1, 1)->getChildByNameAs<rt::MovieClip>("patternBlink");
            loop.advanceFrames(30);
            EXPECT_EQ(blink->currentFrame(), 1);
            EXPECT_FALSE(blink->isPlaying());
        }
    }
}

TEST_F(FourCardsViewTest, ARejectedClaimShowsTheBadBingoMessageOnItsFrame) {
    struct Case {
        CardDevice device;
        bool seal;
    } cases[] = {{CardDevice::Web, true}, {CardDevice::Phone, false}};
    for (const auto& c : cases) {
        auto holder = make(2, c.device);
        FourCardsView view(*holder, c.device);
        // Both parts are absent at the start, so finding them later proves that the rejection put
        // them back.
        for (const char* name : {"wrongMsg", "bingoBtnWrong"})
            EXPECT_FALSE(view.slot(0)->getChildByName(name)) << name << " taken off until a rejection";
        holder->badBingo(0);
        // The second refresh meets a card that already shows its rejection and must leave that
        // look as it is.
        view.refresh();
        view.refresh();
        auto wrong = view.slot(0)->getChildByNameAs<rt::DisplayObjectContainer>("wrongMsg");
        ASSERT_TRUE(wrong);
        // The last two positions both pass: with 20 children the message may have index 18 or 19,
        // which leaves room for one child above it.
        EXPECT_EQ(view.slot(0)->getChildIndex(*wrong) >= view.slot(0)->numChildren() - 2, true) << "on top";
        EXPECT_EQ(wrong->getChildByNameAs<rt::MovieClip>("badBingo")->currentFrameLabel(), "normal");
        EXPECT_EQ(wrong->getChildByName("sealMc")->visible(), c.seal);
        EXPECT_TRUE(view.slot(0)->getChildByName("bingoBtnWrong"));
        auto overlay = view.slot(0)->getChildByNameAs<rt::MovieClip>("cardWrong");
        EXPECT_TRUE(overlay->visible());
        // A clip with a single frame has nothing to play, so for such an overlay being visible is
        // enough.
        EXPECT_TRUE(overlay->isPlaying() || overlay->totalFrames() == 1) << "the overlay plays once";
        EXPECT_FALSE(view.slot(1)->getChildByName("wrongMsg")) << "the other card keeps its look";
    }
}

TEST_F(FourCardsViewTest, TheGiftBoxShowsOnACollectibleCardUntilTheClaim) {
    auto holder = make(4, CardDevice::Web);
    // The box can only be tested on a card that has a collectible, which in this set of four is
    // the last one. If that changed, the test stops here and not at a confusing visibility check.
    ASSERT_TRUE(holder->cards()[3]->hasCollectible());
    FourCardsView view(*holder, CardDevice::Web);
    // Each slot keeps its "collectible" child whether or not its card has one; only the visible
    // flag differs.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(view.slot(i)->getChildByName("collectible")->visible(), i == 3) << i;
    holder->cards()[3]->callBingo();
    view.refresh();
    EXPECT_FALSE(view.slot(3)->getChildByName("collectible")->visible()) << "hidden by the claim";
}

// Auto mode hides the button the gift box sits on: the box goes with it and
// does not come back when the card takes the pointer again.
TEST_F(FourCardsViewTest, TheGiftBoxGoesWithTheButtonAutoModeHides) {
    auto holder = make(4, CardDevice::Web);
    Card& card = *holder->cards()[3];
    ASSERT_TRUE(card.hasCollectible());
    FourCardsView view(*holder, CardDevice::Web);
    // The same clip is read after each refresh, so the view has to switch this object's visibility
    // and not swap it for a new one.
    auto gift = view.slot(3)->getChildByName("collectible");
    ASSERT_TRUE(gift->visible());
    card.disableInteraction();
    view.refresh();
    EXPECT_FALSE(view.slot(3)->getChildByName("bingoBtn")->visible());
    EXPECT_FALSE(gift->visible()) << "no box without its button";
    card.enableInteraction();
    view.refresh();
    EXPECT_FALSE(gift->visible()) << "the button stays hidden until the next round's cards, the box with it";
}

TEST_F(FourCardsViewTest, AReadyPatternSparklesCellByCellUntilTheClaim) {
    auto holder = make(1, CardDevice::Web);
    FourCardsView view(*holder, CardDevice::Web);
    Card& card = *holder->cards()[0];
    card.setBingoReady(true);
    // The cells are named column first, so these are rows 1 to 5 of column 1, the ones the counter
    // below looks at.
    card.sparklePattern({"11", "12", "13", "14", "15"});
    view.refresh();
    auto sparkles = [&] {
        int n = 0;
        for (int r = 1; r <= 5; ++r) n += view.cell(0, 1, r)->getChildByName("validBingo_anim") != nullptr;
        return n;
    };
    EXPECT_EQ(sparkles(), 0) << "each after its own timer";
    // The counts fit delays of 0, 50, 100, 150 and 200 ms. At 20 ms only the first has run, at 80
    // ms the first two, and at 280 ms all five.
    loop.advanceMs(20);
    EXPECT_EQ(sparkles(), 1);
    loop.advanceMs(60);
    EXPECT_EQ(sparkles(), 2) << "50 ms apart by cell index";
    loop.advanceMs(200);
    EXPECT_EQ(sparkles(), 5);
    EXPECT_FALSE(view.cell(0, 2, 1)->getChildByName("validBingo_anim"));
    auto one = view.cell(0, 1, 1)->getChildByName("validBingo_anim");
    EXPECT_NEAR(one->width(), 36.5, 0.01);
    EXPECT_NEAR(one->height(), 30.5, 0.01);
    // Asks for the sparkle again on a cell that already has it; the count below must stay at one.
    card.getCardNumber(1, 1).initSparkleAnimation();
    view.refresh();
    int onFirst = 0;
    for (int i = 0; i < view.cell(0, 1, 1)->numChildren(); ++i)
        onFirst += view.cell(0, 1, 1)->getChildAt(i)->name() == "validBingo_anim";
    EXPECT_EQ(onFirst, 1) << "once per cell";
    card.callBingo();
    view.refresh();
    EXPECT_EQ(sparkles(), 0) << "the claim stops the sparkle";
}

TEST_F(FourCardsViewTest, ASparkleRemovedBeforeItsTimerNeverShows) {
    auto holder = make(1, CardDevice::Web);
    FourCardsView view(*holder, CardDevice::Web);
    Card& card = *holder->cards()[0];
    // Row 5 has the longest delay of the column, so the sparkle is still waiting on its timer when
    // disableBingo withdraws it.
    card.sparklePattern({"15"});
    view.refresh();
    card.disableBingo();
    view.refresh();
    // Goes well past the delay. A timer left running by the second refresh would add the clip now.
    loop.advanceMs(500);
    EXPECT_FALSE(view.cell(0, 1, 5)->getChildByName("validBingo_anim"));
}

TEST_F(FourCardsViewTest, HoverLeavesTheBlocksOfOtherRoomsUnfiltered) {
    // The panda room's card (which darkens) is a special-room card; here the
    // plain card shows that hovering adds no filter outside it.
    auto holder = make(1, CardDevice::Web);
    FourCardsView view(*holder, CardDevice::Web);
    auto clip = view.cell(0, 1, 1);
    rt::MouseEvent over(rt::MouseEvent::MOUSE_OVER);
    clip->dispatchEvent(over);
    EXPECT_EQ(clip->currentFrameLabel(), "over");
    EXPECT_TRUE(clip->filters().empty());
}

TEST_F(FourCardsViewTest, AutoModeGreysAndHidesTheButtonForTheRound) {
    auto holder = make(1, CardDevice::Web);
    FourCardsView view(*holder, CardDevice::Web);
    Card& card = *holder->cards()[0];
    auto button = view.slot(0)->getChildByName("bingoBtn");
    card.disableInteraction();
    view.refresh();
    // The size is asserted first because the check below indexes the list, which would be
    // undefined on an empty one.
    ASSERT_EQ(button->filters().size(), 1u);
    // Each row is one output channel: the factors for red, green, blue and alpha, then an offset.
    // Red, green and blue all become the plain sum of the three, so 10, 20, 30 turns into 60, 60,
    // 60, and alpha passes through unchanged.
    const std::array<double, 20> greyRows{1, 1, 1, 0, 0, 1, 1, 1, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 1, 0};
    EXPECT_EQ(std::get<rt::ColorMatrixFilter>(button->filters()[0]).matrix, greyRows);
    EXPECT_FALSE(button->visible());
    EXPECT_FALSE(view.slot(0)->mouseChildren());
    // Taking the pointer again undoes the grey filter and the blocked mouse, but not the hiding,
    // so these three states can't be driven by one flag.
    card.enableInteraction();
    view.refresh();
    EXPECT_TRUE(button->filters().empty());
    EXPECT_FALSE(button->visible()) << "stays hidden until the next round's cards";
    EXPECT_TRUE(view.slot(0)->mouseChildren());
}

TEST_F(FourCardsViewTest, ExtraColourTintsTheColumnsTilesAndHidesThemAfterOnePlay) {
    auto holder = make(1, CardDevice::Web);
    FourCardsView view(*holder, CardDevice::Web);
    // The column index here counts from 0, so 2 means the third column, which is cell(0, 3, r) in
    // the view.
    holder->cards()[0]->coverColumnRandomly(2, 33);
    view.refresh();
    for (int r = 1; r <= 5; ++r) {
        auto tiles = view.cell(0, 3, r)->getChildByNameAs<rt::MovieClip>("animTiles");
        ASSERT_TRUE(tiles);
        EXPECT_TRUE(tiles->visible()) << r;
        EXPECT_EQ(tiles->currentFrameLabel(), "extracolor");
    }
    EXPECT_FALSE(view.cell(0, 2, 1)->getChildByName("animTiles")->visible()) << "another column";
    // The tint goes on the inner "mc" and not on "animTiles" itself, and it is read while the
    // animation is still running, before the tiles are hidden.
    loop.advanceMs(250);
    auto mc = view.cell(0, 3, 1)->getChildByNameAs<rt::MovieClip>("animTiles")->getChildByName("mc");
    EXPECT_EQ(mc->colorTransform(), rt::ColorTransform::tint(0xC3FF44, 1)) << "the N column's colour";
    loop.advanceFrames(20);
    EXPECT_FALSE(view.cell(0, 3, 1)->getChildByName("animTiles")->visible());
}

TEST_F(FourCardsViewTest, RandomizedNumbersShowOnTheWebOnlyOnceTheSweepHasLeftTheCell) {
    auto holder = make(1, CardDevice::Web);
    FourCardsView view(*holder, CardDevice::Web);
    EXPECT_FALSE(view.slot(0)->getChildByName("randomizerAniTemplate")) << "off the card at rest";
    // Index 0 is cell (1, 1) with 70 and index 24 is cell (5, 5) with 46. Index 12 is the centre,
    // which has no number and gets 0.
    std::vector<int> numbers(25);
    for (int i = 0; i < 25; ++i) numbers[static_cast<std::size_t>(i)] = 70 - i;
    numbers[12] = 0;
    holder->cards()[0]->randomize(numbers);
    view.refresh();
    auto text = [&](int c, int r) { return view.cell(0, c, r)->getChildByNameAs<rt::TextField>("number_txt")->text(); };
    auto sweep = view.slot(0)->getChildByName("randomizerAniTemplate");
    ASSERT_TRUE(sweep);
    EXPECT_FALSE(sweep->visible()) << "it only times the cells";
    EXPECT_TRUE(view.cell(0, 5, 5)->getChildByName("giro_anim")->visible()) << "the flip plays";
    EXPECT_EQ(text(5, 5), "65") << "the old number until the sweep has passed";
    // After 11 frames the hidden sweep has passed the top left cell but not the bottom right one,
    // so new and old numbers stand side by side on one card.
    loop.advanceFrames(11);
    EXPECT_EQ(text(1, 1), "70") << "the top row is uncovered first";
    EXPECT_EQ(text(5, 5), "65");
    loop.advanceFrames(40);
    EXPECT_EQ(text(5, 5), std::to_string(70 - 24));
    EXPECT_EQ(text(1, 1), "70");
    EXPECT_FALSE(view.slot(0)->getChildByName("randomizerAniTemplate")) << "taken off after one play";
    // The flip is hidden and set back to its first frame, so the next one starts from the
    // beginning.
    EXPECT_FALSE(view.cell(0, 5, 5)->getChildByName("giro_anim")->visible());
    EXPECT_EQ(view.cell(0, 5, 5)->getChildByNameAs<rt::MovieClip>("giro_anim")->currentFrame(), 1);
}

TEST_F(FourCardsViewTest, RandomizedNumbersShowAtOnceOnPhones) {
    auto holder = make(2, CardDevice::Phone);
    FourCardsView view(*holder, CardDevice::Phone);
    // With the same number everywhere the check doesn't depend on how the list maps to cells.
    std::vector<int> numbers(25, 7);
    holder->cards()[0]->randomize(numbers);
    // The loop isn't moved on after this, so the new number has to be there as soon as the refresh
    // returns.
    view.refresh();
    EXPECT_EQ(view.cell(0, 5, 5)->getChildByNameAs<rt::TextField>("number_txt")->text(), "7");
    EXPECT_FALSE(view.slot(0)->getChildByName("randomizerAniTemplate"));
}

TEST_F(FourCardsViewTest, PhonesDrawTheNumbersAsBitmapTextThroughFrameChanges) {
    // The profile is global and has to be set before the view is built, since the number fields
    // are swapped for bitmap copies according to it.
    fw::DeviceProfile::set(fw::DeviceProfile::phone());
    auto holder = make(2, CardDevice::Phone);
    FourCardsView view(*holder, CardDevice::Phone);
    // Looks the field up afresh on each call and gives null when it is of another type, so after
    // the frame jump it can't return a stale field.
    auto field = [&] { return view.cell(0, 1, 2)->getChildByNameAs<fw::BingoTextField>("number_txt"); };
    ASSERT_TRUE(field()) << "the filtered field is a bitmap copy";
    EXPECT_EQ(field()->text(), "2");
    rt::MouseEvent click(rt::MouseEvent::CLICK);
    // The click moves the cell to another frame, which could bring back the timeline's own field.
    // The copy and its text have to survive that.
    view.cell(0, 1, 2)->dispatchEvent(click);
    EXPECT_EQ(view.cell(0, 1, 2)->currentFrameLabel(), "selected");
    ASSERT_TRUE(field()) << "kept through the frame jump";
    EXPECT_EQ(field()->text(), "2");
    fw::DeviceProfile::set(fw::DeviceProfile::web());
    auto web = make(1, CardDevice::Web);
    FourCardsView webView(*web, CardDevice::Web);
    EXPECT_FALSE(webView.cell(0, 1, 2)->getChildByNameAs<fw::BingoTextField>("number_txt")) << "the web keeps its fields";
}
