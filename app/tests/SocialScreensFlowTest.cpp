// The social screens end to end, three players of the social network against
// one game service, headless on the virtual clock: the sender opens the team
// board from the lobby, picks the two team mates in the send-gifts popup and
// sends them tickets; one of them opens the message centre from the top bar,
// collects all, and the tickets arrive once, with a gift sent back. The
// sender also invites the friends who do not play from the board's invite
// dialog, and walks the three popups through their tabs.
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

// One Team carries the whole story: its service and social network outlive each shell, so the gift
// that 8001 sends in the first session is waiting when 8002 starts in the second.
TEST(SocialScreensFlow, TicketsSentThroughThePickerAreCollectedOnceFromTheInbox) {
    Team t;
    t.friendsPlayOnce();
    // A fatal assertion inside a called helper returns from that helper alone. Without this check
    // the test would go on with a world that was not set up.
    if (::testing::Test::HasFatalFailure()) return;
    {
        auto ann = t.start("8001");
        ASSERT_TRUE(ann);
        ASSERT_TRUE(t.loop.runUntil([] { return social::TeamBoard::current() != nullptr; }, 600));
        auto board = social::TeamBoard::current();
        // The board exists before its friends are in. Waiting for m_friendsok keeps the slot count
        // below from reading a half-filled list.
        ASSERT_TRUE(t.loop.runUntil([&] { return board->m_friendsok; }, 600));
        // The lobby's entry popups (the daily gifts) are put away first.
        t.loop.advanceMs(3000);
        fw::UIManager::i()->removeAllPopupScreens();
        rt::TestDriver driver(ann->stage());
        ASSERT_TRUE(driver.click("myTeamArrowBtn")) << driver.lastError();
        t.loop.advanceMs(500);
        ASSERT_TRUE(board->isOpen());
        const auto& slots = board->friendsList()->slots();
        ASSERT_GE(slots.size(), 3u);
        int friends = 0;
        // The comparison adds 1 or 0. The list holds at least three slots but exactly two of kind
        // Friend, so the other kinds must be left out of the count.
        for (const auto& slot : slots) friends += slot->kind() == social::TeamEntry::Kind::Friend;
        EXPECT_EQ(friends, 2) << "both team mates have a slot";
        t.shoot(*ann, "team-board-web");

        ASSERT_TRUE(driver.click("userInfo/giftBtn")) << driver.lastError();
        ASSERT_TRUE(t.loop.runUntil([] { return popupOf<social::SelectGift>() != nullptr; }, 60));
        auto gifts = popupOf<social::SelectGift>();
        EXPECT_FALSE(board->isOpen()) << "the board closes behind the popup";
        EXPECT_EQ(gifts->chosen(), "tickets") << "tickets come chosen";
        auto* picker = gifts->picker();
        ASSERT_NE(picker, nullptr);
        ASSERT_EQ(picker->model().rows().size(), 2u);
        EXPECT_FALSE(picker->sendEnabled()) << "nobody chosen yet";
        // Ticking goes through the picker by row index, so both rows are chosen whatever their
        // order. Send turns from disabled to enabled between the two checks, which ties it to the
        // selection.
        for (std::size_t i = 0; i < picker->boxes().size(); ++i) picker->tick(i, true);
        EXPECT_TRUE(picker->sendEnabled());
        t.shoot(*ann, "send-gifts-web");
        ASSERT_TRUE(driver.click("friendSelector/sendBtn")) << driver.lastError();
        EXPECT_EQ(popupOf<social::SelectGift>(), nullptr) << "sending closes the popup at once";
        auto& sent = ann->social()->gifts();
        // The popup is gone as soon as the click returns, but the gifts count as sent only on
        // later turns of the loop. Both ids are awaited here, because the greyed rows checked
        // below depend on them.
        ASSERT_TRUE(t.loop.runUntil([&] { return sent.wasSentToday("8002") && sent.wasSentToday("8003"); }, 600));
        t.loop.advanceFrames(10);
        // Opened again the same day: both friends are greyed, and a pointer
        // over one of them says why.
        ASSERT_TRUE(driver.click("myTeamArrowBtn")) << driver.lastError();
        t.loop.advanceMs(500);
        ASSERT_TRUE(driver.click("userInfo/giftBtn")) << driver.lastError();
        ASSERT_TRUE(t.loop.runUntil([] { return popupOf<social::SelectGift>() != nullptr; }, 60));
        // This is a raw pointer into the new popup's picker, usable while that popup stays up. It
        // is not touched again after the popups are removed below.
        auto* again = popupOf<social::SelectGift>()->picker();
        ASSERT_NE(again, nullptr);
        ASSERT_EQ(again->boxes().size(), 2u);
        EXPECT_FALSE(again->model().rows()[0].enabled);
        EXPECT_FALSE(again->tooltipShown());
        // Hovering is simulated by dispatching the roll events straight to the row's content. The
        // tooltip is checked with no turn of the loop in between, so it has to show and hide
        // inside the handlers.
        rt::MouseEvent over(rt::MouseEvent::ROLL_OVER);
        again->boxes()[0]->content()->dispatchEvent(over);
        EXPECT_TRUE(again->tooltipShown()) << "a greyed friend tells why";
        rt::MouseEvent out(rt::MouseEvent::ROLL_OUT);
        again->boxes()[0]->content()->dispatchEvent(out);
        EXPECT_FALSE(again->tooltipShown());
        fw::UIManager::i()->removeAllPopupScreens();
        // The first player's session ends here, and the block then drops the test's handles to it
        // before the second player starts. TeamBoard::current() and the UIManager are reached
        // statically, so two sessions at once would be hard to tell apart.
        t.end(ann, "8001");
    }
    auto bob = t.start("8002");
    ASSERT_TRUE(bob);
    ASSERT_TRUE(t.loop.runUntil([&] { return bob->social()->messages().count() == 1; }, 600));
    // The mail button's badge counts the waiting gift.
    const auto badge = [&] {
        // The bar is looked up anew on each call. A missing bar, a missing holder and a hidden
        // holder all give the empty string, so "" stands for no badge and a visible one gives its
        // text, such as "1".
        lobby::TopBar* bar = bob->topBar();
        auto holder = bar ? bar->part("buttonBar.holderMessage") : nullptr;
        return holder && holder->visible() ? bar->text("buttonBar.textmessage") : std::string();
    };
    ASSERT_TRUE(t.loop.runUntil([&] { return !badge().empty(); }, 600)) << "the badge shows";
    EXPECT_EQ(badge(), "1");
    // The balance is read before the inbox is opened, so the later difference covers the
    // collecting and not the login.
    const std::int64_t before = bob->economy()->tickets();
    t.loop.advanceMs(3000);
    fw::UIManager::i()->removeAllPopupScreens();
    rt::TestDriver driver(bob->stage());
    ASSERT_TRUE(driver.click("mailBtn")) << driver.lastError();
    ASSERT_TRUE(t.loop.runUntil([] { return popupOf<social::Inbox>() != nullptr; }, 60));
    auto inbox = popupOf<social::Inbox>();
    ASSERT_EQ(inbox->rows().size(), 1u);
    EXPECT_TRUE(inbox->collectAllEnabled());
    t.shoot(*bob, "inbox-web");
    ASSERT_TRUE(driver.click("collectAllBtn")) << driver.lastError();
    // Collecting runs over several turns of the loop, so the new balance is read only once
    // collecting() has gone back to false.
    ASSERT_TRUE(t.loop.runUntil([&] { return !inbox->collecting(); }, 600));
    const std::int64_t after = bob->economy()->tickets();
    EXPECT_GT(after, before) << "the tickets arrive";
    const nlohmann::json received = bob->trackedFields("SOCIAL_RECEIVEGIFT");
    ASSERT_TRUE(received.is_object()) << "the received gift is reported";
    EXPECT_EQ(received.value("gift_id", ""), "tickets");
    EXPECT_EQ(received.value("sender_id", ""), "8001");
    EXPECT_EQ(received.value("currency_cd", ""), "TK");
    // The defaults are chosen to fail: a missing amount reads as -1 and a missing text as "",
    // neither of which matches what is expected. The expected amount comes from giftAmounts(),
    // rounded to a whole number, so a changed gift size needs no edit here.
    EXPECT_EQ(received.value("amount", -1), std::llround(bingo::giftAmounts().tickets));
    EXPECT_EQ(received.value("flow", ""), "source");
    EXPECT_EQ(received.value("level_cd", -1), static_cast<int>(bob->economy()->level()));
    EXPECT_EQ(inbox->total(), 0u);
    EXPECT_EQ(bob->save()->getAttribute("giftsNotificationTime", 0), 0) << "collect all sets no reminder";
    EXPECT_FALSE(inbox->collectAllEnabled());
    EXPECT_EQ(badge(), "") << "nothing waits: no badge";
    driver.click("collectAllBtn");  // disabled now: nothing happens
    t.loop.advanceMs(3000);
    // The comparison is with the balance after the first collect, not with the one before it. A
    // second credit arriving within the 3000 ms would raise the balance above that value.
    EXPECT_EQ(bob->economy()->tickets(), after) << "once";
    // Nothing but collect all was pressed in this session, so the gift back to 8001 comes from
    // that press.
    EXPECT_TRUE(t.loop.runUntil([&] { return bob->social()->gifts().wasSentToday("8001"); }, 600))
        << "a gift goes back to the sender";
    t.end(bob, "8002");
}

