// The four-card view's bingo messages, gift boxes, round colours and the
// phones' card switch.

#include <gtest/gtest.h>

#include "FourCardsViewFixture.h"
#include <cmath>
#include <filesystem>

#include "framework/display/BingoTextField.h"
#include "runtime/render/DisplayPainter.h"
#include "runtime/render/Renderer.h"
#include "runtime/render/Surface.h"
#include "round/cards/FourCardsView.h"
#include "runtime/display/Event.h"
#include "runtime/display/TextField.h"

using namespace bingo::round;
using namespace bingo::round::test;

// The time of the last message is shared by all cards, so each case clears it. Without that, the
// second case's first bingo would come at 11499, the very moment of the previous case's second
// one, and would itself count as close. The limit is exclusive: a gap of 1499 ms gives the still
// message, 1500 ms the animated one. The web animates even at 10 ms.
TEST_F(FourCardsViewTest, AnIPadsCloseSecondBingoShowsTheStillMessage) {
    struct Case {
        const char* name;
        CardDevice device;
        double gapMs;
        bool still;
    } cases[] = {{"iPad, 1499 ms apart", CardDevice::Tablet, 1499, true},
                 {"iPad, 1500 ms apart", CardDevice::Tablet, 1500, false},
                 {"web, close", CardDevice::Web, 10, false}};
    for (const auto& c : cases) {
        Card::lastBingoMsgTime.reset();
        auto holder = make(2, c.device);
        FourCardsView view(*holder, c.device);
        holder->cards()[0]->realBingo({"11,12,13,14,15", ""});
        clockMs += c.gapMs;
        holder->cards()[1]->realBingo({"11,12,13,14,15", ""});
        view.refresh();
        EXPECT_TRUE(view.slot(0)->getChildByName("bingoMsg")) << c.name << ": the first one animates";
        auto second = view.slot(1);
        EXPECT_EQ(second->getChildByName("bingoMsg") == nullptr, c.still) << c.name;
        auto still = second->getChildByName("bingoMsgStatic");
        EXPECT_EQ(still != nullptr, c.still) << c.name;
        if (still) {
            EXPECT_DOUBLE_EQ(still->scaleX(), 0.75) << "three quarters of its size";
        }
    }
}

// Card index 3 is the one the fixture gives an item. Its picture first lies large over the cells,
// sized by the art's collectibleSize and centred on the middle cell, then fades and drops behind
// them. A bingo on this card then uses the collectible's message in place of the plain one.
TEST_F(FourCardsViewTest, TheCollectiblePictureSettlesUnderTheCellsAndPicksItsBingoMessage) {
    auto holder = make(4, CardDevice::Web);
    FourCardsView view(*holder, CardDevice::Web);
    auto slot = view.slot(3);
    // Any drawn object stands for the loaded item picture.
    auto picture = fw::Assets::getLibraryClass("ingameUI", "bingoMsgStatic").create();
    view.showCollectibleImage(3, picture);
    auto sparkles = slot->getChildByName("collectibleSparkles");
    EXPECT_EQ(slot->getChildIndex(*picture), slot->getChildIndex(*sparkles) - 1) << "just below the sparkles";
    EXPECT_TRUE(sparkles->visible());
    const rt::Rect size = slot->getChildByName("collectibleSize")->getBounds(slot.get());
    const rt::Rect got = picture->getBounds(slot.get());
    EXPECT_NEAR(got.width, size.width, 0.5);
    EXPECT_NEAR(got.height, size.height, 0.5);
    const rt::Rect centre = slot->getChildByName("number_3_3")->getBounds(slot.get());
    EXPECT_NEAR(got.x + got.width / 2, centre.x + centre.width / 2, 0.5);
    EXPECT_NEAR(got.y + got.height / 2, centre.y + centre.height / 2, 0.5);
    loop.advanceMs(900);
    EXPECT_DOUBLE_EQ(picture->alpha(), 1) << "a second before it fades";
    // This makes 2200 ms in all, past both the waiting second and the fade, so the alpha and the
    // new depth are read at their final values.
    loop.advanceMs(1300);
    EXPECT_NEAR(picture->alpha(), 0.4, 1e-9);
    EXPECT_EQ(slot->getChildIndex(*picture), slot->getChildIndex(*slot->getChildByName("bg")) + 1) << "under the cells";
    holder->cards()[3]->realBingo({"11,12,13,14,15", ""});
    view.refresh();
    EXPECT_TRUE(slot->getChildByName("bingoCollectibleMsg"));
    EXPECT_FALSE(slot->getChildByName("bingoMsg"));
}

