/*
 * Walks through the interface as a player would: menu, play screen, popup, and back to the menu,
 * with clicks made by the test driver on named buttons. The small screens here call the manager
 * from their click handlers, and the test advances the loop to let each fade run. Between steps it
 * checks the manager's state, the layers' child counts and a pixel of the rendered stage. The walk
 * is repeated for each device profile listed at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "framework/display/LibraryContent.h"
#include "framework/locale/Locale.h"
#include "framework/tests/display/ScreenFixture.h"
#include "framework/ui/BingoButton.h"
#include "runtime/testdriver/TestDriver.h"

namespace {

class PlayScreen;

// The menu: its back button opens the play screen.
class MenuScreen : public fw::BingoUIScreen {
protected:
    MenuScreen() : fw::BingoUIScreen(fw::fromLibrary("ui", "StandardScreen")) {}
    void onBackClick() override;
};

// A popup with a message and a close button that removes it.
class MessagePopup : public fw::BingoUIScreen {
protected:
    // The popup layer is passed as the parent, so the content goes there and not among the
    // screens.
    explicit MessagePopup(std::string message)
        : fw::BingoUIScreen(fw::fromLibrary("ui", "StandardPopup", fw::UIManager::i()->popupContainer)),
          m_message(std::move(message)) {}
    // The wiring belongs here because shared_from_this() cannot be used inside a constructor.
    void init() override {
        fw::BingoUIScreen::init();
        m_content->getChildByNameAs<rt::TextField>("text")->setText(m_message);
        addButton("closeBtn", [this](rt::Event&) {
            // The temporary shared pointer keeps the popup alive while it is removed from within
            // its own click handler.
            fw::UIManager::i()->removePopupScreen(std::static_pointer_cast<fw::BaseUIScreen>(shared_from_this()));
        });
    }

private:
    std::string m_message;
};

// The play screen: a button opens the popup, back returns to the menu.
class PlayScreen : public fw::BingoUIScreen {
protected:
    PlayScreen() : fw::BingoUIScreen(fw::fromLibrary("ui", "StandardPlayScreen")) {}
    void init() override {
        fw::BingoUIScreen::init();
        addButton("openPopupBtn", [](rt::Event&) {
            fw::UIManager::i()->addPopUpScreen(fw::create<MessagePopup>("Ready for the next round?"));
        });
    }
    void onBackClick() override { fw::UIManager::i()->switchScreen(fw::UIManager::i()->defaultMainMenu); }
};

// Defined after PlayScreen because ScreenKind::of needs the complete type.
void MenuScreen::onBackClick() { fw::UIManager::i()->switchScreen(fw::ScreenKind::of<PlayScreen>("play")); }

struct Road {
    const char* name;
    fw::DeviceProfile device;
};

class FwEndToEndTest : public fwtest::ScreenFixture, public ::testing::WithParamInterface<Road> {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // The profile is set before any screen is made, since contents are adjusted to the device
        // at creation.
        fw::DeviceProfile::set(GetParam().device);
        loadUiLibrary();
        fw::Locale::create({}, rt::XmlDocument::parseFile(fw::Locale::defaultDataPath()).document);
        manager->defaultMainMenu = fw::ScreenKind::of<MenuScreen>("menu");
    }
    rt::TestDriver driver{stage};
};

} // namespace

TEST_P(FwEndToEndTest, SwitchScreensOpenAndClosePopupsByClicking) {
    const fw::ScreenKind playKind = fw::ScreenKind::of<PlayScreen>("play");
    const std::filesystem::path dir = BINGO_TEST_OUTPUT_DIR;
    std::filesystem::create_directories(dir);
    const std::string road = GetParam().name;
    // No screen is current yet, so this switch completes inside the call and the menu can be
    // checked at once.
    manager->switchScreen(manager->defaultMainMenu);
    ASSERT_TRUE(manager->defaultMainMenu.matches(manager->screen().get()));
    loop.advanceFrames(1);
    ASSERT_TRUE(driver.screenshot((dir / ("framework-menu-" + road + ".png")).string()));

    ASSERT_TRUE(driver.click("backBtn")) << driver.lastError();
    // 250 ms is halfway through the default 0.5-second fade: the play screen is still incoming and
    // the menu still current. The 300 ms further down bring the total to 550 ms, past the end.
    loop.advanceMs(250);
    EXPECT_TRUE(playKind.matches(manager->newScreen().get()));
    EXPECT_TRUE(manager->defaultMainMenu.matches(manager->screen().get()));
    loop.advanceMs(300);
    ASSERT_TRUE(playKind.matches(manager->screen().get()));
    // One child means the menu's content has left the layer.
    EXPECT_EQ(manager->uiContainer->numChildren(), 1);

    ASSERT_TRUE(driver.click("openPopupBtn")) << driver.lastError();
    ASSERT_TRUE(manager->hasPopupScreen());
    EXPECT_EQ(driver.text("closeBtn/text"), "Close");
    loop.advanceFrames(2);

    const std::string png = (dir / ("framework-screen-with-popup-" + road + ".png")).string();
    ASSERT_TRUE(driver.screenshot(png));
    EXPECT_TRUE(std::filesystem::exists(png));
    const rt::Surface& shot = driver.screenshot();
    // The mask drops the top byte, so only the colour is compared.
    EXPECT_EQ(shot.pixel(480, 300) & 0xFFFFFF, 0xFDF8EFu); // the popup's card

    ASSERT_TRUE(driver.click("closeBtn")) << driver.lastError();
    // Removing a popup involves no transition, so the list and the layer are empty right after the
    // click.
    EXPECT_FALSE(manager->hasPopupScreen());
    EXPECT_EQ(manager->popupContainer->numChildren(), 0);

    ASSERT_TRUE(driver.click("backBtn")) << driver.lastError();
    // 600 ms covers the whole fade back.
    loop.advanceMs(600);
    EXPECT_TRUE(manager->defaultMainMenu.matches(manager->screen().get()));
    EXPECT_EQ(manager->uiContainer->numChildren(), 1);
}

// The name labels the run and also goes into the screenshot file names, so the two runs do not
// overwrite each other's pictures.
INSTANTIATE_TEST_SUITE_P(FwRoads, FwEndToEndTest,
                         ::testing::Values(Road{"web", fw::DeviceProfile::web()},
                                           Road{"device", fw::DeviceProfile::phone()}),
                         [](const auto& road) { return std::string(road.param.name); });
