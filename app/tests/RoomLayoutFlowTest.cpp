// The room screen's layout on every host the game runs as: with four cards
// bought and the round running, the cards, the header, the power-up panel,
// the winners board and the ball line each keep their own place on the stage (none lies over
// another, none runs off the design size, nor lies under a developer
// build's label), and on the web the chat keeps
// clear of the header. Each host writes a screenshot of the room in play.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "RoundPlay.h"
#include "StartupWorld.h"
#include "app/Bingo.h"
#include "app/Main.h"
#include "app/room/RoomLink.h"
#include "framework/screens/UIManager.h"
#include "lobby/MainMenu.h"
#include "lobby/TopBar.h"
#include "round/cards/FourCards.h"
#include "round/cards/FourCardsView.h"
#include "round/cards/RoomPanel.h"
#include "round/controls/PowerUpPanel.h"
#include "runtime/display/Event.h"
#include "runtime/display/TextField.h"
#include "runtime/testdriver/TestDriver.h"
#include "standins/gameservice/service/Service.h"
#include "standins/hostfacts/HostProfile.h"

#include <pango/pango.h>

namespace {

using bingo::round::BingoWorld;

constexpr int kFrames = 24; // frames per second of the virtual clock

std::string screenshotPath(const std::string& profile) {
    const std::filesystem::path dir = std::filesystem::path(BINGO_TEST_OUTPUT_DIR);
    std::filesystem::create_directories(dir);
    return (dir / ("layout-" + profile + ".png")).string();
}

// A text field's drawn letters (their ink, clipped to the box as they are
// drawn), in stage coordinates; a field with a background or a border shows
// its whole box. A label's box is often wider than its letters.
std::optional<rt::Rect> drawnText(const rt::TextField& t) {
    const rt::Rect box = t.getRect(t.stage());
    if (t.background() || t.border()) return box.isEmpty() ? std::nullopt : std::optional<rt::Rect>(box);
    PangoLayout* layout = t.text().empty() ? nullptr : t.layout();
    if (!layout) return std::nullopt;
    PangoRectangle ink{}, logical{};
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    const rt::Rect local = rt::Rect(rt::TextField::gutter() + ink.x, rt::TextField::gutter() + ink.y, ink.width, ink.height)
                               .intersection(rt::Rect(0, 0, t.boxWidth(), t.boxHeight()));
    if (local.isEmpty()) return std::nullopt;
    std::optional<rt::Rect> out;
    for (const rt::Point corner : {rt::Point{local.x, local.y}, rt::Point{local.right(), local.y},
                                   rt::Point{local.x, local.bottom()}, rt::Point{local.right(), local.bottom()}}) {
        const rt::Point at = t.localToGlobal(corner);
        const rt::Rect dot(at.x, at.y, 0, 0);
        out = out ? rt::Rect(std::min(out->x, at.x), std::min(out->y, at.y),
                             std::max(out->right(), at.x) - std::min(out->x, at.x),
                             std::max(out->bottom(), at.y) - std::min(out->y, at.y))
                  : dot;
    }
    return out;
}

// What a player sees of an object: the union of its shown leaves, in stage
// coordinates (a text by its drawn letters). Hidden children (a banner
// waiting for its power-up, an alert not playing) take no room.
std::optional<rt::Rect> shownRect(const rt::DisplayObject& o) {
    if (!o.visible() || o.alpha() <= 0) return std::nullopt;
    if (const auto* text = dynamic_cast<const rt::TextField*>(&o)) return drawnText(*text);
    if (const auto* box = dynamic_cast<const rt::DisplayObjectContainer*>(&o); box && box->numChildren() > 0) {
        std::optional<rt::Rect> out;
        for (int i = 0; i < box->numChildren(); ++i)
            if (auto r = shownRect(*box->getChildAt(i))) out = out ? out->unionWith(*r) : *r;
        return out;
    }
    const rt::Rect r = o.getRect(o.stage());
    if (r.isEmpty()) return std::nullopt;
    return r;
}

std::string describe(const rt::Rect& r) {
    return "(" + std::to_string(static_cast<int>(r.x)) + ", " + std::to_string(static_cast<int>(r.y)) + ", " +
           std::to_string(static_cast<int>(r.width)) + " x " + std::to_string(static_cast<int>(r.height)) + ")";
}

struct Host {
    const char* profile;
    int cards;
    // Every card the service may give an item to hides one (its gift box
    // shows and its bingo label moves beside it).
    bool items = false;
};

class RoomLayout : public ::testing::TestWithParam<Host> {};

TEST_P(RoomLayout, CardsHeaderPowerUpsAndBallLineKeepApartOnStage) {
    const Host host = GetParam();
    bingo::ShellOptions options;
    auto profile = standin::findHostProfile(host.profile);
    ASSERT_TRUE(profile) << host.profile;
    options.profile = *profile;
    const bool web = profile->name == "web";
    if (web) options.pageParameters = {{"guest", "true"}, {"userId", "u1"}, {"http_user_country", "us"}};
    gs::BingoSettings rooms;
    rooms.seed = 20261231;
    rooms.botsPerInstance = 2;
    rooms.botClaimMinMs = rooms.botClaimMaxMs = 10 * 60 * 1000;
    // Without items the cards hide none; with them every card that may
    // hides one, so its gift box and moved label are measured too.
    rooms.collectiblesAvailable = host.items ? 4 : 0;
    rooms.achievementOnCardProbability = host.items ? 1 : 0;
    options.embeddedBingo = rooms;
    const std::string run = std::string(host.profile) + "-" + std::to_string(host.cards) + (host.items ? "-items" : "");
    apptest::StartupWorld w("layout-" + run, options);

    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 48));
    auto menu = std::dynamic_pointer_cast<lobby::MainMenu>(fw::UIManager::i()->screen());
    ASSERT_NE(menu, nullptr);
    bingo::RoomLink* link = w.shell->roomLink();
    ASSERT_NE(link, nullptr);
    int tickets = 100;
    // The room charges the cards from the service's stored record: the
    // player holds the wallet's tickets there too.
    w.giveTickets(tickets);
    bingo::round::BuyCardHooks wallet;
    wallet.balance = [&] { return tickets; };
    wallet.addTickets = [&](int delta) { tickets += delta; };
    link->setWallet(wallet);
    BingoWorld* world = apptest::enterTheCentreRoom(w);
    ASSERT_NE(world, nullptr) << "the centre door's room loads";
    rt::TestDriver driver(w.shell->stage());
    const std::string buy = "buy_" + std::to_string(host.cards);
    const std::string shot = run;
    // The panels beside the purchase panel leave it whole, its buttons free
    // (the driver clicks only what is not covered at its centre).
    ASSERT_TRUE(w.runUntil([&] { return driver.find(buy) != nullptr; }, 600));
    (void)w.runUntil([] { return false; }, kFrames * 4);
    EXPECT_TRUE(driver.screenshot(screenshotPath(shot + "-buy")));
    EXPECT_EQ(driver.text("storeBtn/text"), "POWER-UPS") << "the panel's store button says what it opens";
    ASSERT_TRUE(world->header() && world->header()->content());
    ASSERT_TRUE(world->powerUpPanel() && world->powerUpPanel()->content());
    {
        auto panel = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(
            world->layer(BingoWorld::BUY_CARDS)->getChildAt(0));
        ASSERT_TRUE(panel && panel->getChildByName("bg"));
        const auto panelRect = shownRect(*panel->getChildByName("bg"));
        ASSERT_TRUE(panelRect);
        std::vector<std::pair<std::string, const rt::DisplayObject*>> beside{
            {"header", world->header()->content().get()},
            {"power-up panel", world->powerUpPanel()->content().get()},
            {"winners board", world->layer(BingoWorld::WINNERS).get()},
            {"chat", world->layer(BingoWorld::CHAT).get()},
        };
        // A device's purchase panel fills the screen between rounds, over the
        // empty ball line; the web page keeps the strip in its left column.
        if (web) beside.emplace_back("ball line", world->lineBallsView().content().get());
        int checked = 0;
        for (const auto& [name, o] : beside) {
            if (!o || !o->stage()) continue; // not part of this layout between rounds
            if (auto r = shownRect(*o)) {
                ++checked;
                EXPECT_FALSE(r->intersects(*panelRect))
                    << name << " " << describe(*r) << " lies over the purchase panel " << describe(*panelRect);
            }
        }
        EXPECT_GE(checked, 1) << "the header shows beside the panel";
    }
    ASSERT_TRUE(w.runUntil([&] { return driver.find(buy) && driver.click(buy); }, 600)) << driver.lastError();
    ASSERT_EQ(world->boughtCards(), host.cards);
    ASSERT_TRUE(w.runUntil([&] { return world->gameStarted() && world->cardsView(); }, kFrames * 120));
    // The fade-in and the first balls, so every panel is at its place.
    ASSERT_TRUE(w.runUntil([&] { return world->allBalls().size() >= 3; }, kFrames * 60));
    (void)w.runUntil([] { return false; }, kFrames);
    EXPECT_TRUE(driver.screenshot(screenshotPath(shot + "-play")));

    if (!web) {
        // The room's picture covers the whole design area, as the world's
        // layer does, whatever size the device picture has.
        bingo::Bingo* game = bingo::Main::game();
        ASSERT_NE(game, nullptr);
        ASSERT_EQ(game->bgContainer()->numChildren(), 1) << "the room's background";
        const auto& box = game->scaling();
        const rt::Rect design(box.xOffset, box.yOffset, box.scaleX * profile->designWidth,
                              box.scaleY * profile->designHeight);
        const auto bg = shownRect(*game->bgContainer()->getChildAt(0));
        ASSERT_TRUE(bg);
        EXPECT_NEAR(bg->x, design.x, 0.5) << describe(*bg) << " for " << describe(design);
        EXPECT_NEAR(bg->y, design.y, 0.5) << describe(*bg) << " for " << describe(design);
        EXPECT_NEAR(bg->width, design.width, 0.5) << describe(*bg) << " for " << describe(design);
        EXPECT_NEAR(bg->height, design.height, 0.5) << describe(*bg) << " for " << describe(design);
        // A wide phone centres the 960-point world in its 1136-point design.
        EXPECT_EQ(world->content()->x(), profile->name == "iphone5" ? 88 : 0);
    }

    // Everything the round needs at once, by name.
    std::vector<std::pair<std::string, rt::Rect>> parts;
    auto take = [&](const std::string& name, const rt::DisplayObject* o) {
        ASSERT_NE(o, nullptr) << name;
        ASSERT_NE(o->stage(), nullptr) << name << " is on the stage";
        auto r = shownRect(*o);
        ASSERT_TRUE(r) << name << " shows";
        parts.emplace_back(name, *r);
    };
    take("header", world->header()->content().get());
    take("power-up panel", world->powerUpPanel()->content().get());
    {
        // The meter, its indicators and the buttons stand on the panel's
        // backdrop, none beyond its edges (the charging spark, shown once a
        // daub charges the meter, stuck out of its right edge): each part
        // as it shows when its turn comes, hidden now or not. The power-up's
        // name banner pops up above the panel.
        std::function<std::shared_ptr<rt::DisplayObject>(const rt::DisplayObject&)> bgOf =
            [&](const rt::DisplayObject& o) -> std::shared_ptr<rt::DisplayObject> {
            const auto* box = dynamic_cast<const rt::DisplayObjectContainer*>(&o);
            if (!box) return nullptr;
            if (auto bg = box->getChildByName("bg")) return bg;
            for (int i = 0; i < box->numChildren(); ++i)
                if (auto bg = bgOf(*box->getChildAt(i))) return bg;
            return nullptr;
        };
        const auto bg = bgOf(*world->powerUpPanel()->content());
        ASSERT_NE(bg, nullptr) << "the power-up panel's backdrop";
        const auto back = shownRect(*bg);
        ASSERT_TRUE(back);
        const rt::Rect edge = back->inflated(0.5, 0.5);
        const auto* panel = dynamic_cast<const rt::DisplayObjectContainer*>(bg->parent());
        ASSERT_NE(panel, nullptr);
        for (int i = 0; i < panel->numChildren(); ++i) {
            const auto& part = panel->getChildAt(i);
            if (part == bg || part->name() == "powerUpAnimInfo") continue;
            std::function<void(const rt::DisplayObject&, const std::string&)> within = [&](const rt::DisplayObject& o,
                                                                                           const std::string& path) {
                const auto* box = dynamic_cast<const rt::DisplayObjectContainer*>(&o);
                if (box && box->numChildren() > 0) {
                    for (int k = 0; k < box->numChildren(); ++k)
                        within(*box->getChildAt(k), path + "/" + box->getChildAt(k)->name());
                    return;
                }
                if (const rt::Rect r = o.getBounds(o.stage()); !r.isEmpty()) {
                    EXPECT_TRUE(edge.containsRect(r))
                        << path << " " << describe(r) << " leaves the power-up panel " << describe(*back);
                }
            };
            within(*part, part->name());
        }
    }
    take("ball line", world->lineBallsView().content().get());
    take("winners board", world->layer(BingoWorld::WINNERS).get());
    const auto& view = world->cardsView()->content();
    const auto& slots = world->fourCards()->slots();
    int shownCards = 0;
    for (int c = 0; c < host.cards; ++c) {
        auto card = view->getChildByName(slots[static_cast<std::size_t>(c)]);
        ASSERT_NE(card, nullptr) << slots[static_cast<std::size_t>(c)];
        // Phones show two cards at a time; the others wait below the screen.
        if (auto r = shownRect(*card); r && r->y < profile->designHeight) {
            take("card " + std::to_string(c + 1), card.get());
            ++shownCards;
        }
    }
    EXPECT_GE(shownCards, 1);
    if (host.items) {
        // The first card always hides an item; each shows its gift box.
        EXPECT_TRUE(world->fourCards()->cards()[0]->hasCollectible()) << "the service told the first card an item";
        for (int c = 0; c < host.cards; ++c) {
            auto card = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(
                view->getChildByName(slots[static_cast<std::size_t>(c)]));
            if (!world->fourCards()->cards()[static_cast<std::size_t>(c)]->hasCollectible() || !card) continue;
            auto gift = card->getChildByName("collectible");
            EXPECT_TRUE(gift && gift->visible()) << "card " << c + 1 << " shows its gift box";
        }
    }
    if (web) {
        take("chat", world->layer(BingoWorld::CHAT).get());
        // The lobby's top bar stays over the web room with its counters and
        // settings; its button bar, room buttons and medal counter leave the
        // room to the chat, the ball line and the purchase panel.
        lobby::TopBar* bar = w.shell->topBar();
        ASSERT_TRUE(bar && bar->content());
        take("top bar settings", bar->content()->getChildByName("topSettings").get());
        take("top bar tickets", bar->content()->getChildByName("bingoBar").get());
        for (const char* gone : {"buttonBar", "money_2Bar", "jewelRooms", "specialRooms", "seasonalRooms", "slots_btn"}) {
            auto part = bar->content()->getChildByName(gone);
            EXPECT_FALSE(part && part->stage() && shownRect(*part)) << gone << " shows in the room";
        }
    }

    // A developer build's label keeps clear of all of them (it lay over the
    // newest called ball).
    take("build label", driver.find("buildLabel").get());

    const rt::Rect screen(0, 0, profile->designWidth, profile->designHeight);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const auto& [name, r] = parts[i];
        EXPECT_TRUE(screen.containsRect(r)) << name << " " << describe(r) << " leaves the screen";
        for (std::size_t j = i + 1; j < parts.size(); ++j)
            EXPECT_FALSE(r.intersects(parts[j].second))
                << name << " " << describe(r) << " lies over " << parts[j].first << " " << describe(parts[j].second);
    }
}

// Every host profile, with the most cards; the web and the phones also with
// two, whose layout differs.
INSTANTIATE_TEST_SUITE_P(Hosts, RoomLayout,
                         ::testing::Values(Host{"desktop", 4}, Host{"ios-phone", 4}, Host{"iphone5", 4},
                                           Host{"ios-tablet", 4}, Host{"ios-retina-tablet", 4},
                                           Host{"android-phone", 4}, Host{"amazon", 4}, Host{"web", 4},
                                           Host{"web", 2}, Host{"web", 1}, Host{"android-phone", 1},
                                           Host{"desktop", 4, true}, Host{"web", 4, true},
                                           Host{"ios-tablet", 4, true}, Host{"android-phone", 4, true}),
                         [](const ::testing::TestParamInfo<Host>& hostInfo) {
                             std::string name = std::string(hostInfo.param.profile) + "_" + std::to_string(hostInfo.param.cards) +
                                                (hostInfo.param.items ? "_items" : "");
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

} // namespace