// The box on the button of a card that hides a collectible reads as a gift:
// golden for the most part (its outline and its ribbon aside), tied with a
// ribbon of another colour.
TEST_F(FourCardsViewTest, TheGiftBoxIsAGoldenBoxTiedWithARibbon) {
    auto holder = make(4, CardDevice::Web);
    FourCardsView view(*holder, CardDevice::Web);
    auto gift = view.slot(3)->getChildByName("collectible");
    ASSERT_TRUE(gift && gift->visible());
    const rt::Rect b = gift->getBounds(gift.get());
    ASSERT_GT(b.width, 10);
    // The box is rounded up and given a pixel of margin on each side; the matrix below moves its
    // top left corner to (1, 1), so bounds that start below zero are not cut off.
    rt::Surface out(static_cast<int>(std::ceil(b.width)) + 2, static_cast<int>(std::ceil(b.height)) + 2);
    cairo_t* cr = cairo_create(out.cairo());
    rt::PaintOptions options;
    options.rootProperties = false;
    rt::paintDisplayObject(cr, *gift, rt::Matrix(1, 0, 0, 1, 1 - b.x, 1 - b.y), rt::ColorTransform(), options);
    cairo_destroy(cr);
    int painted = 0, golden = 0, ribbon = 0;
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            const std::uint32_t p = out.pixel(x, y);
            // Alpha is the top byte. Thin, half-transparent edge pixels are left out, since their
            // colours would blur the shares counted below.
            if ((p >> 24) < 200) continue;
            const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, bl = p & 0xFF;
            ++painted;
            golden += r > 200 && g > 150 && bl < 100;
            ribbon += r > 180 && g < 120 && bl > 100;
        }
    ASSERT_GT(painted, 0);
    // Whole-number forms of "more than 40 percent" and "more than 10 percent": of 1000 painted
    // pixels, over 400 must be golden and over 100 ribbon. A pixel cannot count as both, because
    // golden needs green above 150 and ribbon green below 120.
    EXPECT_GT(golden * 5, painted * 2) << golden << " golden pixels of " << painted;
    EXPECT_GT(ribbon * 10, painted) << ribbon << " ribbon pixels of " << painted;
}

TEST_F(FourCardsViewTest, HoldingTheBingoButtonShrinksTheGiftBoxAboutItsCentre) {
    auto holder = make(4, CardDevice::Web);
    FourCardsView view(*holder, CardDevice::Web);
    auto slot = view.slot(3);
    auto gift = slot->getChildByName("collectible");
    auto button = slot->getChildByName("bingoBtn");
    ASSERT_TRUE(gift->visible());
    // Taken once, before any press, and used for every round of the loop, so a release that did
    // not restore the full size would show up as a box that keeps shrinking. Bounds are read in
    // the slot's space, where a scale about any point but the centre would also move the middle.
    const rt::Rect rest = gift->getBounds(slot.get());
    auto send = [&](const char* type) {
        rt::MouseEvent e(type);
        button->dispatchEvent(e);
    };
    for (const char* release : {rt::MouseEvent::MOUSE_UP, rt::MouseEvent::MOUSE_OUT, rt::MouseEvent::ROLL_OUT}) {
        send(rt::MouseEvent::MOUSE_DOWN);
        const rt::Rect held = gift->getBounds(slot.get());
        EXPECT_NEAR(held.width, rest.width * 0.85, 1e-6) << release;
        EXPECT_NEAR(held.height, rest.height * 0.85, 1e-6);
        EXPECT_NEAR(held.x + held.width / 2, rest.x + rest.width / 2, 1e-6) << "about its centre";
        EXPECT_NEAR(held.y + held.height / 2, rest.y + rest.height / 2, 1e-6);
        send(release);
        const rt::Rect back = gift->getBounds(slot.get());
        EXPECT_NEAR(back.width, rest.width, 1e-6) << release;
        EXPECT_NEAR(back.x, rest.x, 1e-6) << release;
    }
    // The claim ends the hold and hides the box; later presses leave it be.
    send(rt::MouseEvent::MOUSE_DOWN);
    send(rt::MouseEvent::CLICK);
    EXPECT_FALSE(gift->visible());
    // A hidden object still has bounds, which lets this check that the claim gave back the full
    // size as well as hiding the box.
    EXPECT_NEAR(gift->getBounds(slot.get()).width, rest.width, 1e-6);
    send(rt::MouseEvent::MOUSE_DOWN);
    EXPECT_NEAR(gift->getBounds(slot.get()).width, rest.width, 1e-6);
}

