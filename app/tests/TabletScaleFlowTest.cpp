// The retina tablet shows the whole game at one size: its design is the
// 2048 x 1536 stage, about twice the plain tablet's 960 x 640 design, and
// the art drawn for the phones' stage is stretched to it. The lobby's top
// bar, a popup opened over the lobby, a room's purchase panel and a card
// bought there cover the same share of the design area there as they do on
// the plain tablet; none of them is left at its phone size in the top-left
// quarter, and no popup is pushed off the middle of the stage.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "StartupWorld.h"
#include "app/Bingo.h"
#include "app/Main.h"
#include "app/room/RoomLink.h"
#include "app/bonus/ShellDailyGifts.h"
#include "bonus/DailySpinner.h"
#include "framework/screens/TabletArtScale.h"
#include "framework/screens/UIManager.h"
#include "lobby/MainMenu.h"
#include "lobby/TopBar.h"
#include "round/cards/FourCards.h"
#include "round/cards/FourCardsView.h"
#include "round/world/BingoWorld.h"
#include "runtime/display/Event.h"
#include "runtime/display/Stage.h"
#include "runtime/testdriver/TestDriver.h"
#include "standins/hostfacts/HostProfile.h"

namespace {

// The union of the shown leaves below an object, in stage coordinates.
std::optional<rt::Rect> tabletShownRect(const rt::DisplayObject& o) {
    if (!o.visible() || o.alpha() <= 0) return std::nullopt;
    if (const auto* box = dynamic_cast<const rt::DisplayObjectContainer*>(&o); box && box->numChildren() > 0) {
        std::optional<rt::Rect> out;
        for (int i = 0; i < box->numChildren(); ++i)
            if (auto r = tabletShownRect(*box->getChildAt(i))) out = out ? out->unionWith(*r) : *r;
        return out;
    }
    const rt::Rect r = o.getRect(o.stage());
    if (r.isEmpty()) return std::nullopt;
    return r;
}

std::string tabletDescribe(const rt::Rect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + " x " +
           std::to_string(r.height) + ")";
}

// Where each part lies, as a share of the design area the device shows
// (0 to 1 both ways), with the raw stage rectangle for the messages.
struct TabletPart {
    std::string name;
    rt::Rect share;
    rt::Rect onStage;
};

class TabletParts {
public:
    explicit TabletParts(rt::Rect designArea) : m_area(designArea) {}
    void take(const std::string& name, const rt::DisplayObject* o) {
        ASSERT_NE(o, nullptr) << name;
        ASSERT_NE(o->stage(), nullptr) << name << " is on the stage";
        const auto r = tabletShownRect(*o);
        ASSERT_TRUE(r) << name << " shows";
        parts.push_back({name,
                         rt::Rect((r->x - m_area.x) / m_area.width, (r->y - m_area.y) / m_area.height,
                                  r->width / m_area.width, r->height / m_area.height),
                         *r});
    }
    std::vector<TabletPart> parts;

private:
    rt::Rect m_area;
};

// The lobby with its top bar, the daily spinner over it, then a room's
// purchase panel and the card bought there, on the host of that name. With
// items the service gives the bought card one (its gift box shows, its
// bingo label moves beside it, its item's picture lies over its centre).
std::vector<TabletPart> tabletPartsOn(const char* host, bool items) {
    bingo::ShellOptions options;
    auto profile = standin::findHostProfile(host);
    EXPECT_TRUE(profile) << host;
    if (!profile) return {};
    options.profile = *profile;
    // Both runs' cards hide an item or both hide none, so the bought card
    // looks alike on both.
    gs::BingoSettings rooms;
    rooms.collectiblesAvailable = items ? 1 : 0;
    rooms.achievementOnCardProbability = items ? 1 : 0;
    options.embeddedBingo = rooms;
    apptest::StartupWorld w(std::string("tablet-scale-") + host + (items ? "-items" : ""), options);
    std::vector<TabletPart> none;
    EXPECT_TRUE(w.start()) << w.error;
    if (!w.shell) return none;
    EXPECT_TRUE(w.reachLobby());
    EXPECT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 48));
    bingo::Bingo* game = bingo::Main::game();
    EXPECT_NE(game, nullptr);
    if (!game) return none;
    const auto& box = game->scaling();
    // The retina tablet shows the phones' stage at one scale in the middle
    // of its own: that is the design area its phone art is laid out on.
    const fw::TabletArtScale art = fw::tabletArtScale();
    TabletParts seen(art.x != 1 ? rt::Rect(art.xOffset, art.yOffset, art.x * 960, art.y * 640)
                                : rt::Rect(box.xOffset, box.yOffset, box.scaleX * profile->designWidth,
                                           box.scaleY * profile->designHeight));
    rt::TestDriver driver(w.shell->stage());

    lobby::TopBar* bar = w.shell->topBar();
    EXPECT_TRUE(bar && bar->content());
    if (!bar || !bar->content()) return none;
    seen.take("top bar", bar->content()->getChildByName("moneyBar").get());
    seen.take("top bar's buttons", bar->content()->getChildByName("buttonBar").get());

    if (!apptest::popupOf<bonus::DailySpinner>()) bingo::openDailySpinner(false);
    EXPECT_TRUE(w.runUntil([] { return apptest::popupOf<bonus::DailySpinner>() != nullptr; }, 240));
    auto spinner = apptest::popupOf<bonus::DailySpinner>();
    EXPECT_NE(spinner, nullptr);
    if (!spinner || !spinner->content()) return none;
    (void)w.runUntil([] { return false; }, 48);
    seen.take("daily spinner's SPIN!", spinner->content()->getChildByName("spinBtn").get());
    fw::UIManager::i()->removePopupScreen(spinner);
    spinner.reset();
    fw::UIManager::i()->removeAllPopupScreens();

    auto menu = std::dynamic_pointer_cast<lobby::MainMenu>(fw::UIManager::i()->screen());
    EXPECT_NE(menu, nullptr);
    bingo::RoomLink* link = w.shell->roomLink();
    if (!menu || !link || !menu->entry()->playButton()) return none;
    rt::MouseEvent press(rt::MouseEvent::CLICK);
    menu->entry()->playButton()->clip()->dispatchEvent(press);
    EXPECT_TRUE(w.runUntil([&] { return !link->entry().loadingGame(); }, 4000));
    bingo::round::BingoWorld* world = link->world();
    EXPECT_NE(world, nullptr);
    if (!world) return none;
    EXPECT_TRUE(w.runUntil([&] { return driver.find("buy_1") != nullptr; }, 600));
    (void)w.runUntil([] { return false; }, 96);
    seen.take("purchase panel's first card", driver.find("buy_1").get());
    seen.take("purchase panel's last card", driver.find("buy_4").get());
    w.giveTickets(50);
    EXPECT_TRUE(w.runUntil([&] { return driver.find("buy_1") && driver.click("buy_1"); }, 600)) << driver.lastError();
    EXPECT_TRUE(w.runUntil([&] { return world->gameStarted() && world->cardsView(); }, 24 * 120));
    if (!world->cardsView()) return none;
    // The card's fade-in and the first balls.
    EXPECT_TRUE(w.runUntil([&] { return world->allBalls().size() >= 3; }, 24 * 60));
    (void)w.runUntil([] { return false; }, 24);
    seen.take("bought card", world->cardsView()->slot(0).get());
    const bool hidesItem = world->fourCards() && !world->fourCards()->cards().empty() &&
                           world->fourCards()->cards()[0]->hasCollectible();
    EXPECT_EQ(hidesItem, items) << host << ": the bought card hides an item only when the service gives one";
    if (items) {
        auto card = world->cardsView()->slot(0);
        seen.take("bought card's gift box", card->getChildByName("collectible").get());
        if (auto button = card->getChildByNameAs<rt::DisplayObjectContainer>("bingoBtn"))
            seen.take("bought card's bingo label", button->getChildByName("text").get());
    }
    return seen.parts;
}

