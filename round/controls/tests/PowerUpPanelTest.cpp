// The power-up panel on its "ingameUI" art, on the virtual clock: the meter
// and its request, the grant and the ready button with its hint arrow, the
// column pick sent at firing, the buy area's reports, the cool-down and the
// reset, and the pack purchase with coins.
#include <gtest/gtest.h>

#include "OptionArtFixture.h"
#include "round/controls/PowerUpPanel.h"
#include "runtime/display/TextField.h"

using namespace bingo::round;

namespace {

// Plays the part of the world around the panel. A test raises the counter and tells the panel, the
// panel answers through the hooks, and the hooks leave their traces in the fields below. Time
// passes only when a test advances the loop, so each delay can be checked just before and just
// after it ends.
class PowerUpPanelTest : public test::OptionArtFixture {
protected:
    // The panel works on the base fixture's loop and its content hangs on that fixture's stage, so
    // it has to go before the base is torn down.
    void TearDown() override {
        panel.reset();
        OptionArtFixture::TearDown();
    }

    // May be called again within one test. The assignment then builds the new panel before it
    // destroys the old one, and counters such as released and requests keep their values, so a
    // test clears the ones it compares.
    void make() {
        PowerUpPanelHooks h;
        h.countRelease = [this] { return released; };
        // The counter belongs to the fixture, but the panel may write it too: the end of a
        // cool-down sets it back to 0 through this hook.
        h.setCountRelease = [this](int v) { released = v; };
        h.matchToTips = [this] { return matches; };
        h.coolDown = [this] { return coolDownS; };
        h.roomType = [this] { return roomType; };
        h.activePowerUp = [this] { return offered; };
        h.setActivePowerUp = [this](const std::string& id) { offered = id; };
        h.requestPowerUp = [this] { ++requests; };
        h.sendActivePowerUp = [this](const std::string& id, int column) { sent.emplace_back(id, column); };
        h.updatePowerUps = [this] { ++updates; };
        h.pandaTutorial = [this] { return panda; };
        h.fakePowerUp = [] { return std::string("double_cover"); };
        h.playSound = [this](const std::string& s) { sounds.push_back(s); };
        h.track = [this](const std::string& e, const std::map<std::string, std::string>& f) {
            // at() throws when a field is missing, so a tracking call without one of these three
            // can't pass unnoticed.
            tracked.push_back(e + " " + f.at("powerup_id") + " " + f.at("amount") + " " + f.at("item_id"));
        };
        // The numbers are used further on: 500 is the price that 100 coins don't cover and 900 do,
        // and 5 is the amount handed to addPack.
        h.package = [] { return PowerUpPackage{"powerup_pack_5", "500", 500, 5}; };
        h.coins = [this] { return coins; };
        h.noMoney = [this](const std::string& thing) { noMoney.push_back(thing); };
        // Keeps both callbacks without calling either, so the purchase stays pending until the
        // test decides how it ends. A second purchase replaces the stored pair.
        h.buyCoinItems = [this](const std::string& item, std::function<void()> ok, std::function<void()> failed) {
            bought.push_back(item);
            onBought = std::move(ok);
            onFailed = std::move(failed);
        };
        // Splits a pack of 5 into 4 single_cover and 1 double_xp. The map is sorted by key, so
        // double_xp comes first in the tracking reports.
        h.addPack = [](int amount) { return std::map<std::string, int>{{"single_cover", amount - 1}, {"double_xp", 1}}; };
        panel = std::make_unique<PowerUpPanel>(loop, h);
        ASSERT_TRUE(panel->content());
        stage->addChild(panel->content());
        // The play world resets the panel right after making it.
        panel->reset();
        // Added after the first reset, so activations counts what the test itself brings about.
        panel->addEventListener(PowerUpPanel::ACTIVATE, [this](rt::Event&) { ++activations; });
    }