TEST_F(FourCardsViewTest, TheLabelMakesRoomForTheGiftBoxAndTheSparkleTakesOverWhenReady) {
    auto holder = make(4, CardDevice::Web);
    FourCardsView view(*holder, CardDevice::Web);
    auto button = [&](int card) { return view.slot(card)->getChildByNameAs<rt::DisplayObjectContainer>("bingoBtn"); };
    // The placeholders are siblings of the label they place, so their x values compare directly,
    // with no change of coordinates.
    auto at = [](rt::DisplayObjectContainer& parent, const char* name) { return parent.getChildByName(name)->x(); };
    auto text = [&](int card) { return button(card)->getChildByName("text"); };
    EXPECT_EQ(text(3)->x(), at(*button(3), "textPHWithCollectible")) << "the card with the gift box";
    EXPECT_EQ(text(0)->x(), at(*button(0), "textPHWithoutCollectible"));
    // Guards the two checks above: with both placeholders at the same x they would pass wherever
    // the label was put.
    EXPECT_NE(at(*button(3), "textPHWithCollectible"), at(*button(3), "textPHWithoutCollectible"));
    Card& card = *holder->cards()[3];
    card.setBingoReady(true);
    view.refresh();
    auto sparkle = button(3)->getChildByNameAs<rt::MovieClip>("sparkleAnimation");
    EXPECT_TRUE(sparkle->visible());
    EXPECT_TRUE(sparkle->isPlaying()) << "the ready sparkle plays";
    EXPECT_FALSE(text(3)->visible()) << "the sparkle's label shows instead";
    // The sparkle has a label and placeholders of its own, so the room for the gift box has to be
    // made there a second time.
    EXPECT_EQ(sparkle->getChildByName("bingoTxt")->x(), at(*sparkle, "textPHWithCollectible"));
    card.callBingo();
    view.refresh();
    EXPECT_FALSE(sparkle->visible());
    EXPECT_FALSE(sparkle->isPlaying()) << "stopped by the claim";
    EXPECT_TRUE(text(3)->visible()) << "the waiting text";
    EXPECT_EQ(text(3)->x(), at(*button(3), "textPHWithoutCollectible")) << "the gift box has gone";
}

// The pattern index counts from zero, so 1 picks the second colour, 0x00AA00. Index 5 is past the
// two colours given and falls back to the room's 0xFF8204. Room id 0 means no colour at all,
// except in the first-play tutorial, which gets the room colour in spite of its id 0.
TEST(FourCardsViewColour, TheRoundsDaubColourComesFromThePatternOrTheRoom) {
    struct Case {
        const char* name;
        const char* type;
        int roomId;
        std::optional<int> patternIndex;
        bool tutorial;
        std::optional<std::uint32_t> expected;
    } cases[] = {
        {"classic room", "classic", 1, std::nullopt, false, 0xFF8204},
        {"pattern room, second pattern", "pattern", 9, 1, false, 0x00AA00},
        {"pattern beyond the colours", "pattern", 9, 5, false, 0xFF8204},
        {"outside any room", "classic", 0, std::nullopt, false, std::nullopt},
        {"first-play tutorial", "tutorial", 0, std::nullopt, true, 0xFF8204},
    };
    for (const auto& c : cases) {
        CardRoom room;
        room.cell.type = c.type;
        room.cell.roomId = c.roomId;
        room.patternIndex = c.patternIndex;
        room.firstPlayTutorial = c.tutorial;
        EXPECT_EQ(FourCardsView::daubColourFor(room, 0xFF8204, {0xAA0000, 0x00AA00}), c.expected) << c.name;
    }
}

