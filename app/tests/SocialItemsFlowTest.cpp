// Collection items sent through the social screens end to end: a player
// sends an item from the item popup to the team mates, each collects it
// once, and an item that completes a collection counts on the door.
#include <filesystem>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "GiftUpsellConnect.h"
#include "StartupWorld.h"
#include "SocialTeam.h"
#include "service/GuestMerge.h"
#include "app/Bingo.h"
#include "app/platform/LocalPlatform.h"
#include "app/Main.h"
#include "app/economy/ShellEconomy.h"
#include "app/profile/ShellProfile.h"
#include "app/social/ShellSocial.h"
#include "app/store/ShellStore.h"
#include "app/summary/ShellSummary.h"
#include "economy/collections/Collections.h"
#include "economy/popups/CollectionComplete.h"
#include "lobby/MainMenu.h"
#include "lobby/MainMenuEntry.h"
#include "app/StartupShell.h"
#include "framework/dev/BuildFlags.h"
#include "framework/screens/UIManager.h"
#include "runtime/core/DebugOut.h"
#include "runtime/core/EpochClock.h"
#include "runtime/testdriver/TestDriver.h"
#include "service/GuestPopups.h"
#include "service/LoginSettings.h"
#include "service/Session.h"
#include "runtime/display/Event.h"
#include "runtime/display/TextField.h"
#include "social/screens/FriendPicker.h"
#include "lobby/TopBar.h"
#include "social/screens/Inbox.h"
#include "social/screens/InboxEntry.h"
#include "social/screens/InviteDialog.h"
#include "social/screens/SelectGift.h"
#include "social/screens/TeamBoard.h"
#include "standins/gameservice/service/CollectionItems.h"
#include "standins/gameservice/service/Service.h"
#include "store/PowerUpShop.h"
#include "standins/hostfacts/HostProfile.h"
#include "standins/social/MemorySocialNetwork.h"
#include "standins/social/SimulatedSocialExtension.h"
#include "standins/social/SocialTokenVerifier.h"
#include "store/BuyItemPopup.h"
#include "tutorial/TutorialState.h"

