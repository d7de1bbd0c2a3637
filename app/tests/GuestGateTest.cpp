#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "StartupWorld.h"
#include "framework/dev/BuildFlags.h"
#include "platform/Platform.h"
#include "service/LoginSettings.h"
#include "runtime/testdriver/TestDriver.h"
#include "service/Guest.h"
#include "standins/social/MemorySocialNetwork.h"

namespace {

// The guest's own record as the service holds it, read over the login's client.
std::string storedText(apptest::StartupWorld& w, const std::string& field) {
    std::optional<std::string> out;
    rt::Lifetime life;
    w.shell->login().client()->objectDatabase().loadMyPlayerObject(
        life,
        [&](gs::ObjectPtr o) {
            const gs::DbObject* data = o ? o->props().getObject("data") : nullptr;
            out = data ? data->getString(field) : "";
        },
        [&](const gs::Error& e) { out = "error " + e.message; });
    w.runUntil([&] { return out.has_value(); }, 200);
    return out.value_or("-");
}

// A first start on the desktop: the guest gate's popups, a name typed as a
// player types it, then the lobby as a device guest whose record is saved
// and found again at the next start.
TEST(GuestGate, AFirstDesktopStartSignsInAGuestThroughThePopups) {
    apptest::StartupWorld w("guest-gate");
    w.passGate = false;
    ASSERT_TRUE(w.start()) << w.error;
    rt::TestDriver driver(w.shell->stage());
    ASSERT_TRUE(w.runUntil([&] { return driver.find("notNowBtn") != nullptr; })) << "the first popup";
    w.loop.advanceFrames(30);
    EXPECT_FALSE(w.shell->inLobby()) << "the gate holds the lobby";
    EXPECT_TRUE(driver.screenshot((w.folder / "guest-play-popup.png").string()));
    ASSERT_TRUE(driver.click("notNowBtn")) << driver.lastError();
    ASSERT_TRUE(w.runUntil([&] { return driver.find("playBtn") && driver.find("guestTxt"); }, 200));
    w.loop.advanceFrames(30);
    EXPECT_EQ(driver.text("guestTxt"), "Type your name");

    // The prompt itself is no name.
    ASSERT_TRUE(driver.click("playBtn")) << driver.lastError();
    w.loop.advanceFrames(2);
    EXPECT_EQ(driver.text("errorPopUp/text"), "Type a correct username");
    EXPECT_FALSE(svc::Guest::name());

    ASSERT_TRUE(driver.click("guestTxt")) << driver.lastError();
    EXPECT_EQ(driver.text("guestTxt"), "") << "the first click clears the prompt";
    driver.typeText("Lou");
    ASSERT_TRUE(driver.click("showCheckMale/checkBoxBtn")) << driver.lastError();
    w.loop.advanceFrames(200); // the error panel's 3 s
    EXPECT_FALSE(driver.find("errorPopUp")) << "the message goes after 3 s";
    EXPECT_TRUE(driver.screenshot((w.folder / "guest-login-popup.png").string()));
    ASSERT_TRUE(driver.click("playBtn")) << driver.lastError();
    ASSERT_TRUE(w.reachLobby());

    EXPECT_EQ(svc::Guest::name(), "Lou");
    EXPECT_EQ(svc::Guest::gender(), "Male");
    auto& login = w.shell->login();
    const std::string guestId = login.connectionUserId();
    EXPECT_EQ(guestId.rfind("mb", 0), 0u) << "a device guest: " << guestId;
    ASSERT_NE(login.playerObject(), nullptr) << "the record was handed to the login";
    const gs::DbObject* data = login.playerObject()->props().getObject("data");
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->getBool("loadedFBManager"));
    // The lobby has a play button of its own: the name field tells the popup.
    EXPECT_FALSE(driver.find("guestTxt")) << "the gate's popup closed as the game went on";

    // The record is saved at the service under the guest's id.
    bool saved = false;
    login.playerObject()->props().getObject("data")->set("guestName", gs::Value("Lou"));
    rt::Lifetime life;
    login.client()->objectDatabase().saveChanges(life, login.playerObject(), false, true, [&] { saved = true; },
                                                 [](const gs::Error&) {});
    ASSERT_TRUE(w.runUntil([&] { return saved; }, 200));

    // The next start is the same guest: no popup, its own credential, its record.
    w.shell.reset();
    ASSERT_TRUE(w.start()) << w.error;
    w.passGate = false;
    ASSERT_TRUE(w.reachLobby());
    EXPECT_EQ(w.shell->login().connectionUserId(), guestId);
    EXPECT_EQ(storedText(w, "guestName"), "Lou");
}

} // namespace

