// Newbie rooms keep only newbies: the bootstrap names them and the offset of
// their pro copies; a player past the newbie level who opens one from the
// lobby plays in its pro copy, and the round played is recorded in the save.
#include <gtest/gtest.h>

#include "StartupWorld.h"
#include "app/room/RoomLink.h"
#include "app/economy/ShellEconomy.h"
#include "content/LevelSegregation.h"
#include "lobby/MainMenu.h"

namespace {

struct Case {
    const char* name;
    int level;
    int opened;
    int entered;
};

class RoomSegregationFlow : public ::testing::TestWithParam<Case> {};

TEST_P(RoomSegregationFlow, ANewbieRoomOpenedFromTheLobbyIsEnteredByLevel) {
    const Case& c = GetParam();
    apptest::StartupWorld w(std::string("segregation-") + c.name);
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 48));
    bingo::RoomLink* link = w.shell->roomLink();
    EXPECT_EQ(link->segregation().proRoomIdPrefix(), 1000) << "the bootstrap's offset";
    bingo::ShellEconomy* economy = w.shell->economy();
    const std::int64_t xp = economy->experience().getXPByLevel(static_cast<std::uint32_t>(c.level)) - economy->xp();
    if (xp > 0) w.giveXp(static_cast<std::uint32_t>(xp));
    ASSERT_EQ(static_cast<int>(economy->experience().level()), c.level);

    w.enterRoom(c.opened);
    ASSERT_TRUE(w.runUntil([&] { return link->entry().stage() == bingo::RoomEntry::Stage::InRoom; }, 4000));
    EXPECT_EQ(link->entry().loadRoomId(), c.entered);
    EXPECT_EQ(link->room().roomId, c.entered);
    EXPECT_EQ(link->room().isProRoom(), c.entered >= 1000);
}

INSTANTIATE_TEST_SUITE_P(Levels, RoomSegregationFlow,
                         ::testing::Values(Case{"newbie", 1, 1, 1}, Case{"pro", 12, 1, 1001},
                                           Case{"pro-lobby-zero", 12, 0, 1001}, Case{"pro-not-newbie-room", 12, 3, 3},
                                           // The pro copy's own door (the devices' lobby shows it) opens it as it is.
                                           Case{"pro-copy-door", 12, 1001, 1001}, Case{"newbie-pro-copy-door", 1, 1001, 1001}),
                         [](const auto& p) {
                             std::string n = p.param.name;
                             for (char& ch : n)
                                 if (ch == '-') ch = '_';
                             return n;
                         });

} // namespace
