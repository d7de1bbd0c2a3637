/*
 * Exercises the base screens against the real interface library: button wiring, localized labels,
 * sound toggles, the return to the main menu, device adjustments, deferred content and the crash
 * overlay. Small screen classes supply contents, either library art or shapes drawn in code with
 * known sizes, so that expected positions can be worked out by hand. Most tests switch to a
 * standard screen through the fixture and dispatch clicks straight to the buttons' clips. The
 * device profile has to be set before a screen is created, because the adjustments are made at
 * that moment.
 */
#include <gtest/gtest.h>

#include "framework/display/BingoTextField.h"
#include "framework/display/LibraryContent.h"
#include "framework/locale/Locale.h"
#include "framework/screens/CrashScreen.h"
#include "framework/context/ScreenHooks.h"
#include "framework/screens/UIConfig.h"
#include "framework/sound/SfxMgr.h"
#include "framework/tests/display/ScreenFixture.h"
#include "framework/ui/BingoButton.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Shape.h"

using fw::DeviceProfile;
using fwtest::screenLog;

namespace {

// The library's screen with every standard button.
class StandardScreen : public fw::BingoUIScreen {
public:
    // Public counters, because the click handlers that raise them are protected and the tests read
    // them from outside.
    int backs = 0;
    int shops = 0;

protected:
    StandardScreen() : fw::BingoUIScreen(fw::fromLibrary("ui", "StandardScreen")) {}
    void onBackClick() override { ++backs; }
    void onShopClick() override { ++shops; }
};

// A second kind with different art, used as the target of the help button and as the main menu.
class HelpScreen : public fw::BingoUIScreen {
protected:
    HelpScreen() : fw::BingoUIScreen(fw::fromLibrary("ui", "StandardPlayScreen")) {}
};

// A screen of a given width with the two backgrounds, for the device rules.
class SizedScreen : public fw::BaseUIScreen {
protected:
    explicit SizedScreen(double width) : fw::BaseUIScreen(props(width)) {}

private:
    // The rectangle gives the content its width, which the tablet rule depends on. The two
    // backgrounds are empty sprites, as only their visibility is tested.
    static fw::PropertySet props(double width) {
        auto content = rt::make<rt::Sprite>();
        content->graphics().beginFill(0x336699);
        content->graphics().drawRect(0, 0, width, 100);
        content->graphics().endFill();
        for (const char* name : {"background", "backgroundIphone5"}) {
            auto part = content->addChild(rt::make<rt::Sprite>());
            part->setName(name);
        }
        return fw::PropertySet::withContent(content);
    }
};

// Made empty; its content arrives later, as when its library is fetched first.
class DeferredScreen : public fw::BingoUIScreen {
public:
    // The content must be in place before init(), which looks up the buttons by child name.
    void contentArrived() {
        makeContent(fw::fromLibrary("ui", "StandardScreen"));
        init();
    }
};

class FwScreensTest : public fwtest::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        loadUiLibrary();
        fw::SfxMgr::create({});
        fw::Locale::create({}, rt::XmlDocument::parseFile(fw::Locale::defaultDataPath()).document);
    }
    // The more-games address is a static and would otherwise reach the next test. The hooks are
    // reset before the base tear-down because ScreenHooks::current() throws without a context.
    void TearDown() override {
        fw::SfxMgr::destroy();
        fw::ScreenHooks::current() = {};
        fw::UIConfig::moreGamesUrl.clear();
        ScreenFixture::TearDown();
    }
    // The event goes directly to the clip, with no hit test, so position and covering popups play
    // no part. A null button fails the test, but the assertion leaves only this helper, not the
    // calling test.
    static void click(const std::shared_ptr<fw::Button>& button) {
        ASSERT_NE(button, nullptr);
        rt::MouseEvent event(rt::MouseEvent::CLICK);
        button->clip()->dispatchEvent(event);
    }
    // Meant for the first screen of a test: the switch then completes inside the call. With
    // another screen already current it would fade, and screen() would still return the old one.
    std::shared_ptr<StandardScreen> standard() {
        manager->switchScreen(fw::ScreenKind::of<StandardScreen>("standard"));
        return std::dynamic_pointer_cast<StandardScreen>(manager->screen());
    }
};

} // namespace

