// Power-ups in the play world: the effects table (intro, sound, effect and
// count of each id), the placements of the reward animations, and a round
// on the web profile against the embedded service with bots in which
// thunder daubs fill the meter, the granted double cover is fired, the
// service accepts its covers and the cool-down runs, with a screenshot of
// the panel ready to fire.
#include <gtest/gtest.h>

#include <filesystem>

#include "WorldFixture.h"
#include "framework/assets/Assets.h"
#include "framework/context/AppContext.h"
#include "framework/locale/Locale.h"
#include "runtime/data/XmlDocument.h"
#include "runtime/loader/LoadedItems.h"
#include "runtime/loader/LoaderQueue.h"
#include "runtime/loader/SourceTransport.h"
#include "runtime/render/Renderer.h"
#include "runtime/tween/Tweener.h"
#include "standins/gameservice/service/ObjectStore.h"

using namespace bingo::round;
using namespace bingo::round::test;

namespace {

// Runs the play world with its panels drawn from the real ingameUI library, against a service that
// deals thunder cells. The library is loaded before each test, drawn() connects the active
// power-up to the host's record, and stock() and refusedCovers() reach into the service for what
// it grants from and what it turned down.
class PowerUpWorld : public WorldFixture {
protected:
    // The room's record on both sides: the service draws the thunder cells
    // the cards show.
    PowerUpWorld() : WorldFixture(worldServiceSettings(R"(<specialTile minThunderTile="4" minDoubleThunder="1"/>)")) {}
    void SetUp() override {
        // Assets are looked up through this global pointer, so it is set before a world is built.
        fw::Assets::setLoads(&loads);
        auto texts = rt::XmlDocument::parseFile(std::string(BINGO_DATA_DIR) + "/content/locale.xml");
        ASSERT_TRUE(texts.document) << texts.error;
        fw::Locale::create({.defaultLang = "en", .forceLang = "en"}, texts.document);
        // The transport and the queue are needed only while loading. The finished library stays in
        // loads, which lives as long as the fixture.
        rt::SourceTransport transport(loop, BINGO_DATA_DIR, nullptr);
        rt::LoaderQueue queue(transport, loads);
        queue.add({"ingameUI", "content/ingameUI/library.xml", rt::LoadKind::Library, 100, "", {}, {}, {}});
        queue.start();
        // Stops on a failure as well as on completion, so a missing file ends the wait and the
        // check below prints the loader's own error.
        loop.runUntil([&] { return queue.complete() || queue.failedCount() > 0; }, 100);
        ASSERT_TRUE(loads.library("ingameUI")) << queue.item("ingameUI")->error();
        // The meter needs three matches to fill, the figure the web round later checks against the
        // release counter.
        host.matchesToTips = 3;
        host.coolDown = 20;
        // The two thunder values must equal those given to the service in the constructor;
        // otherwise the cards and the service would disagree about the special cells.
        host.minThunderTile = 4;
        host.minDoubleThunder = 1;
    }
    // loads is destroyed with the fixture right after this, so the global pointer must not keep
    // its address.
    void TearDown() override { fw::Assets::setLoads(nullptr); }