// A board the lobby made while the team was still being read fills from the
// cached friends when they come first, and again from the service's.
TEST(SocialScreensFlow, ABoardMadeBeforeTheTeamIsInFillsFromTheCacheAndAgainFromTheService) {
    // Both load events are raised by hand, so the order of cache first and service second is fixed
    // and does not depend on how fast the real reads finish.
    Team t;
    t.friendsPlayOnce();
    if (::testing::Test::HasFatalFailure()) return;
    auto ann = t.start("8001");
    ASSERT_TRUE(ann);
    ASSERT_TRUE(t.loop.runUntil([] { return social::TeamBoard::current() && social::TeamBoard::current()->m_friendsok; }, 600));
    t.loop.advanceMs(3000);
    fw::UIManager::i()->removeAllPopupScreens();
    svc::FriendLists& lists = ann->login().friendLists();
    // The list is copied, while lists is a reference to the login's live data. The copy still
    // holds both team mates after the live list loses one, and it is what puts the full team back
    // later.
    const std::vector<svc::Friend> team = lists.friends;
    ASSERT_EQ(team.size(), 2u);
    const auto friendSlots = [](social::TeamBoard& board) {
        int n = 0;
        for (const auto& slot : board.friendsList()->slots()) n += slot->kind() == social::TeamEntry::Kind::Friend;
        return n;
    };
    // The lobby's board maker runs again while the lists are being read again.
    lists.playerIOFriendsCompleted = false;
    // The board already on show is remembered so that the wait below can tell the newly made one
    // from it; a check for a non-null board would pass at once.
    const auto first = social::TeamBoard::current();
    const auto& make = lobby::MainMenu::setup().neighbours.makeTeamBoard;
    ASSERT_TRUE(make);
    // What the maker returns is held through the checks and released just before the session ends.
    auto held = make(*fw::UIManager::i()->middleContainer);
    ASSERT_NE(held, nullptr);
    ASSERT_TRUE(t.loop.runUntil([&] { return social::TeamBoard::current() && social::TeamBoard::current() != first; }, 60));
    const auto board = social::TeamBoard::current();
    EXPECT_FALSE(board->m_friendsok) << "it waits for the team";
    // The cache knew one team mate; the service knows both.
    lists.friends.pop_back();
    ann->login().doLocalFriendsLoaded();
    // No turn of the loop lies between the event and these checks, so the board has to fill within
    // the call itself.
    EXPECT_TRUE(board->m_friendsok);
    EXPECT_EQ(friendSlots(*board), 1) << "filled from the cache";
    lists.friends = team;
    ann->login().doPlayerIOFriendsLoaded();
    // m_friendsok was already true after the cache, and the board must still refill: the count
    // goes from 1 to 2. A board that ignored events once it was filled would stay at 1.
    EXPECT_EQ(friendSlots(*board), 2) << "filled again from the service";
    held.reset();
    t.end(ann, "8001");
}