TEST_F(FwScreensTest, StandardButtonsAreWiredByChildName) {
    auto screen = standard();
    for (const auto* button : {&screen->m_creditsBtn, &screen->m_moreGamesBtn, &screen->m_backBtn,
                               &screen->m_resumeBtn, &screen->m_helpBtn, &screen->m_shopBtn, &screen->m_soundEnableBtn,
                               &screen->m_soundDisableBtn, &screen->m_musicEnableBtn, &screen->m_musicDisableBtn,
                               &screen->m_mainMenu}) {
        ASSERT_NE(*button, nullptr);
        // The cast gives null for a button that is not a BingoButton.
        EXPECT_EQ(std::dynamic_pointer_cast<fw::BingoButton>(*button), nullptr); // plain framework buttons
    }
    // The content is a timeline clip, and the screen must have stopped it.
    EXPECT_FALSE(std::static_pointer_cast<rt::MovieClip>(screen->content())->isPlaying());
    EXPECT_EQ(screen->m_helpBtn->text(), "Help"); // localized by the screen

    click(screen->m_backBtn);
    click(screen->m_resumeBtn);
    click(screen->m_shopBtn);
    // Back and resume share onBackClick, so one click on each makes two.
    EXPECT_EQ(screen->backs, 2);
    EXPECT_EQ(screen->shops, 1);

    click(screen->m_creditsBtn); // no credits kind in this run: a logged skip
    EXPECT_EQ(logCount("no screen kind is set for credits"), 1);

    std::vector<std::string> opened;
    // The address and the target are joined into one string, so a single comparison checks both.
    fw::ScreenHooks::current().openUrl = [&](const std::string& url, const std::string& target) {
        opened.push_back(url + " " + target);
    };
    fw::UIConfig::moreGamesUrl = "https://games.example/more";
    click(screen->m_moreGamesBtn);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://games.example/more _blank"}));

    manager->defaultHelp = fw::ScreenKind::of<HelpScreen>("help");
    click(screen->m_helpBtn);
    // The standard screen is still current while the fade runs, so the help screen is found under
    // newScreen().
    EXPECT_TRUE(manager->defaultHelp.matches(manager->newScreen().get()));
}

// The test holds its own reference to the button, so the object can still be examined after the
// screen has let go of it.
TEST_F(FwScreensTest, AScreenDestroysTheButtonsItMade) {
    auto screen = standard();
    std::shared_ptr<fw::Button> back = screen->m_backBtn;
    ASSERT_NE(back, nullptr);
    manager->clearScreen();
    EXPECT_TRUE(back->destroyed());
    EXPECT_EQ(back->clip(), nullptr);
    // Tearing the buttons down must not count as a click.
    EXPECT_EQ(screen->backs, 0);
}

TEST_F(FwScreensTest, OnDevicesLabelsAreLocalizedInTheirPicturesAtOnce) {
    DeviceProfile::set(DeviceProfile::phone());
    auto screen = standard();
    auto label = screen->content()->getChildByNameAs<fw::BingoTextField>("title");
    ASSERT_NE(label, nullptr); // the glowing title is shown as a picture
    EXPECT_EQ(label->textField()->text(), "Main Menu");
    EXPECT_EQ(screen->m_helpBtn->text(), "Help");
    // The picture shown is the one of the localized text: drawing it again changes nothing.
    auto pixelsOf = [](const std::shared_ptr<rt::Sprite>& copy) {
        // Copies the pixels out, so the comparison does not depend on a bitmap that a later
        // flatten may replace.
        const auto& data = *std::static_pointer_cast<rt::Bitmap>(copy->getChildAt(0))->bitmapData();
        return std::vector<std::uint32_t>(data.data(), data.data() + data.width() * data.height());
    };
    ASSERT_NE(label->flattenedCopy(), nullptr);
    // Taken before the redraw. If the picture had been made from the text before localization,
    // drawing it again would give other pixels.
    const auto shown = pixelsOf(label->flattenedCopy());
    label->flattenTextField();
    EXPECT_EQ(pixelsOf(label->flattenedCopy()), shown);
}

