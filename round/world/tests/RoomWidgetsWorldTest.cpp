// The header and the phone settings box inside the play world, drawn with
// the room's art on the phone's design size: the room's counters reach the
// header, the room's extra-balls offer disables the lobby button until the
// next reset, the back key leaves through it, and a screenshot of the
// phone header with the settings box open.
#include <gtest/gtest.h>

#include <filesystem>

#include "WorldFixture.h"
#include "framework/assets/Assets.h"
#include "framework/assets/DeviceProfile.h"
#include "framework/context/AppContext.h"
#include "framework/locale/Locale.h"
#include "runtime/data/XmlDocument.h"
#include "runtime/display/TextField.h"
#include "runtime/loader/LoadedItems.h"
#include "runtime/loader/LoaderQueue.h"
#include "runtime/loader/SourceTransport.h"
#include "runtime/render/Renderer.h"
#include "runtime/tween/Tweener.h"

using namespace bingo::round;
using namespace bingo::round::test;

namespace {

// Each test gets real locale texts and the real ingameUI art, loaded once in SetUp and handed out
// through the framework's shared Assets, Locale and DeviceProfile state. The world itself is built
// by the test, because the device profile and the services have to be settled before makeWorld
// runs.
class RoomWidgetsWorld : public WorldFixture {
protected:
    void SetUp() override {
        fw::Assets::setLoads(&loads);
        auto texts = rt::XmlDocument::parseFile(std::string(BINGO_DATA_DIR) + "/content/locale.xml");
        ASSERT_TRUE(texts.document) << texts.error;
        fw::Locale::create({.defaultLang = "en", .forceLang = "en"}, texts.document);
        // The transport and the queue live only in SetUp; what they load stays in the loads
        // member, which the world's widgets draw from later.
        rt::SourceTransport transport(loop, BINGO_DATA_DIR, nullptr);
        rt::LoaderQueue queue(transport, loads);
        queue.add({"ingameUI", "content/ingameUI/library.xml", rt::LoadKind::Library, 100, "", {}, {}, {}});
        queue.start();
        // The wait also ends on the first failure, so a broken asset is reported with its own
        // error by the assertion below instead of using up the whole limit.
        loop.runUntil([&] { return queue.complete() || queue.failedCount() > 0; }, 100);
        ASSERT_TRUE(loads.library("ingameUI")) << queue.item("ingameUI")->error();
        fw::DeviceProfile::set(fw::DeviceProfile::phone());
    }
    void TearDown() override {
        // The room is detached first, so it no longer refers to a world that is about to be
        // destroyed.
        if (world) room.setWorld(nullptr);
        world.reset();
        // loads dies with the fixture, so the shared pointer to it must be cleared here or the
        // next test would start with a dangling one.
        fw::Assets::setLoads(nullptr);
        fw::DeviceProfile::set(fw::DeviceProfile::web());
    }
    // The phone flavour of the services. The hooks read the fixture on each call, so a later
    // change of host.tickets shows, and each way out of the room adds one to leaves.
    WorldServices phone() {
        WorldServices s = services();
        s.mobile = true;
        s.device = CardDevice::Phone;
        s.drawsPanels = true;
        s.widgets.settings.leaveRoom = [this] { ++leaves; };
        s.widgets.settings.stage = stage.get();
        s.widgets.profile.tickets = [this] { return static_cast<std::int64_t>(host.tickets); };
        s.widgets.profile.firstName = [] { return std::string("Ada"); };
        return s;
    }
    std::string headerText(const char* name) {
        auto f = world->header()->content()->getChildByNameAs<rt::TextField>(name);
        return f ? f->text() : "<none>";
    }

    rt::LoadedItems loads;
    // The stage comes before the context in this list because members are built in order and the
    // context takes a reference to the stage.
    std::shared_ptr<rt::Stage> stage = rt::make<rt::Stage>(loop);
    rt::Tweener tweener{loop};
    fw::AppContext context{loop, tweener, *stage};
    int leaves = 0;
};

} // namespace