namespace {

// A forbidden word typed as the guest's name is refused with its message,
// and the gate holds.
TEST(GuestGate, AGuestNameWithAForbiddenWordIsRefused) {
    apptest::StartupWorld w("guest-gate-bad-word");
    w.passGate = false;
    ASSERT_TRUE(w.start()) << w.error;
    rt::TestDriver driver(w.shell->stage());
    ASSERT_TRUE(w.runUntil([&] { return driver.find("notNowBtn") != nullptr; }));
    w.loop.advanceFrames(30);
    ASSERT_TRUE(driver.click("notNowBtn")) << driver.lastError();
    ASSERT_TRUE(w.runUntil([&] { return driver.find("playBtn") && driver.find("guestTxt"); }, 200));
    w.loop.advanceFrames(30);
    ASSERT_TRUE(driver.click("guestTxt")) << driver.lastError();
    driver.typeText("Big Crap");
    ASSERT_TRUE(driver.click("showCheckMale/checkBoxBtn")) << driver.lastError();
    ASSERT_TRUE(driver.click("playBtn")) << driver.lastError();
    w.loop.advanceFrames(2);
    EXPECT_EQ(driver.text("errorPopUp/text"), "Type a valid username");
    EXPECT_FALSE(svc::Guest::name());
    EXPECT_FALSE(w.shell->inLobby());
}

// The social network's login from the gate, cancelled: the popup stays, the
// loading overlay over it goes when the player comes back to the game, and
// the gate can still be passed.
TEST(GuestGate, ACancelledSocialLoginLeavesTheGateUsableOnceThePlayerIsBack) {
    apptest::StartupWorld w("guest-gate-social");
    w.passGate = false;
    ASSERT_TRUE(w.start()) << w.error;
    auto& platform = w.shell->platform();
    rt::TestDriver driver(w.shell->stage());
    ASSERT_TRUE(w.runUntil([&] { return driver.find("fbConnetBtn") != nullptr; }));
    w.loop.advanceFrames(30);

    platform.socialExtension().scriptLogin(standin::LoginOutcome::Cancel);
    ASSERT_TRUE(driver.click("fbConnetBtn")) << driver.lastError();
    w.loop.advanceFrames(30);
    EXPECT_TRUE(svc::Guest::upSell()) << "a switch to the social network is under way";
    EXPECT_FALSE(w.shell->login().client());
    ASSERT_TRUE(driver.find("fbConnetBtn")) << "the popup stays after a cancel";
    EXPECT_FALSE(driver.click("fbConnetBtn")) << "the loading overlay stays over it";
    // Back in the game after the social network's page: the overlay goes.
    platform.host().deactivate();
    platform.host().activate();
    w.loop.advanceFrames(30);

    // The gate is usable again: the guest path still leads in.
    ASSERT_TRUE(driver.click("notNowBtn")) << driver.lastError();
    w.passGate = true;
    ASSERT_TRUE(w.reachLobby());
    EXPECT_EQ(svc::Guest::name(), "Lou");
}

} // namespace

