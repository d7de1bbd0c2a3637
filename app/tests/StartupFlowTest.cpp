#include <gtest/gtest.h>

#include "StartupWorld.h"
#include "app/Main.h"
#include "app/Preloader.h"

namespace {

TEST(StartupFlow, ANewDevicePlayerReachesTheLobby) {
    apptest::StartupWorld w("new-device-player");
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby()) << "connected " << w.shell->preloader().connected() << " assets "
                                << w.shell->preloader().assetsLoaded() << " all " << w.shell->preloader().isLoadedAll()
                                << " main " << w.shell->preloader().mainCreated() << " client "
                                << (w.shell->login().client() != nullptr);
    EXPECT_EQ(bingo::Preloader::s_instance, nullptr);
    ASSERT_NE(bingo::Main::game(), nullptr);
    EXPECT_EQ(bingo::Main::game()->currentPage, "main_menu");
}

} // namespace