TEST_F(FwScreensTest, SoundAndMusicTogglesFollowTheSwitches) {
    auto screen = standard();
    // Of each pair only the button for the opposite state is shown: with sound on, that is the
    // disable button.
    EXPECT_FALSE(screen->m_soundEnableBtn->visible());
    EXPECT_TRUE(screen->m_soundDisableBtn->visible());
    click(screen->m_soundDisableBtn);
    EXPECT_FALSE(fw::SfxMgr::i()->soundEnabled());
    // The switch is also written to the saved settings.
    EXPECT_EQ(save.attribute("soundEnabled"), false);
    EXPECT_TRUE(screen->m_soundEnableBtn->visible());
    EXPECT_FALSE(screen->m_soundDisableBtn->visible());
    // Music goes off and on again, ending where it began, with its enable button hidden.
    click(screen->m_musicDisableBtn);
    click(screen->m_musicEnableBtn);
    EXPECT_TRUE(fw::SfxMgr::i()->musicEnabled());
    EXPECT_EQ(save.attribute("musicEnabled"), true);
    EXPECT_FALSE(screen->m_musicEnableBtn->visible());

    // A lone toggle keeps the clip's visibility, and still switches.
    auto content = std::static_pointer_cast<rt::DisplayObjectContainer>(
        fw::Assets::getLibraryClass("ui", "StandardScreen").create());
    // The content is created by hand so that one half of the pair can be taken out before a screen
    // wires it.
    content->removeChild(*content->getChildByName("soundDisableBtn"));
    content->getChildByName("soundEnableBtn")->setVisible(false);
    class Lone : public fw::BingoUIScreen {
    public:
        using fw::BingoUIScreen::BingoUIScreen;
    };
    auto lone = fw::create<Lone>(fw::PropertySet::withContent(content));
    // Sound is still off from the click above, so in a pair this button would now be shown. Alone,
    // it stays hidden as its clip was.
    EXPECT_FALSE(lone->m_soundEnableBtn->visible());
    lone->m_soundEnableBtn->setVisible(true);
    click(lone->m_soundEnableBtn);
    EXPECT_TRUE(fw::SfxMgr::i()->soundEnabled());
    // Sound is on again, and a paired enable button would have hidden itself; the lone one stays.
    EXPECT_TRUE(lone->m_soundEnableBtn->visible());
}

// Returning to the menu shows the loading cover, registers the wait for the menu, ends the game
// and only then starts the switch. The cover is lifted by the callback passed to onMenuRendered,
// which the test keeps and runs itself.
TEST_F(FwScreensTest, TheMainMenuReturnRunsTheShellStepsInOrder) {
    std::function<void()> whenRendered;
    fw::ScreenHooks& hooks = fw::ScreenHooks::current();
    hooks.showLoading = [](const std::string& message, bool special) {
        screenLog().push_back("show '" + message + "' " + (special ? "special" : "plain"));
    };
    hooks.hideLoading = [](bool special) { screenLog().push_back(std::string("hide ") + (special ? "special" : "plain")); };
    hooks.onMenuRendered = [&](std::function<void()> fn) {
        screenLog().push_back("wait for the menu");
        whenRendered = std::move(fn);
    };
    hooks.destroyGame = [] { screenLog().push_back("world ended"); };
    manager->defaultMainMenu = fw::ScreenKind::of<HelpScreen>("menu");
    auto screen = standard();
    // Discards what the switch to the standard screen logged, so the next reading holds only the
    // steps of the click.
    takeLog();
    click(screen->m_mainMenu);
    EXPECT_EQ(takeLog(), "show '' special, wait for the menu, world ended, started");
    // Stands in for the menu's first rendering; until this call nothing may have hidden the cover.
    whenRendered();
    EXPECT_EQ(takeLog(), "hide special");
}