    // The getter and the setter share host.activePowerUp, so a test can read there what the panel
    // was granted. The auto mode flag is captured by value because the parameter is gone when the
    // world asks for it.
    WorldServices drawn(bool autoMode = false) {
        WorldServices s = services();
        s.drawsPanels = true;
        s.powerUps.activePowerUp = [this] { return host.activePowerUp; };
        s.powerUps.setActivePowerUp = [this](const std::string& id) { host.activePowerUp = id; };
        s.autoModeOn = [autoMode] { return autoMode; };
        return s;
    }
    // The player's stored stock, which the service grants from.
    void stock(const std::string& id, int count) {
        // The stock is one object of id to count, here a single entry such as double_cover with 3,
        // so that id is the one with a known stock to grant from.
        gs::DbObject powerUps;
        powerUps.set(id, gs::Value(count));
        // Beside the tickets the fixture stored.
        service.objects().update(
            "PlayerObjects", "mbworld", std::nullopt,
            [&](gs::DbObject& props) { props.getObject("data")->set("powerUps", gs::Value(powerUps)); },
            [](const gs::DbObject&, const gs::DbObject&) {});
    }
    // Picks the log entries that mention a cover. Callers compare the list before and after a
    // step, so earlier entries do not disturb the result.
    std::vector<std::string> refusedCovers() {
        std::vector<std::string> out;
        for (const auto& e : service.errorLog().entries())
            if (e.details.find("cardNumberCover") != std::string::npos) out.push_back(e.details);
        return out;
    }
    // A failed write is reported but does not stop the test, and the path is returned either way;
    // the caller checks that the file exists.
    std::string shoot(const std::string& name) {
        std::filesystem::create_directories(BINGO_TEST_OUTPUT_DIR);
        const std::string path = std::string(BINGO_TEST_OUTPUT_DIR) + "/" + name + ".png";
        rt::Renderer renderer(*stage);
        renderer.setBackgroundColor(0x0b1e44);
        std::string error;
        EXPECT_TRUE(renderer.writeScreenshot(path, &error)) << error;
        return path;
    }

