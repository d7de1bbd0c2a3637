// On the web page, from the app's own wiring: the auto-mode help ("It's So
// Easy!") and the message centre are opaque panels over their shade. Inside
// a panel, the picture is the same whether or not the lobby is drawn behind
// it: nothing of the board shows through the panel's words.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "StartupWorld.h"
#include "framework/screens/UIManager.h"
#include "lobby/AutoModeScreen.h"
#include "runtime/display/Stage.h"
#include "runtime/testdriver/TestDriver.h"
#include "social/screens/Inbox.h"
#include "standins/hostfacts/HostProfile.h"

namespace {

std::vector<std::uint32_t> webPanelPixels(rt::TestDriver& driver, const rt::Rect& r) {
    const rt::Surface& shot = driver.screenshot();
    std::vector<std::uint32_t> out;
    for (int y = static_cast<int>(r.y); y < r.bottom(); y += 3)
        for (int x = static_cast<int>(r.x); x < r.right(); x += 3) out.push_back(shot.pixel(x, y));
    return out;
}

// How many sampled pixels inside the rectangle change when the lobby and its
// bars behind the popup are not drawn.
int webShowThrough(apptest::StartupWorld& w, rt::TestDriver& driver, const rt::Rect& inside) {
    const auto over = webPanelPixels(driver, inside);
    auto* ui = fw::UIManager::i();
    ui->uiContainer->setVisible(false);
    ui->middleContainer->setVisible(false);
    w.runUntil([] { return false; }, 2);
    const auto alone = webPanelPixels(driver, inside);
    ui->uiContainer->setVisible(true);
    ui->middleContainer->setVisible(true);
    int changed = 0;
    for (std::size_t i = 0; i < over.size() && i < alone.size(); ++i)
        for (int shift : {0, 8, 16})
            if (std::abs(static_cast<int>((over[i] >> shift) & 0xff) - static_cast<int>((alone[i] >> shift) & 0xff)) > 1) {
                ++changed;
                break;
            }
    return changed;
}

// The panel of a popup: its content's largest child that is not a whole-stage shade, inset.
rt::Rect webPanelOf(const rt::DisplayObject& content, const rt::Stage& stage) {
    rt::Rect best;
    std::function<void(const rt::DisplayObject&, int)> walk = [&](const rt::DisplayObject& o, int depth) {
        const rt::Rect r = o.getRect(&stage);
        const bool whole = r.width >= 0.9 * stage.stageWidth() && r.height >= 0.9 * stage.stageHeight();
        if (!whole && r.width * r.height > best.width * best.height && o.visible()) best = r;
        if (const auto* kids = o.childList(); kids && depth > 0)
            for (const auto& k : *kids) walk(*k, depth - 1);
    };
    walk(content, 3);
    return best.inflated(-14, -14);
}

TEST(WebPopupsOpaqueFlow, NothingOfTheLobbyShowsThroughTheAutoModeHelpOrTheMessageCentre) {
    bingo::ShellOptions options;
    options.profile = *standin::findHostProfile("web");
    apptest::StartupWorld w("web-opaque", options);
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    w.runUntil([] { return false; }, 60);
    fw::UIManager::i()->removeAllPopupScreens();
    w.runUntil([] { return false; }, 24);
    rt::TestDriver driver(w.shell->stage());

    auto help = lobby::AutoModeScreen::show("AutoModeHowItWorksPanels", {});
    ASSERT_TRUE(help && help->content());
    w.runUntil([] { return false; }, 24);
    const rt::Rect helpPanel = webPanelOf(*help->content(), w.shell->stage());
    ASSERT_GT(helpPanel.width, 100);
    EXPECT_EQ(webShowThrough(w, driver, helpPanel), 0) << "the lobby shows through the auto-mode help " << helpPanel.toString();
    fw::UIManager::i()->removeAllPopupScreens();
    w.runUntil([] { return false; }, 24);

    ASSERT_TRUE(w.runUntil([&] { return driver.click("mailBtn"); }, 240)) << driver.lastError();
    ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<social::Inbox>() != nullptr; }, 24 * 75));
    w.runUntil([] { return false; }, 24);
    auto inbox = apptest::popupOf<social::Inbox>();
    const rt::Rect inboxPanel = webPanelOf(*inbox->content(), w.shell->stage());
    ASSERT_GT(inboxPanel.width, 100);
    EXPECT_EQ(webShowThrough(w, driver, inboxPanel), 0) << "the lobby shows through the message centre " << inboxPanel.toString();
}

} // namespace
