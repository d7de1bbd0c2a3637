/*
 * Checks how names resolve to library classes and embedded members, and which failures throw, log
 * or stay silent. The fixture registers a small embedded table, points the class path at it and
 * undoes both afterwards. Libraries and XML loads are added by the tests that need them. Log lines
 * add up within a test, so the expected counts depend on the order of the calls before them.
 */
#include <gtest/gtest.h>
#include <stdexcept>

#include "framework/assets/Assets.h"
#include "framework/assets/EmbeddedAssets.h"
#include "framework/tests/display/DisplayFixture.h"
#include "runtime/display/Shape.h"
#include "runtime/loader/LoadItem.h"

using fw::Assets;
using fw::DeviceProfile;

namespace {

// There is deliberately no "PopupIpadSd" here, so a non-retina tablet has to fall back. "OnlyIpad"
// is a plain name that happens to end in a suffix, and still gets its own variant.
constexpr const char* kVariantLibrary = R"(<library name="ui">
  <shape name="Popup"/><shape name="PopupIpad"/><shape name="PopupIphone5"/>
  <shape name="OnlyIpad"/><shape name="OnlyIpadIpad"/>
</library>)";

class FwAssetsTest : public fwtest::DisplayFixture {
protected:
    void SetUp() override {
        DisplayFixture::SetUp();
        auto table = std::make_shared<fw::EmbeddedAssets>();
        table->add("Dot", fw::DisplayFactory([] { return rt::make<rt::Shape>(); }));
        table->add("LocaleData", rt::Bytes{'<', 'l', 'o', 'c', 'a', 'l', 'e', '/', '>'});
        // An unfinished tag, so that getXml meets a parse error and not a missing id.
        table->add("Broken", rt::Bytes{'<', 'x'});
        table->add("Click", rt::Sound(std::vector<float>{0.5f, 0.5f}));
        // Throws while the instance is being made, which getAsset has to catch and report as not
        // found.
        table->add("Faulty", fw::DisplayFactory([]() -> std::shared_ptr<rt::DisplayObject> {
                       throw std::runtime_error("bad art");
                   }));
        fw::EmbeddedAssets::registerTable("test.Table", table);
        Assets::setAssetsClassPath("test.Table");
    }
    // The table registry and the class path are static and outlive the fixture, so without this
    // later tests in the same process would see the test table.
    void TearDown() override {
        fw::EmbeddedAssets::unregisterTable("test.Table");
        Assets::setAssetsClassPath(Assets::kDefaultClassPath);
        DisplayFixture::TearDown();
    }
};

// One row of the variant table: asked is the name passed in, found the name the handle must
// report, and device only labels a failure.
struct VariantCase {
    const char* device;
    DeviceProfile profile;
    bool forceChange;
    const char* asked;
    const char* found;
};

} // namespace

TEST_F(FwAssetsTest, DeviceVariantsAreTriedFirstAndFallBackToThePlainName) {
    loadLibrary("ui", kVariantLibrary);
    const VariantCase cases[] = {
        {"web", DeviceProfile::web(), true, "Popup", "Popup"},
        {"phone", DeviceProfile::phone(), true, "Popup", "Popup"},
        {"wide phone", DeviceProfile::iphone5Screen(), true, "Popup", "PopupIphone5"},
        {"retina tablet", DeviceProfile::tablet(true), true, "Popup", "PopupIpad"},
        // A non-retina tablet asks for "IpadSd" only, never the plain tablet name.
        {"other tablet", DeviceProfile::tablet(false), true, "Popup", "Popup"},
        {"retina tablet, one form only", DeviceProfile::tablet(true), false, "Popup", "Popup"},
        {"wide phone, one form only", DeviceProfile::iphone5Screen(), false, "Popup", "Popup"},
        {"retina tablet, variant of a variant", DeviceProfile::tablet(true), true, "OnlyIpad", "OnlyIpadIpad"},
    };
    for (const VariantCase& c : cases) {
        DeviceProfile::set(c.profile);
        fw::LibraryClass found = Assets::getLibraryClass("ui", c.asked, c.forceChange);
        ASSERT_TRUE(found) << c.device;
        EXPECT_EQ(found.name(), c.found) << c.device;
        EXPECT_NE(found.create(), nullptr) << c.device;
    }
    // The library lacks the "IpadSd" form, so the rows above see only the fallback; this checks
    // the names themselves and their order.
    DeviceProfile::set(DeviceProfile::tablet(false));
    EXPECT_EQ(Assets::variantNames("Popup"), (std::vector<std::string>{"PopupIpadSd", "Popup"}));
}

