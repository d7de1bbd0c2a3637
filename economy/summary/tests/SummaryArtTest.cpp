// The shipped summary art holds every element the summary fills.
#include <gtest/gtest.h>

#include "runtime/assets/AssetLibrary.h"
#include "runtime/display/MovieClip.h"

namespace eco::summary {
namespace {

// Gives null when the object is null or cannot hold children, so one assert at the caller covers
// both cases.
std::shared_ptr<rt::DisplayObjectContainer> container(const std::shared_ptr<rt::DisplayObject>& o) {
    return std::dynamic_pointer_cast<rt::DisplayObjectContainer>(o);
}

TEST(SummaryArt, TheSummaryClipHasItsNamedElementsAndFrames) {
    auto loaded = rt::AssetLibrary::loadFile(std::string(BINGO_DATA_DIR) + "/content/ingameUI/library.xml");
    // The library is used on the next line, so a failed load has to end the test here.
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    auto summary = container(loaded.library->createInstance("gameResume"));
    ASSERT_TRUE(summary);
    for (const char* name :
         {"continueBtn", "closeBtn", "backLobbyBtn", "text", "titleEarnings", "coinsTxt_number", "ticketsTxt_number",
          "xpTxt_number", "daubsTxt_number", "giftTxt_number", "goldboxTxt_number", "rewardsMc", "goldenboxMc",
          "unlocked_txt", "gift", "cash_2x", "ticket_2x", "checkBoxShare"})
        EXPECT_TRUE(summary->getChildByName(name)) << name;
    // Four prefixes times four cards make 16 clips; just the first prefix ends in an underscore,
    // as in bingoCard_1 beside jewelCard1.
    for (int c = 1; c <= 4; ++c)
        for (const std::string prefix : {"bingoCard_", "jewelCard", "petCard", "petItemCard"})
            EXPECT_TRUE(summary->getChildByName(prefix + std::to_string(c))) << prefix << c;

    auto card = std::dynamic_pointer_cast<rt::MovieClip>(summary->getChildByName("bingoCard_1"));
    ASSERT_TRUE(card);
    // Children belong to the frame being shown, so the tag is looked up before the jump to another
    // frame.
    EXPECT_TRUE(card->getChildByName("badBingoTag")) << "the first frame carries the bad-bingo tag";
    card->gotoAndStop("other");
    EXPECT_TRUE(card->getChildByName("positionTxt"));

    auto panel = std::dynamic_pointer_cast<rt::MovieClip>(summary->getChildByName("rewardsMc"));
    ASSERT_TRUE(panel);
    // The reward clips are checked on this frame. Each nests its text two deep, clip then valueMc
    // then valueTxt, and both outer levels must be containers for the lookup to go on.
    panel->gotoAndStop("showcard");
    for (const char* clip : {"coinsMc", "xpMc", "ticketsMc", "daubMc", "giftMc", "goldboxMc"}) {
        auto c = container(panel->getChildByName(clip));
        ASSERT_TRUE(c) << clip;
        auto value = container(c->getChildByName("valueMc"));
        ASSERT_TRUE(value) << clip;
        EXPECT_TRUE(value->getChildByName("valueTxt")) << clip;
    }

    auto box = std::dynamic_pointer_cast<rt::MovieClip>(summary->getChildByName("goldenboxMc"));
    ASSERT_TRUE(box);
    // No jump has been made yet, so this also pins the frame the box starts on; moving it below
    // the next gotoAndStop would test another frame.
    auto inner = container(box->getChildByName("mc"));
    ASSERT_TRUE(inner) << "frame \"none\" first";
    EXPECT_TRUE(inner->getChildByName("nogoldenTxtUpper"));
    EXPECT_TRUE(inner->getChildByName("nogoldenTxtLower"));
    box->gotoAndStop("able");
    // The slots are looked up after the jump to the frame that shows them.
    for (const char* slot : {"goldBox_collectible1", "goldBox2_collectible1", "goldBox2_collectible2"}) {
        EXPECT_TRUE(box->getChildByName(slot)) << slot;
        // The won item's picture goes into the slot: a bare drawing has no room for it.
        EXPECT_TRUE(container(box->getChildByName(slot))) << slot << " cannot hold the item's picture";
    }
    box->gotoAndStop("disable");
}

} // namespace
} // namespace eco::summary