// The parts of the plain tablet and the retina tablet cover the same
// share of the design area.
void expectAlikeOnBothTablets(bool items) {
    const std::vector<TabletPart> plain = tabletPartsOn("ios-tablet", items);
    const std::vector<TabletPart> retina = tabletPartsOn("ios-retina-tablet", items);
    ASSERT_FALSE(plain.empty());
    ASSERT_EQ(retina.size(), plain.size());
    // A two-pixel slack on the plain tablet's design width.
    constexpr double kSlack = 2.0 / 960;
    for (std::size_t i = 0; i < plain.size(); ++i) {
        const TabletPart& a = plain[i];
        const TabletPart& b = retina[i];
        SCOPED_TRACE(a.name + ": plain " + tabletDescribe(a.onStage) + ", retina " + tabletDescribe(b.onStage));
        EXPECT_NEAR(b.share.x, a.share.x, kSlack);
        EXPECT_NEAR(b.share.y, a.share.y, kSlack);
        EXPECT_NEAR(b.share.width, a.share.width, kSlack);
        EXPECT_NEAR(b.share.height, a.share.height, kSlack);
    }
}

TEST(TabletScaleFlow, TheRetinaTabletShowsTopBarPopupAndRoomWhereThePlainTabletDoes) { expectAlikeOnBothTablets(false); }