TEST_F(FourCardsViewTest, MarksAndPatternBlinksTakeTheRoundsColourAndTheBlinkOverlays) {
    auto holder = make(1, CardDevice::Web, "pattern");
    // The round's colour is the last argument. The fixture's only pattern is column 1, so cell (2,
    // 2) can show the mark of a click on its own while cell (1, 1) carries the pattern's blink.
    FourCardsView view(*holder, CardDevice::Web, "ingameUI", {}, 0x2266EE);
    rt::MouseEvent click(rt::MouseEvent::CLICK);
    view.cell(0, 2, 2)->dispatchEvent(click);
    auto select = view.cell(0, 2, 2)->getChildByNameAs<rt::DisplayObjectContainer>("selectMc");
    ASSERT_TRUE(select);
    EXPECT_EQ(view.cell(0, 2, 2)->currentFrameLabel(), "selected");
    EXPECT_EQ(select->getChildByName("colorMc")->colorTransform(), rt::ColorTransform::tint(0x2266EE, 1));
    EXPECT_TRUE(select->getChildByName("outlineMc")->visible());
    EXPECT_FALSE(select->getChildByName("snakesMc")->visible());
    auto blink = view.cell(0, 1, 1)->getChildByName("patternBlink");
    ASSERT_TRUE(blink);
    EXPECT_EQ(blink->blendMode(), rt::BlendMode::Overlay);
    EXPECT_EQ(blink->colorTransform(), rt::ColorTransform::tint(0x2266EE, 1));

    // The same click with no colour given must leave an identity transform, so the art is not
    // tinted with some default.
    auto plain = make(1, CardDevice::Web);
    FourCardsView uncoloured(*plain, CardDevice::Web);
    uncoloured.cell(0, 2, 2)->dispatchEvent(click);
    auto own = uncoloured.cell(0, 2, 2)->getChildByNameAs<rt::DisplayObjectContainer>("selectMc");
    EXPECT_EQ(own->getChildByName("colorMc")->colorTransform(), rt::ColorTransform()) << "no colour: the art's own";
}

TEST_F(FourCardsViewTest, TheAnimatedBingoMessagePlaysOnce) {
    auto holder = make(1, CardDevice::Web);
    FourCardsView view(*holder, CardDevice::Web);
    holder->cards()[0]->realBingo({"11,12,13,14,15", ""});
    view.refresh();
    auto msg = view.slot(0)->getChildByNameAs<rt::MovieClip>("bingoMsg");
    ASSERT_TRUE(msg);
    // A clip of one frame would be on its end from the start and prove nothing about playing once.
    ASSERT_GT(msg->totalFrames(), 1);
    EXPECT_TRUE(msg->isPlaying());
    // Five frames past the end: a looping clip would have wrapped round to an early frame and
    // still be playing.
    loop.advanceFrames(msg->totalFrames() + 5);
    EXPECT_FALSE(msg->isPlaying());
    EXPECT_EQ(msg->currentFrame(), msg->totalFrames()) << "once, resting on its end";
}

// The overlay cardWrong shows in all three cases; what differs is the rest. A web card also tints
// its cells and button and shows the message, a phone shows the message without the tint, and a
// claim rejected during the extra balls has neither, even on the web.
TEST_F(FourCardsViewTest, ARejectedClaimTintsTheWebCardAndTheExtraBallsShowOnlyTheOverlay) {
    struct Case {
        const char* name;
        CardDevice device;
        bool lottery;
        bool tinted, message;
    } cases[] = {{"web", CardDevice::Web, false, true, true},
                 {"phone", CardDevice::Phone, false, false, true},
                 {"web, extra balls", CardDevice::Web, true, false, false}};
    for (const auto& c : cases) {
        auto holder = make(1, c.device);
        FourCardsView view(*holder, c.device);
        Card& card = *holder->cards()[0];
        if (c.lottery) card.badBingoLottery();
        else card.badBingo();
        view.refresh();
        // The tint is compared for exact equality, so the clock is moved on before the colours are
        // read.
        loop.advanceMs(250);
        EXPECT_TRUE(view.slot(0)->getChildByName("cardWrong")->visible()) << c.name;
        EXPECT_EQ(view.slot(0)->getChildByName("wrongMsg") != nullptr, c.message) << c.name;
        const auto bad = rt::ColorTransform::tint(FourCardsView::BAD_BINGO_TINT, 1);
        EXPECT_EQ(view.cell(0, 4, 4)->colorTransform() == bad, c.tinted) << c.name;
        EXPECT_EQ(view.slot(0)->getChildByName("bingoBtn")->colorTransform() == bad, c.tinted) << c.name;
    }
}

