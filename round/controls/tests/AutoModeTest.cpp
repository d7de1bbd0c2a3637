// Auto mode: the checkbox's prices and stored state, the feature's reaction
// to it, the dauber on a small card holder and the power-upper.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "round/controls/AutoModeFeature.h"
#include "round/controls/BuyCard.h"
#include "runtime/display/MovieClip.h"

using namespace bingo::round;

namespace {

// Runs the auto mode feature on hand-made art and recording fakes, so no library has to load. The
// art is bare sprites and fields under the names the checkbox looks up. Run routes the store, idle
// mode and toggle events into its own members, and a test toggles the box by call or click and
// reads what arrived there, on the art or at the fake cards. The feature is one shared object
// whose hooks capture the fixture, so it has to be released after each test.
std::shared_ptr<rt::Sprite> checkboxArt() {
    auto art = std::make_shared<rt::Sprite>();
    auto add = [&](std::shared_ptr<rt::DisplayObject> child, const char* name) {
        child->setName(name);
        art->addChild(child);
    };
    for (const char* name : {"checkmark", "normalTicketMc", "saleTicketMc", "autoDaubPriceSlash"})
        add(std::make_shared<rt::Sprite>(), name);
    add(std::make_shared<rt::MovieClip>(nullptr), "checkmarkBg");
    for (const char* name : {"normalPriceTxt", "salePriceTxt"}) add(std::make_shared<rt::TextField>(), name);
    return art;
}

// Like shown below, this dereferences the lookup unchecked, so it needs a name that checkboxArt
// created, and here one that is a TextField.
std::string text(const rt::Sprite& art, const char* name) { return art.getChildByNameAs<rt::TextField>(name)->text(); }
bool shown(const rt::Sprite& art, const char* name) { return art.getChildByName(name)->visible(); }

// The feature lives for the run; each test starts a new run.
struct Run : ::testing::Test {
    std::map<std::string, bool> saved;
    std::vector<AutoModeCheckboxWithLabelEvent> events;
    std::vector<std::string> idle;
    rt::Lifetime life;
    // Bound when the fixture is constructed, which happens anew for each test, so it names a fresh
    // feature after the last release. It dangles once TearDown has run.
    AutoModeFeature& feature = AutoModeFeature::i();
    std::shared_ptr<rt::Sprite> art = checkboxArt();

    void SetUp() override {
        feature.checkbox().store = [this](const std::string& k, bool v) { saved[k] = v; };
        feature.idleMode = [this](const std::string& m) { idle.push_back(m); };
        feature.checkbox().addToggledListener(life, [this](const auto& e) { events.push_back(e); });
    }
    void TearDown() override { AutoModeFeature::release(); }
};

// Cards that record what the dauber does to them.
struct Cards : AutoModeCards {
    // The index is the card number, starting at 0, and count() follows from the size. A test must
    // fill this before it hands the cards to the dauber.
    std::vector<std::set<int>> numbers; // what each card holds
    std::set<int> doneCards;
    std::map<int, std::vector<int>> clicked;
    std::map<int, bool> interactive;
    std::map<int, std::function<void()>> ready;
    std::vector<int> called;
    int count() const override { return static_cast<int>(numbers.size()); }
    bool done(int c) const override { return doneCards.count(c) > 0; }
    // Refuses a number the card lacks, but does not look at doneCards. Skipping finished cards is
    // left to the dauber, and a daub on one would show up in clicked.
    bool clickCell(int c, int n) override {
        if (!numbers[static_cast<std::size_t>(c)].count(n)) return false;
        clicked[c].push_back(n);
        return true;
    }
    void setInteraction(int c, bool on) override { interactive[c] = on; }
    void listenBingoReady(int c, const rt::Lifetime& owner, std::function<void()> fn) override {
        // Tied to the listener's lifetime, so a test may still call the stored function after the
        // owner has gone and nothing happens.
        ready[c] = rt::owned(owner, std::move(fn));
    }
    void callBingo(int c) override {
        called.push_back(c);
        // The card counts as done from the moment of the call, as later daubs have to see it that
        // way.
        doneCards.insert(c);
    }
};

} // namespace