    // A part can be hidden by its visible flag or by being taken off the display list, and both
    // count as not shown here. The ancestors are not looked at, so a part of an off-stage panel
    // can still count as shown.
    bool shows(const char* part) const {
        auto p = panel->part(part);
        return p && p->visible() && p->parent();
    }
    // A special daub: the world raises its counter, then the panel gains.
    void daub(int charges) {
        released += charges;
        panel->addEnergy();
    }
    // Brings the panel from charging to a granted power-up. With a match count of 0 it still daubs
    // one charge, since an actual gain is needed to start the request. The id is set before
    // enablePowerUp() because the panel reads it through the activePowerUp hook.
    void fillAndGrant(const std::string& id) {
        daub(matches > 0 ? matches : 1);
        loop.advanceMs(600);
        offered = id;
        panel->enablePowerUp();
    }

    std::unique_ptr<PowerUpPanel> panel;
    int released = 0, matches = 3, coolDownS = 20, requests = 0, updates = 0, activations = 0, coins = 1000;
    bool panda = false;
    std::string roomType = "classic", offered;
    std::vector<std::pair<std::string, int>> sent;
    std::vector<std::string> sounds, tracked, noMoney, bought;
    std::function<void()> onBought, onFailed;
};

// The button text "500" comes from the text in the package hook, not from the numeric price next
// to it.
TEST_F(PowerUpPanelTest, AtCreationOnlyTheMeterAndTheButtonTextsShow) {
    make();
    for (const char* hidden : {"powerUpArrow", "flash", "readyMc", "powerUpAnimInfo", "charginMc", "readyFull", "waitingMc"})
        EXPECT_FALSE(shows(hidden)) << hidden;
    EXPECT_EQ(panel->meter()->currentFrame(), 1);
    EXPECT_EQ(panel->coolDownClip()->currentFrame(), 1);
    auto button = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(panel->part("buyBtn"));
    ASSERT_TRUE(button);
    EXPECT_EQ(button->getChildByNameAs<rt::TextField>("value")->text(), "500");
}

// Energy gains, by the room's match count and the daubs' charges.
TEST_F(PowerUpPanelTest, EnergyGainsChargeTheMeterAndAFullCounterRequestsOnce) {
    struct Case {
        const char* name;
        int matches;
        std::vector<int> charges;
        bool buyArea;
        int requests;
        int frame; // after the gains, with 30 meter frames
    };
    const Case cases[] = {
        {"a match count of 0 fills at the first gain", 0, {1}, false, 1, 30},
        {"thunder then double thunder reach 3 of 3", 3, {1, 2}, false, 1, 30},
        {"one thunder of 3 is a third of the meter", 3, {1}, false, 0, 10},
        {"with the buy area shown a full counter asks nothing", 3, {1, 2}, true, 0, 10},
    };
    for (const auto& c : cases) {
        released = requests = 0;
        matches = c.matches;
        sounds.clear();
        make();
        if (c.buyArea) panel->showBuyPowerUp(0);
        for (int charge : c.charges) {
            daub(charge);
            loop.advanceMs(600);
        }
        EXPECT_EQ(requests, c.requests) << c.name;
        EXPECT_EQ(panel->meter()->currentFrame(), c.frame) << c.name;
        EXPECT_EQ(panel->state(), c.requests ? PowerUpPanel::STATE_ACTIVE : PowerUpPanel::STATE_ENERGY) << c.name;
        // One sound per gain, whatever its size: the charges 1 and 2 make two sounds, not three.
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "powerup_charge"), static_cast<long>(c.charges.size()))
            << c.name;
        // Gains outside charging are ignored.
        daub(1);
        // In the case with a single charge this is a regular gain to 2 of 3, which is still short
        // of a request.
        loop.advanceMs(600);
        EXPECT_EQ(requests, c.requests) << c.name;
    }
}

