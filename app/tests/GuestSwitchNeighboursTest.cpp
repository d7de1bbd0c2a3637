// A device guest's switch to the social player over the other features'
// neighbours, as the start-up's module makes it: each neighbour left out is
// listed by name while the switch lives, none once it lets go; the sounds
// go off through the root's switches and the top bar's buttons follow (the
// switch itself is played by GuestSwitchFlowTest).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LeftOutNeighbours.h"
#include "app/startup/GuestSwitch.h"

namespace {

using bingo::GuestSwitchFeatures;

// Every neighbour over one object, noting what the switch asks of it.
class SwitchFakes final : public bingo::GuestSwitchEconomy,
                          public bingo::GuestSwitchRoom,
                          public bingo::GuestSwitchTournament,
                          public bingo::GuestSwitchLobby,
                          public bingo::GuestSwitchRootServices {
public:
    bool made() override { return false; }
    bingo::GuestAmounts amounts() override { return {}; }
    std::int64_t coins() override { return 0; }
    void disconnectSession() override {}
    bool restartSession() override { return false; }
    bool coinChangesUnanswered() override { return false; }
    void settleGuestCoins(gs::ClientPtr, std::function<void(bool)>) override {}
    gs::ClientPtr coinsClient() override { return nullptr; }
    void moveCoinsTo(gs::ClientPtr) override {}
    void updateCoins(std::function<void()>) override {}
    bool openSessionForNewPlayer(std::function<void()>) override { return false; }
    bool playOnAsGuest(gs::ClientPtr) override { return false; }
    bool inRoom() override { return false; }
    void playerChanged(const std::string&, bool) override {}
    void pauseTopBar() override {}
    void showTopBarButtons() override {}
    void showSoundButtons() override { asked.push_back("sound buttons"); }
    void refreshTopBar(const std::string& kind) override { asked.push_back("refresh " + kind); }
    void setSoundOn(bool on) override { asked.push_back(std::string("sound ") + (on ? "on" : "off")); }
    void setMusicOn(bool on) override { asked.push_back(std::string("music ") + (on ? "on" : "off")); }
    void continueLobbyPopups() override {}

    std::vector<std::string> asked;
};

GuestSwitchFeatures allOf(const std::shared_ptr<SwitchFakes>& fakes) {
    return {.economy = fakes, .room = fakes, .tournament = fakes, .lobby = fakes, .root = fakes};
}

TEST(GuestSwitchNeighbours, EachLeftOutIsListedWhileTheSwitchLives) {
    const std::vector<apptest::LeftOut<GuestSwitchFeatures>> cases = {
        {"economy", [](GuestSwitchFeatures& n) { n.economy.reset(); }},
        {"room", [](GuestSwitchFeatures& n) { n.room.reset(); }},
        {"tournament", [](GuestSwitchFeatures& n) { n.tournament.reset(); }},
        {"lobby", [](GuestSwitchFeatures& n) { n.lobby.reset(); }},
        {"root", [](GuestSwitchFeatures& n) { n.root.reset(); }},
    };
    const auto fakes = std::make_shared<SwitchFakes>();
    // The switch's loop is asked only once a switch runs.
    rt::Loop loop{true};
    std::unique_ptr<bingo::GuestSwitch> made;
    apptest::expectEachLeftOutListed(
        "guest switch neighbours: ", cases, [&] { return allOf(fakes); },
        [&](bingo::StartupModule& startup, GuestSwitchFeatures n) {
            made = std::make_unique<bingo::GuestSwitch>(loop, startup, std::move(n));
        },
        [&](bingo::StartupModule&, const std::string& slot) {
            made->release();
            EXPECT_FALSE(apptest::wiringListedWith("guest switch neighbours:")) << slot << ": the switch let go";
            made.reset();
        });
}

TEST(GuestSwitchNeighbours, TheSoundsGoOffThroughTheRootsSwitchesAndTheBarFollows) {
    apptest::StartUpOnly w;
    const auto fakes = std::make_shared<SwitchFakes>();
    bingo::GuestSwitch sw(w.loop, w.startup, allOf(fakes));
    EXPECT_FALSE(apptest::wiringListedWith("guest switch neighbours:"));
    sw.switchSoundsOff();
    EXPECT_EQ(fakes->asked, (std::vector<std::string>{"sound off", "music off", "sound buttons"}));
    // Nothing pending: the guest's coins are left to the merge as they are.
    fakes->asked.clear();
    sw.keepGuestCoinsForTheMerge();
    EXPECT_TRUE(fakes->asked.empty());
    // Once it lets go, the switch reaches nobody.
    sw.release();
    sw.switchSoundsOff();
    EXPECT_TRUE(fakes->asked.empty());
}

// The start-up module's own neighbour, the lobby its merges and switch tell
// of a counter changed or a popup closed: listed while the module lives with
// it left unbound, not when bound to a lobby not made yet, none once it goes.
TEST(GuestSwitchNeighbours, TheStartUpModulesLobbyLeftUnboundIsListed) {
    const std::string slot = "start-up module neighbours: lobby";
    {
        apptest::StartUpOnly w;
        EXPECT_FALSE(apptest::wiringListed(slot));
    }
    rt::Loop loop{true};
    bingo::PlatformModule platform;
    auto startup = std::make_unique<bingo::StartupModule>(loop, platform, bingo::StartupModuleNeighbours{});
    EXPECT_TRUE(apptest::wiringListed(slot));
    startup.reset();
    EXPECT_FALSE(apptest::wiringListed(slot));
}

} // namespace
