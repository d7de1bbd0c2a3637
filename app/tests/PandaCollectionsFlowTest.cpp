// The panda room's page of the profile's collections tab in the running
// game, headless: each sub-collection's clip counts its pandas and the
// ones won but not seen yet; opening one lists its pandas, the unseen ones
// marked new, and from then on they count as seen, in the save too. A
// friend's profile counts the friend's pandas and clears nothing.
#include <gtest/gtest.h>

#include "StartupWorld.h"
#include "app/profile/ShellCollections.h"
#include "app/profile/ShellProfile.h"
#include "app/summary/ShellSummary.h"
#include "economy/collections/Collections.h"
#include "profile/PandaCollectionsView.h"
#include "profile/ProfileArt.h"
#include "runtime/display/Event.h"
#include "runtime/testdriver/TestDriver.h"
#include "standins/hostfacts/HostProfile.h"

namespace {

constexpr int kFrames = 24;

bingo::ShellOptions webGuest() {
    bingo::ShellOptions o;
    o.profile = *standin::findHostProfile("web");
    o.pageParameters = {{"guest", "true"}, {"userId", "pandafan"}, {"http_user_country", "us"}};
    return o;
}

// The collections tab of a new profile popup, drawn on the panda room.
profile::ProfileTabCollections* pandaTab(apptest::StartupWorld& w, std::shared_ptr<profile::Profile>& popup,
                                         const std::string& friendId = {}) {
    popup = w.shell->profile()->open(friendId, profile::kPandaRoom);
    if (!popup || !w.runUntil([&] { return popup->built() && popup->tabCollections(); }, kFrames * 20)) return nullptr;
    profile::ProfileTabCollections* tab = popup->tabCollections();
    tab->gotoRoom(profile::kPandaRoom);
    tab->updateCollections();
    return tab;
}

void shoot(apptest::StartupWorld& w, const std::string& moment) {
    w.runUntil([] { return false; }, kFrames);
    rt::TestDriver driver(w.shell->stage());
    EXPECT_TRUE(driver.screenshot((w.folder / ("panda-" + moment + ".png")).string()));
}

void click(rt::DisplayObject* object) {
    rt::MouseEvent e(rt::MouseEvent::CLICK);
    object->dispatchEvent(e);
}

TEST(PandaCollectionsFlow, BadgesCountUnseenPandasUntilTheirSubCollectionIsOpened) {
    apptest::StartupWorld w("panda-collections", webGuest());
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    eco::Collections& collections = w.shell->summary()->collections().collections();
    for (const char* key : {"panda_1_1", "panda_1_2", "panda_2_1"}) collections.add(key);
    collections.collectionObj()["pandaPendingView"] = "panda_1_1;panda_1_2;";

    std::shared_ptr<profile::Profile> popup;
    profile::ProfileTabCollections* tab = pandaTab(w, popup);
    ASSERT_NE(tab, nullptr);
    ASSERT_EQ(tab->indexDoor(), profile::kPandaRoom) << "the panda room is among the tab's entries";
    profile::PandaCollectionsView* view = tab->pandas();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->numbers(), (std::vector<int>{1, 2, 3}));
    rt::DisplayObjectContainer* first = view->clipOf(1);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->visible());
    EXPECT_TRUE(profile::shown(first, "pandaNumber"));
    EXPECT_EQ(profile::textOf(first, "pandaNumber.value"), "2");
    EXPECT_EQ(profile::textOf(first, "txt_pandasN"), "2/4");
    EXPECT_FALSE(profile::shown(view->clipOf(2), "pandaNumber")) << "no unseen panda there";
    EXPECT_EQ(profile::textOf(view->clipOf(2), "txt_pandasN"), "1/4");
    auto* screen = tab->content()->getChildByNameAs<rt::DisplayObjectContainer>("roomscreenMc").get();
    EXPECT_EQ(profile::textOf(screen, "glimmoProgress.fullPandaCollections_number_text"), "0/3");
    EXPECT_EQ(profile::textOf(screen, "glimmoProgress.total_pandas_number_text"), "3");
    EXPECT_TRUE(tab->tiles().empty()) << "no room tiles on the panda page";
    shoot(w, "main");

    // Its clip opens sub-collection 1: its four pandas, the unseen two new.
    click(first);
    EXPECT_EQ(view->selected(), 1);
    EXPECT_FALSE(first->visible());
    ASSERT_EQ(view->tiles().size(), 4u);
    int fresh = 0;
    for (const auto& t : view->tiles()) {
        EXPECT_TRUE(t->content()->stage() != nullptr);
        if (profile::shown(t->content().get(), "newPanda")) ++fresh;
    }
    EXPECT_EQ(fresh, 2);
    EXPECT_EQ(profile::textOf(screen, "insidePandaCollection.collectionProgress"), "2/4");
    EXPECT_EQ(collections.collectionObj()["pandaPendingView"], "") << "seen, in the save";
    shoot(w, "inside");

    // Back: the badge is gone; opening again marks nothing new.
    auto back = profile::childAt(screen, "insidePandaCollection.backBtn");
    ASSERT_NE(back, nullptr);
    click(back.get());
    EXPECT_EQ(view->selected(), 0);
    EXPECT_TRUE(view->tiles().empty());
    EXPECT_FALSE(profile::shown(first, "pandaNumber"));
    click(first);
    for (const auto& t : view->tiles()) EXPECT_FALSE(profile::shown(t->content().get(), "newPanda"));
    w.shell->profile()->shown()->pressClose();
}

TEST(PandaCollectionsFlow, AFriendsProfileCountsTheFriendsPandasAndClearsNothing) {
    apptest::StartupWorld w("panda-collections-friend", webGuest());
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    eco::Collections& collections = w.shell->summary()->collections().collections();
    collections.collectionObj()["pandaPendingView"] = "panda_3_1;";
    std::shared_ptr<profile::Profile> popup;
    // An id that is no friend's: an empty profile, nobody's pandas.
    profile::ProfileTabCollections* tab = pandaTab(w, popup, "stranger");
    ASSERT_NE(tab, nullptr);
    profile::PandaCollectionsView* view = tab->pandas();
    ASSERT_NE(view, nullptr);
    collections.add("panda_3_1");
    tab->updateCollections();
    EXPECT_EQ(profile::textOf(view->clipOf(3), "txt_pandasN"), "0/4") << "the friend's count, not the player's";
    click(view->clipOf(3));
    EXPECT_EQ(view->selected(), 3);
    EXPECT_EQ(collections.collectionObj()["pandaPendingView"], "panda_3_1;") << "the player's list stays";
}

} // namespace