// The message centre opens under the loading overlay once the friend list
// is complete; closing it, like closing the send-gifts popup, hides the top
// bar's settings panel.
TEST(SocialScreensFlow, TheInboxWaitsForTheFriendsAndItsClosingHidesTheSettings) {
    Team t;
    auto ann = t.start("8001");
    ASSERT_TRUE(ann);
    ASSERT_TRUE(t.loop.runUntil([] { return social::TeamBoard::current() != nullptr; }, 600));
    // The real read has to finish before the flag is cleared by hand below. Otherwise its late
    // completion could set the flag again and end the wait early.
    ASSERT_TRUE(t.loop.runUntil([&] { return ann->login().friendLists().fbFriendsCompleted; }, 600));
    t.loop.advanceMs(3000);
    fw::UIManager::i()->removeAllPopupScreens();
    rt::TestDriver driver(ann->stage());
    bingo::LoadingOverlayHost& overlay = bingo::Main::game()->loadingOverlay();

    // The friends are being read again: the inbox waits, under the overlay.
    ann->login().friendLists().fbFriendsCompleted = false;
    ASSERT_TRUE(driver.click("mailBtn")) << driver.lastError();
    EXPECT_TRUE(overlay.showing());
    // Once the flag is back, the inbox is expected within 1100 ms. Waiting 3500 ms with the flag
    // down therefore leaves room for about three checks, each of which must build nothing.
    t.loop.advanceMs(3500);
    EXPECT_EQ(popupOf<social::Inbox>(), nullptr) << "no inbox before the friends are there";
    EXPECT_TRUE(social::Inbox::waiting());
    EXPECT_FALSE(driver.click("mailBtn")) << "the overlay covers the lobby meanwhile";
    ann->login().friendLists().fbFriendsCompleted = true;
    t.loop.advanceMs(1100);
    ASSERT_NE(popupOf<social::Inbox>(), nullptr) << "built at the next check";
    EXPECT_FALSE(overlay.showing());
    EXPECT_FALSE(social::Inbox::waiting());

    lobby::TopBar* bar = ann->topBar();
    ASSERT_NE(bar, nullptr);
    // The panel is opened and confirmed open first, so finding it closed afterwards can be put
    // down to the popup's close.
    bar->openSettings();
    ASSERT_TRUE(bar->settingsOpen());
    popupOf<social::Inbox>()->onClose();
    EXPECT_EQ(popupOf<social::Inbox>(), nullptr);
    EXPECT_FALSE(bar->settingsOpen()) << "the inbox's close hides the settings panel";

    ASSERT_TRUE(driver.click("mailBtn")) << driver.lastError();
    // There is no wait here, unlike the first opening: with the friend list complete the inbox has
    // to be built within the press.
    ASSERT_NE(popupOf<social::Inbox>(), nullptr) << "the friends are there: at once";
    ASSERT_TRUE(driver.click("tabSendGifts")) << driver.lastError();
    ASSERT_NE(popupOf<social::SelectGift>(), nullptr);
    bar->openSettings();
    ASSERT_TRUE(bar->settingsOpen());
    popupOf<social::SelectGift>()->pressClose();
    EXPECT_EQ(popupOf<social::SelectGift>(), nullptr);
    EXPECT_FALSE(bar->settingsOpen()) << "the send-gifts popup's close hides it too";
    t.end(ann, "8001");
}

