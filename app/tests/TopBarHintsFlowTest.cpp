// The web lobby's hint arrow at the coins' "+" shows from the 101st lobby
// frame a player spends below 100 coins, but only once the basic tutorial is
// done and while no tutorial is on show.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "StartupWorld.h"
#include "app/economy/ShellEconomy.h"
#include "lobby/MainMenu.h"
#include "lobby/TopBar.h"
#include "runtime/display/MovieClip.h"
#include "standins/gameservice/service/Service.h"
#include "standins/hostfacts/HostProfile.h"
#include "tutorial/TutorialState.h"

namespace {

struct HintsCase {
    const char* name;
    bool basicTutorialDone;
    bool tutorialShowing;
    bool arrowShows;
};

class TopBarHintsFlow : public ::testing::TestWithParam<HintsCase> {};

TEST_P(TopBarHintsFlow, TheCoinArrowWaitsForTheTutorials) {
    const HintsCase c = GetParam();
    bingo::ShellOptions o;
    if (auto profile = standin::findHostProfile("web")) o.profile = *profile;
    o.pageParameters = {{"guest", "true"}, {"userId", "u-hints"}, {"http_user_country", "us"}};
    apptest::StartupWorld w(std::string("topbar-hints-") + c.name, o);
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    // The tutorials as the case has them, from the lobby's first frames on.
    tutorial::TutorialState* state = w.shell->tutorialState();
    ASSERT_NE(state, nullptr);
    state->setHasDoneBasicTutorial(c.basicTutorialDone);
    state->flags.isShowingTutorial = c.tutorialShowing;
    ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 48));
    // A player below the arrow's threshold of 100 coins.
    bingo::ShellEconomy* economy = w.shell->economy();
    if (const std::int64_t coins = economy->coins(); coins >= 100) {
        gs::Service* service = w.shell->embeddedService();
        ASSERT_NE(service, nullptr);
        service->vault().debit(w.shell->login().connectionUserId(), coins - 50, "case", service->nowMs());
        economy->coinMirror().update();
        ASSERT_TRUE(w.runUntil([&] { return economy->coins() < 100; }, 120));
    }
    lobby::TopBar* bar = w.shell->topBar();
    ASSERT_NE(bar, nullptr);
    auto arrow = std::dynamic_pointer_cast<rt::MovieClip>(bar->part("coinsArrow"));
    ASSERT_NE(arrow, nullptr);
    // Well past the 100th lobby frame, well before the 350th.
    w.runUntil([] { return false; }, 200);
    ASSERT_TRUE(w.shell->inLobby());
    EXPECT_EQ(arrow->visible(), c.arrowShows);
}

INSTANTIATE_TEST_SUITE_P(Tutorials, TopBarHintsFlow,
                         ::testing::Values(HintsCase{"done", true, false, true},
                                           HintsCase{"basicNotDone", false, false, false},
                                           HintsCase{"tutorialOnShow", true, true, false}),
                         [](const auto& p) { return std::string(p.param.name); });

} // namespace
