/*
 * Checks the driver against a real stage of 120 by 100 holding a small menu: path lookup, listing
 * of names, accepted and refused clicks, typing and screenshots. Setup builds a fresh scene for
 * each test, and a listener on the button counts the clicks that really arrive, so a test can
 * compare what the driver reports with what the stage delivered.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "runtime/core/Loop.h"
#include "runtime/display/Event.h"
#include "runtime/display/KeyCodes.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/testdriver/TestDriver.h"

namespace {

// The rectangle is drawn at (x, y) inside the shape, and the shape's own position is not set, so
// the coordinates are those of the parent it is added to.
std::shared_ptr<rt::Shape> box(const char* name, double x, double y, double w, double h) {
    auto s = rt::make<rt::Shape>();
    s->setName(name);
    s->graphics().beginFill(0xFF0000);
    s->graphics().drawRect(x, y, w, h);
    s->graphics().endFill();
    return s;
}

// A menu with a button made of a hit shape, an input field, and an
// unnamed layer around the menu.
class TestDriverTest : public ::testing::Test {
protected:
    // With the menu at (20, 20), the button covers x 20 to 60 and y 20 to 40 on the stage, and the
    // field covers x 20 to 100 and y 60 to 80. Tests that click or read pixels depend on these
    // places.
    void SetUp() override {
        auto layer = stage.addChild(rt::make<rt::Sprite>());
        menu = layer->addChild(rt::make<rt::Sprite>());
        menu->setName("menu");
        menu->setPosition(20, 20);
        button = menu->addChild(rt::make<rt::Sprite>());
        button->setName("playBtn");
        button->addChild(box("hit", 0, 0, 40, 20));
        button->addEventListener(rt::MouseEvent::CLICK, [this](rt::Event&) { ++clicks; });
        field = menu->addChild(rt::make<rt::TextField>());
        field->setName("name");
        field->setType(rt::TextFieldType::Input);
        field->setPosition(0, 40);
        field->setWidth(80);
        field->setHeight(20);
        auto hidden = menu->addChild(box("secret", 0, 70, 10, 10));
        hidden->setVisible(false);
    }

    // The declaration order matters: the stage is built from the loop and the driver from the
    // stage, and destruction runs the other way round.
    rt::Loop loop{true};
    std::shared_ptr<rt::Stage> stageHolder = rt::make<rt::Stage>(loop, 120, 100);
    rt::Stage& stage = *stageHolder;
    rt::TestDriver driver{stage};
    std::shared_ptr<rt::Sprite> menu;
    std::shared_ptr<rt::Sprite> button;
    std::shared_ptr<rt::TextField> field;
    int clicks = 0;
};

} // namespace

TEST_F(TestDriverTest, FindsObjectsByNamePaths) {
    EXPECT_EQ(driver.find("menu/playBtn/hit").get(), button->getChildAt(0).get());
    EXPECT_EQ(driver.find("playBtn/hit").get(), button->getChildAt(0).get()); // first name found below layers
    EXPECT_EQ(driver.find("menu/nothing"), nullptr);
    // "hit" is a shape and not a container, so the walk ends there with a null result.
    EXPECT_EQ(driver.find("menu/playBtn/hit/deeper"), nullptr);
    EXPECT_EQ(driver.find(""), nullptr);
    try {
        driver.get("menu/missing");
        FAIL() << "expected an exception";
    } catch (const std::runtime_error& e) {
        // The message has to list the visible names, which helps find a misspelt path.
        EXPECT_NE(std::string(e.what()).find("menu/playBtn/hit"), std::string::npos) << e.what();
    }
}

TEST_F(TestDriverTest, ListsOnlyShownNamedObjects) {
    // The layer is left out because its name is generated, and "secret" because it is hidden.
    EXPECT_EQ(driver.visibleNames(), (std::vector<std::string>{"menu", "menu/playBtn", "menu/playBtn/hit", "menu/name"}));
}

TEST_F(TestDriverTest, ClicksReachTheObjectThroughTheStage) {
    EXPECT_TRUE(driver.click("menu/playBtn")) << driver.lastError();
    EXPECT_TRUE(driver.click("menu/playBtn/hit")) << driver.lastError();
    // A click on the inner shape counts too, as it reaches the listener on the button around it.
    EXPECT_EQ(clicks, 2);
}

TEST_F(TestDriverTest, RefusesClicksThatAPlayerCouldNotMake) {
    EXPECT_FALSE(driver.click("menu/secret"));
    EXPECT_NE(driver.lastError().find("not shown"), std::string::npos);
    EXPECT_FALSE(driver.click("menu/ghost"));
    EXPECT_NE(driver.lastError().find("no display object"), std::string::npos);

    // Added last, the overlay lies above the menu and covers the whole stage, so it blocks the
    // button's centre.
    stage.addChild(box("overlay", 0, 0, 120, 100));
    EXPECT_FALSE(driver.click("menu/playBtn"));
    EXPECT_NE(driver.lastError().find("covered"), std::string::npos) << driver.lastError();
    EXPECT_EQ(clicks, 0);
}

TEST_F(TestDriverTest, TypesIntoTheFocusedFieldAndPressesKeys) {
    // The click gives the field the focus that the typing below relies on.
    ASSERT_TRUE(driver.click("menu/name")) << driver.lastError();
    std::vector<unsigned> keys;
    field->addEventListener(rt::KeyboardEvent::KEY_DOWN, [&](rt::Event& e) {
        keys.push_back(static_cast<rt::KeyboardEvent&>(e).keyCode);
    });
    // 'é' has no key code and reports 0 but still enters text. Backspace then removes the "9",
    // which leaves "Bé".
    driver.typeText("Bé9");
    driver.pressKey(rt::Key::BACKSPACE);
    driver.pressKey(rt::Key::ENTER, 13);
    EXPECT_EQ(driver.text("menu/name"), "Bé");
    EXPECT_EQ(keys, (std::vector<unsigned>{rt::Key::A + 1, 0, rt::Key::NUMBER_0 + 9, rt::Key::BACKSPACE, rt::Key::ENTER}));
    EXPECT_THROW(driver.text("menu/playBtn"), std::runtime_error);
}

TEST_F(TestDriverTest, ScreenshotsShowTheStage) {
    const rt::Surface& shot = driver.screenshot();
    EXPECT_EQ(shot.width(), 120);
    EXPECT_EQ(shot.height(), 100);
    EXPECT_EQ(shot.pixel(30, 30), 0xFFFF0000u); // inside the button's hit shape
}