// The lobby's own pass after a close rebuilds the top bar, which hides the
// settings panel by itself; with that pass stood in for, only the popups' own
// hiding step can close the panel. Each close still runs the pass once, after
// the popup is gone.
TEST(SocialScreensFlow, TheInboxAndSendGiftsCloseHideTheSettingsThemselvesAfterTheLobbyPass) {
    Team t;
    auto ann = t.start("8001");
    ASSERT_TRUE(ann);
    ASSERT_TRUE(t.loop.runUntil([] { return social::TeamBoard::current() != nullptr; }, 600));
    ASSERT_TRUE(t.loop.runUntil([&] { return ann->login().friendLists().fbFriendsCompleted; }, 600));
    t.loop.advanceMs(3000);
    fw::UIManager::i()->removeAllPopupScreens();
    lobby::TopBar* bar = ann->topBar();
    ASSERT_NE(bar, nullptr);
    rt::TestDriver driver(ann->stage());

    // pass refers to the live slot in the lobby's setup, so assigning to it changes what the lobby
    // runs. lobbyPass is a copy, taken before the slot is overwritten.
    std::function<void()>& pass = lobby::MainMenu::setup().neighbours.doAnimations;
    const std::function<void()> lobbyPass = pass;
    int passes = 0;
    bool popupGoneAtPass = false;
    pass = [&] {
        ++passes;
        popupGoneAtPass = popupOf<social::Inbox>() == nullptr && popupOf<social::SelectGift>() == nullptr;
    };
    // The destructor puts the lobby's own pass back on every way out, including an early return
    // from a failed assertion. Being declared after the counters, it is destroyed before them, so
    // the slot never refers to dead locals.
    struct Restore {
        std::function<void()>& slot;
        std::function<void()> kept;
        ~Restore() { slot = kept; }
    } restore{pass, lobbyPass};

    struct Case {
        const char* name;
        std::function<void()> open;
        std::function<bool()> shown;
        std::function<void()> close;
    };
    const Case cases[] = {
        {"message centre",
         [&] { ASSERT_TRUE(driver.click("mailBtn")) << driver.lastError(); },
         [] { return popupOf<social::Inbox>() != nullptr; },
         [] { popupOf<social::Inbox>()->onClose(); }},
        {"send-gifts popup",
         [&] {
             // The send-gifts popup is reached through the message centre's tab, so this case
             // opens one popup and swaps it for the other before the close is tested.
             ASSERT_TRUE(driver.click("mailBtn")) << driver.lastError();
             ASSERT_TRUE(t.loop.runUntil([] { return popupOf<social::Inbox>() != nullptr; }, 60));
             ASSERT_TRUE(driver.click("tabSendGifts")) << driver.lastError();
         },
         [] { return popupOf<social::SelectGift>() != nullptr; },
         [] { popupOf<social::SelectGift>()->pressClose(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        // The assertions in open() leave only the lambda, so the test has to stop itself here
        // before it waits for a popup that was not opened.
        if (HasFatalFailure()) return;
        ASSERT_TRUE(t.loop.runUntil(c.shown, 60));
        bar->openSettings();
        ASSERT_TRUE(bar->settingsOpen());
        // The counters are reset after the popup is up, so a pass run while opening or switching
        // popups does not count towards the single one expected from the close.
        passes = 0;
        popupGoneAtPass = false;
        c.close();
        EXPECT_FALSE(c.shown());
        EXPECT_EQ(passes, 1) << "the lobby's pass resumes once";
        EXPECT_TRUE(popupGoneAtPass) << "after the popup is removed";
        EXPECT_FALSE(bar->settingsOpen()) << "the close hides the settings panel";
        // This leaves the panel closed for the next case even when the expectation above has
        // failed.
        bar->closeSettings();
    }
    t.end(ann, "8001");
}

TEST(SocialScreensFlow, FriendsWhoDoNotPlayAreInvitedFromTheBoardOnceTheNetworkSaysSo) {
    Team t;
    auto ann = t.start("8001");
    ASSERT_TRUE(ann);
    ASSERT_TRUE(t.loop.runUntil([] { return social::TeamBoard::current() != nullptr; }, 600));
    auto board = social::TeamBoard::current();
    t.loop.advanceMs(3000);
    fw::UIManager::i()->removeAllPopupScreens();
    rt::TestDriver driver(ann->stage());
    ASSERT_TRUE(driver.click("myTeamArrowBtn")) << driver.lastError();
    t.loop.advanceMs(500);
    ASSERT_TRUE(driver.click("userInfo/inviteBtn")) << driver.lastError();
    ASSERT_TRUE(t.loop.runUntil([] {
        auto d = popupOf<social::InviteDialog>();
        return d && !d->boxes().empty();
    }, 60)) << "the dialog lists the invitable friends";
    auto dialog = popupOf<social::InviteDialog>();
    EXPECT_TRUE(dialog->clicked());
    EXPECT_FALSE(board->isOpen()) << "the board closes behind the dialog";
    std::vector<std::string> names;
    for (const auto& f : dialog->model().friends()) names.push_back(f.name);
    // The order is by character code: B is 66, Z is 90 and a is 97, so the lower-case name comes
    // last. It also fixes the row indices used below, where box 1 is Zed Stone.
    EXPECT_EQ(names, (std::vector<std::string>{"Bea Rock", "Zed Stone", "amy Lake"})) << "sorted by name, upper case first";
    // The network's picture of each friend, loaded into the rows.
    for (const auto& f : dialog->model().friends())
        EXPECT_NE(f.pic.find("placeholder.png"), std::string::npos) << f.name << ": " << f.pic;
    ASSERT_EQ(dialog->pictures().size(), 3u);
    // all_of is true for an empty range, so the count of three asserted above is what gives this
    // wait its meaning.
    ASSERT_TRUE(t.loop.runUntil([&] {
        return std::all_of(dialog->pictures().begin(), dialog->pictures().end(),
                           [](const auto& p) { return p->image() != nullptr; });
    }, 60)) << "every row's picture arrives";
    for (const auto& p : dialog->pictures())
        EXPECT_NE(p->image()->stage(), nullptr) << "the picture stays on its row whether the box is ticked or not";
    EXPECT_EQ(dialog->model().selectedCount(), 3u) << "fewer than 50: every one pre-selected";
    EXPECT_EQ(dialog->togglesShown(), (std::vector<bool>{false, true, false, false})) << "select-all shows checked";
    EXPECT_EQ(dialog->sendLabel(), "IDS_TAVI_SEND_INVITATIONS");
    t.shoot(*ann, "invite-web");

    // The friends count as invited from the send on, even when the player
    // cancels the network's dialog (on devices it never answers).
    auto& network = ann->platform().socialNetwork();
    // The outcome is scripted before the press, so the answer is ready when the dialog is
    // requested.
    network.scriptDialog(standin::DialogKind::Request, standin::DialogOutcome::Cancel);
    auto& invites = ann->social()->invites();
    EXPECT_EQ(invites.lastInvite(), 0);
    ASSERT_TRUE(driver.click("invite2/selectFriendsBtn")) << driver.lastError();
    // These checks follow the press with no turn of the loop, so the friends are marked by the
    // send itself and not by the network's answer.
    for (const char* id : {"9001", "9002", "9003"}) EXPECT_TRUE(invites.checkUserInvited(id)) << id;
    EXPECT_GT(invites.lastInvite(), 0) << "the invite window starts at the send";
    ASSERT_TRUE(t.loop.runUntil([&] { return !ann->save()->unsaved(); }, 600)) << "and saved";
    // The saved attribute is an object with an inner "invites" entry. If either is missing the
    // defaults end in a null value, whose size is 0, so the check fails cleanly instead of
    // throwing.
    EXPECT_EQ(ann->save()->getAttribute("invites", nlohmann::json::object()).value("invites", nlohmann::json()).size(), 3u);
    t.loop.advanceFrames(10);
    EXPECT_TRUE(dialog->sendEnabled());

    // Unticked, Zed stays out of the next send, which goes out.
    rt::MouseEvent press(rt::MouseEvent::CLICK);
    dialog->boxes()[1]->checkButton()->dispatchEvent(press);
    EXPECT_EQ(dialog->model().selectedCount(), 2u);
    // The length of the log is noted so that only lines added by the second send are searched; the
    // cancelled request to all three lies before it.
    const std::size_t logged = network.log().size();
    ASSERT_TRUE(driver.click("invite2/selectFriendsBtn")) << driver.lastError();
    bool requested = false;
    ASSERT_TRUE(t.loop.runUntil([&] {
        // rfind with position 0 tests for a prefix. The space that ends the prefix closes the list
        // of ids, so a request to 9003,9002,9001 would not match.
        for (std::size_t i = logged; i < network.log().size(); ++i)
            requested |= network.log()[i].rfind("request dialog 8001 -> 9003,9002 ", 0) == 0;
        return requested;
    }, 60)) << "one request to the two, in the order they were ticked";

    // The tabs: gifts, then messages, then the invite dialog again.
    ASSERT_TRUE(driver.click("invite2/tabSendGifts")) << driver.lastError();
    EXPECT_EQ(popupOf<social::InviteDialog>(), nullptr);
    ASSERT_NE(popupOf<social::SelectGift>(), nullptr);
    EXPECT_FALSE(invites.onInviteScreen);
    ASSERT_TRUE(driver.click("tabMessagingCenter")) << driver.lastError();
    EXPECT_EQ(popupOf<social::SelectGift>(), nullptr);
    ASSERT_TRUE(t.loop.runUntil([] { return popupOf<social::Inbox>() != nullptr; }, 60));
    // The driver's answer is ignored on purpose: what counts is that the inbox is still there
    // afterwards.
    driver.click("tabMessagingCenter");
    ASSERT_NE(popupOf<social::Inbox>(), nullptr) << "the own tab takes no press";
    ASSERT_TRUE(driver.click("tabInviteFriends")) << driver.lastError();
    ASSERT_TRUE(t.loop.runUntil([] {
        auto d = popupOf<social::InviteDialog>();
        return d && !d->boxes().empty();
    }, 60));
    EXPECT_EQ(popupOf<social::Inbox>(), nullptr);
    // The handle is taken again because the earlier dialog was closed by the tab press; its model
    // and boxes would show the old state.
    dialog = popupOf<social::InviteDialog>();
    // clicked() was true when the board's invite button opened the dialog and is false when a tab
    // does.
    EXPECT_FALSE(dialog->clicked());
    // Within the invite window all three stay invited: nobody is left.
    EXPECT_EQ(dialog->model().selectedCount(), 0u);
    for (const auto& box : dialog->boxes()) EXPECT_FALSE(box->enabled());
    EXPECT_EQ(dialog->sendLabel(), "IDS_TAVI_SEND_NOMORE");
    ASSERT_TRUE(driver.click("invite2/closeBtn")) << driver.lastError();
    EXPECT_EQ(popupOf<social::InviteDialog>(), nullptr);
    EXPECT_FALSE(invites.onInviteScreen);
    t.end(ann, "8001");
}

TEST(SocialScreensFlow, AskingFriendsForPowerUpsPostsTheRequestAndKeepsItsShare) {
    Team t;
    auto ann = t.start("8001");
    ASSERT_TRUE(ann);
    t.loop.advanceMs(3000);
    fw::UIManager::i()->removeAllPopupScreens();
    auto& network = ann->platform().socialNetwork();
    // The log may already hold lines from the start of the session, so counting begins at its
    // present length.
    const std::size_t logged = network.log().size();
    auto shop = ann->store()->openPowerUpShop();
    ASSERT_NE(shop, nullptr);
    t.loop.advanceFrames(5);
    rt::TestDriver driver(ann->stage());
    ASSERT_TRUE(driver.click("pack_request/requestBtn")) << driver.lastError();
    t.loop.advanceFrames(30);
    int feeds = 0, stories = 0;
    for (std::size_t i = logged; i < network.log().size(); ++i) {
        feeds += network.log()[i].rfind("feed 8001 ", 0) == 0;
        // A story line must both begin as an action of 8001 and mention the request, so other
        // actions logged meanwhile are not counted. Expecting exactly 1 of each also catches a
        // double post.
        stories += network.log()[i].rfind("action 8001 ", 0) == 0 && network.log()[i].find("request") != std::string::npos;
    }
    EXPECT_EQ(feeds, 1) << "the request on the player's feed";
    EXPECT_EQ(stories, 1) << "and its story";
    const double asked = ann->social()->share().lastShare(social::Share::POWER_UP);
    EXPECT_GT(asked, 0) << "the share friends answer is kept";
    // The share recorded a moment ago is what holds the next request back, so this is asked only
    // after lastShare has been seen to be set.
    EXPECT_FALSE(ann->social()->share().unlockPowerUp()) << "the next request waits for the cool-down";
    t.end(ann, "8001");
}

} // namespace