TEST_F(PowerUpPanelTest, TheGrantOffersTheReadyButtonAndTheArrowComesEveryTwentySeconds) {
    make();
    // No grant before the request step.
    offered = "gift_box";
    panel->enablePowerUp();
    EXPECT_FALSE(shows("readyMc"));
    fillAndGrant("gift_box");
    EXPECT_TRUE(shows("readyMc"));
    EXPECT_EQ(panel->icons()->currentLabel(), "gift_box");
    EXPECT_EQ(activations, 1);
    EXPECT_FALSE(panel->part("rayitoMc")->parent());
    const double t0 = loop.nowMs();
    // Advances to an absolute time after the grant, so the steps don't add up: going from 4.9 to
    // 5.1 moves the clock by 0.2 s. The arrow comes at 5 s, is gone by 10 s and returns at 25 s,
    // 20 s after its first appearance.
    auto at = [&](double s) { loop.advanceMs(t0 + s * 1000 - loop.nowMs()); };
    at(4.9);
    EXPECT_FALSE(shows("powerUpArrow"));
    at(5.1);
    EXPECT_TRUE(shows("powerUpArrow"));
    at(10.1);
    EXPECT_FALSE(shows("powerUpArrow"));
    at(25.1);
    EXPECT_TRUE(shows("powerUpArrow"));
    panel->usePowerUp();
    EXPECT_FALSE(shows("powerUpArrow"));
    // 45.1 s is where the third arrow would have come, so this shows that firing ended the
    // repetition and didn't just hide the arrow of the moment.
    at(45.1);
    EXPECT_FALSE(shows("powerUpArrow"));
}

// Off stage the grant still moves the panel to its active state, but there is no button and no
// ACTIVATE event. In the tutorial room the granted instant_win is replaced by the fakePowerUp
// hook's double_cover, which is also written back to offered.
TEST_F(PowerUpPanelTest, AGrantOffStageOrInTheTutorialRoom) {
    make();
    stage->removeChild(*panel->content());
    fillAndGrant("gift_box");
    EXPECT_FALSE(panel->part("readyMc")->visible());
    EXPECT_EQ(panel->state(), PowerUpPanel::STATE_ACTIVE);
    EXPECT_EQ(activations, 0);

    roomType = "tutorial";
    // The first half left the counter at 3 and make() doesn't clear it.
    released = 0;
    make();
    panel->showBuyPowerUp(0);
    EXPECT_FALSE(shows("buyPowerBtn"));
    fillAndGrant("instant_win");
    EXPECT_EQ(offered, "double_cover");
    EXPECT_EQ(panel->icons()->currentLabel(), "double_cover");
    // 6 s is past the 5 s after which the arrow appears in an ordinary room.
    loop.advanceMs(6000);
    EXPECT_FALSE(shows("powerUpArrow"));
}