// Each row gives a device, a content width and the expected result. On the wide phone the offset
// is (1136 - 960) / 2 = 88, even for the 600 wide popup, because the phones' stage is centred and
// not the content. On the retina tablet contents up to 1235 wide are scaled up, while 1236 and
// wider count as drawn for the tablet and stay as they are. The last two columns are the
// visibility of the wide and the plain background.
TEST_F(FwScreensTest, DeviceAdjustmentsOfContents) {
    struct Case {
        const char* what;
        DeviceProfile device;
        double width;
        double x;
        bool scaled;
        bool wideShown;
        bool plainShown;
    } cases[] = {
        {"wide phone, a 600 wide popup", DeviceProfile::iphone5Screen(), 600, 88, false, true, false},
        {"retina tablet 900", DeviceProfile::tablet(true), 900, 0, true, false, true},
        {"retina tablet 1059", DeviceProfile::tablet(true), 1059, 0, true, false, true},
        {"retina tablet 1100", DeviceProfile::tablet(true), 1100, 0, true, false, true},
        {"retina tablet 1235", DeviceProfile::tablet(true), 1235, 0, true, false, true},
        {"retina tablet 1236", DeviceProfile::tablet(true), 1236, 0, false, false, true},
        {"retina tablet 2048", DeviceProfile::tablet(true), 2048, 0, false, false, true},
        {"phone", DeviceProfile::phone(), 960, 0, false, false, true},
        {"web", DeviceProfile::web(), 960, 0, false, true, true},
    };
    for (const Case& c : cases) {
        DeviceProfile::set(c.device);
        auto screen = fw::create<SizedScreen>(c.width);
        const auto& content = screen->content();
        EXPECT_EQ(content->x(), c.x) << c.what;
        EXPECT_EQ(content->scaleX() != 1, c.scaled) << c.what;
        if (c.scaled) {
            // One scale both ways, the phones' stage in the middle of the tablet's height.
            EXPECT_DOUBLE_EQ(content->scaleX(), 2048.0 / 960.0) << c.what;
            EXPECT_DOUBLE_EQ(content->scaleY(), 2048.0 / 960.0) << c.what;
            // Scaled, the phones' stage is 640 * 2048 / 960 = 1365.33 high. That leaves 170.67 of
            // the tablet's 1536, half of it is 85.33, and the offset is the whole number 85.
            EXPECT_EQ(content->y(), 85) << c.what;
        }
        auto wide = content->getChildByName("backgroundIphone5");
        // A missing wide background counts as not shown.
        EXPECT_EQ(wide && wide->visible(), c.wideShown) << c.what;
        EXPECT_EQ(content->getChildByName("background")->visible(), c.plainShown) << c.what;
        EXPECT_EQ(content->parent(), manager->uiContainer.get()) << c.what;
    }
}

// A popup drawn for the phones dims the whole tablet behind it: its shade is
// stretched over the bands above and below the phones' stage, while the
// panel keeps its shape; a dark panel smaller than the stage is no shade.
class ShadedScreen : public fw::BaseUIScreen {
protected:
    ShadedScreen() : fw::BaseUIScreen(props()) {}

private:
    static fw::PropertySet props() {
        auto content = rt::make<rt::Sprite>();
        auto draw = [&](const char* name, std::uint32_t colour, double alpha, double x, double y, double w, double h) {
            auto part = content->addChild(rt::make<rt::Sprite>());
            part->setName(name);
            part->graphics().beginFill(colour, alpha);
            part->graphics().drawRect(x, y, w, h);
            part->graphics().endFill();
        };
        // Only the first part is both black and as large as the 960 by 640 stage. The panel has
        // another colour and size, and the dark box is black but just 200 square, so neither may
        // be taken for a shade.
        draw("shade", 0x000000, 0.55, 0, 0, 960, 640);
        draw("panel", 0x2a1552, 0.97, 200, 100, 560, 440);
        draw("darkBox", 0x000000, 0.5, 300, 200, 200, 200);
        return fw::PropertySet::withContent(content);
    }
};

TEST_F(FwScreensTest, RetinaTabletStretchesAPhoneShadeOverItsWholeStage) {
    DeviceProfile::set(DeviceProfile::tablet(true));
    auto screen = fw::create<ShadedScreen>();
    const auto& content = screen->content();
    auto* box = dynamic_cast<rt::DisplayObjectContainer*>(content.get());
    ASSERT_TRUE(box);
    // Bounds are measured in the layer's space, so the content's own scale and offset are
    // included.
    const rt::DisplayObject* space = content->parent();
    const rt::Rect shade = box->getChildByName("shade")->getBounds(space);
    EXPECT_LE(shade.x, 0);
    EXPECT_LE(shade.y, 0);
    EXPECT_GE(shade.x + shade.width, 2048);
    // Scaling alone would end the shade at 85 + 1365.33 = 1450.33, short of the tablet's 1536, so
    // it passes only if it is stretched as well.
    EXPECT_GE(shade.y + shade.height, 1536);
    const rt::Rect panel = box->getChildByName("panel")->getBounds(space);
    EXPECT_NEAR(panel.width / panel.height, 560.0 / 440.0, 1e-6);
    // The panel's top at 100 lands at 85 + 213.33 = 298.33, where the plain scale and offset put
    // it.
    EXPECT_NEAR(panel.y, 85 + 100 * 2048.0 / 960.0, 1e-6);
    const rt::Rect dark = box->getChildByName("darkBox")->getBounds(space);
    // The box was drawn square, and stretching it like a shade would make its sides differ.
    EXPECT_NEAR(dark.width, dark.height, 1e-6);
}

