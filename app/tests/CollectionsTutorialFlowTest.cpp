// The collections tutorial in the running game: a returning player who has
// not seen it opens their own profile from the team board's own slot. The
// profile opens on the tutorial room's collection with the first hint over
// it; continue pages to the item step; the item clicked opens its popup in
// the tutorial's free form with the second hint; its buy takes the player
// back to the lobby and, as it completes the collection, the collection
// complete popup shows with the third hint; its close opens the profile
// again, with no tutorial. A skip on the first hint ends it at once, and it
// never opens a second time.
#include <gtest/gtest.h>

#include "StartupWorld.h"
#include "WebSignIn.h"
#include "app/room/RoomLink.h"
#include "content/DownloadPopups.h"
#include "app/profile/ShellProfile.h"
#include "app/summary/ShellSummary.h"
#include "economy/collections/Collections.h"
#include "economy/popups/CollectionComplete.h"
#include "lobby/MainMenu.h"
#include "profile/ItemPopup.h"
#include "profile/Profile.h"
#include "profile/ProfileTabRoomCollections.h"
#include "runtime/display/Event.h"
#include "runtime/display/TextField.h"
#include "runtime/testdriver/TestDriver.h"
#include "social/screens/TeamBoard.h"
#include "tutorial/CollectionsTutorial.h"
#include "tutorial/Steps.h"

namespace {

using apptest::popupOf;
constexpr int kFps = 24;
constexpr int kTutorialRoom = 200;

void click(const rt::DisplayObject& clip) {
    rt::MouseEvent e(rt::MouseEvent::CLICK);
    const_cast<rt::DisplayObject&>(clip).dispatchEvent(e);
}

// The team board's slot of the player.
const social::TeamEntry* ownSlot() {
    auto* menu = dynamic_cast<lobby::MainMenu*>(fw::UIManager::i()->screen().get());
    auto* held = menu ? dynamic_cast<social::LobbyBoard*>(menu->teamBoard()) : nullptr;
    social::FriendsList* strip = held && held->board() ? held->board()->friendsList() : nullptr;
    if (!strip) return nullptr;
    for (const auto& slot : strip->slots())
        if (slot->kind() == social::TeamEntry::Kind::You && slot->content()) return slot.get();
    return nullptr;
}

struct CollectionsWorld {
    explicit CollectionsWorld(const std::string& name) : w(name) {
        // A social player: the team board holds the player's own slot.
        apptest::signedInOnTheWeb(w);
        ok = w.start() && w.reachLobby() && w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 48) &&
             lobbyIdle();
        if (!ok) return;
        w.shell->tutorialState()->setFlag("profileskip", false);
    }
    // The lobby with its team board and no popup (a finished room download's notice passed).
    bool lobbyIdle() {
        rt::TestDriver driver(w.shell->stage());
        return w.runUntil([&] {
            if (popupOf<content::DownloadComplete>()) driver.click("continueBtn");
            return ownSlot() != nullptr && !fw::UIManager::i()->hasPopupScreen();
        }, 40 * kFps);
    }
    eco::Collections& collections() { return w.shell->summary()->collections().collections(); }
    apptest::StartupWorld w;
    bool ok = false;
};