TEST_F(RoomWidgetsWorld, ThePhoneHeaderFollowsTheRoomAndTheSettingsBoxLeavesExceptDuringTheExtraBalls) {
    makeWorld(phone());
    stage->setStageSize(960, 640);
    stage->addChild(world->content());
    ASSERT_TRUE(world->header() && world->header()->content());
    ASSERT_TRUE(world->settingsBox() && world->settingsBox()->content());
    ASSERT_TRUE(world->profileBox() && world->profileBox()->content()) << "the phone panel carries the profile box";
    ASSERT_TRUE(world->hostess());
    EXPECT_FALSE(world->header()->iconHolder()) << "no icon on phones";
    EXPECT_TRUE(world->shown(BingoWorld::SETTINGS_BOX));

    ASSERT_TRUE(connect());
    room.nameRoom = "Ruby Room Deluxe";
    // The name was written straight into the room, so the reset is what makes the world read the
    // room's values again.
    world->reset();
    EXPECT_EQ(headerText("numPlayersTxt"), std::to_string(room.playersCount));
    world->updateBingoLeft(12);
    world->updateBingoLeft(10);
    // Two updates, 12 and then 10 bingos left, together give exactly one alert.
    EXPECT_EQ(count(RoomPanel::SOUND_ALERT), 1);
    world->updateCards(3);
    // The phone header's cards line follows the room too, never a stuck 0.
    EXPECT_EQ(headerText("numCardsTxt"), "3");
    EXPECT_EQ(headerText("cardsTxt"), "cards");
    EXPECT_EQ(world->hostess()->hostessClass(), "hostess_2");

    world->settingsBox()->openBox();
    loop.advanceMs(3000);
    std::filesystem::create_directories(BINGO_TEST_OUTPUT_DIR);
    rt::Renderer renderer(*stage);
    renderer.setBackgroundColor(0x0b1e44);
    std::string error;
    // Only the writing of the picture is checked; its pixels are compared with nothing.
    EXPECT_TRUE(renderer.writeScreenshot(std::string(BINGO_TEST_OUTPUT_DIR) + "/world-phone-header-settings.png", &error))
        << error;

    // The room starts its extra-balls offer: the lobby button is off and does nothing.
    world->lobbyVisible(false);
    room.setLottery(true);
    EXPECT_FALSE(world->settingsBox()->lobbyEnabled());
    // The back key goes through the settings box, so a disabled lobby button has to stop it as
    // well: leaves stays 0.
    world->backKey();
    EXPECT_EQ(leaves, 0);
    room.setLottery(false);
    world->reset(); // the summary moves on to the next game
    EXPECT_TRUE(world->settingsBox()->lobbyEnabled());
    // With the button on again the same key calls leaveRoom exactly once and also closes the box
    // opened earlier.
    world->backKey();
    EXPECT_EQ(leaves, 1);
    EXPECT_FALSE(world->settingsBox()->open());
}

TEST_F(RoomWidgetsWorld, TheWebWorldHasTheHeaderWithItsIconButNoSettingsOrProfileBox) {
    // SetUp chose the phone profile, so the web one must be set before makeWorld creates the
    // header.
    fw::DeviceProfile::set(fw::DeviceProfile::web());
    WorldServices s = services();
    s.drawsPanels = true;
    makeWorld(std::move(s));
    ASSERT_TRUE(connect());
    ASSERT_TRUE(world->header() && world->header()->content());
    ASSERT_TRUE(world->header()->iconHolder());
    EXPECT_EQ(world->header()->iconHolder()->numChildren(), 1) << "roomIcon_2";
    EXPECT_FALSE(world->settingsBox());
    EXPECT_FALSE(world->profileBox());
    world->updateCards(3);
    EXPECT_EQ(headerText("numCardsTxt"), "3");
    room.nameRoom = "Ruby Room";
    world->reset();
    // The web header splits the room's name over two fields: "Ruby Room" becomes "Ruby" and
    // "Room".
    EXPECT_EQ(headerText("cityTxt"), "Ruby");
    EXPECT_EQ(headerText("roomTxt"), "Room");
}