// Two cards fit one pair, so the art's switch is taken out; with three or four it stays and slides
// the pairs by 800.
TEST_F(FourCardsViewTest, APhonesSwitchClickSlidesToTheOtherPair) {
    struct Case {
        int count;
        bool hasSwitch;
    } cases[] = {{2, false}, {3, true}, {4, true}};
    for (const auto& c : cases) {
        auto holder = make(c.count, CardDevice::Phone);
        FourCardsView view(*holder, CardDevice::Phone);
        auto sw = view.content()->getChildByName("switchCards");
        EXPECT_EQ(sw != nullptr, c.hasSwitch) << c.count;
        if (!sw) continue;
        const double first = view.slot(0)->y();
        rt::MouseEvent click(rt::MouseEvent::CLICK);
        sw->dispatchEvent(click);
        EXPECT_DOUBLE_EQ(view.slot(0)->y(), first) << "it slides, not jumps";
        // Halfway through the 300 ms slide the card must lie strictly between its start and -862.
        // The next 200 ms bring the total to 350, past the end, so the exact resting place can be
        // compared.
        loop.advanceMs(150);
        EXPECT_GT(view.slot(0)->y(), -862);
        EXPECT_LT(view.slot(0)->y(), first);
        loop.advanceMs(200);
        EXPECT_DOUBLE_EQ(view.slot(0)->y(), -862) << "in 0.3 s";
        EXPECT_DOUBLE_EQ(view.slot(2)->y(), -62) << "card 3 takes the upper place";
        sw->dispatchEvent(click);
        loop.advanceMs(350);
        EXPECT_DOUBLE_EQ(view.slot(0)->y(), -62) << "and back";
        EXPECT_DOUBLE_EQ(view.slot(2)->y(), 738);
    }
}

// Each cell has both a light and a dark number field, and just one of them may show. Cell (1, 2)
// is column 1, row 2, which holds the number 2.
TEST_F(FourCardsViewTest, RoomElevenShowsItsNumbersInTheDarkField) {
    for (int roomId : {11, 1}) {
        auto holder = make(1, CardDevice::Web, "classic", roomId);
        FourCardsView view(*holder, CardDevice::Web);
        auto cell = view.cell(0, 1, 2);
        auto dark = cell->getChildByNameAs<rt::TextField>("numberDark_txt");
        auto light = cell->getChildByNameAs<rt::TextField>("number_txt");
        EXPECT_EQ(dark->visible(), roomId == 11) << roomId;
        EXPECT_EQ(light->visible(), roomId != 11) << roomId;
        EXPECT_EQ((roomId == 11 ? dark : light)->text(), "2");
    }
}

TEST_F(FourCardsViewTest, APatternCellsDaubPlaysItsClickClipOnceAndEndsCovered) {
    auto holder = make(1, CardDevice::Web, "pattern");
    FourCardsView view(*holder, CardDevice::Web);
    Card& card = *holder->cards()[0];
    // Number 1 sits in cell (1, 1), inside the pattern of column 1, and 16 in cell (2, 1), outside
    // it.
    card.selectNumber(1, true);
    card.selectNumber(16, true); // not a pattern cell: no click clip
    view.refresh();
    auto cell = view.cell(0, 1, 1);
    EXPECT_EQ(cell->currentFrameLabel(), "free");
    auto click = cell->getChildByNameAs<rt::MovieClip>("click");
    ASSERT_TRUE(click);
    EXPECT_TRUE(click->visible());
    EXPECT_FALSE(view.cell(0, 2, 1)->getChildByName("click")->visible());
    // Two frames more than the clip has, so it has passed its end and been hidden.
    loop.advanceFrames(click->totalFrames() + 2);
    EXPECT_FALSE(click->visible());
    EXPECT_FALSE(click->isPlaying());
    // The cell stays daubed and a refresh can come at any time, so the view has to remember that
    // this daub's clip has already been played.
    view.refresh();
    EXPECT_FALSE(click->visible()) << "played once";
}