    rt::LoadedItems loads;
    // The context keeps its own stage, apart from the one the tests add the world to. Both this
    // stage and the tweener must be declared before the context, which is built from them, and so
    // they are also destroyed after it.
    std::shared_ptr<rt::Stage> contextStage = rt::make<rt::Stage>(loop);
    rt::Tweener tweener{loop};
    fw::AppContext context{loop, tweener, *contextStage};
    std::shared_ptr<rt::Stage> stage = rt::make<rt::Stage>(loop);
};

// Each id's row with auto mode off: its sound, its counter, its flag, no intro.
TEST_F(PowerUpWorld, EachGrantedPowerUpPlaysItsRowOfTheTable) {
    struct Row {
        const char* id;
        const char* sound; // "" when the effect plays its own or none
        // A pointer to member lets one loop read a different counter for each row.
        int PowerUpUses::*counter;
    };
    const Row rows[] = {
        {"single_cover", "powerup_single_daub", &PowerUpUses::singleCover},
        {"double_cover", "powerup_single_daub", &PowerUpUses::doubleCover},
        {"extra_color", "powerup_color", &PowerUpUses::extraColor},
        {"randomizer", "powerup_randomizer", &PowerUpUses::randomizer},
        {"instant_win", "powerup_instant_bingo", &PowerUpUses::instantWin},
        {"gift_box", "powerup_gift_box", &PowerUpUses::giftBox},
        {"coins_reward", "powerup_coin_reward", &PowerUpUses::coinsReward},
        {"double_payout", "powerup_double_payout", &PowerUpUses::doublePayout},
        {"double_xp", "powerup_double_xp", &PowerUpUses::doubleXP},
    };
    makeWorld(drawn());
    stage->addChild(world->content());
    ASSERT_TRUE(connect());
    world->options().optionBuyClick(2);
    ASSERT_TRUE(loop.runUntil([&] { return world->gameStarted(); }, 24 * 60));
    // The rows run in one round and their counts add up, so their order matters to the flags. The
    // sounds are cleared for each row because several rows share the same one.
    for (const auto& r : rows) {
        sounds.clear();
        world->animationPowerUp(r.id);
        EXPECT_EQ(world->powerUpUses().*(r.counter), 1) << r.id;
        EXPECT_EQ(count(r.sound), 1) << r.id;
        // Compared with the counter instead of a fixed value, so it holds for every row: false up
        // to gift box and coins, true from the double_payout row on.
        EXPECT_EQ(world->doublePayout(), world->powerUpUses().doublePayout > 0) << r.id;
        EXPECT_EQ(world->doubleXp(), world->powerUpUses().doubleXP > 0) << r.id;
        EXPECT_FALSE(world->powerUpPanel()->curAnimation()) << r.id << ": no intro with auto mode off";
    }
    // Nine rows, each played once, give nine uses of nine kinds.
    EXPECT_EQ(world->totalPowerUpsUsed(), 9);
    EXPECT_EQ(world->differentPowerUpsUsed(), 9);
    EXPECT_TRUE(world->doubleXp());
    // Twice in a round counts twice and leaves the flag set.
    world->animationPowerUp("double_payout");
    EXPECT_EQ(world->powerUpUses().doublePayout, 2);
    EXPECT_TRUE(world->doublePayout());
    world->animationPowerUp("no_such_power_up");
    // Nine from the table and the second double_payout make ten; the unknown id adds nothing.
    EXPECT_EQ(world->totalPowerUpsUsed(), 10);
}

// With auto mode on the intro plays at the holder's centre; the power-up
// animation applies its scale only when more than one card is held.
class PowerUpIntro : public PowerUpWorld, public ::testing::WithParamInterface<int> {};

// With one card the double_xp intro keeps scale 1, with three it gets 2. The randomizer's intro
// stays at 1 in both runs.
TEST_P(PowerUpIntro, InAutoModeTheIntroPlaysScaledOnlyWithSeveralCards) {
    const int cards = GetParam();
    makeWorld(drawn(true));
    stage->addChild(world->content());
    ASSERT_TRUE(connect());
    world->options().optionBuyClick(cards);
    ASSERT_TRUE(loop.runUntil([&] { return world->gameStarted(); }, 24 * 60));
    world->animationPowerUp("double_xp");
    // The cast gives null for another kind of animation, and the check stops the test before the
    // pointer is used.
    auto intro = std::dynamic_pointer_cast<PowerUpAnimation>(world->powerUpPanel()->curAnimation());
    ASSERT_TRUE(intro && intro->content());
    EXPECT_DOUBLE_EQ(intro->content()->scaleX(), cards == 1 ? 1.0 : 2.0);
    // No time passes between the two calls, so the new intro must take over as the current
    // animation while the first has not played out.
    world->animationPowerUp("randomizer");
    intro = std::dynamic_pointer_cast<PowerUpAnimation>(world->powerUpPanel()->curAnimation());
    ASSERT_TRUE(intro && intro->content());
    EXPECT_DOUBLE_EQ(intro->content()->x(), 0) << "the randomizer's intro plays at the world's origin";
    EXPECT_DOUBLE_EQ(intro->content()->scaleX(), 1.0);
}

// One card and three cards cover both sides of the scale rule.
INSTANTIATE_TEST_SUITE_P(Cards, PowerUpIntro, ::testing::Values(1, 3));

// The placement is a static function of the clip, the position and the three screen flags, so no
// world is needed.
TEST(PowerUpPlacement, RewardAnimationsByScreenClass) {
    struct Case {
        const char* clip;
        bool mobile, retina, hd;
        FallPlacement want;
    };
    // The position passed in is 100, 200. Single_daub on the web moves by 17 and 14 to 117, 214 at
    // ratio 0.75, while GiftBox_daub stays in place at 0.5. The rows without scaling carry ratio
    // 1. The last row has a name that none of the others use and keeps both its position and its
    // size.
    const Case cases[] = {
        {"Single_daub", true, true, false, {90, 190, true, 1.5}},
        {"Single_daub", true, false, true, {128, 220, true, 1.55}},
        {"Single_daub", true, false, false, {117, 214, true, 1}},
        {"CoinReward_daub", true, true, true, {100, 180, true, 0.6}},
        {"CoinReward_daub", true, true, false, {100, 200, false, 1}},
        {"CoinReward_daub", true, false, false, {100, 200, true, 0.4}},
        {"GiftBox_daub", true, true, true, {100, 200, false, 1}},
        {"GiftBox_daub", true, false, true, {100, 200, true, 0.75}},
        {"InstantWin_daub", true, false, true, {100, 200, false, 1}},
        {"Single_daub", false, false, false, {117, 214, true, 0.75}},
        {"CoinReward_daub", false, false, false, {100, 200, true, 0.4}},
        {"InstantWin_daub", false, false, false, {100, 200, true, 0.5}},
        {"GiftBox_daub", false, false, false, {100, 200, true, 0.5}},
        {"singleDaub_animation", false, false, false, {100, 200, true, 1}},
    };
    for (const auto& c : cases) {
        const FallPlacement got = BingoWorld::fallPlacement(c.clip, 100, 200, c.mobile, c.retina, c.hd);
        const std::string name = std::string(c.clip) + (c.mobile ? " mobile" : " web") + (c.retina ? " retina" : "") +
                                 (c.hd ? " hd" : "");
        EXPECT_DOUBLE_EQ(got.x, c.want.x) << name;
        EXPECT_DOUBLE_EQ(got.y, c.want.y) << name;
        EXPECT_EQ(got.scale, c.want.scale) << name;
        EXPECT_DOUBLE_EQ(got.ratio, c.want.ratio) << name;
    }
}

// Thunder daubs fill the meter; the service grants a double cover; firing
// it sends the use, the service accepts it and its covers, the cards are
// covered, the banner hides when the covers end and the cool-down runs out.
TEST_F(PowerUpWorld, ARoundOnTheWebFiresAGrantedDoubleCover) {
    // The stock is written before the player connects, so it is already there when the service
    // looks for something to grant.
    stock("double_cover", 3);
    makeWorld(drawn());
    stage->addChild(world->content());
    ASSERT_TRUE(connect());
    PowerUpPanel* panel = world->powerUpPanel();
    ASSERT_TRUE(panel && panel->content());
    ASSERT_TRUE(world->shown(BingoWorld::POWER_UP_PANEL));

    int thunderDaubs = 0, requests = 0;
    bool fired = false;
    std::string shot;
    // Plays for the user: each called number is daubed on every card that holds it and has not
    // covered it yet. It is set before the cards are bought so that no ball of the round is
    // missed.
    world->ballShown = [&](int number) {
        // Balls can be shown while no cards are held, and then there is nothing to daub.
        if (!world->fourCards()) return;
        for (const auto& card : world->fourCards()->cards())
            if (CardNumber* cell = card->getCardNumberByNumber(number); cell && !cell->selected()) {
                // The special is counted before the click and only for cells still open, so a
                // thunder cell counts once.
                if (cell->special() == CardNumber::THUNDER || cell->special() == CardNumber::DOUBLE_THUNDER)
                    ++thunderDaubs;
                cell->onClick();
            }
    };
    panel->addEventListener(PowerUpPanel::ACTIVATE, [&](rt::Event&) { ++requests; });

    world->options().optionBuyClick(4);
    ASSERT_TRUE(loop.runUntil([&] { return world->gameStarted(); }, 24 * 60));
    // Both conditions are needed: the panel has to be ready to fire, and its activation request
    // has to have been seen.
    ASSERT_TRUE(loop.runUntil([&] { return panel->state() == PowerUpPanel::STATE_ACTIVE && requests > 0; }, 24 * 400))
        << "thunder daubs: " << thunderDaubs << ", release counter " << world->countRelease();
    EXPECT_GE(world->countRelease(), 3) << "the meter filled at the room's match count";
    EXPECT_GE(thunderDaubs, 1);
    EXPECT_EQ(host.activePowerUp, "double_cover");
    EXPECT_TRUE(panel->part("readyMc")->visible());
    EXPECT_EQ(panel->icons()->currentLabel(), "double_cover");
    loop.advanceMs(100);
    shot = shoot("powerup-panel-ready-web");

    // The covers the service answers with must all be accepted.
    const auto refusedBefore = refusedCovers();
    // Counted after the grant and before the shot is fired, as the base for the comparison once
    // the covers have landed.
    const auto selectedBefore = [&] {
        int n = 0;
        for (const auto& card : world->fourCards()->cards())
            for (const auto& cell : card->cells()) n += cell->selected() ? 1 : 0;
        return n;
    }();
    panel->usePowerUp();
    fired = true;
    // The panel counts down right after the press, while the world's use counter rises only when
    // the room has accepted the use, so that one has to be waited for.
    EXPECT_EQ(panel->state(), PowerUpPanel::STATE_COUNDOWN);
    EXPECT_EQ(panel->useCount(), 1u);
    EXPECT_TRUE(panel->part("powerUpAnimInfo")->visible());
    ASSERT_TRUE(loop.runUntil([&] { return world->powerUpUses().doubleCover == 1; }, 24 * 20))
        << "the room accepted the use and the world applied it";
    EXPECT_EQ(room.powersUsed, (std::vector<std::string>{"double_cover"}));
    EXPECT_EQ(host.powerUpRefunds, (std::vector<std::string>{"double_cover"}));
    // Gives the covers time to land and the banner time to go before the cells are counted.
    loop.advanceMs(4000);
    int selectedAfter = 0;
    // If the cards are gone by now the count stays zero, and the comparison below fails instead of
    // a null pointer being read.
    if (world->fourCards())
        for (const auto& card : world->fourCards()->cards())
            for (const auto& cell : card->cells()) selectedAfter += cell->selected() ? 1 : 0;
    EXPECT_GT(selectedAfter, selectedBefore) << "the covers landed";
    EXPECT_EQ(refusedCovers(), refusedBefore) << "the service accepted every cover";
    EXPECT_FALSE(panel->part("powerUpAnimInfo")->visible()) << "the banner hides once the covers end";

    // The cool-down length comes from host.coolDown, set to 20 in SetUp. At its end the panel goes
    // back to collecting energy.
    ASSERT_TRUE(loop.runUntil([&] { return panel->state() == PowerUpPanel::STATE_ENERGY; }, 24 * 30))
        << "the cool-down runs out";
    EXPECT_FALSE(panel->part("coolDownMc")->visible());
    EXPECT_TRUE(fired);
    EXPECT_TRUE(std::filesystem::exists(shot));
}

// A cell power-up falls onto its cell and shows its special there at the end;
// a daub of the cell shows the reward pop-up, which books the reward.
TEST_F(PowerUpWorld, AGiftBoxFallsOntoItsCellAndItsDaubShowsThePopUp) {
    makeWorld(drawn());
    stage->addChild(world->content());
    ASSERT_TRUE(connect());
    world->options().optionBuyClick(1);
    ASSERT_TRUE(loop.runUntil([&] { return world->gameStarted(); }, 24 * 60));
    Card& card = *world->fourCards()->cards()[0];
    CardNumber* cell = nullptr;
    // The loop does not stop at the first match, so the last open cell without a special is taken.
    // The card owns it, and the raw pointer is valid as long as the card is.
    for (const auto& c : card.cells())
        if (!c->selected() && c->special() == CardNumber::NORMAL) cell = c.get();
    ASSERT_TRUE(cell);
    const int number = cell->number();
    // Kept so that the end of the test can check for exactly one gift more, whatever the round has
    // already booked.
    const int gifts = world->compensation().gifts();

    card.activetePowerUp(CardNumber::GIFT_BOX, number, false);
    // The drawn frame changes only on landing. Checking it before and after the fall shows that
    // the box does not appear early.
    EXPECT_EQ(cell->specialsFrame(), CardNumber::NORMAL) << "the box is still falling";
    loop.advanceMs(8000);
    EXPECT_EQ(cell->specialsFrame(), CardNumber::GIFT_BOX) << "the box landed on its cell";

    // Recognises a reward pop-up by its path_puppies child. Children of the world that are not
    // containers fail the cast and are skipped.
    const auto popUps = [&] {
        int n = 0;
        for (int i = 0; i < world->content()->numChildren(); ++i)
            if (auto c = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(world->content()->getChildAt(i)))
                n += c->getChildByName("path_puppies") ? 1 : 0;
        return n;
    };
    const int before = popUps();
    card.selectNumber(number, true);
    EXPECT_EQ(popUps(), before + 1) << "the daub's reward pop-up shows";
    EXPECT_EQ(world->compensation().gifts(), gifts + 1) << "and books the gift";
    // The sounds are not cleared in this test, so this is the count for the whole round and not
    // just for the daub.
    EXPECT_EQ(count("bingo_solo"), 1);
}

} // namespace