TEST(CollectionsTutorialFlow, TheTeamBoardsOwnSlotRunsTheThreeStepsAndOpensTheProfileAgain) {
    CollectionsWorld t("collections-tutorial");
    ASSERT_TRUE(t.ok) << t.w.error;
    apptest::StartupWorld& w = t.w;
    tutorial::TutorialState& state = *w.shell->tutorialState();
    eco::Collections& collections = t.collections();
    // One item short of the tutorial room's collection.
    const auto items = collections.getItemsByRoom(kTutorialRoom);
    ASSERT_GE(items.size(), 2u);
    const std::string missing = items.back()->key;
    for (const auto& item : items)
        if (item->key != missing && collections.count(item->key) == 0) collections.add(item->key);
    collections.CheckForCompletedCollections();

    click(*ownSlot()->content());
    auto hint = popupOf<tutorial::TProfile>();
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(state.profileTutorial()) << "stored as the first hint opens";
    EXPECT_TRUE(state.flags.isShowingTutorial);
    std::shared_ptr<profile::Profile> profile;
    ASSERT_TRUE(w.runUntil([&] { return (profile = w.shell->profile()->shown()) && profile->built(); }, 20 * kFps));
    profile::ProfileTabCollections* tab = profile->tabCollections();
    ASSERT_NE(tab, nullptr);
    ASSERT_NE(tab->roomPage(), nullptr) << "the profile opens on the tutorial room's collection";
    EXPECT_EQ(profile->door(), kTutorialRoom);
    // The profile lies under the hint.
    auto* layer = profile->content()->parent();
    EXPECT_LT(layer->getChildIndex(*profile->content()), layer->getChildIndex(*hint->content()));
    rt::TestDriver driver(w.shell->stage());
    w.runUntil([] { return false; }, kFps);
    EXPECT_TRUE(driver.screenshot((w.folder / "collections-profile.png").string()));

    // Continue pages on; from the second page on the next item click is the tutorial's.
    hint->pressContinue();
    EXPECT_EQ(hint->frame(), 2);
    hint->pressContinue();
    EXPECT_EQ(hint->frame(), 3) << "continue goes on past the second page";
    profile::ProfileTabRoomCollections* page = tab->roomPage();
    std::size_t index = 0;
    while (index < page->items().size() && page->items()[index]->item()->key != missing) ++index;
    ASSERT_LT(index, page->items().size());
    click(*page->items()[index]->content());
    auto item = popupOf<profile::ItemPopup>();
    ASSERT_NE(item, nullptr);
    ASSERT_NE(popupOf<tutorial::TItemPopup>(), nullptr);
    EXPECT_EQ(item->price(), 0) << "the tutorial's item is free";
    item->pressClose();
    EXPECT_NE(popupOf<profile::ItemPopup>(), nullptr) << "its close waits for the purchase";
    w.runUntil([] { return false; }, kFps);
    EXPECT_TRUE(driver.screenshot((w.folder / "collections-item.png").string()));

    item->pressBuy();
    EXPECT_EQ(collections.count(missing), 1);
    EXPECT_EQ(popupOf<profile::ItemPopup>(), nullptr);
    auto complete = popupOf<eco::CollectionComplete>();
    ASSERT_NE(complete, nullptr) << "the bought item completed the collection";
    EXPECT_EQ(complete->roomId(), kTutorialRoom);
    auto last = popupOf<tutorial::TCollectionComplete>();
    ASSERT_NE(last, nullptr);
    const std::string line = driver.text("text");
    EXPECT_EQ(line.find("[N]"), std::string::npos) << line;
    EXPECT_NE(line.find(std::to_string(w.shell->economy()->ticketCounter().getDaylyTicketsByRoom(kTutorialRoom))),
              std::string::npos)
        << line;
    w.runUntil([] { return false; }, kFps);
    EXPECT_TRUE(driver.screenshot((w.folder / "collections-complete.png").string()));

    complete->pressContinue();
    ASSERT_TRUE(w.runUntil([] { return popupOf<eco::CollectionComplete>() == nullptr; }, 20 * kFps));
    ASSERT_TRUE(w.runUntil([] { return popupOf<profile::Profile>() != nullptr; }, 4 * kFps)) << "the profile again";
    EXPECT_EQ(popupOf<tutorial::TCollectionComplete>(), nullptr);
    EXPECT_FALSE(state.flags.isShowingTutorial);
    EXPECT_EQ(popupOf<tutorial::TProfile>(), nullptr) << "without the tutorial";
}

TEST(CollectionsTutorialFlow, ASkipOnTheFirstHintEndsItAndItNeverOpensAgain) {
    CollectionsWorld t("collections-tutorial-skip");
    ASSERT_TRUE(t.ok) << t.w.error;
    apptest::StartupWorld& w = t.w;
    tutorial::TutorialState& state = *w.shell->tutorialState();
    click(*ownSlot()->content());
    ASSERT_NE(popupOf<tutorial::TProfile>(), nullptr);
    ASSERT_TRUE(w.runUntil([&] { return w.shell->profile()->shown() && w.shell->profile()->shown()->built(); }, 20 * kFps));
    rt::TestDriver driver(w.shell->stage());
    ASSERT_TRUE(driver.click("skipBtn")) << driver.lastError();
    ASSERT_TRUE(driver.click("yesBtn")) << driver.lastError();
    EXPECT_EQ(popupOf<tutorial::TProfile>(), nullptr);
    EXPECT_EQ(popupOf<profile::Profile>(), nullptr) << "every popup goes";
    EXPECT_FALSE(state.flags.isShowingTutorial);
    EXPECT_TRUE(state.hasSkipTutorial());
    // The lobby's popups go on; the player's own profile opened again comes alone.
    w.shell->profile()->openOwn();
    EXPECT_NE(popupOf<profile::Profile>(), nullptr);
    EXPECT_EQ(popupOf<tutorial::TProfile>(), nullptr);
}

} // namespace