namespace {

standin::SocialUser socialPlayer() {
    standin::SocialUser u;
    u.id = "7001";
    u.name = "Mae Social";
    u.firstName = "Mae";
    u.appUser = true;
    return u;
}

// The social network's login from the gate, accepted: the embedded service
// asks the platform's own network who the token belongs to, and the player
// reaches the lobby as that network's user.
TEST(GuestGate, ASocialLoginFromTheGateReachesTheLobbyAsTheNetworksUser) {
    apptest::StartupWorld w("guest-gate-social-success");
    w.passGate = false;
    ASSERT_TRUE(w.start()) << w.error;
    auto& platform = w.shell->platform();
    platform.socialNetwork().addUser(socialPlayer());
    rt::TestDriver driver(w.shell->stage());
    ASSERT_TRUE(w.runUntil([&] { return driver.find("fbConnetBtn") != nullptr; }));
    w.loop.advanceFrames(30);

    platform.socialExtension().scriptLogin(standin::LoginOutcome::Success, "7001");
    ASSERT_TRUE(driver.click("fbConnetBtn")) << driver.lastError();
    ASSERT_TRUE(w.reachLobby());
    EXPECT_EQ(w.shell->login().connectionUserId(), "fb7001");
    ASSERT_TRUE(w.shell->login().client());
}

// Connect on the gate opens the social network's login page at once, and
// the player's answer there ends the wait either way: a player chosen
// reaches the lobby; a page closed leaves the gate usable, "Not now" too.
TEST(GuestGate, TheSocialLoginPageAnswersConnectEitherWay) {
    for (const bool signIn : {true, false}) {
        SCOPED_TRACE(signIn ? "a player chosen" : "the page closed");
        apptest::StartupWorld w(signIn ? "guest-gate-page-player" : "guest-gate-page-closed");
        w.passGate = false;
        ASSERT_TRUE(w.start()) << w.error;
        rt::TestDriver driver(w.shell->stage());
        ASSERT_TRUE(w.runUntil([&] { return driver.find("fbConnetBtn") != nullptr; }));
        w.loop.advanceFrames(30);
        ASSERT_TRUE(driver.click("fbConnetBtn")) << driver.lastError();
        ASSERT_TRUE(w.runUntil([&] { return driver.find("serviceLoginPopup") != nullptr; }, 30))
            << "the login page opens without a wait";
        if (signIn) {
            ASSERT_TRUE(driver.click("serviceLoginPopup/serviceLoginBox/signInBtn")) << driver.lastError();
            ASSERT_TRUE(w.reachLobby());
            EXPECT_EQ(w.shell->login().connectionUserId().rfind("fb", 0), 0u) << w.shell->login().connectionUserId();
            ASSERT_TRUE(w.shell->login().client());
        } else {
            ASSERT_TRUE(driver.click("serviceLoginPopup/serviceLoginBox/closeLoginBtn")) << driver.lastError();
            w.loop.advanceFrames(30);
            EXPECT_FALSE(w.shell->login().client());
            ASSERT_TRUE(driver.click("notNowBtn")) << "no overlay left over the gate: " << driver.lastError();
            w.passGate = true;
            ASSERT_TRUE(w.reachLobby());
        }
    }
}

// Only a token the platform's network issued to this game, and still holds,
// admits a player; whatever else the client hands over is refused.
struct TokenCase {
    const char* name;
    // (network, the game's own app id) -> the token the client hands over
    std::function<std::string(standin::MemorySocialNetwork&, const std::string&)> token;
    bool admitted;
};

class EmbeddedTokens : public ::testing::TestWithParam<TokenCase> {};

TEST_P(EmbeddedTokens, AreAdmittedOnlyWhenTheNetworkVouchesForThem) {
    const auto& c = GetParam();
    apptest::StartupWorld w(std::string("embedded-token-") + c.name);
    ASSERT_TRUE(w.start()) << w.error;
    auto& network = w.shell->platform().socialNetwork();
    network.addUser(socialPlayer());
    // By the gate the login has read the game's ids.
    w.passGate = false;
    rt::TestDriver driver(w.shell->stage());
    ASSERT_TRUE(w.runUntil([&] { return driver.find("fbConnetBtn") != nullptr; }));
    const svc::LoginSettings ids;
    const auto& flags = fw::BuildFlags::current();
    const std::string gameAppId = flags.isQA ? ids.qa.appId : flags.isDev ? ids.dev.appId : ids.production.appId;
    const std::string token = c.token(network, gameAppId);

    std::optional<std::string> outcome;
    gs::ClientPtr client;
    bingo::Platform::services().connectWithToken(
        "bingo-glimmo-dev", token, "",
        [&](gs::ClientPtr handed) {
            client = std::move(handed);
            outcome = "admitted";
        },
        [&](std::string error) { outcome = error; });
    ASSERT_TRUE(w.runUntil([&] { return outcome.has_value(); }, 200));
    if (c.admitted) {
        EXPECT_EQ(*outcome, "admitted");
        ASSERT_TRUE(client);
        EXPECT_EQ(client->connectUserId(), "fb7001");
    } else {
        EXPECT_EQ(*outcome, "Invalid access token");
        EXPECT_FALSE(client);
    }
}

std::string issued(standin::MemorySocialNetwork& n, const std::string& appId) {
    return n.issueToken("7001", appId, 3600 * 1000).token;
}

INSTANTIATE_TEST_SUITE_P(
    GuestGate, EmbeddedTokens,
    ::testing::Values(
        TokenCase{"IssuedToTheGame", [](auto& n, auto& app) { return issued(n, app); }, true},
        TokenCase{"Forged", [](auto&, auto&) { return std::string("fb7001-forged-token"); }, false},
        TokenCase{"BareUserId", [](auto&, auto&) { return std::string("7001"); }, false},
        TokenCase{"Empty", [](auto&, auto&) { return std::string(); }, false},
        TokenCase{"IssuedToAnotherApp", [](auto& n, auto&) { return issued(n, "999000111"); }, false},
        TokenCase{"Revoked",
                  [](auto& n, auto& app) {
                      const auto revoked = issued(n, app);
                      n.revokeToken(revoked);
                      return revoked;
                  },
                  false}),
    [](const ::testing::TestParamInfo<TokenCase>& param) { return std::string(param.param.name); });

} // namespace
