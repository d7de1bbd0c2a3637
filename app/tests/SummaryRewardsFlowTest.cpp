// A collection-complete popup opened over the round summary with no close
// callback of its own (as the profile's and the store's purchases open it)
// hands over to the summary as it closes: a completion that came in while it
// was up gets its own popup, and once none is left a web guest is asked to
// make an account at its winnings page. Phones ask nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RoundPlay.h"
#include "StartupWorld.h"
#include "app/profile/ShellCollections.h"
#include "app/summary/ShellSummary.h"
#include "economy/collections/Collections.h"
#include "economy/popups/CollectionComplete.h"
#include "economy/popups/PopupKit.h"
#include "framework/screens/UIManager.h"
#include "runtime/core/Lifetime.h"
#include "runtime/display/Event.h"
#include "runtime/display/MovieClip.h"
#include "runtime/testdriver/TestDriver.h"
#include "service/GuestPopups.h"

namespace {

constexpr int kRewardsFrames = 24;

// The rooms whose collections the catalogue holds, first ones first.
std::vector<int> roomsWithCollections(eco::Collections& collections, std::size_t wanted) {
    std::vector<int> rooms;
    for (int room = 2; room < 200 && rooms.size() < wanted; ++room)
        if (!collections.getItemsByArchitecture(room).empty()) rooms.push_back(room);
    return rooms;
}

// Every item of the room's collection found once.
void completeRoom(eco::Collections& collections, int room) {
    for (const auto& item : collections.getItemsByArchitecture(room))
        if (collections.count(item->key) <= 0) collections.add(item->key);
}

struct RewardsCase {
    const char* profile;
    bool asksForAccount;
};

class SummaryRewardsFlow : public ::testing::TestWithParam<RewardsCase> {};

TEST_P(SummaryRewardsFlow, APopupWithNoCallbackHandsOverToTheSummaryAsItCloses) {
    const RewardsCase c = GetParam();
    apptest::StartupWorld w(std::string("summary-rewards-") + c.profile,
                            apptest::slowBotsOptions(c.profile, "u-rewards", 20270102));
    // The case meets the invitation to make an account itself: the
    // lobby's is dismissed as it comes, until the summary is on show.
    w.accountPopup = true;
    ASSERT_TRUE(w.start()) << w.error;
    bool dismissInvitations = true;
    rt::Lifetime caseLife;
    w.shell->stage().addEventListener(rt::Event::ENTER_FRAME, caseLife, [&dismissInvitations](rt::Event&) {
        if (!dismissInvitations) return;
        auto* manager = fw::UIManager::i();
        if (!manager || !manager->popupScreens()) return;
        const auto list = *manager->popupScreens();
        for (const auto& popup : list)
            if (std::dynamic_pointer_cast<svc::Register>(popup)) manager->removePopupScreen(popup);
    });
    ASSERT_NO_FATAL_FAILURE(apptest::reachTheRenderedLobbyWithTickets(w));
    rt::TestDriver driver(w.shell->stage());
    apptest::playToSummary(w, driver, {});
    if (HasFatalFailure()) return;
    bingo::ShellSummary* summaries = w.shell->summary();
    ASSERT_NE(summaries->current(), nullptr);
    w.runUntil([] { return false; }, kRewardsFrames);
    dismissInvitations = false;
    ASSERT_EQ(apptest::popupOf<svc::Register>(), nullptr);
    eco::Collections& collections = summaries->collections().collections();
    const std::vector<int> rooms = roomsWithCollections(collections, 2);
    ASSERT_EQ(rooms.size(), 2u) << "the catalogue holds two rooms' collections";

    // A first collection completed, its popup opened as a purchase opens it.
    completeRoom(collections, rooms[0]);
    ASSERT_TRUE(w.runUntil([&] { return collections.CheckForCompletedCollections(); }, kRewardsFrames * 10));
    auto first = eco::openPopup<eco::CollectionComplete>();
    ASSERT_NE(first, nullptr);
    ASSERT_FALSE(collections.CheckForCompletedCollections()) << "the popup counts its completion as shown";
    // A second one completes while it is up.
    completeRoom(collections, rooms[1]);
    ASSERT_TRUE(w.runUntil([&] { return collections.CheckForCompletedCollections(); }, kRewardsFrames * 10));
    first->pressContinue();
    std::shared_ptr<eco::CollectionComplete> second;
    ASSERT_TRUE(w.runUntil([&] {
        auto shown = apptest::popupOf<eco::CollectionComplete>();
        if (shown && shown != first) second = shown;
        return second != nullptr;
    }, kRewardsFrames * 10)) << "the completion that came in meanwhile gets its own popup";
    EXPECT_TRUE(first->closed());
    EXPECT_FALSE(collections.CheckForCompletedCollections());

    // None left: the web guest is asked for an account, at its winnings page.
    second->pressContinue();
    ASSERT_TRUE(w.runUntil([&] { return second->closed(); }, kRewardsFrames * 10));
    w.runUntil([] { return false; }, kRewardsFrames);
    auto registerPopup = apptest::popupOf<svc::Register>();
    if (c.asksForAccount) {
        ASSERT_NE(registerPopup, nullptr) << "a web guest is asked to make an account";
        auto page = std::dynamic_pointer_cast<rt::MovieClip>(registerPopup->content());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->currentLabel().rfind("winnings", 0), 0u) << page->currentLabel();
    } else {
        EXPECT_EQ(registerPopup, nullptr);
    }
    EXPECT_EQ(apptest::popupOf<eco::CollectionComplete>(), nullptr) << "no third popup";
    EXPECT_NE(summaries->current(), nullptr) << "the summary stays on show";
}

INSTANTIATE_TEST_SUITE_P(Profiles, SummaryRewardsFlow,
                         ::testing::Values(RewardsCase{"web", true}, RewardsCase{"android-phone", false}),
                         [](const auto& p) { return std::string(p.param.asksForAccount ? "web" : "phone"); });

} // namespace
