/*
 * Checks the popup that presents a round's pattern: first the two plain rules behind it, which art
 * symbol to use and which cells to light, then the popup itself with the tutorial library loaded.
 * The popup tests describe a room with room(), open the popup and look into its content by child
 * name. The counters closed and loadingHidden record the callbacks, since closing has to report
 * back once whichever way the popup goes away.
 */
#include <gtest/gtest.h>

#include <random>

#include "economy/popups/PopupKit.h"
#include "rooms/patterns/NewPattern.h"
#include "rooms/patterns/tests/PatternsFixture.h"
#include "runtime/display/Event.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"

namespace {

using rooms::patterns::NewPattern;
using rooms::patterns::NewPatternRoom;
using rooms::patterns::PatternCell;
using rooms::patterns::patternCells;

TEST(NewPatternRules, TheArtFollowsTheItemDropThenTheDevice) {
    EXPECT_EQ(NewPattern::symbolFor(true, false), "tutorial_17_a");
    EXPECT_EQ(NewPattern::symbolFor(true, true), "tutorial_17_a");
    EXPECT_EQ(NewPattern::symbolFor(false, true), "tutorial_17");
    EXPECT_EQ(NewPattern::symbolFor(false, false), "tutorial_16");
}

TEST(NewPatternRules, EachCellShowsANumberOfItsColumnOrAHeartInTheHeartsRoom) {
    // A fixed seed repeats the same draws from run to run, so a failure can be reproduced.
    std::mt19937 random(7);
    struct Case {
        const char* code;
        const char* name;
        int low, high;
    };
    // A code is the column digit, then the row digit, and column c holds the numbers 15 * (c - 1)
    // + 1 to 15 * c. Code "25" is column 2, row 5, so its number lies in 16 to 30; the row has no
    // say in it.
    const Case cases[] = {{"33", "number_3_3", 31, 45}, {"11", "number_1_1", 1, 15}, {"55", "number_5_5", 61, 75},
                          {"25", "number_2_5", 16, 30}, {"41", "number_4_1", 46, 60}};
    for (const Case& c : cases)
        for (int draw = 0; draw < 20; ++draw) {
            const auto cells = patternCells({c.code}, 1, random);
            ASSERT_EQ(cells.size(), 1u);
            EXPECT_EQ(cells[0].name, c.name);
            EXPECT_EQ(cells[0].frame, "selected");
            ASSERT_TRUE(cells[0].number);
            EXPECT_GE(*cells[0].number, c.low) << c.code;
            EXPECT_LE(*cells[0].number, c.high) << c.code;
        }
    EXPECT_EQ(patternCells({"33", "15"}, NewPatternRoom::HEARTS_ROOM, random),
              (std::vector<PatternCell>{{"number_3_3", "heart", std::nullopt}, {"number_1_5", "heart", std::nullopt}}));
    // Codes that name no cell are passed over.
    EXPECT_EQ(patternCells({"06", "3", "ab", "61", "", "123"}, 1, random).size(), 0u);
}

class NewPatternTest : public patternstest::PatternsFixture {
protected:
    void SetUp() override {
        PatternsFixture::SetUp();
        loadData(false, {"tutorial"});
    }
    // Two power-ups are missing from every room made here, which the check for greyed clips relies
    // on. hideLoading counts in the fixture, so it may be called only while the test is running.
    NewPatternRoom room(int id, bool drops = false, std::string type = "classic") {
        NewPatternRoom r;
        r.roomId = id;
        r.type = std::move(type);
        r.dropsItems = drops;
        r.daubColour = 0x40c057;
        r.missingPowerUps = {"instant_win", "randomizer"};
        r.hideLoading = [this] { ++loadingHidden; };
        return r;
    }
    std::shared_ptr<rt::MovieClip> cellOf(NewPattern& popup, const std::string& name) {
        return popup.content()->getChildByNameAs<rt::MovieClip>(name);
    }
    static void click(const std::shared_ptr<rt::DisplayObject>& target) {
        // An ASSERT leaves just the function it stands in: a missing target fails the test, but
        // the lines after the call to click() still run.
        ASSERT_NE(target, nullptr);
        rt::MouseEvent event(rt::MouseEvent::CLICK);
        target->dispatchEvent(event);
    }
    int closed = 0, loadingHidden = 0;
};

TEST_F(NewPatternTest, TheWebPopupDrawsThePatternGreysTheRoomsMissingPowerUpsAndClosesOnce) {
    auto popup = eco::openPopup<NewPattern>(std::vector<std::string>{"33", "11"}, room(31), [this] { ++closed; });
    ASSERT_TRUE(popup->content());
    EXPECT_EQ(popup->cells().size(), 2u);
    auto centre = cellOf(*popup, "number_3_3");
    ASSERT_TRUE(centre);
    EXPECT_EQ(centre->currentFrameLabel(), "selected");
    // std::stoi throws on text that is not a number, so an empty field fails the test too. The
    // centre cell is in column 3, hence 31 to 45.
    const int shown = std::stoi(centre->getChildByNameAs<rt::TextField>("number_txt")->text());
    EXPECT_GE(shown, 31);
    EXPECT_LE(shown, 45);
    EXPECT_EQ(cellOf(*popup, "number_2_2")->currentFrame(), 1) << "a cell outside the pattern stays as it is";
    // instant_win is in the missing list of room() and goes to frame 2; single_cover is not in it
    // and stays on frame 1.
    EXPECT_EQ(std::dynamic_pointer_cast<rt::MovieClip>(popup->content()->getChildByName("instant_win"))->currentFrame(), 2);
    EXPECT_EQ(std::dynamic_pointer_cast<rt::MovieClip>(popup->content()->getChildByName("single_cover"))->currentFrame(), 1);
    EXPECT_EQ(loadingHidden, 0) << "only the new tutorial flow hides the loading indicator";

    // Fetched before the first click, so that the second click still has a button to hit after the
    // popup has closed.
    auto closeButton = popup->content()->getChildByName("closeBtn");
    click(popup->content()->getChildByName("continueBtn"));
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(popup->closed());
    click(closeButton);
    EXPECT_EQ(closed, 1) << "the callback runs once";
}

TEST_F(NewPatternTest, TakenAwayWithTheOtherPopupsItStillCallsBackOnce) {
    NewPatternRoom r = room(70);
    // Has to be set before the room is moved into the popup on the next line.
    r.newTutorial = true;
    auto popup = eco::openPopup<NewPattern>(std::vector<std::string>{"33"}, std::move(r), [this] { ++closed; });
    EXPECT_EQ(cellOf(*popup, "number_3_3")->currentFrameLabel(), "heart");
    EXPECT_EQ(cellOf(*popup, "number_3_3")->getChildByName("number_txt"), nullptr) << "hearts, no numbers";
    EXPECT_EQ(loadingHidden, 1);
    // No button is pressed here: being removed from outside must reach the same callback as a
    // click does.
    manager->removeAllPopupScreens();
    EXPECT_EQ(closed, 1);
}

TEST_F(NewPatternTest, ARoomThatDropsItemsDrawsNoCellsAndABlackoutRoomSaysItsPattern) {
    auto drops = eco::openPopup<NewPattern>(std::vector<std::string>{"33"}, room(12, true), nullptr);
    ASSERT_TRUE(drops->content());
    // The pattern "33" is handed over all the same, but the art for item drops has no clip named
    // number_3_3 to show it on.
    EXPECT_TRUE(drops->cells().empty());
    EXPECT_EQ(drops->content()->getChildByName("number_3_3"), nullptr);

    auto blackout = eco::openPopup<NewPattern>(std::vector<std::string>{"11"}, room(33, false, "blackout"), nullptr);
    auto txt = blackout->content()->getChildByNameAs<rt::TextField>("txt");
    ASSERT_TRUE(txt);
    // Without a translation the text's key is shown, which is enough to tell that the blackout
    // wording was chosen.
    EXPECT_EQ(txt->text(), "IDS_TAVI_NEW_PATTERN_BLACKOUT") << "the locale of the test has no text for it";
}

} // namespace
