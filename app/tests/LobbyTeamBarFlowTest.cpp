// The team board as a player meets it in the lobby, from the app's own
// wiring on the virtual clock: closed, it leaves the top bar's buttons at the
// stage's foot and the build label in their places; the lobby's first popups
// leave it closed; its arrow closes it once open, whoever opened it; every
// text on the open board fits its box; and its offer button opens the
// running offer as the top bar's does.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "StartupWorld.h"
#include "TutorialPath.h"
#include "app/economy/ShellEconomy.h"
#include "app/store/ShellOffers.h"
#include "app/store/StandInPurchases.h"
#include "framework/screens/UIManager.h"
#include "lobby/AutoModeScreen.h"
#include "lobby/EntryChain.h"
#include "lobby/MainMenu.h"
#include "lobby/RoomStoryPopup.h"
#include "lobby/TopBar.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"
#include "runtime/testdriver/TestDriver.h"
#include "service/GuestPopups.h"
#include "service/Save.h"
#include "service/Session.h"
#include "social/screens/TeamBoard.h"
#include "standins/gameservice/service/Service.h"
#include "standins/hostfacts/HostProfile.h"
#include "store/PowerUpShop.h"
#include "store/StarterPackScreen.h"

namespace {

bingo::ShellOptions hostOf(const char* profile) {
    bingo::ShellOptions o;
    o.profile = *standin::findHostProfile(profile);
    return o;
}

std::shared_ptr<social::TeamBoard> lobbyBoard(apptest::StartupWorld& w) {
    w.runUntil([] { return lobby::MainMenu::hasBeenRendered() && social::TeamBoard::current() != nullptr; }, 900);
    return social::TeamBoard::current();
}

// The lobby's entry popups, each taken down as the player would close it,
// until the lobby stays free.
void freeTheLobby(apptest::StartupWorld& w) {
    for (int step = 0; step < 16; ++step) {
        w.runUntil([] { return false; }, 60);
        auto* manager = fw::UIManager::i();
        if (!manager->hasPopupScreen()) return;
        manager->removeAllPopupScreens();
        w.shell->entryChain()->doAnimations();
    }
}

// Whether an object and each of its parents are shown.
bool teamBarShown(const rt::DisplayObject& o) {
    for (const rt::DisplayObject* at = &o; at; at = at->parent())
        if (!at->visible()) return false;
    return true;
}

// The stage rectangles of what an object draws, with the names on the way
// to each: its shown leaves that lie on the stage at least in part.
struct DrawnPart {
    rt::Rect at;
    std::string path;
};

void boardDrawing(const rt::DisplayObject& o, rt::Stage& stage, std::vector<DrawnPart>& out, const std::string& path = "") {
    if (!o.visible() || o.alpha() < 0.05) return;
    const std::string here = path + "/" + o.name();
    const auto* children = o.childList();
    if (children && !children->empty()) {
        for (const auto& child : *children) boardDrawing(*child, stage, out, here);
        return;
    }
    const rt::Rect b = o.getBounds(&stage);
    if (b.width < 2 || b.height < 2) return;
    if (b.x + b.width <= 0 || b.y + b.height <= 0 || b.x >= stage.stageWidth() || b.y >= stage.stageHeight()) return;
    out.push_back({b, here});
}

bool rectsMeet(const rt::Rect& a, const rt::Rect& b) {
    return a.x < b.x + b.width - 1 && b.x < a.x + a.width - 1 && a.y < b.y + b.height - 1 && b.y < a.y + a.height - 1;
}

std::string rectText(const rt::Rect& r) {
    return std::to_string(static_cast<int>(r.x)) + "," + std::to_string(static_cast<int>(r.y)) + " " +
           std::to_string(static_cast<int>(r.width)) + "x" + std::to_string(static_cast<int>(r.height));
}

TEST(LobbyTeamBarFlow, TheClosedBoardLeavesTheBarsButtonsAndTheBuildLabelUncovered) {
    for (const char* profile : {"desktop", "android-phone", "ios-retina-tablet", "web"}) {
        apptest::StartupWorld w(std::string("team-bar-layout-") + profile, hostOf(profile));
        ASSERT_TRUE(w.start()) << w.error;
        ASSERT_TRUE(w.reachLobby()) << profile;
        auto board = lobbyBoard(w);
        ASSERT_NE(board, nullptr) << profile;
        freeTheLobby(w);
        w.runUntil([] { return false; }, 60);
        ASSERT_FALSE(board->isOpen()) << profile;
        rt::Stage& stage = w.shell->stage();
        std::vector<DrawnPart> boardParts;
        boardDrawing(*board->content(), stage, boardParts);
        ASSERT_FALSE(boardParts.empty()) << profile << ": the closed board shows its tab";
        rt::TestDriver driver(stage);
        driver.screenshot((w.folder / "lobby.png").string());

        lobby::TopBar* bar = w.shell->topBar();
        ASSERT_NE(bar, nullptr);
        std::vector<std::pair<std::string, std::shared_ptr<rt::DisplayObject>>> uncovered;
        for (const char* name : {"storeBtn", "mailBtn", "dailySpin", "dailyResume", "surpriseRoom"})
            uncovered.emplace_back(name, bar->part(std::string("buttonBar.") + name));
        uncovered.emplace_back("buildLabel", driver.find("buildLabel"));
        int checked = 0;
        for (const auto& [name, part] : uncovered) {
            if (!part || !teamBarShown(*part)) continue;
            ++checked;
            const rt::Rect at = part->getBounds(&stage);
            for (const DrawnPart& drawn : boardParts)
                EXPECT_FALSE(rectsMeet(at, drawn.at)) << profile << ": the team board draws " << drawn.path << " at "
                                                      << rectText(drawn.at) << " over " << name << " at " << rectText(at);
        }
        EXPECT_GE(checked, 5) << profile << ": the lobby's buttons at the foot are on show";

        // Its arrow is still the player's, where the board rests.
        auto arrow = board->content()->getChildByName("myTeamArrowBtn");
        ASSERT_NE(arrow, nullptr);
        const rt::Rect a = arrow->getBounds(&stage);
        EXPECT_GE(a.x, 0) << profile;
        EXPECT_LE(a.y + a.height, stage.stageHeight() + 1) << profile << ": the arrow lies on the stage";
        const rt::InteractiveObject* hit = stage.hitTarget(a.x + a.width / 2, a.y + a.height / 2);
        const auto* arrowBox = dynamic_cast<const rt::DisplayObjectContainer*>(arrow.get());
        EXPECT_TRUE(hit && (hit == arrow.get() || (arrowBox && arrowBox->contains(*hit)))) << profile;
    }
}

// The auto-mode explanation, as the lobby's first popups show it to a
// returning player: its close goes on with the lobby and leaves the board
// where it rests; a board opened all the same closes under its arrow.
TEST(LobbyTeamBarFlow, TheFirstPopupsLeaveTheBoardClosedAndItsArrowClosesAnOpenBoard) {
    for (const char* profile : {"desktop", "android-phone"}) {
        apptest::StartupWorld w(std::string("team-bar-first-popups-") + profile, hostOf(profile));
        w.firstLobbyPopups = true;
        ASSERT_TRUE(w.start()) << w.error;
        ASSERT_TRUE(w.reachLobby()) << profile;
        auto board = lobbyBoard(w);
        ASSERT_NE(board, nullptr) << profile;
        lobby::EntryChain* chain = w.shell->entryChain();
        rt::TestDriver driver(w.shell->stage());
        bool autoModeClosed = false;
        for (int step = 0; step < 12; ++step) {
            w.runUntil([] { return false; }, 30);
            auto* manager = fw::UIManager::i();
            if (!manager->hasPopupScreen()) break;
            // The explanation closes with its own button, on its last panel.
            if (apptest::popupOf<lobby::AutoModeScreen>() && !autoModeClosed) {
                // A modal window: a tap beside it, on the board's arrow, stays with it.
                auto arrow = board->content()->getChildByName("myTeamArrowBtn");
                const rt::Rect a = arrow->getBounds(&w.shell->stage());
                const rt::InteractiveObject* hit = w.shell->stage().hitTarget(a.x + a.width / 2, a.y + a.height / 2);
                auto popup = apptest::popupOf<lobby::AutoModeScreen>()->content();
                EXPECT_TRUE(hit && popup->contains(*hit)) << profile << ": a tap beside the explanation reaches "
                                                          << (hit ? hit->name() : "nothing");
                // Its title is in front of its panels, where the player reads it.
                auto title = popup->getChildByName("title_txt");
                ASSERT_NE(title, nullptr);
                const rt::Rect t = title->getBounds(&w.shell->stage());
                const rt::Point middle{t.x + t.width / 2, t.y + t.height / 2};
                bool covered = false;
                for (int i = popup->getChildIndex(*title) + 1; i < popup->numChildren(); ++i)
                    covered = covered || popup->getChildAt(i)->hitTestPoint(middle.x, middle.y, true);
                EXPECT_FALSE(covered) << profile << ": the explanation's panels cover its title";
                while (driver.find("nextBtn") && driver.click("nextBtn")) w.runUntil([] { return false; }, 2);
                if (driver.click("playNowBtn")) {
                    autoModeClosed = true;
                    w.runUntil([] { return false; }, 60);
                    EXPECT_FALSE(board->isOpen()) << profile << ": the explanation's close opened the board";
                    EXPECT_TRUE(board->content()->visible()) << profile;
                    continue;
                }
            }
            manager->removeAllPopupScreens();
            chain->doAnimations();
        }
        EXPECT_TRUE(autoModeClosed) << profile << ": the lobby showed the auto-mode explanation";
        w.runUntil([] { return false; }, 60);
        EXPECT_FALSE(board->isOpen()) << profile;
        EXPECT_DOUBLE_EQ(board->content()->y(), board->restY(false)) << profile;

        // A guest's board, opened by the game, closes under the arrow, and the
        // next press offers the team upsell again.
        ASSERT_FALSE(w.shell->login().fbConneted());
        freeTheLobby(w);
        ASSERT_FALSE(fw::UIManager::i()->hasPopupScreen());
        board->onShowTeam();
        w.runUntil([] { return false; }, 40);
        ASSERT_EQ(board->arrowFrame(), "below");
        driver.screenshot((w.folder / "board-open.png").string());
        // The week's countdown on the open panel reads whole.
        auto weekly = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(board->weeklyMc());
        ASSERT_NE(weekly, nullptr);
        auto countdown = weekly->getChildByNameAs<rt::TextField>("time_txt");
        ASSERT_NE(countdown, nullptr);
        ASSERT_FALSE(countdown->text().empty()) << profile;
        const double pad = 2 * rt::TextField::gutter();
        EXPECT_LE(countdown->textHeight() + pad, countdown->boxHeight() + 1) << profile << ": \"" << countdown->text() << "\"";
        EXPECT_LE(countdown->textWidth() + pad, countdown->boxWidth() + 1) << profile << ": \"" << countdown->text() << "\"";
        // The open panel is the player's: a tap on it does not reach the lobby under it.
        const rt::Rect panel = board->content()->getChildByName("bg")->getBounds(&w.shell->stage());
        for (const auto& [fx, fy] : std::vector<std::pair<double, double>>{{0.5, 0.97}, {0.15, 0.3}, {0.85, 0.9}}) {
            const double x = panel.x + fx * panel.width, y = panel.y + fy * panel.height;
            const rt::InteractiveObject* hit = w.shell->stage().hitTarget(x, y);
            EXPECT_TRUE(hit && board->content()->contains(*hit))
                << profile << ": a tap at " << x << "," << y << " on the open board goes to " << (hit ? hit->name() : "nothing");
        }
        ASSERT_TRUE(driver.click("myTeamArrowBtn")) << profile << ": " << driver.lastError();
        w.runUntil([] { return false; }, 40);
        EXPECT_FALSE(board->isOpen()) << profile;
        EXPECT_EQ(apptest::popupOf<svc::GuestMyTeam>(), nullptr) << profile << ": the arrow of an open board closes it";
        EXPECT_EQ(board->arrowFrame(), "up");
        ASSERT_TRUE(driver.click("myTeamArrowBtn")) << profile << ": " << driver.lastError();
        EXPECT_TRUE(w.runUntil([] { return apptest::popupOf<svc::GuestMyTeam>() != nullptr; }, 24)) << profile;
    }
}

// Every text on the open board reads whole where the player reads it, on
// the web page too, whose row for the week's countdown is the narrowest.
void boardTexts(const rt::DisplayObject& o, std::vector<const rt::TextField*>& out) {
    if (!o.visible()) return;
    if (const auto* field = dynamic_cast<const rt::TextField*>(&o)) out.push_back(field);
    if (const auto* box = dynamic_cast<const rt::DisplayObjectContainer*>(&o))
        for (const auto& child : box->children())
            if (child) boardTexts(*child, out);
}

TEST(LobbyTeamBarFlow, EveryTextOnTheOpenBoardFitsItsBox) {
    for (const char* profile : {"web", "desktop", "android-phone"}) {
        apptest::StartupWorld w(std::string("team-bar-texts-") + profile, hostOf(profile));
        ASSERT_TRUE(w.start()) << w.error;
        ASSERT_TRUE(w.reachLobby()) << profile;
        auto board = lobbyBoard(w);
        ASSERT_NE(board, nullptr) << profile;
        freeTheLobby(w);
        board->onShowTeam();
        w.runUntil([] { return false; }, 40);
        ASSERT_EQ(board->arrowFrame(), "below") << profile;
        rt::TestDriver(w.shell->stage()).screenshot((w.folder / "board-open.png").string());
        std::vector<const rt::TextField*> fields;
        boardTexts(*board->content(), fields);
        bool countdown = false;
        const double pad = 2 * rt::TextField::gutter();
        for (const rt::TextField* field : fields) {
            if (field->text().empty() || field->autoSize() != rt::TextFieldAutoSize::None) continue;
            countdown = countdown || (field->name() == "time_txt" && field->text().find("LEFT") != std::string::npos);
            EXPECT_LE(field->textHeight() + pad, field->boxHeight() + 1) << profile << ": " << field->name() << " \"" << field->text() << "\"";
            if (!field->wordWrap()) {
                EXPECT_LE(field->textWidth() + pad, field->boxWidth() + 1)
                    << profile << ": " << field->name() << " \"" << field->text() << "\" needs " << field->textWidth() + pad
                    << " in " << field->boxWidth();
            }
        }
        EXPECT_TRUE(countdown) << profile << ": the open board shows the week's countdown";
        // The widest countdown a week shows, whatever the clock said above.
        auto weekly = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(board->weeklyMc());
        auto time = weekly ? weekly->getChildByNameAs<rt::TextField>("time_txt") : nullptr;
        ASSERT_NE(time, nullptr) << profile;
        const std::string size = std::string(profile) == "web" ? "13" : "20";
        std::string widest;
        for (const char* unit : {"6</font> Days ", "23</font> Hours ", "59</font> Minutes ", "59</font> Seconds "})
            widest += "<font size='" + size + "'>" + unit;
        time->setHtmlText(widest + "LEFT");
        EXPECT_LE(time->textWidth() + pad, time->boxWidth() + 1) << profile << ": \"" << time->text() << "\"";
        EXPECT_LE(time->textHeight() + pad, time->boxHeight() + 1) << profile << ": \"" << time->text() << "\"";
    }
}

// The weekly bar's four reward icons stand apart where the player reads
// them, whichever picture each shows (a reached reward shows its prize, the
// ticket the widest), inside the open panel and clear of the row's total,
// its countdown and the active mates' count.
TEST(LobbyTeamBarFlow, TheWeeklyRewardIconsStandApartOnTheirRow) {
    constexpr double kLeastGap = 8;
    for (const char* profile : {"web", "desktop"}) {
        apptest::StartupWorld w(std::string("team-bar-icons-") + profile, hostOf(profile));
        ASSERT_TRUE(w.start()) << w.error;
        ASSERT_TRUE(w.reachLobby()) << profile;
        auto board = lobbyBoard(w);
        ASSERT_NE(board, nullptr) << profile;
        freeTheLobby(w);
        board->onShowTeam();
        w.runUntil([] { return false; }, 40);
        ASSERT_EQ(board->arrowFrame(), "below") << profile;
        rt::Stage& stage = w.shell->stage();
        auto weekly = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(board->weeklyMc());
        ASSERT_NE(weekly, nullptr) << profile;
        auto bar = weekly->getChildByNameAs<rt::DisplayObjectContainer>("weeklyBar");
        ASSERT_NE(bar, nullptr) << profile;
        std::vector<std::shared_ptr<rt::MovieClip>> icons;
        for (const char* kind : {"coins", "powerups", "tickets", "collections"}) {
            icons.push_back(bar->getChildByNameAs<rt::MovieClip>(kind));
            ASSERT_NE(icons.back(), nullptr) << profile << ": " << kind;
        }
        std::vector<std::pair<std::string, rt::Rect>> texts;
        for (const char* name : {"bingos_txt", "time_txt"})
            if (auto field = weekly->getChildByName(name)) texts.emplace_back(name, field->getBounds(&stage));
        if (auto mates = board->content()->getChildByName("activeTeammates_txt"); mates && mates->visible())
            texts.emplace_back("activeTeammates_txt", mates->getBounds(&stage));
        const rt::Rect panel = board->content()->getChildByName("bg")->getBounds(&stage);
        for (const char* frame : {"normal", "beforeClick", "afterClick"}) {
            std::vector<rt::Rect> at;
            for (const auto& icon : icons) {
                icon->gotoAndStop(std::string(frame));
                at.push_back(icon->getBounds(&stage));
            }
            for (std::size_t i = 0; i < at.size(); ++i) {
                const rt::Rect& a = at[i];
                EXPECT_TRUE(a.x >= panel.x && a.x + a.width <= panel.x + panel.width && a.y >= panel.y &&
                            a.y + a.height <= panel.y + panel.height)
                    << profile << ": icon " << i << " at " << frame << " stands off the open panel";
                if (i > 0) {
                    EXPECT_GE(a.x - (at[i - 1].x + at[i - 1].width), kLeastGap)
                        << profile << ": icons " << i - 1 << " and " << i << " at " << frame;
                }
                for (const auto& [name, box] : texts) {
                    const bool apart = a.x + a.width <= box.x || box.x + box.width <= a.x || a.y + a.height <= box.y ||
                                       box.y + box.height <= a.y;
                    EXPECT_TRUE(apart) << profile << ": icon " << i << " at " << frame << " lies on " << name;
                }
            }
        }
    }
}

// The band's "My Team" title is the board's handle as its arrow is: for a
// guest it offers team play, and it closes a board the game opened.
TEST(LobbyTeamBarFlow, TheMyTeamTitleDoesWhatTheArrowDoes) {
    for (const char* profile : {"desktop", "android-phone"}) {
        apptest::StartupWorld w(std::string("team-bar-title-") + profile, hostOf(profile));
        ASSERT_TRUE(w.start()) << w.error;
        ASSERT_TRUE(w.reachLobby()) << profile;
        auto board = lobbyBoard(w);
        ASSERT_NE(board, nullptr) << profile;
        freeTheLobby(w);
        ASSERT_FALSE(w.shell->login().fbConneted());
        rt::TestDriver driver(w.shell->stage());
        ASSERT_TRUE(driver.click("myTeamTab")) << profile << ": " << driver.lastError();
        EXPECT_TRUE(w.runUntil([] { return apptest::popupOf<svc::GuestMyTeam>() != nullptr; }, 24))
            << profile << ": a press on \"My Team\" does nothing";
        freeTheLobby(w);
        board->onShowTeam();
        w.runUntil([] { return false; }, 40);
        ASSERT_EQ(board->arrowFrame(), "below") << profile;
        ASSERT_TRUE(driver.click("myTeamTab")) << profile << ": " << driver.lastError();
        w.runUntil([] { return false; }, 40);
        EXPECT_FALSE(board->isOpen()) << profile << ": the title of an open board closes it";
    }
}

// The board's offer button on a second start, where the starter pack runs:
// it opens the starter pack, as the top bar's offer button does.
TEST(LobbyTeamBarFlow, TheBoardsOfferButtonOpensTheStarterPack) {
    const auto settled = [](apptest::StartupWorld& w) {
        return w.runUntil([&] {
            auto* economy = w.shell->economy();
            return economy && economy->session() && economy->session()->connected() && !w.shell->save()->unsaved() &&
                   w.shell->offers() && w.shell->offers()->starterPack().initialised();
        }, 1500);
    };
    std::filesystem::path home;
    {
        apptest::StartupWorld first("team-bar-offer-1", hostOf("android-phone"));
        first.starterPackOffer = true;
        ASSERT_TRUE(first.start() && first.reachLobby() && settled(first)) << first.error;
        first.runUntil([] { return false; }, 240);
        home = first.shellOptions.dataHome;
        ASSERT_TRUE(first.shell->saveBeforeQuit());
    }
    apptest::StartupWorld w("team-bar-offer-2", hostOf("android-phone"));
    w.shellOptions.dataHome = home;
    w.starterPackOffer = true;
    ASSERT_TRUE(w.start() && w.reachLobby() && settled(w)) << w.error;
    auto board = lobbyBoard(w);
    ASSERT_NE(board, nullptr);
    // The lobby offers the pack by itself first; the player closes it.
    ASSERT_TRUE(w.runUntil([] {
        if (auto story = apptest::popupOf<lobby::RoomStoryPopup>()) story->close();
        return apptest::popupOf<store::StarterPackScreen>() != nullptr;
    }, 1200));
    fw::UIManager::i()->removeAllPopupScreens();
    w.runUntil([] { return !fw::UIManager::i()->hasPopupScreen(); }, 60);
    ASSERT_FALSE(fw::UIManager::i()->hasPopupScreen());

    board->onShowTeam();
    w.runUntil([] { return false; }, 40);
    auto offer = board->content()->getChildByName("starterPackBtn");
    ASSERT_NE(offer, nullptr) << "the offer runs: its button is on the board";
    ASSERT_TRUE(teamBarShown(*offer));
    const rt::Rect at = offer->getBounds(&w.shell->stage());
    rt::TestDriver driver(w.shell->stage());
    driver.screenshot((w.folder / "board-open.png").string());
    driver.clickAt(at.x + at.width / 2, at.y + at.height / 2);
    EXPECT_TRUE(w.runUntil([] { return apptest::popupOf<store::StarterPackScreen>() != nullptr; }, 120))
        << "the board's offer button opens the starter pack";
}

// With no offer running the board carries no offer button to press.
TEST(LobbyTeamBarFlow, WithNoOfferRunningTheBoardHasNoOfferButton) {
    apptest::StartupWorld w("team-bar-no-offer", hostOf("android-phone"));
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    auto board = lobbyBoard(w);
    ASSERT_NE(board, nullptr);
    ASSERT_FALSE(w.shell->offers()->currentOffer().has_value());
    EXPECT_EQ(board->content()->getChildByName("starterPackBtn"), nullptr);
}


// The store button hides the team board while the store is open; a pack
// bought there and the store closed give the lobby its board back.
TEST(LobbyTeamBarFlow, TheBoardComesBackAfterAPurchaseInTheStore) {
    for (const char* profile : {"android-phone", "desktop"}) {
        apptest::StartupWorld w(std::string("team-bar-store-") + profile, hostOf(profile));
        ASSERT_TRUE(w.start()) << w.error;
        ASSERT_TRUE(w.reachLobby()) << profile;
        auto board = lobbyBoard(w);
        ASSERT_NE(board, nullptr) << profile;
        freeTheLobby(w);
        w.runUntil([] { return false; }, 60);
        ASSERT_TRUE(teamBarShown(*board->content())) << profile;
        auto* economy = w.shell->economy();
        // The player's coins for the pack, as a gift the service holds.
        auto* service = w.shell->embeddedService();
        ASSERT_NE(service, nullptr) << profile;
        service->vault().credit(w.shell->login().connectionUserId(), 3000, "gift", service->nowMs());
        economy->coinMirror().update();
        ASSERT_TRUE(w.runUntil([&] { return economy->coins() >= 3000; }, 120)) << profile;
        const auto powerUps = [economy] { return economy->powerUpInventory().totalCount(); };
        const auto before = powerUps();
        rt::TestDriver driver(w.shell->stage());
        ASSERT_TRUE(driver.click("storeBtn")) << profile << ": " << driver.lastError();
        ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<store::PowerUpShop>() != nullptr; }, 60)) << profile;
        ASSERT_TRUE(driver.click("pack_1/buy_1")) << profile << ": " << driver.lastError();
        ASSERT_TRUE(w.runUntil([&] { return powerUps() == before + 5; }, 600)) << profile << ": the pack was not bought";
        w.runUntil([] { return false; }, 30);
        if (std::string(profile) == "android-phone") {
            // And the premium pack, paid in the device's store.
            ASSERT_TRUE(driver.click("pack_20/buy_20")) << profile << ": " << driver.lastError();
            auto& device = w.shell->platform().store();
            ASSERT_TRUE(w.runUntil([&] { return !device.waitingPurchases().empty(); }, 60)) << profile;
            ASSERT_TRUE(device.grantNext()) << profile;
            ASSERT_TRUE(w.runUntil([&] { return device.queue().empty(); }, 300)) << profile;
            w.runUntil([] { return false; }, 60);
            // The player takes the success notice down first.
            ASSERT_TRUE(w.runUntil([&] { return driver.click("okBtn"); }, 60)) << profile << ": " << driver.lastError();
            w.runUntil([] { return false; }, 30);
        }
        driver.screenshot((w.folder / "bought.png").string());
        std::string shown;
        for (const auto& name : apptest::popupsOnShow()) shown += name + " ";
        ASSERT_TRUE(driver.click("closeBtn")) << profile << ": " << driver.lastError() << " over " << shown;
        w.runUntil([] { return apptest::popupOf<store::PowerUpShop>() == nullptr; }, 60);
        w.runUntil([] { return false; }, 60);
        board = social::TeamBoard::current();
        ASSERT_NE(board, nullptr) << profile;
        EXPECT_TRUE(teamBarShown(*board->content())) << profile << ": the team board is gone after the purchase";
        driver.screenshot((w.folder / "after-store.png").string());
    }
}

} // namespace