// A plain TEST, because the Run fixture would already have made the feature through i(). With no
// TearDown here, the test releases the feature itself.
TEST(AutoModeFeatureMaking, OnlyTheGetterMakesIt) {
    try {
        AutoModeFeature other;
        FAIL() << "made outside i()";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), AutoModeFeature::ONLY_THROUGH_I);
    }
    EXPECT_EQ(&AutoModeFeature::i(), &AutoModeFeature::i());
    AutoModeFeature::release();
}

TEST_F(Run, RestoringAStoredCheckOnANewPanelAnnouncesItsPriceOnce) {
    BuyCard panel({1, 2, 3, 4}, {});
    feature.checkbox().addToggledListener(life, [&](const AutoModeCheckboxWithLabelEvent& e) {
        // The surcharge is added once per purchase, not per card: with 10 on top, one card costs 1
        // + 10 = 11 and four cost 4 + 10 = 14. Unchecking adds -10 and restores 1.
        panel.addSurcharge(e.isChecked ? e.price : -e.price);
    });
    auto& box = feature.checkbox();
    box.setArt(art);
    box.setNormalPrice(10);
    box.setSalePrice(5);
    box.toggleSale(false);
    box.toggleAutoMode(true);  // the stored "isAutoModeChecked"
    // A second announcement would add the surcharge again and make one card cost 21.
    box.toggleAutoMode(true);  // already checked: nothing
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].price, 10);
    EXPECT_EQ(panel.priceFor(1), 11);
    EXPECT_EQ(panel.priceFor(4), 14);
    EXPECT_TRUE(saved[AutoModeCheckboxWithLabel::ID_ATTR_IS_AUTOMODE_CHECKED]);
    // While checked, the box shows no price and no ticket; unchecking writes the 10 back.
    EXPECT_EQ(text(*art, "normalPriceTxt"), "");
    EXPECT_FALSE(shown(*art, "normalTicketMc"));
    box.toggleAutoMode(false);
    EXPECT_EQ(panel.priceFor(1), 1) << "unchecking gives the room's prices back";
    EXPECT_EQ(text(*art, "normalPriceTxt"), "10");
    EXPECT_FALSE(saved[AutoModeCheckboxWithLabel::ID_ATTR_IS_AUTOMODE_CHECKED]);
}

TEST_F(Run, ASaleAnnouncesTheSalePriceAndUncheckingThePriceOfTheSaleAtThatMoment) {
    auto& box = feature.checkbox();
    box.setArt(art);
    box.setNormalPrice(10);
    box.setSalePrice(5);
    box.toggleSale(true);
    EXPECT_TRUE(shown(*art, "autoDaubPriceSlash"));
    EXPECT_EQ(text(*art, "salePriceTxt"), "5");
    EXPECT_DOUBLE_EQ(art->getChildByName("normalPriceTxt")->alpha(), 0.5);
    // Clicking the box toggles it.
    rt::Event click(rt::MouseEvent::CLICK);
    art->dispatchEvent(click);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].price, 5);
    EXPECT_TRUE(events[0].isChecked);
    EXPECT_TRUE(box.isChecked());
    // Ending the sale announces nothing by itself. The price is picked when the box is toggled, so
    // checking reported 5 and unchecking reports 10.
    box.toggleSale(false); // the sale ends while checked
    box.toggleAutoMode(false);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].price, 10);
    EXPECT_FALSE(shown(*art, "salePriceTxt"));
    EXPECT_EQ(idle, (std::vector<std::string>{"keepAwake", "normal"}));
}

TEST_F(Run, WithoutArtTheBoxIsNeverCheckedAndLogsWhy) {
    std::vector<std::string> logged;
    feature.checkbox().log = [&](const std::string& l) { logged.push_back(l); };
    feature.checkbox().setArt(nullptr);
    feature.checkbox().toggleAutoMode(true);
    EXPECT_FALSE(feature.checkbox().isChecked());
    EXPECT_TRUE(events.empty());
    // Exactly one line is expected from setting null art and toggling together.
    EXPECT_EQ(logged, std::vector<std::string>{AutoModeCheckboxWithLabel::NO_ART});
}

