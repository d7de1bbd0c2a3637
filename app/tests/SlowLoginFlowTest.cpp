// A guest whose first connection answers late stays one player with one id:
// neither the web's 16 s re-attempt nor the device's retry dialog makes a
// second guest of it.
#include <gtest/gtest.h>

#include "StartupWorld.h"
#include "service/FBManager.h"
#include "service/GuestWeb.h"
#include "standins/gameservice/service/Service.h"
#include "platform/Platform.h"
#include "standins/hostfacts/HostProfile.h"

namespace {

TEST(SlowLoginFlow, AWebGuestWhoseFirstAnswerIsSlowKeepsItsId) {
    bingo::ShellOptions options;
    options.profile = *standin::findHostProfile("web");
    options.pageParameters = {{"guest", "true"}};
    apptest::StartupWorld w("slow-web-guest", options);
    ASSERT_TRUE(w.start()) << w.error;
    // Past the 16 s re-attempt.
    w.shell->embeddedService()->faults().answerDelayMs = 20000;
    const auto first = svc::GuestWeb::uid();
    ASSERT_TRUE(first.has_value());
    ASSERT_TRUE(w.runUntil([&] { return w.shell->login().client() != nullptr; }, 24 * 60));
    w.shell->embeddedService()->faults().answerDelayMs = 0;
    ASSERT_TRUE(w.reachLobby());
    // Whatever answers were still out have come in.
    w.runUntil([] { return false; }, 24 * 45);
    EXPECT_EQ(svc::GuestWeb::uid(), first) << "the stored guest id is the first one";
    EXPECT_EQ(w.shell->login().connectionUserId(), *first) << "the session plays as that guest";
}

TEST(SlowLoginFlow, ADeviceGuestRetriedFromTheDialogBeforeItsFirstAnswerKeepsItsId) {
    bingo::ShellOptions options;
    options.profile = *standin::findHostProfile("android-phone");
    apptest::StartupWorld w("slow-device-guest", options);
    ASSERT_TRUE(w.start()) << w.error;
    rt::TestDriver driver(w.shell->stage());
    // A first start: the guest gate, then the guest's connection, slow.
    ASSERT_TRUE(w.runUntil([&] {
        w.passGuestGateStep(driver);
        return w.gateNameTyped;
    }));
    w.shell->embeddedService()->faults().answerDelayMs = 15000;
    // The watchdog gives up after 5 s; its dialog shows 5 s later.
    ASSERT_TRUE(w.runUntil([&] { return driver.find("retryBtn") != nullptr; }, 24 * 14)) << "the retry dialog shows";
    ASSERT_TRUE(driver.click("retryBtn")) << driver.lastError();
    ASSERT_TRUE(w.runUntil([&] { return w.shell->login().client() != nullptr; }, 24 * 60));
    w.shell->embeddedService()->faults().answerDelayMs = 0;
    ASSERT_TRUE(w.reachLobby());
    const std::string id = w.shell->login().connectionUserId();
    EXPECT_EQ(id.find('-'), std::string::npos) << id << ": no replacement guest was made";
    EXPECT_EQ(id, "mb" + bingo::Platform::udid());
}

} // namespace
