// The rescue room's door in the running lobby, headless: its story button
// opens the room's whole story from the first page, with its page buttons;
// a door of another room shows no story button. On every stage the story
// stands whole in the middle, over a shade that covers the stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <vector>

#include "StartupWorld.h"
#include "framework/screens/UIManager.h"
#include "lobby/DoorCarousel.h"
#include "lobby/MainButton.h"
#include "lobby/MainMenu.h"
#include "lobby/MainMenuEntry.h"
#include "lobby/RoomStoryPopup.h"
#include "store/RescueCollectionPopup.h"
#include "runtime/display/Event.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/testdriver/TestDriver.h"
#include "standins/hostfacts/HostProfile.h"

namespace {

constexpr std::int32_t kRescueDoor = 36;

TEST(RescueDoorFlow, TheStoryButtonOpensTheWholeStoryOnlyOnTheRescueDoor) {
    bingo::ShellOptions o;
    o.profile = *standin::findHostProfile("web");
    o.pageParameters = {{"guest", "true"}, {"userId", "reader1"}, {"http_user_country", "us"}};
    apptest::StartupWorld w("rescue-door-story", o);
    ASSERT_TRUE(w.start() && w.reachLobby()) << w.error;
    ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 600));
    // The lobby tells the story itself the first time; the player closes it.
    w.runUntil([] {
        if (auto story = apptest::popupOf<lobby::RoomStoryPopup>()) story->close();
        return false;
    }, 240);
    auto menu = std::dynamic_pointer_cast<lobby::MainMenu>(fw::UIManager::i()->screen());
    ASSERT_NE(menu, nullptr);
    menu->updateRooms(true);
    bool sawOtherDoor = false;
    for (int i = 0; i < 20 && menu->centreRoom() != kRescueDoor; ++i) {
        if (auto other = menu->entry()->rescueStoryButton()) {
            EXPECT_FALSE(other->visible()) << "room " << menu->centreRoom() << " has no story";
            sawOtherDoor = true;
        }
        rt::MouseEvent event(rt::MouseEvent::CLICK);
        menu->rightArrow()->clip()->dispatchEvent(event);
        ASSERT_TRUE(w.runUntil([&] { return menu->canChangeDoor(); }, 24));
    }
    EXPECT_TRUE(sawOtherDoor);
    ASSERT_EQ(menu->centreRoom(), kRescueDoor);
    ASSERT_EQ(apptest::popupOf<lobby::RoomStoryPopup>(), nullptr);
    auto button = menu->entry()->rescueStoryButton();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->visible());
    rt::MouseEvent event(rt::MouseEvent::CLICK);
    button->clip()->dispatchEvent(event);
    ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<lobby::RoomStoryPopup>() != nullptr; }, 300))
        << "the door's story button opens the story";
    auto story = apptest::popupOf<lobby::RoomStoryPopup>();
    EXPECT_EQ(story->page(), 1) << "from its first page";
    story->close();
    EXPECT_EQ(apptest::popupOf<lobby::RoomStoryPopup>(), nullptr);
}

// The lobby with the rescue door in its centre (the lobby may have told the
// story once by itself already; that one is closed first); null when the
// door does not come there.
std::shared_ptr<lobby::MainMenu> centreTheRescueDoor(apptest::StartupWorld& w) {
    w.runUntil([] {
        if (auto story = apptest::popupOf<lobby::RoomStoryPopup>()) story->close();
        return false;
    }, 240);
    auto menu = std::dynamic_pointer_cast<lobby::MainMenu>(fw::UIManager::i()->screen());
    if (!menu) return nullptr;
    menu->updateRooms(true);
    for (int i = 0; i < 20 && menu->centreRoom() != kRescueDoor; ++i) {
        rt::MouseEvent event(rt::MouseEvent::CLICK);
        menu->rightArrow()->clip()->dispatchEvent(event);
        if (!w.runUntil([&] { return menu->canChangeDoor(); }, 24)) return nullptr;
    }
    return menu->centreRoom() == kRescueDoor ? menu : nullptr;
}

