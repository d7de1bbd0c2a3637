/*
 * Builds the whole control gallery on a test stage, works it through the test driver and saves a
 * picture of it. The fixture adds the locale before the gallery is made, and the frames run before
 * the first check.
 */
#include <filesystem>

#include "framework/controls/tests/ControlsFixture.h"
#include "framework/devtools/ControlGallery.h"
#include "framework/locale/Locale.h"
#include "runtime/data/XmlDocument.h"
#include "runtime/testdriver/TestDriver.h"

namespace {

class ControlGalleryTest : public fwtest::ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        auto locale = rt::XmlDocument::parseFile(std::string(BINGO_DATA_DIR) + "/content/locale.xml");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the gallery is not
        // built without its texts.
        ASSERT_TRUE(locale.document);
        fw::Locale::create({}, locale.document);
    }
};

TEST_F(ControlGalleryTest, ShowsEveryControlAndWritesAScreenshot) {
    fw::ControlGallery gallery(*stage, loads.library("controls"), loop);
    loop.advanceFrames(60);
    rt::TestDriver driver(*stage);

    EXPECT_EQ(gallery.choices()->allChecked().size(), 1u);
    ASSERT_TRUE(driver.click("choice0/checkBoxBtn")) << driver.lastError();
    // One box was checked before the click and one is after it, so checking a box clears the
    // others.
    EXPECT_EQ(gallery.choices()->allChecked(), fw::CheckBoxGroup::Boxes{gallery.choices()->group()[0]});
    EXPECT_TRUE(gallery.list()->scrollBar()->visible());
    EXPECT_TRUE(gallery.tweaker().isMenuVisible());
    // Just the hour is compared, since the rest of the text depends on the time left.
    EXPECT_EQ(driver.text("countdownText").substr(0, 3), "1h ");
    EXPECT_TRUE(driver.find("gettingCoin")); // fly-in art of the ui library
    EXPECT_TRUE(driver.find("arc"));         // spinner of the loadingOverlay library

    const std::string dir = BINGO_TEST_OUTPUT_DIR;
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(driver.screenshot(dir + "/control-gallery.png")) << driver.lastError();
    // The size limit catches a file that was written but holds next to nothing.
    EXPECT_TRUE(std::filesystem::file_size(dir + "/control-gallery.png") > 10'000);
}

} // namespace
