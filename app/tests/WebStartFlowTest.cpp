// Web starts from the app's wiring: the page kind decides the configuration
// folder, and a page without parameters logs in through the game service's
// login popup.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "StartupWorld.h"
#include "app/startup/ServiceLoginPopup.h"
#include "content/FilesManager.h"
#include "service/FBManager.h"
#include "standins/gameservice/service/Service.h"
#include "standins/hostfacts/HostProfile.h"

namespace {

bingo::ShellOptions webOptions(std::map<std::string, std::string> page = {}) {
    bingo::ShellOptions options;
    options.profile = *standin::findHostProfile("web");
    options.pageParameters = std::move(page);
    return options;
}

TEST(WebStartFlow, ThePageKindChoosesTheConfigurationFolder) {
    const struct {
        const char* what;
        std::map<std::string, std::string> page;
        const char* folder;
    } cases[] = {
        {"the social network's canvas", {}, "facebook"},
        {"a web guest of the game's own page", {{"guest", "true"}}, "vavud"},
        {"a site account of the game's own page", {{"guest", "false"}, {"userId", "ann"}}, "vavud"},
    };
    for (const auto& c : cases) {
        apptest::StartupWorld w("web-folder", webOptions(c.page));
        ASSERT_TRUE(w.start()) << w.error;
        EXPECT_EQ(w.shell->files().platformFolder(), c.folder) << c.what;
    }
}

TEST(WebStartFlow, APageWithoutParametersLogsInThroughTheServicePopup) {
    std::string firstId;
    std::filesystem::path home;
    {
        apptest::StartupWorld w("web-popup", webOptions());
        home = w.shellOptions.dataHome;
        ASSERT_TRUE(w.start()) << w.error;
        rt::TestDriver driver(w.shell->stage());
        ASSERT_TRUE(w.runUntil([&] { return driver.find("signInBtn") != nullptr; }, 600))
            << "the login popup is on the stage";
        // A modal page: a dimmer over the whole stage, and a box the loading
        // screen does not show through.
        w.loop.advanceFrames(2);
        auto popup = driver.find(bingo::ServiceLoginPopup::kName);
        auto box = driver.find(bingo::ServiceLoginPopup::kBoxName);
        ASSERT_TRUE(popup && box);
        rt::Stage& stage = w.shell->stage();
        const rt::Rect dimmed = popup->getBounds(&stage);
        EXPECT_LE(dimmed.x, 0);
        EXPECT_LE(dimmed.y, 0);
        EXPECT_GE(dimmed.x + dimmed.width, stage.stageWidth());
        EXPECT_GE(dimmed.y + dimmed.height, stage.stageHeight());
        const rt::Rect inside = box->getBounds(&stage);
        const rt::Surface& shot = driver.screenshot();
        const double sx = shot.width() / stage.stageWidth(), sy = shot.height() / stage.stageHeight();
        EXPECT_EQ(shot.pixel(static_cast<int>((inside.x + 4) * sx), static_cast<int>((inside.y + 4) * sy)) & 0xFFFFFFu,
                  bingo::ServiceLoginPopup::kBoxColour)
            << "the loading screen shows through the login box";
        ASSERT_TRUE(driver.click("signInBtn")) << driver.lastError();
        ASSERT_TRUE(w.reachLobby());
        firstId = w.shell->login().userId();
        EXPECT_FALSE(firstId.empty());
        EXPECT_TRUE(w.shell->login().fbConneted());
        EXPECT_EQ(driver.find(bingo::ServiceLoginPopup::kName), nullptr) << "the popup is gone";
    }
    // The next start offers the player signed up as a test player.
    bingo::ShellOptions again = webOptions();
    again.dataHome = home;
    rt::Loop loop(true);
    std::string error;
    auto shell = bingo::StartupShell::start(loop, again, &error);
    ASSERT_NE(shell, nullptr) << error;
    rt::RepaintCheck repaints(shell->stage(), loop, 12);
    rt::TestDriver driver(shell->stage());
    ASSERT_TRUE(loop.runUntil([&] { return driver.find("playerBtn0") != nullptr; }, 600));
    ASSERT_TRUE(driver.click("playerBtn0")) << driver.lastError();
    ASSERT_TRUE(loop.runUntil([&] { return shell->inLobby(); }, 3000));
    EXPECT_EQ(shell->login().userId(), firstId);
    apptest::expectDrawnAlike(repaints, true);
}

// The controls a player could press now: shown buttons of the stage that
// the pointer reaches at their middle.
std::vector<std::shared_ptr<rt::DisplayObject>> pressableControls(rt::Stage& stage) {
    std::vector<std::shared_ptr<rt::DisplayObject>> found;
    std::function<void(const std::shared_ptr<rt::DisplayObject>&)> walk = [&](const std::shared_ptr<rt::DisplayObject>& o) {
        if (!o || !o->visible()) return;
        if (auto sprite = std::dynamic_pointer_cast<rt::Sprite>(o); sprite && sprite->buttonMode()) {
            const rt::Rect at = sprite->getBounds(&stage);
            const rt::DisplayObject* hit = stage.hitTarget(at.x + at.width / 2, at.y + at.height / 2);
            for (; hit; hit = hit->parent())
                if (hit == sprite.get()) {
                    found.push_back(sprite);
                    break;
                }
        }
        if (auto container = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(o))
            for (int i = 0; i < container->numChildren(); ++i) walk(container->getChildAt(i));
    };
    for (int i = 0; i < stage.numChildren(); ++i) walk(stage.getChildAt(i));
    return found;
}

// The player who closes the login box is left a way to log in at once, not a
// loading screen until the page's login tries again by itself; the box the
// way brings back logs in as the first one would.
TEST(WebStartFlow, ClosingTheLoginBoxLeavesTheWayToItInThePlayersHands) {
    apptest::StartupWorld w("web-popup-closed", webOptions());
    ASSERT_TRUE(w.start()) << w.error;
    rt::Stage& stage = w.shell->stage();
    rt::TestDriver driver(stage);
    ASSERT_TRUE(w.runUntil([&] { return driver.find("closeLoginBtn") != nullptr; }, 600));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "the first box" : "the box brought back");
        ASSERT_TRUE(driver.click("closeLoginBtn")) << driver.lastError();
        // Well within the 16 s after which the login asks again by itself.
        w.loop.advanceFrames(24);
        EXPECT_EQ(driver.find(bingo::ServiceLoginPopup::kName), nullptr) << "the box is closed";
        const auto controls = pressableControls(stage);
        ASSERT_FALSE(controls.empty()) << "the loading screen offers the player nothing to press";
        const rt::Rect at = controls.front()->getBounds(&stage);
        EXPECT_GE(at.x, 0);
        EXPECT_GE(at.y, 0);
        EXPECT_LE(at.x + at.width, stage.stageWidth());
        EXPECT_LE(at.y + at.height, stage.stageHeight());
        driver.clickAt(at.x + at.width / 2, at.y + at.height / 2);
        w.loop.advanceFrames(2);
        ASSERT_NE(driver.find("signInBtn"), nullptr) << "the press brings the login box back";
        EXPECT_TRUE(pressableControls(stage).size() > 1) << "the box's choices";
    }
    ASSERT_TRUE(driver.click("signInBtn")) << driver.lastError();
    ASSERT_TRUE(w.reachLobby());
    EXPECT_TRUE(w.shell->login().fbConneted());
    EXPECT_EQ(driver.find("openLoginBtn"), nullptr)
        << "the way back to the box outlives the login";
}

