/*
 * Starts the whole app through StartupWorld, waits until the lobby's menu has been rendered, and
 * drives it with click events sent to its buttons. The tests compare what the display tree shows
 * with the objects behind it: the economy for the counters, the room link for entering a room, the
 * collections for the mastered tags. Screens and popups are reached through the UIManager
 * singleton, so each test builds its own world before it touches them. Changes that take time are
 * awaited by running frames with runUntil up to a limit.
 */
#include <gtest/gtest.h>

#include "StartupWorld.h"
#include "app/economy/ShellEconomy.h"
#include "app/room/RoomLink.h"
#include "app/summary/ShellSummary.h"
#include "framework/ui/Button.h"
#include "lobby/InfoPopup.h"
#include "lobby/LobbyServices.h"
#include "lobby/MainButton.h"
#include "lobby/MainMenu.h"
#include "lobby/TopBarText.h"
#include "runtime/display/Event.h"
#include "runtime/display/TextField.h"
#include "economy/collections/Collections.h"
#include "runtime/display/MovieClip.h"
#include "service/Save.h"

namespace {

// Dispatches the event on the button's clip directly, so neither its position nor anything lying
// over it matters. The assertion leaves only this helper: after a null button the calling test
// records the failure and carries on.
void click(const std::shared_ptr<fw::Button>& button) {
    ASSERT_NE(button, nullptr);
    rt::MouseEvent event(rt::MouseEvent::CLICK);
    button->clip()->dispatchEvent(event);
}

// Looks through the direct children of the middle container for one that has a child named `bar`
// with a text field named `field` in it, and returns the first match.
std::shared_ptr<rt::TextField> topBarField(const char* bar, const char* field) {
    auto& layer = *fw::UIManager::i()->middleContainer;
    for (int i = 0; i < layer.numChildren(); ++i)
        if (auto art = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(layer.getChildAt(i)))
            if (auto holder = art->getChildByNameAs<rt::DisplayObjectContainer>(bar))
                if (auto text = holder->getChildByNameAs<rt::TextField>(field)) return text;
    // Reached when a bar or its field is absent; the callers assert on the result before reading
    // its text.
    return nullptr;
}

// From a fresh data folder: the lobby shows the catalogue's doors with the
// top bar's counters from the player's save; the arrows move the carousel
// and the info popup opens and closes.
TEST(LobbyFlow, AFreshPlayerSeesTheDoorsAndTheCounters) {
    apptest::StartupWorld w("lobby-flow");
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 48));
    auto menu = std::dynamic_pointer_cast<lobby::MainMenu>(fw::UIManager::i()->screen());
    ASSERT_NE(menu, nullptr);
    // Counts only visible doors, since menu->doors() may hold null entries and doors that are not
    // on show.
    int shown = 0;
    for (const auto& door : menu->doors())
        if (door && door->content()->visible()) ++shown;
    EXPECT_EQ(shown, 7);
    // The counters are the player's economy, made when the save loaded.
    auto* economy = w.shell->economy();
    ASSERT_NE(economy, nullptr);
    // The expected figures are read from the live economy and formatted with counterText, so the
    // check doesn't depend on what a new player starts with.
    const std::int64_t haveTickets = economy->tickets(), haveCoins = economy->coins();
    auto tickets = topBarField("bingoBar", "textBingo");
    auto coins = topBarField("moneyBar", "textCoin");
    ASSERT_NE(tickets, nullptr);
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(tickets->text(), lobby::counterText(haveTickets));
    EXPECT_EQ(coins->text(), lobby::counterText(haveCoins));

    const std::int32_t first = menu->centreRoom();
    click(menu->rightArrow());
    // The click starts a move; the centre room is compared only once the menu accepts another
    // change, and the left arrow is clicked only then too.
    ASSERT_TRUE(w.runUntil([&] { return menu->canChangeDoor(); }, 24));
    EXPECT_NE(menu->centreRoom(), first);
    click(menu->leftArrow());
    ASSERT_TRUE(w.runUntil([&] { return menu->canChangeDoor(); }, 24));
    // One step right and one step left must cancel out.
    EXPECT_EQ(menu->centreRoom(), first);

    ASSERT_NE(menu->entry(), nullptr);
    click(menu->entry()->infoButton());
    auto* manager = fw::UIManager::i();
    // The popup list itself may be null, so it is tested before empty(); back() on the next line
    // needs at least one entry.
    ASSERT_TRUE(manager->popupScreens() && !manager->popupScreens()->empty());
    auto info = std::dynamic_pointer_cast<lobby::InfoPopup>(manager->popupScreens()->back());
    ASSERT_NE(info, nullptr);
    info->close();
    // No frame is run after close(), so the popup has to be gone from the manager as soon as the
    // call returns.
    EXPECT_FALSE(manager->hasPopupScreen());
}