TEST_F(FourCardsViewTest, TheDrawnMarkIsInTheRoundsColour) {
    auto holder = make(1, CardDevice::Web, "pattern");
    FourCardsView view(*holder, CardDevice::Web, "ingameUI", {}, 0x2266EE);
    holder->cards()[0]->getCardNumber(2, 2).onClick();
    view.refresh();
    stage->setStageSize(480, 480);
    stage->addChild(view.content());
    rt::Renderer renderer(*stage);
    renderer.setBackgroundColor(0x0b1e44);
    renderer.render();
    // Reads the rendered frame at the middle of the cell's width and 80 percent of its height: in
    // a cell 40 high, 32 below its top. The callers mask off the alpha byte and compare the colour
    // alone.
    auto centreOf = [&](int c, int r) {
        const rt::Rect b = view.cell(0, c, r)->getBounds(stage.get());
        return renderer.frame().pixel(static_cast<int>(b.x + b.width / 2), static_cast<int>(b.y + b.height * 0.8));
    };
    EXPECT_EQ(centreOf(2, 2) & 0xFFFFFF, 0x2266EEu) << "the mark";
    EXPECT_EQ(centreOf(2, 3) & 0xFFFFFF, 0xFFFFFFu) << "an unmarked cell";
    // Makes the output directory before the screenshot is written into it; one that already exists
    // is no error.
    std::filesystem::create_directories(BINGO_TEST_OUTPUT_DIR);
    std::string error;
    EXPECT_TRUE(renderer.writeScreenshot(std::string(BINGO_TEST_OUTPUT_DIR) + "/cards-pattern-colour.png", &error)) << error;
}

TEST_F(FourCardsViewTest, ACardShowingItsOutcomeGoesOverTheOthers) {
    auto holder = make(3, CardDevice::Web);
    FourCardsView view(*holder, CardDevice::Web);
    // The last child is drawn over its siblings, so it is the card on top. It is looked up again
    // on each call because a refresh may reorder the children.
    auto top = [&] { return view.content()->getChildAt(view.content()->numChildren() - 1); };
    holder->realBingo(0, {"11,12,13,14,15", ""});
    view.refresh();
    EXPECT_EQ(top(), view.slot(0));
    holder->badBingo(1);
    view.refresh();
    EXPECT_EQ(top(), view.slot(1));
    view.refresh();
    EXPECT_EQ(top(), view.slot(1)) << "raised once, not again on every refresh";
}

TEST_F(FourCardsViewTest, APatternRoomsDaubArtRestsOnThePatternsFrameOrOnThirteen) {
    auto holder = make(1, CardDevice::Web, "pattern");
    // The art follows the round's first pattern id it is given (4 here).
    FourCardsView view(*holder, CardDevice::Web, "ingameUI", FourCardsView::builtInDaubArt("31", "ingameUI", 4));
    Card& card = *holder->cards()[0];
    card.getCardNumber(1, 2).cover(false); // a pattern cell (column 1)
    card.getCardNumber(2, 2).cover(false);
    view.refresh();
    // The daub art is the last child of the cell's holder. It rests on its "normal" label, and
    // inside that frame a clip also named "normal" carries the picture, so the frame that matters
    // is the inner one's.
    auto jewel = [&](int c, int r) {
        auto holderMc = view.cell(0, c, r)->getChildByNameAs<rt::DisplayObjectContainer>("daubMc");
        auto art = holderMc->getChildAt(holderMc->numChildren() - 1);
        auto clip = std::dynamic_pointer_cast<rt::MovieClip>(art);
        EXPECT_EQ(clip->currentFrameLabel(), "normal");
        return clip->getChildByNameAs<rt::MovieClip>("normal")->currentFrame();
    };
    // Clip frames count from 1 while the pattern id is used as an offset, so id 4 rests on frame
    // 5. Cell (2, 2) is outside column 1 and takes the fixed frame 13, whatever the id.
    EXPECT_EQ(jewel(1, 2), 5) << "pattern id 4 + 1";
    EXPECT_EQ(jewel(2, 2), 13) << "a cell outside the pattern";
}
