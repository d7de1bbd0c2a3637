// A phone player in a room: the header, the profile box and the settings
// box are made with the room, the box opens by its button, and the device's
// back key (the box's lobby button) takes the player back to the lobby.
#include <gtest/gtest.h>

#include "StartupWorld.h"
#include "app/room/RoomLink.h"
#include "framework/ui/Button.h"
#include "lobby/MainMenu.h"
#include "runtime/display/Event.h"
#include "runtime/testdriver/TestDriver.h"
#include "standins/hostfacts/HostProfile.h"

namespace {

bool screenIs(const char* name) {
    return fw::UIManager::i()->screen() && std::string(fw::UIManager::i()->screen()->className()) == name;
}

TEST(RoomSettingsFlow, APhonePlayerOpensTheSettingsAndLeavesByTheLobbyButton) {
    bingo::ShellOptions options;
    auto profile = standin::findHostProfile("android-phone");
    ASSERT_TRUE(profile.has_value());
    options.profile = *profile;
    apptest::StartupWorld w("room-settings-phone", options);
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 48));
    auto menu = std::dynamic_pointer_cast<lobby::MainMenu>(fw::UIManager::i()->screen());
    ASSERT_NE(menu, nullptr);
    auto* link = w.shell->roomLink();
    ASSERT_NE(link, nullptr);
    auto play = menu->entry()->playButton();
    ASSERT_NE(play, nullptr);
    rt::MouseEvent event(rt::MouseEvent::CLICK);
    play->clip()->dispatchEvent(event);
    ASSERT_TRUE(w.runUntil([&] { return !link->entry().loadingGame(); }, 4000));
    ASSERT_TRUE(w.runUntil([] { return screenIs("GameUIDummy"); }, 200));
    bingo::round::BingoWorld* world = link->world();
    ASSERT_NE(world, nullptr);
    ASSERT_NE(world->header(), nullptr);
    ASSERT_NE(world->settingsBox(), nullptr);
    ASSERT_TRUE(world->settingsBox()->content()) << "the settings art is in the library";
    ASSERT_NE(world->profileBox(), nullptr);

    rt::TestDriver driver(w.shell->stage());
    ASSERT_TRUE(w.runUntil([&] { return driver.find("settingsOnBtn") && driver.click("settingsOnBtn"); }, 600))
        << driver.lastError();
    EXPECT_TRUE(world->settingsBox()->open());
    // The device's back key presses the box's lobby button, which closes
    // the box and leaves through the top bar's leave: the world goes.
    world->backKey();
    EXPECT_FALSE(world->settingsBox()->open());
    ASSERT_TRUE(w.runUntil([] { return screenIs("MainMenu"); }, 400)) << "back in the lobby";
    EXPECT_EQ(link->world(), nullptr) << "the play world is gone";
}

} // namespace
