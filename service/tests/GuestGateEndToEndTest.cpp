/*
 * Takes a new guest from the first popup to a stored record, with the popups on a stage and the
 * login answered by a service embedded in the test. The gate's callbacks are bound to the test
 * world's hub, so a click travels through popup, gate and connection and comes back as a loaded
 * record. Time passes where the test advances frames or runs the loop until a condition holds. At
 * the end the guest's name is written through the object database and read back.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "framework/assets/Assets.h"
#include "framework/context/AppContext.h"
#include "framework/locale/Locale.h"
#include "framework/screens/UIManager.h"
#include "framework/sound/SfxMgr.h"
#include "runtime/display/Stage.h"
#include "runtime/loader/LoadedItems.h"
#include "runtime/loader/LoaderQueue.h"
#include "runtime/loader/SourceTransport.h"
#include "runtime/testdriver/TestDriver.h"
#include "runtime/tween/Tweener.h"
#include "service/Guest.h"
#include "service/GuestPopups.h"
#include "LoginWorld.h"
#include "ServiceTestFolder.h"

namespace svc {
namespace {

// A first start on the desktop: the guest gate's popups on a real stage,
// the real login against the embedded service, all on the virtual clock.
TEST(GuestGateEndToEnd, FirstDesktopStartThroughTheGuestSignInToASavedGuest) {
    testing::FreshFolder folder{"svc_guest_gate_e2e"};
    testing::LoginWorld::Outside outside;
    testing::LoginWorld world(folder.path, "desktop", outside);
    auto stageHolder = rt::make<rt::Stage>(world.loop);
    rt::Stage& stage = *stageHolder;
    rt::Tweener tweener{world.loop};
    rt::LoadedItems loads;
    // Assets is given a pointer to this local, so it is set back to null at the end, before loads
    // goes out of scope.
    fw::Assets::setLoads(&loads);
    {
        // The inner block ends the context before the stage, tweener and loop that were passed to
        // it.
        fw::AppContext context{world.loop, tweener, stage};
        fw::Locale::create({}, rt::XmlDocument::parseOrThrow("<locale/>"));
        fw::SfxMgr::create({});
        fw::UIManager::create(stage);
        {
            // Queue and transport are needed just for this block; the library stays reachable
            // afterwards through loads.
            rt::SourceTransport transport(world.loop, BINGO_DATA_DIR, nullptr);
            rt::LoaderQueue queue(transport, loads);
            queue.add({"upsell", "swf/upsell/library.xml", rt::LoadKind::Library, 100, "", {}, {}, {}});
            queue.start();
            // A failed item also ends the wait, so the assertion below can print that item's
            // error.
            world.loop.runUntil([&] { return queue.complete() || queue.failedCount() > 0; }, 100);
            ASSERT_TRUE(loads.library("upsell")) << queue.item("upsell")->error();
        }

        ASSERT_FALSE(Guest::name()) << "a first start: no guest yet";
        gs::ObjectPtr record;
        bool continued = false;
        auto& gate = guestGate();
        // The gate is a shared object reached by reference, so callbacks set earlier are cleared
        // before new ones go in.
        gate = GuestGate{};
        gate.loop = &world.loop;
        gate.text = [](const std::string& id) { return id == "IDS_TAVI_TYPE_GUEST" ? "Type your name" : id; };
        gate.connect = [&](const rt::Lifetime& owner, std::function<void()> ok,
                           std::function<void(const std::string&)> err, const std::string& name) {
            world.hub->connect(owner, std::move(ok), std::move(err), name);
        };
        gate.loadOwnRecord = [&](const rt::Lifetime& owner, std::function<void(std::optional<nlohmann::json>)> loaded,
                                 std::function<void()> failed) {
            world.hub->client()->objectDatabase().loadMyPlayerObject(
                owner,
                [&record, loaded](gs::ObjectPtr object) {
                    // The object itself is kept for the save below. The gate hears just whether it
                    // holds anything: an object without properties is reported as no record, one
                    // with properties as an empty JSON object.
                    record = object;
                    loaded(object && object->props().size() ? std::optional<nlohmann::json>(nlohmann::json::object())
                                                            : std::nullopt);
                },
                [failed](const gs::Error&) { failed(); });
        };
        gate.continueStartup = [&] { continued = true; };

        ASSERT_NE(GuestPlay::show(), nullptr);
        world.loop.advanceFrames(2);
        rt::TestDriver driver(stage);
        ASSERT_TRUE(driver.click("notNowBtn")) << driver.lastError();
        world.loop.advanceFrames(2);
        ASSERT_TRUE(driver.click("guestTxt")) << driver.lastError();
        EXPECT_EQ(driver.text("guestTxt"), "") << "the first click clears the prompt";
        driver.typeText("Lou");
        EXPECT_TRUE(driver.click("showCheckMale/checkBoxBtn")) << driver.lastError();
        world.loop.advanceFrames(2);
        const std::filesystem::path dir = BINGO_TEST_OUTPUT_DIR;
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(driver.screenshot((dir / "guest-login-popup.png").string()));
        ASSERT_TRUE(driver.click("playBtn")) << driver.lastError();
        // Login and record load answer over later turns of the loop. Once startup continues, both
        // must have come through.
        ASSERT_TRUE(world.runUntil([&] { return continued; }));

        EXPECT_EQ(Guest::name(), "Lou");
        EXPECT_EQ(Guest::gender(), "Male");
        EXPECT_EQ(world.hub->connectionUserId().rfind("mb", 0), 0u) << "a device guest";
        ASSERT_NE(record, nullptr);

        // The guest's record is stored and reads back at the service.
        record->props().set("guestName", gs::Value("Lou"));
        bool saved = false;
        // The error callback is empty, so a failed save shows as saved staying false.
        world.hub->client()->objectDatabase().saveChanges(world.screen, record, false, true, [&] { saved = true; },
                                         [](const gs::Error&) {});
        ASSERT_TRUE(world.runUntil([&] { return saved; }));
        std::string stored;
        // An empty string means no answer yet. A missing object is stored as "-", which ends the
        // wait and then fails the comparison with a readable value.
        world.hub->client()->objectDatabase().loadMyPlayerObject(
            world.screen, [&](gs::ObjectPtr o) { stored = o ? o->props().getString("guestName") : "-"; },
            [](const gs::Error&) {});
        ASSERT_TRUE(world.runUntil([&] { return !stored.empty(); }));
        EXPECT_EQ(stored, "Lou");
        // The callbacks capture locals of this test by reference, and the gate outlives them.
        gate = GuestGate{};
        fw::UIManager::destroyInstance();
    }
    fw::Assets::setLoads(nullptr);
}

} // namespace
} // namespace svc
