// The rescue room's door in the running lobby, headless: its story button
// opens the room's whole story from the first page, with its page buttons;
// a door of another room shows no story button.
#include <gtest/gtest.h>

#include "StartupWorld.h"
#include "framework/screens/UIManager.h"
#include "lobby/MainMenu.h"
#include "lobby/MainMenuEntry.h"
#include "lobby/RoomStoryPopup.h"
#include "runtime/display/Event.h"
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

} // namespace