namespace {

namespace fs = std::filesystem;
using apptest::popupOf;
using Team = apptest::SocialTeam;

// Sends the click straight to the named direct child, with no pointer position involved. A null
// parent ends in the same assertion as a missing child. ASSERT returns from this helper only, so a
// caller carries on after a failure unless it checks for one itself.
void clickChild(const std::shared_ptr<rt::DisplayObjectContainer>& parent, const std::string& name) {
    auto child = parent ? parent->getChildByName(name) : nullptr;
    ASSERT_NE(child, nullptr) << name;
    rt::MouseEvent event(rt::MouseEvent::CLICK);
    child->dispatchEvent(event);
}

// The sender gives both team mates a copy of an item of the room from the
// store's item popup: its send button opens the friend picker for the
// item's gift kind, and the sender keeps the last copy.
void sendAnItemToTheTeam(Team& t, std::int32_t room, std::string& key) {
    // The key parameter is filled here for the caller, who starts the team mates' runs afterwards.
    // One round leaves one waiting message per team mate, and the sender's run is ended before the
    // function returns.
    t.friendsPlayOnce();
    // A fatal assertion inside a called helper does not stop the caller, so the failure is asked
    // for here before a run is started on a half-built state.
    if (::testing::Test::HasFatalFailure()) return;
    {
        auto ann = t.start("8001");
        ASSERT_TRUE(ann);
        ASSERT_TRUE(t.loop.runUntil([] { return social::TeamBoard::current() != nullptr; }, 600));
        // This reads through current(), so the wait above for a board to exist has to come first.
        ASSERT_TRUE(t.loop.runUntil([] { return social::TeamBoard::current()->m_friendsok; }, 600));
        t.loop.advanceMs(3000);
        // Popups that opened by themselves in the last three seconds are cleared, so the ones
        // found below are those the test's own clicks opened.
        fw::UIManager::i()->removeAllPopupScreens();
        auto& collections = ann->summary()->collections().collections();
        const auto items = collections.getItemsByRoom(room, true, false);
        ASSERT_FALSE(items.empty());
        key = items.front()->key;
        // Three copies earlier rounds gave her: the service recorded them.
        gs::allowCollectionItems(t.service->ledger().database(), "fb8001", key, 3);
        // Three copies let both team mates have one while the sender keeps one: 3 - 2 = 1. The
        // wait below expects exactly three, so she must own none of this item beforehand.
        for (int i = 0; i < 3; ++i) collections.add(key);
        // The save has to be finished as well as the count right, so that the sending starts from
        // copies that are no longer waiting to be saved.
        ASSERT_TRUE(t.loop.runUntil([&] { return collections.count(key) == 3 && !ann->save()->unsaved(); }, 600));
        bool art = false;
        ann->profile()->loadLibrary([&] { art = true; });
        ASSERT_TRUE(t.loop.runUntil([&] { return art; }, 600));

        auto popup = ann->store()->openItemPopup({items.front()}, 0, {});
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(popup->content()->getChildByName("sendBtn")->visible());
        // No frame runs between this click and the checks after it, so the item popup must close
        // and the picker must open within the click itself.
        clickChild(popup->content(), "sendBtn");
        EXPECT_EQ(popupOf<store::BuyItemPopup>(), nullptr) << "the item popup gives way to the picker";
        auto picker = popupOf<social::SelectFriend>();
        ASSERT_NE(picker, nullptr);
        auto* container = picker->container();
        ASSERT_NE(container, nullptr);
        EXPECT_EQ(container->model().kind(), "collection_" + key);
        ASSERT_EQ(container->model().rows().size(), 2u);
        for (std::size_t i = 0; i < container->boxes().size(); ++i) container->tick(i, true);
        EXPECT_EQ(container->model().tickedCount(), 2) << "two copies to give, one kept";
        t.shoot(*ann, "item-gift-picker-web");
        container->send();
        // Waiting for the save too matters for the comparison below, which reads the service's
        // stored object rather than the running game.
        ASSERT_TRUE(t.loop.runUntil([&] { return collections.count(key) == 1 && !ann->save()->unsaved(); }, 600))
            << "one copy per team mate";
        // A few more frames give a second deduction time to show before the two counts are
        // compared.
        t.loop.advanceFrames(10);
        // The service took the same copies with the send, once: the record
        // and the screens agree.
        const auto stored = t.service->objects().load("PlayerObjects", "fb8001");
        const gs::DbObject* data = stored ? stored->props.getObject("data") : nullptr;
        const gs::DbObject* held = data ? data->getObject("collections") : nullptr;
        // If the stored object, its data or its collections are missing, the pointers stay null
        // and the value becomes -1, which cannot equal the one copy left. A missing record thus
        // fails as a wrong count instead of crashing.
        EXPECT_EQ(held ? held->getInt(key) : -1, collections.count(key)) << "the stored copies";
        t.end(ann, "8001");
    }
}

// A keepsake sent from the store's item popup reaches the team mates, and
// one of them collects it once from the inbox.
TEST(SocialScreensFlow, AnItemSentFromTheItemPopupReachesTheTeamMatesOnce) {
    Team t;
    std::string key;
    sendAnItemToTheTeam(t, 2, key);
    if (HasFatalFailure()) return;
    auto bob = t.start("8002");
    ASSERT_TRUE(bob);
    auto& collections = bob->summary()->collections().collections();
    // Taken before anything is collected, because the final check is relative: one more than
    // whatever the player held at the start.
    const std::int64_t before = collections.count(key);
    ASSERT_TRUE(t.loop.runUntil([&] { return bob->social()->messages().count() == 1; }, 600));
    t.loop.advanceMs(3000);
    fw::UIManager::i()->removeAllPopupScreens();
    rt::TestDriver driver(bob->stage());
    ASSERT_TRUE(driver.click("mailBtn")) << driver.lastError();
    ASSERT_TRUE(t.loop.runUntil([] { return popupOf<social::Inbox>() != nullptr; }, 60));
    auto inbox = popupOf<social::Inbox>();
    // The row shows the item's own picture in its icon.
    ASSERT_EQ(inbox->rows().size(), 1u);
    const auto& picture = inbox->rows().front()->itemPicture();
    ASSERT_NE(picture, nullptr);
    // The wait ends on either result, so a picture that fails to load is reported by the next line
    // at once and not as a timeout.
    ASSERT_TRUE(t.loop.runUntil([&] { return picture->image() != nullptr || picture->failed(); }, 120));
    EXPECT_FALSE(picture->failed()) << "the item's picture is in the content";
    t.shoot(*bob, "inbox-item-web");
    ASSERT_TRUE(driver.click("collectAllBtn")) << driver.lastError();
    ASSERT_TRUE(t.loop.runUntil([&] { return !inbox->collecting(); }, 600));
    // The extra three seconds would let a second copy arrive, so the exact count below also rules
    // out a double payment.
    t.loop.advanceMs(3000);
    EXPECT_EQ(collections.count(key), before + 1) << "the copy arrives once";
    const nlohmann::json achieved = bob->trackedFields("GAME_ACHIEVEMENT");
    // This must be fatal: value() throws when called on JSON that is not an object.
    ASSERT_TRUE(achieved.is_object()) << "the collected item is reported";
    EXPECT_EQ(achieved.value("achievement_id", ""), key);
    EXPECT_EQ(achieved.value("achievment_type", ""), "GIFT");
    // A missing field would read as the default 0, which differs from the expected -1, so absence
    // fails as well.
    EXPECT_EQ(achieved.value("room_id", 0), -1);
    t.end(bob, "8002");
}

// A team mate who owns every other item of the room, its door in the lobby's
// centre: the gift's item counts on the door panel either way it is
// collected, and the collection-complete popup comes with collect all only.
struct ItemCollector {
    // Members are destroyed in reverse order, so on an early return the inbox reference is let go
    // before the shell.
    std::unique_ptr<bingo::StartupShell> shell;
    std::shared_ptr<social::Inbox> inbox;

