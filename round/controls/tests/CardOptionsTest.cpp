// The four options on the panel art following the purchases of the panel's
// state: the payment shown on the chosen option, the others reset, the
// surcharge on every price, the refund and the carried-over purchase.
#include <gtest/gtest.h>

#include <filesystem>

#include "OptionArtFixture.h"
#include "round/controls/BuyCard.h"
#include "round/controls/ConfirmPopup.h"
#include "runtime/render/Renderer.h"
#include "round/controls/CardOptions.h"
#include "round/engine/Room.h"

namespace bingo::round {
namespace {

// Joins a real `BuyCard` to a real `CardOptions` on a panel of four option clips. The panel is set
// up first and `make()` is left to each test, so a test can change the clips before the options
// look them up.
class CardOptionsTest : public test::OptionArtFixture {
protected:
    void SetUp() override {
        // Must come first: the `art()` and `stage` used below are inherited from the base fixture.
        OptionArtFixture::SetUp();
        panel = rt::make<rt::Sprite>();
        for (int n = 1; n <= 4; ++n) {
            auto clip = art("buyCardOption");
            // The options are found by these names, `buy_1` to `buy_4`; a clip under another name
            // would count as missing.
            clip->setName("buy_" + std::to_string(n));
            clip->setX(170.0 * (n - 1));
            panel->addChild(clip);
        }
        stage->addChild(panel);
        // Only these four hooks are filled in; the others stay as `BuyCardHooks` leaves them, and
        // refunds and late purchases have to work that way too.
        hooks.balance = [this] { return tickets; };
        hooks.addTickets = [this](int d) { tickets += d; };
        hooks.sendBuy = [this](int cards) { sent.push_back(cards); };
        hooks.roomState = [this] { return state; };
    }
    // `buy` is created before `options` because clicks on the options are passed to it. Both get
    // the same price list, and the view is handed over as a plain pointer while the fixture keeps
    // ownership.
    void make() {
        buy = std::make_unique<BuyCard>(std::vector<int>{2, 4, 6, 8}, hooks);
        options = std::make_unique<CardOptions>(*panel, std::vector<int>{2, 4, 6, 8}, OptionCardSetup{.freeText = "Free"},
                                                [this](int n) { buy->optionBuyClick(n); });
        buy->setOptionsView(options.get());
    }
    // Returns amount and unit as shown, such as "-6 Tickets", or "<off>" when the clip has no
    // payment on it. The option must exist, since its pointer is used unchecked.
    std::string pay(int n) {
        auto clip = options->option(n)->content();
        auto mc = clip->getChildByNameAs<rt::MovieClip>("payMc");
        if (!mc) return "<off>";
        auto credits = mc->getChildByNameAs<rt::DisplayObjectContainer>("creditsMc");
        return credits->getChildByNameAs<rt::TextField>("payTxt")->text() + " " +
               credits->getChildByNameAs<rt::TextField>("ticketTxt")->text();
    }
    // Which options are selected, "1000" for the first alone.
    std::string selection() {
        std::string out;
        for (int n = 1; n <= 4; ++n) {
            const OptionCard* o = options->option(n);
            // A missing option gives "-", so the string keeps one character per option and
            // positions still match the numbers.
            out += !o ? "-" : o->selected() ? "1" : "0";
        }
        return out;
    }
    std::string priceText(int n) {
        auto field = options->option(n)->content()->getChildByNameAs<rt::TextField>("priceTxt");
        return field ? field->text() : "<off>";
    }
    void clickOption(int n) {
        // Sends a real pointer move, press and release at a point inside the option, so the click
        // travels through the stage. Calling `buy->optionBuyClick()` directly skips that part.
        const auto at = options->option(n)->content()->localToGlobal({20, 20});
        stage->pointerMove(at.x, at.y);
        stage->pointerDown(at.x, at.y);
        stage->pointerUp(at.x, at.y);
    }

