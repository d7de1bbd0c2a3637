// The retina tablet sets the phones' stage in the middle of its taller one,
// with a band above and below. From the app's own wiring: the bands show
// what the scene's background would (the lobby's, the room's, a popup's
// shade over them), never the bare white behind the game.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "StartupWorld.h"
#include "app/campaigns/DeviceAdsStandIn.h"
#include "app/room/RoomEntry.h"
#include "app/room/RoomLink.h"
#include "app/bonus/ShellDailyGifts.h"
#include "bonus/DailySpinner.h"
#include "framework/screens/TabletArtScale.h"
#include "framework/screens/UIManager.h"
#include "lobby/MainMenu.h"
#include "runtime/testdriver/TestDriver.h"
#include "standins/hostfacts/HostProfile.h"

namespace {

// The share of the bands' sampled pixels that are white or nearly so.
double whiteInBands(rt::TestDriver& driver, std::string* where) {
    const fw::TabletArtScale art = fw::tabletArtScale();
    const rt::Surface& shot = driver.screenshot();
    const int band = static_cast<int>(art.yOffset);
    int samples = 0, white = 0;
    for (int y : {2, band / 2, band - 8, shot.height() - band + 8, shot.height() - band / 2, shot.height() - 3})
        for (int x = 8; x < shot.width(); x += 64) {
            const std::uint32_t p = shot.pixel(x, y);
            const int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            ++samples;
            if (r > 0xe0 && g > 0xe0 && b > 0xe0) {
                ++white;
                if (where && where->empty()) *where = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
            }
        }
    return samples ? static_cast<double>(white) / samples : 1;
}

// The device's ad cards, which may stand in a band, have gone.
bool noAdCards() {
    return fw::UIManager::i()->popupContainer->getChildByName(bingo::DeviceAdsStandIn::kPlaceholderName) == nullptr;
}

TEST(TabletBandsFlow, TheBandsAboveAndBelowShowTheLobbysTheRoomsAndAPopupsBackground) {
    bingo::ShellOptions options;
    options.profile = *standin::findHostProfile("ios-retina-tablet");
    apptest::StartupWorld w("tablet-bands", options);
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_GT(fw::tabletArtScale().yOffset, 40) << "the retina tablet has its bands";
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 600));
    w.runUntil([] { return false; }, 48);
    w.runUntil(noAdCards, 600);
    rt::TestDriver driver(w.shell->stage());
    std::string where;
    fw::UIManager::i()->removeAllPopupScreens();
    w.runUntil([] { return false; }, 24);
    EXPECT_EQ(whiteInBands(driver, &where), 0) << "the lobby: white at " << where;
    driver.screenshot((w.folder / "lobby.png").string());
    // A popup over the lobby, its shade over the bands.
    bingo::openDailySpinner(false);
    ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<bonus::DailySpinner>() != nullptr; }, 240));
    w.runUntil([] { return false; }, 48);
    where.clear();
    EXPECT_EQ(whiteInBands(driver, &where), 0) << "a popup over the lobby: white at " << where;
    driver.screenshot((w.folder / "lobby-popup.png").string());
    fw::UIManager::i()->removeAllPopupScreens();

    bingo::RoomLink* link = w.shell->roomLink();
    ASSERT_NE(link, nullptr);
    w.enterRoom(1);
    ASSERT_TRUE(w.runUntil([&] { return link->entry().stage() == bingo::RoomEntry::Stage::InRoom; }, 4000));
    w.runUntil([] { return false; }, 96);
    w.runUntil(noAdCards, 600);
    where.clear();
    EXPECT_EQ(whiteInBands(driver, &where), 0) << "the room: white at " << where;
    driver.screenshot((w.folder / "room.png").string());
}

} // namespace
