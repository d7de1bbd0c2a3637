/*
 * Checks how the platform answers for different hosts: device kind, design size, browser name, and
 * which operations a platform provides at all. Most tests go through the static Platform with a
 * PlatformOnHost in scope; those on screen sides and descriptors build a MobilePlatform directly
 * from a changed or chosen profile. Missing operations and missing configuration are both expected
 * as a PlatformError and are told apart by its text. Operations that take callbacks also take a
 * Lifetime, which the tests declare before the platform so that it outlives it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/MobilePlatform.h"
#include "platform/WebPlatform.h"
#include "tests/PlatformFixture.h"

using namespace bingo;
using bingo::testing::PlatformOnHost;

namespace {

// Rows fill this by position, so the run of bools must keep the order of the table below.
struct KindCase {
    const char* profile;
    bool mobile, ios, android, amazon, ipad, iphone5, retina;
    std::uint32_t designW, designH;
    const char* browser;
};

// isAndroid is true for each mobile profile, the iOS ones included, so it cannot tell the two
// apart without isIOS. The amazon profile likewise answers true to isIpad. Only the iphone5 and
// retina rows have a design size of their own among the devices; the others share 960 by 640.
const KindCase kKinds[] = {
    {"desktop", true, false, true, false, false, false, false, 960, 640, "mobile"},
    {"ios-phone", true, true, true, false, false, false, false, 960, 640, "ios7.0.4"},
    {"iphone5", true, true, true, false, false, true, false, 1136, 640, "ios7.0.4"},
    {"ios-tablet", true, true, true, false, true, false, false, 960, 640, "ios7.0.4"},
    {"ios-retina-tablet", true, true, true, false, true, false, true, 2048, 1536, "ios7.0.4"},
    {"android-phone", true, false, true, false, false, false, false, 960, 640, "mobile"},
    {"amazon", true, false, true, true, true, false, false, 960, 640, "mobile"},
    {"web", false, false, false, false, false, false, false, 760, 580, "n/a"},
};

} // namespace

TEST(PlatformKind, EachHostProfileAnswersItsDeviceKind) {
    for (const auto& c : kKinds) {
        SCOPED_TRACE(c.profile);
        // Made anew in each round, so its destructor resets Platform before the next profile is
        // configured.
        PlatformOnHost p(c.profile);
        // The size is a fixed 960 by 640 until initialize, even on the web profile, whose design
        // size is 760 by 580.
        EXPECT_EQ(Platform::width(), 960u) << "before initialize";
        EXPECT_EQ(Platform::height(), 640u);
        EXPECT_EQ(Platform::isMobile(), c.mobile);
        EXPECT_FALSE(Platform::isPlugIn());
        EXPECT_EQ(Platform::isIOS(), c.ios);
        EXPECT_EQ(Platform::isAndroid(), c.android);
        EXPECT_EQ(Platform::isAmazon(), c.amazon);
        EXPECT_EQ(Platform::isIpad(), c.ipad);
        EXPECT_EQ(Platform::isIphone5(), c.iphone5);
        EXPECT_EQ(Platform::forceRetina(), c.retina);
        EXPECT_EQ(Platform::designSize(), std::make_pair(c.designW, c.designH));
        EXPECT_EQ(Platform::browser(), c.browser);
        if (c.mobile) {
            EXPECT_EQ(Platform::getVersionNumber(), "1.0.0");
            EXPECT_FALSE(Platform::isHD());
        } else {
            EXPECT_EQ(Platform::getVersionNumber(), "");
            // On the web the id is a constant shared by all players, so it cannot identify a
            // device.
            EXPECT_EQ(Platform::udid(), WebPlatform::WEB_UDID);
        }
    }
}

TEST(PlatformKind, ScreenSidesDecideIphone5RetinaAndHD) {
    struct Case { const char* base; int x, y; const char* os; bool iphone5, retina, hd; };
    // The iphone5 answer needs the exact sides, in either order: 641 by 1136 fails. Sides alone do
    // not make a retina tablet, since 1536 by 2048 with a phone model in the OS text is refused.
    // For HD on Android a short side of 1080 is enough and 999 is not.
    const Case cases[] = {
        {"iphone5", 1136, 640, nullptr, true, false, false},   // either orientation
        {"iphone5", 641, 1136, nullptr, false, false, false},  // one pixel off
        {"ios-retina-tablet", 1536, 2048, "iPhone OS 7.0.4 iPhone9,9", false, false, false},
        {"ios-retina-tablet", 2048, 1536, nullptr, false, true, false},
        {"android-phone", 1080, 1920, nullptr, false, false, true},
        {"android-phone", 999, 1920, nullptr, false, false, false},
        {"ios-phone", 1080, 1920, nullptr, false, false, false}, // an iOS screen is never HD
    };
    for (const auto& c : cases) {
        // Copies the profile, so the changed sides and OS text stay within this round.
        auto profile = *standin::findHostProfile(c.base);
        profile.screenX = c.x;
        profile.screenY = c.y;
        // A null OS keeps the one from the base profile.
        if (c.os) profile.os = c.os;
        standin::SimulatedHost host(profile);
        PlatformServices services;
        services.host = &host;
        MobilePlatform mobile(services);
        SCOPED_TRACE(std::string(c.base) + " " + std::to_string(c.x) + "x" + std::to_string(c.y));
        EXPECT_EQ(mobile.isIphone5(), c.iphone5);
        EXPECT_EQ(mobile.forceRetina(), c.retina);
        EXPECT_EQ(mobile.isHD(), c.hd);
        EXPECT_TRUE(mobile.isAndroid());
    }
    bingo::Platform::reset();
}

// A start-up that forgot to wire the platform must hear of it at the first
// use, not run on a host nobody chose.
TEST(PlatformKind, AnUnconfiguredPlatformRefusesEveryUse) {
    // Clears what an earlier test may have configured, so the result does not depend on test
    // order.
    bingo::Platform::reset();
    rt::Lifetime life;
    // Wrapped as functions so that each throw happens inside the loop's try block and one table
    // serves them all.
    const std::vector<std::pair<const char*, std::function<void()>>> uses = {
        {"isMobile", [] { bingo::Platform::isMobile(); }},
        {"services", [] { bingo::Platform::services(); }},
        {"designSize", [] { bingo::Platform::designSize(); }},
        {"initialize", [&life] { bingo::Platform::initialize(life, nullptr, [] {}); }},
    };
    for (const auto& [what, use] : uses) {
        try {
            use();
            // Reached only when the call returned. It records the failure without leaving the
            // loop, so the remaining uses are still tried.
            ADD_FAILURE() << what << " ran on an unconfigured platform";
        } catch (const PlatformError& e) {
            EXPECT_NE(std::string(e.what()).find("not configured"), std::string::npos) << what;
        }
    }
}

TEST(PlatformKind, DescriptorLookupNeedsAKnownDeviceType) {
    standin::SimulatedHost desktop(standin::defaultHostProfile());
    PlatformServices services;
    services.host = &desktop;
    MobilePlatform mobile(services);
    // The inner catch checks the message and throws again, because the macro itself only sees the
    // exception's type.
    EXPECT_THROW(
        try { mobile.descriptorValue("SKProvider"); } catch (const PlatformError& e) {
            EXPECT_STREQ(e.what(), "Unknown device type");
            throw;
        },
        PlatformError);
    // On the same host where the lookup throws, isAmazon answers false, so callers can ask it on
    // an unknown device.
    EXPECT_FALSE(mobile.isAmazon());

    standin::SimulatedHost amazon(*standin::findHostProfile("amazon"));
    services.host = &amazon;
    MobilePlatform onAmazon(services);
    // Once the device type is known, a name that is not there gives an empty optional and no
    // exception.
    EXPECT_EQ(onAmazon.getAndroidManifestValue("SKProvider"), std::optional<std::string>("Amazon"));
    EXPECT_EQ(onAmazon.getAndroidManifestValue("Other"), std::nullopt);
}

TEST(PlatformKind, UnprovidedOperationsRaisePureVirtual) {
    rt::Lifetime life; // the owner of the callbacks handed to the platform
    // Compares the whole message, so a PlatformError raised for another reason, such as a missing
    // configuration, does not pass.
    const auto expectPure = [](const std::function<void()>& call, const char* what) {
        try {
            call();
            ADD_FAILURE() << what << " did not raise";
        } catch (const PlatformError& e) {
            EXPECT_STREQ(e.what(), "Pure virtual method called") << what;
        }
    };
    {
        // The inner block ends the web platform before the device one is built; otherwise its
        // destructor would reset the configuration of the second.
        PlatformOnHost web("web");
        expectPure([] { Platform::isHD(); }, "isHD");
        expectPure([] { Platform::playHavenInit("a", "b", "c", "d"); }, "playHavenInit");
        expectPure([] { Platform::playHavenPreloadContentRequest("p"); }, "playHavenPreloadContentRequest");
        expectPure([] { Platform::playHavenSendContentRequest("p"); }, "playHavenSendContentRequest");
        expectPure([] { Platform::getNotificationsArray(); }, "getNotificationsArray");
        expectPure([] { Platform::setNotificationsCallback(rt::Lifetime(), {}); }, "setNotificationsCallback");
        // These two do nothing on the web. On a device adxSendEvent is accepted as well, but
        // initEclipse raises, as checked below.
        EXPECT_NO_THROW(Platform::adxSendEvent("e", "v"));
        EXPECT_NO_THROW(Platform::initEclipse("key"));
    }
    PlatformOnHost device("desktop");
    expectPure([] { Platform::initEclipse("key"); }, "initEclipse");
    expectPure([] { Platform::stopEclipse(); }, "stopEclipse");
    expectPure([] { Platform::eclipseEvent("e"); }, "eclipseEvent");
    expectPure([] { Platform::eclipseEventRevenue("e"); }, "eclipseEventRevenue");
    expectPure([] { Platform::eclipseSocialEvent("e"); }, "eclipseSocialEvent");
    EXPECT_NO_THROW(Platform::adxSendEvent("e", "v"));
    bool called = false;
    Platform::playHavenSendContentRequest(life, "game_launch", [&] { called = true; });
    EXPECT_TRUE(called) << "called before returning";
    EXPECT_EQ(Platform::facebookCurrentPermissions(), std::optional(std::vector<std::string>{"publish_actions"}));
}

TEST(PlatformKind, WebInitializeCallsBackAtOnceAndKeepsTheSize) {
    rt::Lifetime life; // the owner of the callbacks handed to the platform
    PlatformOnHost web("web");
    bool ready = false;
    Platform::initialize(life, nullptr, [&] { ready = true; }, 760, 580);
    EXPECT_TRUE(ready);
    // The size passed to initialize has replaced the default of 960 by 640.
    EXPECT_EQ(Platform::width(), 760u);
    EXPECT_EQ(Platform::height(), 580u);
    // One flag serves all four requests: on the web none of them has called back by the time it
    // returns, so a caller must not wait for an answer.
    bool dialog = false;
    Platform::facebookRequest(life, {{"message", "m"}}, [&](const Record&) { dialog = true; });
    Platform::showInter(life, "x", [&] { dialog = true; });
    Platform::showMoreApps(life, [&] { dialog = true; });
    Platform::facebookPublish(life, {{"link", "l"}}, [&](const Record&) { dialog = true; });
    EXPECT_FALSE(dialog);
    EXPECT_EQ(Platform::facebookCurrentPermissions(), std::nullopt);
}