// The story as a player opens it from the rescue door's story button.
std::shared_ptr<lobby::RoomStoryPopup> openStoryFromTheDoor(apptest::StartupWorld& w) {
    auto menu = centreTheRescueDoor(w);
    auto button = menu ? menu->entry()->rescueStoryButton() : nullptr;
    if (!button) return nullptr;
    rt::MouseEvent event(rt::MouseEvent::CLICK);
    button->clip()->dispatchEvent(event);
    w.runUntil([] { return apptest::popupOf<lobby::RoomStoryPopup>() != nullptr; }, 300);
    return apptest::popupOf<lobby::RoomStoryPopup>();
}

// The popup's panel whole and in the middle of the stage, its shade over the
// whole stage and the named controls on it; a picture of it in the case's folder.
void expectWholeInTheMiddle(rt::Stage& stage, rt::DisplayObjectContainer& frame, std::initializer_list<const char*> controls,
                            const std::string& picture) {
    const double width = stage.stageWidth(), height = stage.stageHeight();
    auto panel = frame.getChildByName("panel");
    ASSERT_NE(panel, nullptr);
    const rt::Rect box = panel->getBounds(&stage);
    EXPECT_GE(box.x, 0);
    EXPECT_GE(box.y, 0);
    EXPECT_LE(box.x + box.width, width) << "on the " << width << "-wide stage";
    EXPECT_LE(box.y + box.height, height) << "on the " << height << "-high stage";
    EXPECT_NEAR(box.x, width - (box.x + box.width), 2) << "as far from the left edge as from the right";
    EXPECT_NEAR(box.y, height - (box.y + box.height), 2) << "as far from the top as from the bottom";
    auto shade = frame.getChildByName("background");
    ASSERT_NE(shade, nullptr);
    const rt::Rect dim = shade->getBounds(&stage);
    EXPECT_LE(dim.x, 0);
    EXPECT_LE(dim.y, 0);
    EXPECT_GE(dim.x + dim.width, width);
    EXPECT_GE(dim.y + dim.height, height);
    for (const char* name : controls) {
        auto control = frame.getChildByName(name);
        ASSERT_NE(control, nullptr) << name;
        const rt::Rect at = control->getBounds(&stage);
        EXPECT_TRUE(at.x >= 0 && at.y >= 0 && at.x + at.width <= width && at.y + at.height <= height) << name;
    }
    rt::TestDriver driver(stage);
    EXPECT_TRUE(driver.screenshot((std::filesystem::path(BINGO_TEST_OUTPUT_DIR) / (picture + ".png")).string()));
}

class RescueStoryOnStage : public ::testing::TestWithParam<const char*> {};

TEST_P(RescueStoryOnStage, TheStoryAndTheCollectionStandWholeInTheMiddleOverAShadeOfTheWholeStage) {
    const std::string profile = GetParam();
    bingo::ShellOptions o;
    o.profile = *standin::findHostProfile(profile);
    if (profile == "web") o.pageParameters = {{"guest", "true"}, {"userId", "reader2"}, {"http_user_country", "us"}};
    apptest::StartupWorld w("rescue-story-" + profile, o);
    ASSERT_TRUE(w.start() && w.reachLobby()) << w.error;
    ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 600));
    auto story = openStoryFromTheDoor(w);
    ASSERT_NE(story, nullptr);
    ASSERT_NE(story->content(), nullptr);
    rt::Stage& stage = w.shell->stage();
    expectWholeInTheMiddle(stage, *story->content(), {"nextBtn", "backBtn"}, "rescue-story-" + profile);
    story->close();

    // The door's collection button: the room's collection in its own frame.
    auto menu = std::dynamic_pointer_cast<lobby::MainMenu>(fw::UIManager::i()->screen());
    ASSERT_NE(menu, nullptr);
    auto button = menu->entry()->rescueCollectionButton();
    ASSERT_NE(button, nullptr);
    rt::MouseEvent event(rt::MouseEvent::CLICK);
    button->clip()->dispatchEvent(event);
    ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<store::RescueCollectionPopup>() != nullptr; }, 300));
    auto collection = apptest::popupOf<store::RescueCollectionPopup>();
    ASSERT_NE(collection->content(), nullptr);
    expectWholeInTheMiddle(stage, *collection->content(), {"backBtn"}, "rescue-collection-" + profile);
}

