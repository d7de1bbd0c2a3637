// The settings box's Support and Privacy buttons, as a player clicks them
// in the lobby: each answers with its address; without a desktop to open
// it (a headless run) the player is shown the address.
#include <gtest/gtest.h>

#include <string>

#include "StartupWorld.h"
#include "lobby/Notices.h"
#include "lobby/TopBar.h"
#include "runtime/display/TextField.h"
#include "runtime/testdriver/TestDriver.h"

namespace {

TEST(SettingsLinksFlow, SupportAndPrivacyShowTheirAddressWhenNoBrowserOpensIt) {
    const struct {
        const char* button;
        const char* address;
    } cases[] = {{"supportBtn", "https://glimmo.local/support"}, {"privacyBtn", "https://glimmo.local/privacy"}};
    apptest::StartupWorld w("settings-links");
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    rt::TestDriver driver(w.shell->stage());
    bool first = true;
    for (const auto& c : cases) {
        // The box opened for the first link stays open for the next one.
        if (first) ASSERT_TRUE(w.runUntil([&] { return driver.click("settingsOnBtn"); }, 200)) << driver.lastError();
        else ASSERT_TRUE(w.shell->topBar() && w.shell->topBar()->settingsOpen()) << "the box closed by itself";
        first = false;
        ASSERT_TRUE(w.runUntil([&] { return driver.click(c.button); }, 48)) << c.button << ": " << driver.lastError();
        ASSERT_TRUE(w.runUntil([&] {
            auto notice = apptest::popupOf<lobby::ServerRestart>();
            return notice && apptest::showsText(notice->content().get(), c.address);
        }, 48)) << c.button << " showed nothing";
        // The notice goes by itself.
        ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<lobby::ServerRestart>() == nullptr; }, 24 * 10)) << c.button;
    }
}

} // namespace