    std::shared_ptr<rt::Sprite> panel;
    BuyCardHooks hooks;
    int tickets = 20;
    int state = Room::STATE_WAITING;
    std::vector<int> sent;
    std::unique_ptr<BuyCard> buy;
    std::unique_ptr<CardOptions> options;
};

TEST_F(CardOptionsTest, ClicksOnTheOptionsBuyAndTheChosenOneShowsWhatItTookOrGaveBack) {
    make();
    clickOption(3);
    EXPECT_EQ(buy->boughtCards(), 3);
    EXPECT_EQ(selection(), "0010");
    EXPECT_EQ(pay(3), "-6 Tickets") << "the payment plays on the chosen option";
    EXPECT_EQ(tickets, 14);

    loop.advanceFrames(40);
    // Going from three cards to one returns 6 - 2 = 4 tickets, so the balance rises from 14 to 18
    // and the room hears -2.
    clickOption(1);
    EXPECT_EQ(buy->boughtCards(), 1);
    EXPECT_EQ(selection(), "1000") << "the previous choice is reset";
    EXPECT_EQ(pay(1), "+4 Tickets") << "a smaller choice gives tickets back with a plus";
    EXPECT_EQ(tickets, 18);
    EXPECT_EQ(sent, (std::vector<int>{3, -2}));

    // The buy button's release and its click reach the panel twice: one purchase.
    const int before = tickets;
    clickOption(1);
    EXPECT_EQ(tickets, before);
    EXPECT_EQ(sent.size(), 2u);
}

TEST_F(CardOptionsTest, SurchargeRefundCarriedOverAndInstantPurchasesShowOnTheOptions) {
    make();
    // One ticket on every option: 2 + 1 = 3 for the first and 8 + 1 = 9 for the last. Two cards
    // then show a payment of 4 + 1 = 5.
    buy->addSurcharge(1);
    EXPECT_EQ(priceText(1) + " " + priceText(4), "3 9");

    buy->optionBuyClick(2);
    EXPECT_EQ(pay(2), "-5 Tickets");
    buy->refund();
    EXPECT_EQ(selection(), "0000") << "a refund resets every option";

    // Too late for the running round: the count is bought at the next reset.
    state = Room::STATE_PLAYING_FINAL;
    buy->optionBuyClick(4);
    EXPECT_EQ(selection(), "0001");
    state = Room::STATE_WAITING;
    // Lets the payment started by the click run on, so that `paying()` after the reset tells
    // whether the reset started one of its own.
    loop.advanceFrames(40);
    buy->reset(9, {2, 4, 6, 8});
    EXPECT_EQ(selection(), "0001") << "the carried-over count is the choice again";
    EXPECT_FALSE(options->option(4)->paying()) << "without the payment animation";
    EXPECT_EQ(priceText(4), "9") << "another room's prices, with the surcharge still on";

    // Nothing is waiting this time, so the reset leaves no option chosen.
    buy->reset(9, {2, 4, 6, 8});
    EXPECT_EQ(selection(), "0000");
    buy->optionBuyClickInstant();
    EXPECT_EQ(selection(), "1000");
    EXPECT_FALSE(options->option(1)->paying());
}

TEST_F(CardOptionsTest, APanelWithoutAnOptionClipKeepsTheOthers) {
    // Has to happen before `make()`, because the options search for their clips when they are
    // built, which is also when the log line appears.
    panel->removeChild(*panel->getChildByName("buy_2"));
    make();
    EXPECT_EQ(logCount("no option \"buy_2\""), 1);
    EXPECT_FALSE(options->option(2));
    // The purchase goes through the panel's state even though option 2 has no view to update; the
    // other three must stay unselected.
    buy->optionBuyClick(2);
    EXPECT_EQ(selection(), "0-00");
    clickOption(3);
    EXPECT_EQ(buy->boughtCards(), 3);
}

TEST_F(CardOptionsTest, TheOptionsDrawInEveryLook) {
    // Plain, highlighted, chosen with its payment under way, and free; the
    // confirm box stays hidden on the panel.
    make();
    auto box = art("buyCardConfirmPopup");
    // The popup is looked up under this name, so it is set before `ConfirmPopup` is built on the
    // panel.
    box->setName(ConfirmPopup::CHILD);
    panel->addChild(box);
    ConfirmPopup confirm(*panel);
    panel->setX(20);
    panel->setY(20);
    buy->optionBuyClick(3);
    options->option(2)->forceOver();
    // Twelve frames put the payment of option 3 partway through, which the `paying()` check at the
    // end confirms for the picture just drawn.
    loop.advanceFrames(12);
    options->option(4)->setPrice(0);
    options->option(4)->reset();
    // The last option starts at 20 + 3 * 170 = 530, so a width of 720 leaves 190 for it.
    stage->setStageSize(720, 240);
    std::filesystem::create_directories(BINGO_TEST_OUTPUT_DIR);
    const std::string path = std::string(BINGO_TEST_OUTPUT_DIR) + "/card-options.png";
    rt::Renderer renderer(*stage);
    renderer.setBackgroundColor(0x0b1e44);
    std::string error;
    // Only the writing of the picture is checked, not its pixels; how the options look is left to
    // whoever opens the file.
    ASSERT_TRUE(renderer.writeScreenshot(path, &error)) << error;
    EXPECT_TRUE(options->option(3)->paying());
    EXPECT_FALSE(box->visible());
}

} // namespace
} // namespace bingo::round