TEST(TabletScaleFlow, TheRetinaTabletShowsACardWithItsItemWhereThePlainTabletDoes) { expectAlikeOnBothTablets(true); }

// A round picture stays round on the retina tablet: the daily spinner's
// wheel is drawn as wide as it is high, and the stage around the popup is
// dimmed to its corners. The room's world and the lobby's top bar take the
// same single scale as the popups.
TEST(TabletScaleFlow, TheRetinaTabletKeepsRoundPicturesRound) {
    bingo::ShellOptions options;
    auto profile = standin::findHostProfile("ios-retina-tablet");
    ASSERT_TRUE(profile);
    options.profile = *profile;
    apptest::StartupWorld w("tablet-round-pictures", options);
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 48));
    if (!apptest::popupOf<bonus::DailySpinner>()) bingo::openDailySpinner(false);
    ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<bonus::DailySpinner>() != nullptr; }, 240));
    auto spinner = apptest::popupOf<bonus::DailySpinner>();
    ASSERT_TRUE(spinner && spinner->content());
    (void)w.runUntil([] { return false; }, 48);
    auto wheel = spinner->content()->getChildByName("wheelMC");
    ASSERT_TRUE(wheel);
    const rt::Rect r = wheel->getBounds(wheel->stage());
    ASSERT_GT(r.height, 0);
    EXPECT_NEAR(r.width / r.height, 1.0, 0.02) << "the wheel is drawn " << tabletDescribe(r);
    EXPECT_GT(r.width, 600) << "at the tablet's size, not the phones'";

    // Some shown part of the popup covers the whole stage: its shade.
    bool covered = false;
    const rt::Stage& stage = *spinner->content()->stage();
    std::function<void(const rt::DisplayObject&)> walk = [&](const rt::DisplayObject& o) {
        if (!o.visible() || covered) return;
        if (const auto* box = dynamic_cast<const rt::DisplayObjectContainer*>(&o); box && box->numChildren() > 0) {
            for (int i = 0; i < box->numChildren(); ++i) walk(*box->getChildAt(i));
            return;
        }
        const rt::Rect b = o.getBounds(&stage);
        covered = b.x <= 1 && b.y <= 1 && b.x + b.width >= stage.stageWidth() - 1 && b.y + b.height >= stage.stageHeight() - 1;
    };
    walk(*spinner->content());
    EXPECT_TRUE(covered) << "the spinner's shade covers the whole stage";

    lobby::TopBar* bar = w.shell->topBar();
    ASSERT_TRUE(bar && bar->content());
    EXPECT_DOUBLE_EQ(bar->content()->scaleX(), bar->content()->scaleY());
    EXPECT_DOUBLE_EQ(spinner->content()->scaleX(), spinner->content()->scaleY());
}

} // namespace