namespace {

// A phone player's own way to a premium pack: the store button, the pack's
// price, the device's own purchase sheet and its Buy, the thanks taken down
// and the store closed; the board comes back each way the player came to
// the lobby: an old player's start, past the tutorial by the tutorial room's
// Lobby button, and out of the first game in room 1 while it runs.
enum class LobbyWay { Start, PastTutorial, OutOfTheFirstGame };

std::string reachTheLobby(apptest::StartupWorld& w, LobbyWay way) {
    constexpr int kFps = 24;
    if (way == LobbyWay::PastTutorial) return apptest::leaveTutorialByItsLobbyButton(w);
    if (way != LobbyWay::OutOfTheFirstGame) return {};
    if (std::string stop = apptest::playTutorialAsTheGuideAsks(w); !stop.empty()) return stop;
    rt::TestDriver driver(w.shell->stage());
    bingo::round::BingoWorld* world = w.shell->roomLink()->world();
    if (!w.runUntil([&] { return driver.find("buy_1") && driver.click("buy_1"); }, 20 * kFps)) return "the free card: " + driver.lastError();
    if (!w.runUntil([&] { return world->gameStarted() && world->cardsView(); }, 300 * kFps)) return "the first game does not start";
    w.runUntil([] { return false; }, 2 * kFps);
    if (!w.runUntil([&] { return driver.click("lobbyBtn") || driver.click("settingsOnBtn"); }, 5 * kFps))
        return "the room's Lobby: " + driver.lastError();
    w.runUntil([&] { return apptest::screenName() == "MainMenu" || driver.click("lobbyBtn"); }, 5 * kFps);
    if (!w.runUntil([] { return apptest::screenName() == "MainMenu" && lobby::MainMenu::hasBeenRendered(); }, 30 * kFps))
        return "the lobby is not reached from the first game";
    return {};
}

TEST(LobbyTeamBarFlow, TheBoardComesBackAfterAPremiumPurchaseThroughTheDevicesSheet) {
    const struct {
        const char* profile;
        LobbyWay way;
        const char* name;
    } cases[] = {{"android-phone", LobbyWay::Start, "start"},
                 {"android-phone", LobbyWay::PastTutorial, "past-tutorial"},
                 {"android-phone", LobbyWay::OutOfTheFirstGame, "out-of-the-first-game"},
                 {"ios-phone", LobbyWay::Start, "start"}};
    for (const auto& c : cases) {
        const std::string what = std::string(c.profile) + ", " + c.name;
        apptest::StartupWorld w(std::string("team-bar-sheet-") + c.profile + "-" + c.name, hostOf(c.profile));
        w.newPlayer = c.way != LobbyWay::Start;
        ASSERT_TRUE(w.start()) << w.error;
        ASSERT_TRUE(w.reachLobby()) << what;
        ASSERT_EQ(reachTheLobby(w, c.way), "") << what;
        auto board = lobbyBoard(w);
        ASSERT_NE(board, nullptr) << what;
        freeTheLobby(w);
        w.runUntil([] { return false; }, 60);
        board = social::TeamBoard::current();
        ASSERT_TRUE(board && teamBarShown(*board->content())) << what;
        rt::TestDriver driver(w.shell->stage());
        ASSERT_TRUE(driver.click("storeBtn")) << what << ": " << driver.lastError();
        ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<store::PowerUpShop>() != nullptr; }, 60)) << what;
        w.runUntil([] { return false; }, 12);
        ASSERT_TRUE(driver.click("pack_20/buy_20")) << what << ": " << driver.lastError();
        ASSERT_TRUE(w.runUntil([&] { return driver.click("payBtn"); }, 120)) << what << ": " << driver.lastError();
        ASSERT_TRUE(w.runUntil([&] { return driver.click("okBtn"); }, 300)) << what << ": " << driver.lastError();
        w.runUntil([] { return false; }, 30);
        ASSERT_TRUE(w.runUntil([&] { return driver.click("closeBtn"); }, 60)) << what << ": " << driver.lastError();
        w.runUntil([] { return apptest::popupOf<store::PowerUpShop>() == nullptr; }, 60);
        w.runUntil([] { return false; }, 60);
        board = social::TeamBoard::current();
        ASSERT_NE(board, nullptr) << what;
        EXPECT_TRUE(teamBarShown(*board->content())) << what << ": the team board is gone after the purchase";
        driver.screenshot((w.folder / "after-store.png").string());
    }
}

} // namespace