TEST_F(FwAssetsTest, LookupFailuresOfLibraries) {
    loadLibrary("ui", R"(<library name="ui"><shape name="Popup"/></library>)");
    // An unknown library throws, while a known library without the class gives an empty handle.
    EXPECT_THROW(Assets::getLibraryClass("store", "Popup"), fw::AssetsError);
    EXPECT_FALSE(Assets::getLibraryClass("ui", "Missing"));
    EXPECT_EQ(logLines.size(), 0u); // a missing class is the caller's business
    EXPECT_EQ(Assets::getLibraryContent("nothing"), nullptr);
    Assets::disposeLibrary("nothing", true);
    Assets::disposeLibrary("ui", true);
    EXPECT_EQ(Assets::getLibraryContent("ui"), nullptr);
}

TEST_F(FwAssetsTest, LibraryContentIsTheHeldDocumentItself) {
    rt::FakeLoadTransport transport(loop);
    rt::LoaderQueue queue(transport, loads);
    transport.serve("rooms.xml", "<rooms><room id=\"1\"/></rooms>");
    queue.add({"roomsData", "rooms.xml", rt::LoadKind::Xml, 10, "", {}, {}, {}});
    queue.start();
    loop.runUntil([&] { return queue.complete(); }, 100);
    rt::XmlDocumentPtr first = Assets::getLibraryXml("roomsData");
    ASSERT_NE(first, nullptr);
    // The change is made through the first pointer. The next lookup must return that same pointer,
    // so the added room is visible to every holder; a copy per lookup would fail here.
    first->root().appendChild("room");
    EXPECT_EQ(Assets::getLibraryXml("roomsData"), first);
    EXPECT_EQ(Assets::getLibraryContent("roomsData")->xml()->toString(false), first->toString(false));
}

TEST_F(FwAssetsTest, EmbeddedTableLookups) {
    EXPECT_NE(Assets::getAsset("Dot"), nullptr);
    EXPECT_EQ(Assets::getClip("Dot"), nullptr); // another kind: nothing, no log line
    EXPECT_EQ(logLines.size(), 0u);

    EXPECT_EQ(Assets::getAsset("Nope"), nullptr);
    // Comparing the whole list also proves that the lookups of "Dot" before it logged nothing.
    EXPECT_EQ(logLines, (std::vector<std::string>{"[DEV-TRACE] asset Nope not found"}));
    EXPECT_EQ(Assets::getAsset("Faulty"), nullptr); // an instance that cannot be made
    EXPECT_EQ(logCount("asset Faulty not found"), 1);
    ASSERT_TRUE(Assets::getSound("Click").has_value());
    // The two samples given in SetUp count as one frame.
    EXPECT_EQ(Assets::getSound("Click")->frames(), 1u);
    EXPECT_FALSE(Assets::getSound("Dot").has_value()); // another kind: no log line
    EXPECT_FALSE(Assets::getSound("NoSound").has_value());
    // The three lines are for "Nope", "Faulty" and "NoSound"; asking for "Dot" as a sound added
    // none.
    EXPECT_EQ(logLines.size(), 3u);
    EXPECT_EQ(logCount("asset NoSound not found"), 1);
    // A sound or a block of bytes asked for as a clip is another kind too.
    EXPECT_EQ(Assets::getClip("Click"), nullptr);
    EXPECT_EQ(Assets::getClip("LocaleData"), nullptr);
    EXPECT_FALSE(Assets::getSound("LocaleData").has_value());
    // Still three: the wrong-kind lookups just above stayed silent.
    EXPECT_EQ(logLines.size(), 3u);
    ASSERT_NE(Assets::getClass("Click"), nullptr);
    EXPECT_TRUE(std::holds_alternative<rt::Sound>(*Assets::getClass("Click")));
    EXPECT_TRUE(std::holds_alternative<fw::DisplayFactory>(*Assets::getClass("Dot")));
    EXPECT_EQ(Assets::getClass("Nope"), nullptr);

    EXPECT_EQ(Assets::getXml("LocaleData")->root().name(), "locale");
    EXPECT_THROW(Assets::getXml("Nope"), fw::AssetsError);
    EXPECT_THROW(Assets::getXml("Broken"), fw::AssetsError);

    // With no table behind the class path, hasClass and getClass throw, but getAsset catches the
    // same error and logs its usual line. The count of one also shows that no earlier lookup of
    // "Dot" was logged.
    Assets::setAssetsClassPath("no.Such.Table");
    EXPECT_THROW(Assets::hasClass("Dot"), fw::AssetsError);
    EXPECT_THROW(Assets::getClass("Dot"), fw::AssetsError);
    EXPECT_EQ(Assets::getAsset("Dot"), nullptr);
    EXPECT_EQ(logCount("asset Dot not found"), 1);
}