    // The collection count on the centre door's panel.
    std::string doorCount() const {
        // Looks up the current screen and its entry on each call, so the text follows whichever
        // door is in the centre at that moment. Without a main menu, an entry or the text field it
        // returns a marker instead of failing.
        auto menu = std::dynamic_pointer_cast<lobby::MainMenu>(fw::UIManager::i()->screen());
        auto field = menu && menu->entry() ? apptest::findText(menu->entry()->content(), "team_txt") : nullptr;
        return field ? field->text() : std::string("<none>");
    }
};

// Brings one player to the point just before collecting: every item of the room owned except key,
// the room's door in the centre and the inbox open on its single gift. The gift must already have
// been sent. Being void, it reports failure only through the test's fatal state, which the caller
// must check.
void collectorOfTheLastItem(Team& t, const std::string& id, const std::string& key, ItemCollector& c) {
    c.shell = t.start(id);
    ASSERT_TRUE(c.shell);
    auto& collections = c.shell->summary()->collections().collections();
    const auto item = collections.getItem(key);
    ASSERT_NE(item, nullptr);
    // A player who already had the item would complete nothing by collecting it, and the waits for
    // a count of one would pass too early.
    ASSERT_EQ(collections.count(key), 0);
    const auto room = static_cast<std::int32_t>(item->room);
    // The room's other items, which earlier rounds gave the player.
    for (const auto& other : collections.getItemsByArchitecture(room))
        if (other->key != key && collections.count(other->key) == 0) {
            // Items already held are skipped. The service's record gets the matching copy under
            // the prefixed id, for example fb8002, before the game adds its own.
            gs::allowCollectionItems(t.service->ledger().database(), "fb" + id, other->key, 1);
            collections.add(other->key);
        }
    // Shows that the collected gift, and nothing given above, is what completes the collection
    // later.
    ASSERT_FALSE(collections.CheckForCompletedCollections()) << "one item short";
    ASSERT_TRUE(t.loop.runUntil([&] { return c.shell->social()->messages().count() == 1 && !c.shell->save()->unsaved(); }, 600));
    t.loop.advanceMs(3000);
    fw::UIManager::i()->removeAllPopupScreens();
    auto menu = std::dynamic_pointer_cast<lobby::MainMenu>(fw::UIManager::i()->screen());
    ASSERT_NE(menu, nullptr);
    // Turns one door at a time until the item's room is in the centre. The limit of 40 turns keeps
    // a room without a door from looping forever; the assertions below then report it.
    for (int turn = 0; turn < 40 && menu->entry() && menu->entry()->roomId() != room; ++turn) {
        menu->acceptDoorMoves();
        menu->onChangeDoor(lobby::Arrow::Right);
        t.loop.advanceFrames(2);
    }
    ASSERT_NE(menu->entry(), nullptr);
    ASSERT_EQ(menu->entry()->roomId(), room) << "the item's room has a door";
    menu->showEntry();
    rt::TestDriver driver(c.shell->stage());
    ASSERT_TRUE(driver.click("mailBtn")) << driver.lastError();
    ASSERT_TRUE(t.loop.runUntil([] { return popupOf<social::Inbox>() != nullptr; }, 60));
    c.inbox = popupOf<social::Inbox>();
    // The tests use the first row without a further check, so exactly one has to be there.
    ASSERT_EQ(c.inbox->rows().size(), 1u);
}

TEST(SocialScreensFlow, AnItemThatCompletesACollectionCountsOnTheDoorAndOpensThePopupFromCollectAllOnly) {
    Team t;
    std::string key;
    // The first room, open to new players.
    sendAnItemToTheTeam(t, 1, key);
    if (HasFatalFailure()) return;
    {
        ItemCollector bob;
        collectorOfTheLastItem(t, "8002", key, bob);
        if (HasFatalFailure()) return;
        // Read after the door is in place and before collecting, so a change in the text comes
        // from the collecting and not from turning to another room.
        const std::string before = bob.doorCount();
        ASSERT_TRUE(rt::TestDriver(bob.shell->stage()).click("collectAllBtn"));
        ASSERT_TRUE(t.loop.runUntil([&] { return !bob.inbox->collecting(); }, 600));
        // Checked as soon as collecting has ended, with no further frames allowed for the popup to
        // appear.
        EXPECT_NE(popupOf<eco::CollectionComplete>(), nullptr) << "collect all finds the completed collection";
        t.loop.advanceMs(1000);
        t.shoot(*bob.shell, "inbox-collection-complete-web");
        EXPECT_NE(bob.doorCount(), before) << "the door panel counts the new item";
        t.end(bob.shell, "8002");
    }
    // The second team mate has a copy from the same sending, so this run starts from the same
    // position and differs only in how the gift is collected.
    ItemCollector cy;
    collectorOfTheLastItem(t, "8003", key, cy);
    if (HasFatalFailure()) return;
    const std::string before = cy.doorCount();
    // Calls the row's own collect instead of pressing the button for all rows, which is the one
    // difference between the two halves of this test.
    cy.inbox->rows().front()->collect();
    ASSERT_TRUE(t.loop.runUntil([&] { return cy.shell->summary()->collections().collections().count(key) == 1; }, 600));
    // These frames give a popup time to open, without which its absence below would prove little.
    t.loop.advanceFrames(5);
    EXPECT_EQ(popupOf<eco::CollectionComplete>(), nullptr) << "a row's collect does not look for it";
    // The default of 0 makes an attribute that was never set count the same as one stored as zero.
    const nlohmann::json reminded = cy.shell->save()->getAttribute("giftsNotificationTime", 0);
    EXPECT_EQ(reminded, 0) << "an item is no credited gift: no reminder";
    EXPECT_NE(cy.doorCount(), before) << "the door panel counts the new item";
    t.end(cy.shell, "8003");
}

} // namespace
