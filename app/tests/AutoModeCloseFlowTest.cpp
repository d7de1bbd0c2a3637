// The auto-mode explanation's close button as a player sees it, from the
// app's own wiring: a new player's lobby shows the explanation among its
// entry popups; the button's disc carries a glyph (its middle is not the
// disc's plain colour), and a click on it closes the explanation.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "StartupWorld.h"
#include "framework/screens/UIManager.h"
#include "lobby/AutoModeScreen.h"
#include "lobby/EntryChain.h"
#include "lobby/MainMenu.h"
#include "runtime/render/Surface.h"
#include "runtime/testdriver/TestDriver.h"
#include "standins/hostfacts/HostProfile.h"

namespace {

std::shared_ptr<lobby::AutoModeScreen> shownAutoMode() {
    auto* manager = fw::UIManager::i();
    if (manager->popupScreens())
        for (const auto& p : *manager->popupScreens())
            if (auto s = std::dynamic_pointer_cast<lobby::AutoModeScreen>(p)) return s;
    return nullptr;
}

// How far apart two colours are, channel by channel.
int colourDistance(std::uint32_t a, std::uint32_t b) {
    int d = 0;
    for (int shift : {0, 8, 16}) d += std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
    return d;
}

TEST(AutoModeClose, TheCloseButtonShowsItsGlyphAndClosesTheExplanation) {
    bingo::ShellOptions options;
    options.profile = *standin::findHostProfile("web");
    options.pageParameters = {{"guest", "true"}, {"userId", "u11"}, {"http_user_country", "us"}};
    apptest::StartupWorld w("auto-mode-close", options);
    w.firstLobbyPopups = true;
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 60));
    lobby::EntryChain* chain = w.shell->entryChain();
    ASSERT_NE(chain, nullptr);
    std::shared_ptr<lobby::AutoModeScreen> screen;
    for (int step = 0; step < 10 && !screen; ++step) {
        w.runUntil([] { return false; }, 30);
        if ((screen = shownAutoMode())) break;
        fw::UIManager::i()->removeAllPopupScreens();
        chain->doAnimations();
    }
    ASSERT_TRUE(screen) << "no auto-mode explanation among the entry popups";
    w.runUntil([] { return false; }, 24);

    rt::TestDriver driver(w.shell->stage());
    auto close = driver.find("closeBtn");
    ASSERT_NE(close, nullptr);
    const rt::Rect box = close->getBounds(close->stage());
    ASSERT_GT(box.width, 10);
    const rt::Surface& picture = driver.screenshot();
    // The disc's own colour just inside its rim, left of the middle; then the
    // middle third of the disc, where a glyph is drawn.
    const int cx = static_cast<int>(box.x + box.width / 2), cy = static_cast<int>(box.y + box.height / 2);
    const std::uint32_t disc = picture.pixel(static_cast<int>(box.x + box.width * 0.2), cy);
    int marked = 0, total = 0;
    for (int y = cy - static_cast<int>(box.height / 6); y <= cy + static_cast<int>(box.height / 6); ++y)
        for (int x = cx - static_cast<int>(box.width / 6); x <= cx + static_cast<int>(box.width / 6); ++x) {
            ++total;
            if (colourDistance(picture.pixel(x, y), disc) > 120) ++marked;
        }
    EXPECT_GT(marked, total / 5) << "the close button is a plain disc: " << marked << " of " << total
                                 << " pixels of its middle differ from its colour";

    ASSERT_TRUE(driver.click("closeBtn")) << driver.lastError();
    w.runUntil([] { return false; }, 30);
    EXPECT_EQ(shownAutoMode(), nullptr) << "the close button closes the explanation";
}

} // namespace