// On the wide phone the phones' art stands in the middle of the 1136 wide
// stage: its shade still dims the bands at both sides, and a shade that is
// the art's plain background stays when the art has no wide one.
class BackgroundShadedScreen : public fw::BaseUIScreen {
protected:
    BackgroundShadedScreen() : fw::BaseUIScreen(props()) {}

private:
    static fw::PropertySet props() {
        auto content = rt::make<rt::Sprite>();
        auto background = content->addChild(rt::make<rt::Sprite>());
        background->setName("background");
        // The black rectangle sits one level down, in a shape inside the background, so the shade
        // is found only by looking into the named child. There is no wide background to take over
        // if this one were hidden.
        auto shade = background->addChild(rt::make<rt::Shape>());
        shade->graphics().beginFill(0x000000, 0.55);
        shade->graphics().drawRect(0, 0, 960, 640);
        shade->graphics().endFill();
        auto panel = content->addChild(rt::make<rt::Sprite>());
        panel->setName("panel");
        panel->graphics().beginFill(0x2a1552, 0.97);
        panel->graphics().drawRect(200, 100, 560, 440);
        panel->graphics().endFill();
        return fw::PropertySet::withContent(content);
    }
};

TEST_F(FwScreensTest, WidePhoneShadesCoverTheWholeStage) {
    DeviceProfile::set(DeviceProfile::iphone5Screen());
    // The first pass has the shade as a child of its own, the second has it inside the plain
    // background.
    for (const bool plainBackground : {false, true}) {
        // Both branches are cast to the common base because the conditional operator needs a
        // single type.
        auto screen = plainBackground ? std::static_pointer_cast<fw::BaseUIScreen>(fw::create<BackgroundShadedScreen>())
                                      : std::static_pointer_cast<fw::BaseUIScreen>(fw::create<ShadedScreen>());
        const auto& content = screen->content();
        auto* box = dynamic_cast<rt::DisplayObjectContainer*>(content.get());
        ASSERT_TRUE(box);
        const rt::DisplayObject* space = content->parent();
        const auto shade = box->getChildByName(plainBackground ? "background" : "shade");
        ASSERT_TRUE(shade);
        EXPECT_TRUE(shade->visible()) << plainBackground;
        const rt::Rect covered = shade->getBounds(space);
        // Merely centred, the shade would span 88 to 1048 and leave 88 uncovered on each side; it
        // has to reach from 0 to 1136.
        EXPECT_LE(covered.x, 0) << plainBackground;
        EXPECT_LE(covered.y, 0) << plainBackground;
        EXPECT_GE(covered.x + covered.width, 1136) << plainBackground;
        EXPECT_GE(covered.y + covered.height, 640) << plainBackground;
        // The panel keeps its place in the middle of the stage.
        const rt::Rect panel = box->getChildByName("panel")->getBounds(space);
        // The panel runs from 288 to 848, whose middle is 568, half of 1136. It moves with the art
        // and is not widened.
        EXPECT_DOUBLE_EQ(panel.x, 88 + 200) << plainBackground;
        EXPECT_DOUBLE_EQ(panel.width, 560) << plainBackground;
    }
}

TEST_F(FwScreensTest, AppScreenButtonsAreUntrackedAndCanBeUnhooked) {
    std::vector<std::string> reports;
    // The tracker is shared by all buttons and captures a local list by reference, so it is
    // replaced by an empty one at the end of the test.
    fw::BingoButton::setClickTracker(
        {.send = [&](const std::string& code, const std::map<std::string, std::string>&) { reports.push_back(code); }});
    auto screen = standard();
    int presses = 0;
    auto button = screen->addButton("shopBtn", [&](rt::Event&) { ++presses; });
    ASSERT_NE(std::dynamic_pointer_cast<fw::BingoButton>(button), nullptr);
    // A child that does not exist gives null and registers nothing.
    EXPECT_EQ(screen->addButton("noSuchChild", [&](rt::Event&) { ++presses; }), nullptr);
    rt::MouseEvent event(rt::MouseEvent::CLICK);
    button->clip()->dispatchEvent(event);
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(reports.empty());

    screen->removeButton(nullptr);
    // Handlers are registered under the button object, so passing its clip removes none of them
    // and the next click raises the count to 2.
    screen->removeButton(button->clip()); // nothing was registered on the raw clip
    button->clip()->dispatchEvent(event);
    EXPECT_EQ(presses, 2);
    // Passing the button itself detaches the handler, so the count stays at 2 after a further
    // click.
    screen->removeButton(button.get());
    button->clip()->dispatchEvent(event);
    EXPECT_EQ(presses, 2);
    EXPECT_NE(button->clip(), nullptr); // the button itself stays
    fw::BingoButton::setClickTracker({});
}