// Where a text's letters stand on the stage: its laid-out lines inside the
// field's box, which is wider and taller than they are.
rt::Rect lettersOf(rt::TextField& field, rt::Stage& stage) {
    const rt::Rect box = field.getBounds(&stage);
    const double sx = field.width() > 0 ? box.width / field.width() : 1;
    const double sy = field.height() > 0 ? box.height / field.height() : 1;
    const double w = std::min(field.width(), field.textWidth()), h = std::min(field.height(), field.textHeight());
    double left = 0;
    if (field.defaultTextFormat().align == rt::TextAlign::Center) left = (field.width() - w) / 2;
    if (field.defaultTextFormat().align == rt::TextAlign::Right) left = field.width() - w;
    return {box.x + left * sx, box.y, w * sx, h * sy};
}

bool coversLetters(const rt::Rect& a, const rt::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class RescueDoorOnStage : public ::testing::TestWithParam<const char*> {};

// The rescue door's own buttons (its collection and its story, beside the
// info button every door has) leave the room's name readable, both the one
// the door's picture carries and the panel's.
TEST_P(RescueDoorOnStage, TheDoorsButtonsLeaveItsNameReadable) {
    const std::string profile = GetParam();
    bingo::ShellOptions o;
    o.profile = *standin::findHostProfile(profile);
    if (profile == "web") o.pageParameters = {{"guest", "true"}, {"userId", "reader3"}, {"http_user_country", "us"}};
    apptest::StartupWorld w("rescue-door-" + profile, o);
    ASSERT_TRUE(w.start() && w.reachLobby()) << w.error;
    ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 600));
    auto menu = centreTheRescueDoor(w);
    ASSERT_NE(menu, nullptr);
    w.loop.advanceFrames(12);
    rt::Stage& stage = w.shell->stage();
    rt::MovieClip* door = nullptr;
    for (const auto& d : menu->doors())
        if (d && d->pos() == lobby::kCentre) door = d->content().get();
    ASSERT_NE(door, nullptr);
    auto panel = menu->entry()->content();
    ASSERT_NE(panel, nullptr);
    // The room's name: the text field of the door's "title" and the panel's "txt_roomName".
    std::vector<std::pair<std::string, rt::Rect>> names;
    std::function<void(rt::DisplayObjectContainer&, const std::string&)> collect = [&](rt::DisplayObjectContainer& in,
                                                                                        const std::string& where) {
        for (int i = 0; i < in.numChildren(); ++i) {
            auto c = in.getChildAt(i);
            if (!c || !c->visible()) continue;
            auto text = std::dynamic_pointer_cast<rt::TextField>(c);
            const bool named = c->name() == "title" || c->name() == "txt_roomName" ||
                               (c->parent() && (c->parent()->name() == "title" || c->parent()->name() == "txt_roomName"));
            if (text && named && !text->text().empty())
                names.emplace_back(where + " \"" + text->text() + "\"", lettersOf(*text, stage));
            if (auto inner = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(c)) collect(*inner, where);
        }
    };
    collect(*door, "the door's picture");
    collect(*panel, "the panel");
    ASSERT_EQ(names.size(), 2u) << "the room's name on the door's picture and on the panel";
    for (const auto& button : {menu->entry()->infoButton(), menu->entry()->rescueCollectionButton(),
                               menu->entry()->rescueStoryButton()}) {
        if (!button || !button->visible()) continue;
        const rt::Rect at = button->clip()->getBounds(&stage);
        for (const auto& [what, letters] : names)
            EXPECT_FALSE(coversLetters(at, letters)) << button->clip()->name() << " lies over " << what;
    }
    EXPECT_TRUE(menu->entry()->rescueStoryButton()->visible());
    EXPECT_TRUE(menu->entry()->rescueCollectionButton()->visible());
    rt::TestDriver driver(stage);
    EXPECT_TRUE(driver.screenshot((std::filesystem::path(BINGO_TEST_OUTPUT_DIR) / ("rescue-door-" + profile + ".png")).string()));
}

INSTANTIATE_TEST_SUITE_P(Hosts, RescueDoorOnStage, ::testing::Values("web", "desktop", "iphone5"),
                         [](const auto& p) { return std::string(p.param); });

INSTANTIATE_TEST_SUITE_P(Hosts, RescueStoryOnStage, ::testing::Values("web", "desktop", "iphone5"),
                         [](const auto& p) { return std::string(p.param); });

} // namespace
