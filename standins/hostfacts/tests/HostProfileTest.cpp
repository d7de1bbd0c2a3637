/*
 * Checks profile selection and the simulated host's gesture and full-screen behaviour through
 * their public calls. Most tests need no loop; the full-screen one creates its own, because
 * delivery is deferred only while a loop is current.
 */
#include <gtest/gtest.h>

#include <set>

#include "runtime/core/Loop.h"
#include "standins/hostfacts/HostProfile.h"
#include "standins/hostfacts/SimulatedHost.h"

using namespace standin;

TEST(HostProfile, CommandLineChoosesAProfile) {
    struct Case { std::vector<const char*> args; const char* profile; };
    const std::vector<Case> cases{
        {{"bingo"}, "desktop"},
        {{"bingo", "--headless", "--host-profile", "iphone5"}, "iphone5"},
        {{"bingo", "--host-profile=web"}, "web"},
        {{"bingo", "--host-profile", "amazon", "--frames", "3"}, "amazon"},
    };
    // The argument lists have no terminating null pointer, so the parser has to stop at the count
    // it is given.
    for (const auto& c : cases) {
        std::string error;
        auto p = parseHostProfile(static_cast<int>(c.args.size()), c.args.data(), &error);
        ASSERT_TRUE(p) << error;
        EXPECT_EQ(p->name, c.profile);
    }
    std::string error;
    const char* unknown[] = {"bingo", "--host-profile", "toaster"};
    EXPECT_FALSE(parseHostProfile(3, unknown, &error));
    EXPECT_NE(error.find("ios-retina-tablet"), std::string::npos) << "lists the known names: " << error;
    const char* missing[] = {"bingo", "--host-profile"};
    EXPECT_FALSE(parseHostProfile(2, missing, &error));
}

// Names must differ because the lookup returns the first match, which would leave a later
// duplicate unreachable. The version check relies on table rows keeping the struct's default.
TEST(HostProfile, EveryProfileHasADistinctNameAndAParsableKind) {
    std::set<std::string> names;
    for (const auto& p : hostProfiles()) {
        EXPECT_TRUE(names.insert(p.name).second) << p.name;
        EXPECT_TRUE(p.hostKind == "Desktop" || p.hostKind == "PlugIn") << p.name;
        EXPECT_NE(applicationDescriptor(p).find("<versionNumber>1.0.0</versionNumber>"), std::string::npos);
    }
    EXPECT_EQ(defaultHostProfile().name, "desktop");
}

TEST(SimulatedHost, DragsAndArrowsBecomeUnitSwipes) {
    struct Case { double dx, dy; int x, y; };
    // The last case is a drag about 14.1 long, under the default minimum of 40, so it yields no
    // swipe; (5, -80) shows the longer axis winning and negative y meaning up.
    for (const Case& c : std::vector<Case>{{100, 10, 1, 0}, {-100, 30, -1, 0}, {5, -80, 0, -1},
                                           {0, 200, 0, 1}, {10, 10, 0, 0}}) {
        EXPECT_EQ(SimulatedHost::swipeOffsetsForDrag(c.dx, c.dy), std::make_pair(c.x, c.y))
            << c.dx << "," << c.dy;
    }
    EXPECT_EQ(SimulatedHost::swipeOffsetsForArrow("left"), std::make_pair(-1, 0));
    EXPECT_EQ(SimulatedHost::swipeOffsetsForArrow("down"), std::make_pair(0, 1));
    EXPECT_EQ(SimulatedHost::swipeOffsetsForArrow("space"), std::make_pair(0, 0));
}

TEST(SimulatedHost, GesturesReachOnlyListenersOfTheirOrigin) {
    SimulatedHost host(defaultHostProfile());
    int a = 0, b = 0;
    // Only the addresses matter: two separate objects have different ones even though both hold 0.
    const int originA = 0, originB = 0;
    host.listen(HostEventType::Swipe, [&](HostEvent&) { ++a; }, &originA);
    const auto idB = host.listen(HostEventType::Swipe, [&](HostEvent&) { ++b; }, &originB);
    host.swipe(&originA, 1, 0);
    host.unlisten(idB);
    // By now B's listener is gone and A's does not match this origin, so neither counter moves;
    // the first swipe accounts for the single count in a.
    host.swipe(&originB, 1, 0);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
}

TEST(SimulatedHost, FullScreenSwitchArrivesOnTheLoopAndDiesWithTheHost) {
    // Declared outside both blocks so that it outlives the hosts and can still run what the second
    // one left queued.
    rt::Loop loop(true);
    int switched = 0;
    {
        SimulatedHost host(defaultHostProfile());
        host.listen(HostEventType::FullScreen, [&](HostEvent&) { ++switched; }, nullptr);
        host.requestFullScreenInteractive();
        EXPECT_EQ(switched, 0) << "never inside the request";
        loop.advanceFrames(1);
        EXPECT_EQ(switched, 1);
        EXPECT_EQ(host.displayState(), "fullScreenInteractive");
    }
    {
        // A fresh host starts in the "normal" state, so a delivery that did run would raise the
        // counter to 2 instead of returning early.
        SimulatedHost host(defaultHostProfile());
        host.listen(HostEventType::FullScreen, [&](HostEvent&) { ++switched; }, nullptr);
        host.requestFullScreenInteractive();
    }
    // The host is already destroyed here; the count staying at 1 shows that its queued switch was
    // dropped.
    loop.advanceFrames(1);
    EXPECT_EQ(switched, 1);
}