// removeButton with a handler detaches that handler only; a child that is
// not a timeline clip cannot become a button.
TEST_F(FwScreensTest, RemovingOneClickHandlerLeavesTheOthers) {
    auto screen = standard();
    std::vector<std::string> heard;
    auto button = screen->addButton("shopBtn", [&](rt::Event&) { heard.push_back("first"); });
    // The returned id identifies this one handler for removal. With the handler given to
    // addButton, the button then has three.
    const rt::ListenerId second = screen->addClickHandler(*button, [&](rt::Event&) { heard.push_back("second"); });
    screen->addClickHandler(*button, [&](rt::Event&) { heard.push_back("third"); });
    ASSERT_EQ(screen->clickHandlers(button.get()).size(), 3u);
    screen->removeButton(button.get(), second);
    screen->removeButton(button.get(), second); // already gone: nothing
    rt::MouseEvent event(rt::MouseEvent::CLICK);
    button->clip()->dispatchEvent(event);
    // The remaining handlers still run in the order they were added.
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "third"}));

    auto shape = rt::make<rt::Shape>();
    shape->setName("flatArt");
    screen->content()->addChild(shape);
    // Written out as try and catch so that the message can be checked too: it must name the child
    // and give the reason.
    try {
        screen->addButton("flatArt", [](rt::Event&) {});
        ADD_FAILURE() << "a shape became a button";
    } catch (const fw::ComponentError& e) {
        EXPECT_NE(std::string(e.what()).find("flatArt"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("not a timeline clip"), std::string::npos) << e.what();
    }
}

TEST_F(FwScreensTest, DeferredContentIsWiredWhenItArrives) {
    auto screen = fw::create<DeferredScreen>();
    EXPECT_EQ(screen->content(), nullptr);
    // With no current screen the switch completes at once, even though there is no content yet;
    // completeSwitch checks for one before enabling its input.
    manager->switchScreenInstance(screen);
    EXPECT_EQ(manager->screen(), screen);
    screen->contentArrived();
    ASSERT_NE(screen->content(), nullptr);
    // Late content still goes onto the screen layer, although the screen became current without
    // it.
    EXPECT_EQ(screen->content()->parent(), manager->uiContainer.get());
    EXPECT_NE(screen->m_backBtn, nullptr);
}

TEST_F(FwScreensTest, TheCrashOverlayShowsTheErrorText) {
    std::string text = "Error sending gift:\n";
    // The 400 pieces add up to 5090 characters, enough to overflow the field when wrapped.
    for (int i = 0; i < 400; ++i) text += "at frame " + std::to_string(i) + " ";
    auto crash = fw::create<fw::CrashScreen>(text);
    manager->addPopUpScreen(crash);
    ASSERT_NE(crash->content(), nullptr);
    EXPECT_EQ(crash->content()->parent(), manager->popupContainer.get());
    auto field = crash->textField();
    EXPECT_EQ(field->text(), text);
    EXPECT_TRUE(field->wordWrap());
    // The box keeps its fixed size however long the text is.
    EXPECT_EQ(field->boxWidth(), 760);
    EXPECT_EQ(field->boxHeight(), 560);
    EXPECT_GT(field->textHeight(), 560); // wrapped past the bottom: cut there, nothing scrolls
    EXPECT_EQ(field->textColor(), 0xFFFFFFu);
    // The content is no wider than the text box, so wrapping has kept every line inside it.
    EXPECT_EQ(crash->content()->width(), 760);

    // The profile changes only now, so the second overlay is the one made for the wide phone and
    // gets the 88 offset, (1136 - 960) / 2.
    DeviceProfile::set(DeviceProfile::iphone5Screen());
    auto onDevice = fw::create<fw::CrashScreen>("Error creating friends list:\nstack");
    EXPECT_EQ(onDevice->content()->x(), 88);
    manager->addPopUpScreen(onDevice);
    // Both overlays are listed by now, and removing them must also take their contents off the
    // layer.
    manager->removeAllPopupScreens();
    EXPECT_EQ(manager->popupContainer->numChildren(), 0);
}