// A second player signing up on a browser that has seen the game before:
// the new player's first run gets its mailing-list record, without a mail
// address. (The very first run of a browser leaves the rest of the upsell
// checks out, the mailing record with them.)
TEST(WebStartFlow, ANewPlayerOnAKnownBrowserGetsAMailingRecord) {
    apptest::StartupWorld w("web-mailing", webOptions());
    auto signUp = [&] {
        ASSERT_TRUE(w.start()) << w.error;
        rt::TestDriver d(w.shell->stage());
        ASSERT_TRUE(w.runUntil([&] { return d.find("signInBtn") != nullptr; }, 600));
        ASSERT_TRUE(d.click("signInBtn")) << d.lastError();
        ASSERT_TRUE(w.reachLobby());
    };
    signUp();
    const std::string first = w.shell->login().userId();
    gs::Service* service = w.shell->embeddedService();
    EXPECT_FALSE(service->objects().load("Mailing", "fb" + first).has_value()) << "the browser's first run";
    ASSERT_TRUE(w.runUntil([&] { return w.shell->platform().localStores().store("launch").get("upsellDone", false) == true; },
                           24 * 10));
    ASSERT_TRUE(w.shell->saveBeforeQuit(240));
    w.shell.reset();
    signUp();
    const std::string second = w.shell->login().userId();
    ASSERT_NE(second, first);
    service = w.shell->embeddedService();
    std::optional<gs::StoredObject> mailing;
    ASSERT_TRUE(w.runUntil([&] {
        mailing = service->objects().load("Mailing", "fb" + second);
        return mailing.has_value();
    }, 24 * 10)) << second;
    EXPECT_EQ(mailing->props.getString("email", "missing"), "");
    EXPECT_TRUE(mailing->props.getBool("to_send"));
    EXPECT_GT(mailing->props.getNumber("entered"), 0);
}

} // namespace
