#include <gtest/gtest.h>

#include "InGameArtFixture.h"
#include "round/cards/FourCardsView.h"
#include "runtime/display/TextField.h"

using namespace bingo::round;
using namespace bingo::round::test;

namespace {
const char* kNumbers = "1,2,3,4,5,16,17,18,19,20,31,32,33,34,35,46,47,48,49,50,61,62,63,64,65";

class FourCardsViewTest : public InGameArtFixture {
protected:
    std::unique_ptr<FourCards> make(int count, CardDevice device) {
        FourCardsSetup s;
        s.device = device;
        s.patterns = PatternDescription::parse(R"([{"name":"column_1","daubs":"11,12,13,14,15"}])");
        return std::make_unique<FourCards>(count, std::vector<std::string>(4, kNumbers), std::move(s), collectibles, random);
    }
    std::string buttonText(const FourCardsView& view, int card) {
        auto button = view.slot(card)->getChildByNameAs<rt::DisplayObjectContainer>("bingoBtn");
        return button->getChildByNameAs<rt::TextField>("text")->text();
    }
    RoundCollectibles collectibles;
    std::mt19937_64 random{5};
};
} // namespace

TEST_F(FourCardsViewTest, OneCardOnTheWebTakesTheBigSlotAlone) {
    auto holder = make(1, CardDevice::Web);
    FourCardsView view(*holder, CardDevice::Web);
    ASSERT_TRUE(view.content());
    for (const char* gone : {"card_1", "card_2", "card_3", "card_4", "bigCard_1", "switchCards"})
        EXPECT_FALSE(view.content()->getChildByName(gone)) << gone;
    EXPECT_EQ(view.slot(0)->name(), "bigCard");
    EXPECT_EQ(view.cell(0, 3, 3)->currentFrameLabel(), "free") << "the free centre starts covered";
    auto centre = view.cell(0, 3, 3)->getChildByNameAs<rt::TextField>("number_txt");
    EXPECT_EQ(centre->text(), "");
    EXPECT_EQ(view.cell(0, 1, 2)->getChildByNameAs<rt::TextField>("number_txt")->text(), "2");
}

TEST_F(FourCardsViewTest, DaubsClaimsAndAWonCardShowAfterARefresh) {
    auto holder = make(2, CardDevice::Web);
    FourCardsView view(*holder, CardDevice::Web);
    ASSERT_TRUE(view.slot(1));
    EXPECT_FALSE(view.slot(0)->getChildByName("bingoMsg")) << "taken off until a bingo";
    Card& card = *holder->cards()[0];
    for (int n = 1; n <= 5; ++n) card.selectNumber(n, true);
    card.setBingoReady(true);
    card.callBingo();
    view.refresh();
    EXPECT_EQ(view.cell(0, 1, 1)->currentFrameLabel(), card.getCardNumber(1, 1).frame());
    EXPECT_NE(view.cell(0, 1, 1)->currentFrameLabel(), "normal");
    EXPECT_EQ(buttonText(view, 0), "IDS_TAVI_WAIT_BINGO") << "no locale loaded: the id shows";
    EXPECT_EQ(buttonText(view, 1), "BINGO");
    card.realBingo({"11,12,13,14,15", ""});
    view.refresh();
    EXPECT_TRUE(view.slot(0)->getChildByName("bingoMsg"));
    EXPECT_FALSE(view.slot(1)->getChildByName("bingoMsg"));
}

TEST_F(FourCardsViewTest, ALibraryWithoutTheLayoutDrawsNothingAndSaysSo) {
    auto holder = make(4, CardDevice::Phone);
    FourCardsView view(*holder, CardDevice::Phone, "inGameSounds");
    EXPECT_FALSE(view.content());
    EXPECT_FALSE(view.slot(0));
    view.refresh();
    EXPECT_EQ(logCount("no \"fourCards\""), 1);
}

TEST_F(FourCardsViewTest, ACoveredCellShowsTheRoomsDaubArtOnce) {
    auto holder = make(1, CardDevice::Web);
    FourCardsView view(*holder, CardDevice::Web, "ingameUI", FourCardsView::builtInDaubArt("3"));
    Card& card = *holder->cards()[0];
    auto daubHolder = [&](int c, int r) { return view.cell(0, c, r)->getChildByNameAs<rt::DisplayObjectContainer>("daubMc"); };
    EXPECT_EQ(daubHolder(3, 3)->numChildren(), 2) << "the free centre is covered from the start";
    EXPECT_FALSE(daubHolder(3, 3)->getChildAt(0)->visible());
    EXPECT_EQ(daubHolder(2, 2)->numChildren(), 1);
    card.getCardNumber(2, 2).cover(false);
    view.refresh();
    view.refresh();
    EXPECT_EQ(daubHolder(2, 2)->numChildren(), 2);
    EXPECT_EQ(view.cell(0, 2, 2)->currentFrameLabel(), "free");

    FourCardsView missing(*holder, CardDevice::Web, "ingameUI", FourCardsView::builtInDaubArt("999"));
    EXPECT_EQ(logCount("no daub art \"daubCover_999\""), 2) << "the free centre and the covered cell";
}