TEST_F(Run, CheckedTheDauberDaubsEveryOpenCardAndCallsEachBingoOnce) {
    Cards cards;
    cards.numbers = {{5, 20, 33}, {5, 40}, {5, 61}};
    // Card 2 also holds the 5 called below, so its missing entry in clicked proves that it was
    // skipped for being done, not for lacking the number.
    cards.doneCards = {2}; // has its bingo or a bad bingo
    auto marker = std::make_shared<rt::Sprite>();
    feature.setStarburst(marker);
    feature.checkbox().setArt(art);
    feature.dauber().setCards(&cards);
    EXPECT_TRUE(cards.interactive[0]);
    feature.checkbox().toggleAutoMode(true);
    EXPECT_TRUE(marker->visible());
    EXPECT_FALSE(feature.powerUpper().isEnabled()) << "no toggle state enables the power-ups";
    EXPECT_FALSE(cards.interactive[0]) << "the player cannot click the cards";
    EXPECT_FALSE(cards.interactive[1]);

    EXPECT_TRUE(feature.dauber().daub(5));
    // The return value tells whether auto mode took the ball, not whether a cell was hit.
    EXPECT_TRUE(feature.dauber().daub(70)) << "taken even when no card holds it";
    EXPECT_EQ(cards.clicked[0], std::vector<int>{5});
    EXPECT_EQ(cards.clicked[1], std::vector<int>{5});
    EXPECT_EQ(cards.clicked.count(2), 0u);

    cards.ready[1]();
    cards.ready[1]();
    EXPECT_EQ(cards.called, std::vector<int>{1});
    // Card 1 does hold 40, so only its called bingo keeps it out. Its clicks stay at the single 5.
    feature.dauber().daub(40);
    EXPECT_EQ(cards.clicked[1], std::vector<int>{5}) << "a card with its bingo takes no more daubs";
}

TEST_F(Run, UncheckedDaubReturnsFalseAndTheCardsKeepTakingClicks) {
    Cards cards;
    cards.numbers = {{5}};
    feature.checkbox().setArt(art);
    feature.dauber().setCards(&cards);
    feature.checkbox().toggleAutoMode(true);
    feature.checkbox().toggleAutoMode(false);
    EXPECT_TRUE(cards.interactive[0]);
    EXPECT_FALSE(feature.dauber().daub(5));
    EXPECT_TRUE(cards.clicked.empty());
    // The signal is dropped, not queued: checking the box again on the next line does not call the
    // bingo.
    cards.ready[0](); // ready while off: never called, not even later
    feature.checkbox().toggleAutoMode(true);
    EXPECT_TRUE(cards.called.empty());
    // The box is checked at this point, so the false below comes from the missing cards alone.
    feature.dauber().setCards(nullptr);
    EXPECT_FALSE(feature.dauber().daub(5)) << "no cards: the ball takes the manual path";
}

TEST_F(Run, ThePowerUpperFiresOnlyWhileEnabledAndOnlyOnItsCurrentPanel) {
    struct Panel : AutoModePowerUps {
        std::function<void()> activate;
        int used = 0;
        void listenActivate(const rt::Lifetime& o, std::function<void()> fn) override { activate = rt::owned(o, std::move(fn)); }
        void useReadyPowerUp() override { ++used; }
    } first, second;
    auto& upper = feature.powerUpper();
    upper.setPowerUpPanel(&first);
    first.activate();
    EXPECT_EQ(first.used, 0);
    upper.enable();
    first.activate();
    EXPECT_EQ(first.used, 1);
    // Moving to another panel keeps the upper enabled, as second fires without a new enable(). The
    // function held by first can still be called, but its listener's lifetime has ended.
    upper.setPowerUpPanel(&second);
    first.activate();
    second.activate();
    EXPECT_EQ(first.used, 1);
    EXPECT_EQ(second.used, 1);
}