TEST_F(PowerUpPanelTest, FiringSendsTheLastColumnPickAndStartsTheCoolDown) {
    make();
    fillAndGrant("double_cover");
    panel->usePowerUp();
    ASSERT_EQ(sent.size(), 1u);
    // No column has been picked yet, and -1 says so. The id is sent first and then cleared through
    // the setActivePowerUp hook.
    EXPECT_EQ(sent[0], (std::pair<std::string, int>{"double_cover", -1}));
    EXPECT_EQ(panel->state(), PowerUpPanel::STATE_COUNDOWN);
    EXPECT_EQ(panel->useCount(), 1u);
    EXPECT_TRUE(offered.empty());
    EXPECT_TRUE(shows("powerUpAnimInfo"));
    auto banner = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(panel->part("powerUpAnimInfo"));
    EXPECT_EQ(banner->getChildByNameAs<rt::TextField>("text")->text(), "DOUBLE DAUB");
    // A second press in the cool-down sends nothing.
    panel->usePowerUp();
    EXPECT_EQ(sent.size(), 1u);

    loop.advanceMs(20'100);
    EXPECT_EQ(panel->state(), PowerUpPanel::STATE_ENERGY);
    fillAndGrant("extra_color");
    ASSERT_TRUE(panel->letter());
    EXPECT_TRUE(panel->letter()->isPlaying());
    panel->letter()->gotoAndStop("N");
    panel->usePowerUp();
    EXPECT_EQ(sent.back(), (std::pair<std::string, int>{"extra_color", 2}));
    EXPECT_EQ(panel->columExtraColor(), 2);
    loop.advanceMs(20'100);
    panel->reset();
    released = 0;
    fillAndGrant("double_cover");
    panel->usePowerUp();
    EXPECT_EQ(sent.back(), (std::pair<std::string, int>{"double_cover", 2})) << "the column survives a reset";
}

TEST_F(PowerUpPanelTest, TheCoolDownRunsOutOrIsCutShortByAReset) {
    make();
    fillAndGrant("single_cover");
    // Written straight to the counter without telling the panel, so the 0 found after the
    // cool-down proves that its end clears the counter.
    released = 5; // energy earned meanwhile is lost
    panel->usePowerUp();
    EXPECT_TRUE(shows("coolDownMc"));
    EXPECT_EQ(panel->meter()->currentFrame(), 1);
    loop.advanceMs(10'000);
    EXPECT_GT(panel->coolDownClip()->currentFrame(), 1);
    EXPECT_EQ(panel->state(), PowerUpPanel::STATE_COUNDOWN);
    // Together with the 10 s above this makes 20.1 s, just past the 20 s that the coolDown hook
    // gives.
    loop.advanceMs(10'100);
    EXPECT_EQ(panel->state(), PowerUpPanel::STATE_ENERGY);
    EXPECT_EQ(released, 0);
    EXPECT_FALSE(shows("coolDownMc"));
    EXPECT_EQ(panel->coolDownClip()->currentFrame(), 1);

    fillAndGrant("single_cover");
    panel->usePowerUp();
    loop.advanceMs(5000);
    panel->reset();
    EXPECT_EQ(panel->state(), PowerUpPanel::STATE_ENERGY);
    EXPECT_EQ(panel->useCount(), 0u);
    EXPECT_FALSE(shows("coolDownMc"));
    EXPECT_EQ(panel->meter()->currentFrame(), 1);
    // The cool-down was cut at 5 s and would have ended at 20 s. This runs well past that point,
    // so a timer left alive would have fired.
    loop.advanceMs(20'000); // the cancelled cool-down does not end later
    EXPECT_EQ(panel->coolDownClip()->currentFrame(), 1);
}

// The reported number is what is left: 0 opens the area and a positive one closes it. A counter
// filled while the area shows isn't lost. It stands at 3 without a request, and the next daub
// after the area closes raises it to 4 and sends the request.
TEST_F(PowerUpPanelTest, TheBuyAreaFollowsTheReportsExceptInTheCoolDown) {
    make();
    panel->showBuyPowerUp(0);
    EXPECT_TRUE(shows("buyPowerBtn"));
    EXPECT_FALSE(panel->part("rayitoMc")->parent());
    panel->showBuyPowerUp(3);
    EXPECT_FALSE(shows("buyPowerBtn"));
    panel->showBuyPowerUp(0);
    fillAndGrant("single_cover"); // the counter reached the count while the area showed
    EXPECT_EQ(requests, 0);
    panel->showBuyPowerUp(2);
    daub(1);
    loop.advanceMs(600);
    EXPECT_EQ(requests, 1);
    fillAndGrant("single_cover");
    panel->usePowerUp();
    panel->showBuyPowerUp(0);
    EXPECT_FALSE(shows("buyPowerBtn")) << "the cool-down keeps its look";
}

// Follows one purchase through refusal, failure and success. A short balance ends at noMoney
// before buyCoinItems is reached, and the buy area stays, so the player can try again.
TEST_F(PowerUpPanelTest, APackForCoins) {
    coins = 100;
    make();
    panel->showBuyPowerUp(0);
    panel->buyPowerUps();
    EXPECT_EQ(noMoney, (std::vector<std::string>{"Power-Ups"}));
    EXPECT_TRUE(bought.empty());
    EXPECT_TRUE(shows("buyPowerBtn"));

    coins = 900;
    panel->buyPowerUps();
    EXPECT_EQ(bought, (std::vector<std::string>{"powerup_pack_5"}));
    EXPECT_FALSE(shows("buyPowerBtn"));
    EXPECT_TRUE(shows("waitingMc"));
    EXPECT_TRUE(panel->buying());
    // A failed purchase gives the buy area back.
    onFailed();
    EXPECT_FALSE(panel->buying());
    EXPECT_FALSE(shows("waitingMc"));
    EXPECT_TRUE(shows("buyPowerBtn"));

    // The failure cleared the pending state, so a second purchase can start. It stores new
    // callbacks, and onBought below belongs to this attempt.
    panel->buyPowerUps();
    onBought();
    EXPECT_EQ(tracked, (std::vector<std::string>{"GAME_ITEMBUY double_xp 1 powerup_pack_5",
                                                 "GAME_ITEMBUY single_cover 4 powerup_pack_5"}));
    EXPECT_EQ(updates, 1);
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "buy"), sounds.end());
    // Reports of none left are ignored until one says some arrived.
    panel->showBuyPowerUp(0);
    EXPECT_FALSE(shows("buyPowerBtn"));
    EXPECT_TRUE(shows("waitingMc"));
    // The first positive report ends the purchase; until then a report of 0 could not bring the
    // buy area back over the waiting indicator.
    panel->showBuyPowerUp(5);
    EXPECT_FALSE(panel->buying());
    // The next grant hides the waiting indicator and shows the button 0.2 s later.
    fillAndGrant("double_xp");
    EXPECT_FALSE(shows("waitingMc"));
    EXPECT_FALSE(shows("readyMc"));
    loop.advanceMs(250);
    EXPECT_TRUE(shows("readyMc"));
}

// A full meter makes the panel grant single_cover by itself, with no request and no
// enablePowerUp() call from outside. Firing still starts the cool-down, but nothing is sent and
// the use isn't counted.
TEST_F(PowerUpPanelTest, FiringInThePandaTutorialSendsNothing) {
    panda = true;
    make();
    int calls = 0;
    panel->usePowerCallBack = [&] { ++calls; };
    daub(3);
    loop.advanceMs(600);
    EXPECT_EQ(requests, 0);
    EXPECT_EQ(offered, "single_cover");
    EXPECT_TRUE(shows("readyMc"));
    panel->usePowerUp();
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(panel->useCount(), 0u);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(shows("coolDownMc"));
    EXPECT_EQ(panel->state(), PowerUpPanel::STATE_COUNDOWN);
    panel->usePowerUp();
    EXPECT_EQ(calls, 1) << "the callback runs once";
}

TEST_F(PowerUpPanelTest, WithoutItsArtThePanelSaysSoAndIgnoresEveryCall) {
    std::vector<std::string> fails;
    int left = 0;
    PowerUpPanelHooks h;
    h.assetFail = [&](const std::string& text, int ms) { fails.push_back(text + " " + std::to_string(ms)); };
    h.leaveRoom = [&] { ++left; };
    h.requestPowerUp = [&] { ++requests; };
    // The art source is swapped for an empty one just for the constructor. It is set by pointer,
    // so the fixture's own loads go back in before the local goes out of scope and before anything
    // else looks for art.
    fw::Assets::setLoads(nullptr);
    rt::LoadedItems none;
    fw::Assets::setLoads(&none);
    PowerUpPanel bare(loop, h);
    fw::Assets::setLoads(&loads);
    EXPECT_FALSE(bare.content());
    EXPECT_EQ(fails, (std::vector<std::string>{"Error loading PowerUp Panel 5000"}));
    EXPECT_EQ(left, 1);
    // Three hooks are set and the rest are empty. Calling an empty std::function throws, so these
    // calls also show that a panel without content gets by without them.
    bare.addEnergy();
    bare.getPowerUpServer();
    bare.usePowerUp();
    bare.reset();
    EXPECT_EQ(requests, 0);
}

} // namespace