// The centre door's play button goes through the shell's room entry into the
// room, and leaving brings the lobby back.
TEST(LobbyFlow, PlayOnTheCentreDoorEntersItsRoom) {
    apptest::StartupWorld w("lobby-play");
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 48));
    auto menu = std::dynamic_pointer_cast<lobby::MainMenu>(fw::UIManager::i()->screen());
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->entry(), nullptr);
    auto* link = w.shell->roomLink();
    ASSERT_NE(link, nullptr);
    const std::int32_t room = menu->centreRoom();
    click(menu->entry()->playButton());
    // Loading must have begun within the click itself. Without this check the wait below would end
    // at once for a click that did nothing.
    EXPECT_TRUE(link->entry().loadingGame()) << "room " << room;
    ASSERT_TRUE(w.runUntil([&] { return !link->entry().loadingGame(); }, 4000));
    // The screen pointer is tested first on every pass, so a moment without a screen during the
    // switch counts as not there yet.
    ASSERT_TRUE(w.runUntil([] { return fw::UIManager::i()->screen() &&
                                        std::string(fw::UIManager::i()->screen()->className()) == "GameUIDummy"; }, 200));
    ASSERT_NE(link->world(), nullptr);
    EXPECT_TRUE(link->room().connected());

    // The game is torn down before the manager is told to show the default menu.
    link->destroyGameToNull();
    fw::UIManager::i()->switchScreen(fw::UIManager::i()->defaultMainMenu);
    ASSERT_TRUE(w.runUntil([] { return fw::UIManager::i()->screen() &&
                                        std::string(fw::UIManager::i()->screen()->className()) == "MainMenu"; }, 200));
}

// A door's mastered tag shows once the player holds every item of its
// room's collection, and stays hidden while one is missing.
TEST(LobbyFlow, ADoorShowsItsRoomMasteredOnceEveryItemOfItsCollectionIsHeld) {
    apptest::StartupWorld w("lobby-mastered");
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 48));
    auto menu = std::dynamic_pointer_cast<lobby::MainMenu>(fw::UIManager::i()->screen());
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(w.shell->summary(), nullptr);
    // Held by reference: the items added below must land in the player's own collections.
    eco::Collections& collections = w.shell->summary()->collections().collections();
    // A door of a plain room with a collection of a few items.
    std::int32_t room = -1;
    // At least two items are needed. With a single one, holding it back would add nothing, and the
    // check for one missing item would only repeat the check on the untouched save.
    for (const auto& door : menu->doors())
        if (door && door->room() != 13 && door->room() != 400 && collections.getItemsByRoom(door->room()).size() >= 2) {
            room = door->room();
            break;
        }
    ASSERT_NE(room, -1) << "no door shows a room with a collection";
    const auto items = collections.getItemsByRoom(room);
    // Searches the doors afresh on each call, so it reads the label as it is now. The fallback is
    // built as a std::string because a lambda's return statements must agree on one type.
    const auto tag = [&] {
        for (const auto& door : menu->doors())
            if (door && door->room() == room)
                if (auto clip = door->content()->getChildByNameAs<rt::MovieClip>("masteredTag"))
                    return clip->currentLabel();
        return std::string("no door");
    };
    EXPECT_EQ(tag(), "hidden");
    // Starts at 1 to hold back items[0]: with three items, the second and third are added and the
    // first stays missing.
    for (std::size_t i = 1; i < items.size(); ++i) collections.add(items[i]->key);
    // The condition is never true, so this simply lets 24 frames pass; the result is of no
    // interest.
    w.runUntil([] { return false; }, 24);
    menu->updateDoors();
    EXPECT_EQ(tag(), "hidden") << "one item is still missing";
    collections.add(items[0]->key);
    w.runUntil([] { return false; }, 24);
    menu->updateDoors();
    EXPECT_NE(tag(), "hidden") << "every item of room " << room << " is held";
}

} // namespace

// A door of a room with no collection items (the coming-soon door) has
// nothing to master: its tag stays hidden, on the centred door as well.
TEST(LobbyFlow, ADoorOfARoomWithoutCollectionItemsShowsNoMasteredTag) {
    apptest::StartupWorld w("lobby-mastered-empty");
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 48));
    auto menu = std::dynamic_pointer_cast<lobby::MainMenu>(fw::UIManager::i()->screen());
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(w.shell->summary(), nullptr);
    eco::Collections& collections = w.shell->summary()->collections().collections();
    int checked = 0;
    for (const auto& door : menu->doors()) {
        // The null test comes first because the others dereference the door. Only doors with a
        // room number of zero or more, other than 400, and no items are left to check.
        if (!door || door->room() == 400 || door->room() < 0 || !collections.getItemsByRoom(door->room()).empty()) continue;
        auto clip = door->content()->getChildByNameAs<rt::MovieClip>("masteredTag");
        // The tag clip must exist even on a door with nothing to master, and the next line reads
        // its label.
        ASSERT_TRUE(clip) << door->room();
        EXPECT_EQ(clip->currentLabel(), "hidden") << "room " << door->room();
        ++checked;
    }
    // Without the count, a lobby in which every door was skipped would pass with nothing checked.
    EXPECT_GT(checked, 0) << "no door shows a room without collection items";
}
