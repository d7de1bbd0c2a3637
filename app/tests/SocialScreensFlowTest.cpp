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
#include "service/GuestMerge.h"
#include "app/Bingo.h"
#include "app/LocalPlatform.h"
#include "app/Main.h"
#include "app/ShellEconomy.h"
#include "app/ShellProfile.h"
#include "app/ShellSocial.h"
#include "app/ShellStore.h"
#include "app/ShellSummary.h"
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

std::string gameAppId() {
    const svc::LoginSettings ids;
    const auto& flags = fw::BuildFlags::current();
    return flags.isQA ? ids.qa.appId : flags.isDev ? ids.dev.appId : ids.production.appId;
}

// The players' social network (a file each run loads and saves) and the
// one service they all play against, on one loop.
struct Team {
    static constexpr const char* kPlayers[] = {"8001", "8002", "8003"};

    Team() : folder(apptest::caseFolder("social-screens")), network(rt::EpochClock::source()) {
        const char* names[] = {"Ann", "Bob", "Cy"};
        for (int i = 0; i < 3; ++i) {
            standin::SocialUser u;
            u.id = kPlayers[i];
            u.name = std::string(names[i]) + " Player";
            u.firstName = names[i];
            u.appUser = true;
            network.addUser(u);
            tokens[u.id] = network.issueToken(u.id, gameAppId(), 24LL * 3600 * 1000).token;
        }
        network.addFriendship("8001", "8002");
        network.addFriendship("8001", "8003");
        // Friends of the sender who do not play: the ones the invite dialog lists.
        for (const auto& [id, name] : {std::pair{"9001", "Zed Stone"}, {"9002", "amy Lake"}, {"9003", "Bea Rock"}}) {
            standin::SocialUser u;
            u.id = id;
            u.name = name;
            u.firstName = name;
            network.addUser(u);
            network.addFriendship("8001", id);
        }
        EXPECT_TRUE(network.save(folder / "social.json"));
        gs::ServiceSettings s;
        s.databasePath = (folder / "gameservice.sqlite").string();
        s.contentBase = std::string("file://") + BINGO_DATA_DIR;
        s.roomsDocumentPath = std::string(BINGO_DATA_DIR) + "/content/rooms.xml";
        s.gameDocumentPath = std::string(BINGO_DATA_DIR) + "/content/game.xml";
        s.nowMs = rt::EpochClock::source();
        verifier = std::make_unique<standin::SocialTokenVerifier>(network, gameAppId());
        service = std::make_unique<gs::Service>(loop, s, verifier.get());
    }
    std::unique_ptr<bingo::StartupShell> start(const std::string& id) {
        const fs::path home = folder / ("home-" + id);
        fs::create_directories(home);
        fs::copy_file(folder / "social.json", home / "social.json", fs::copy_options::overwrite_existing);
        EXPECT_TRUE(network.load(folder / "social.json"));
        bingo::ShellOptions o;
        o.dataHome = home;
        o.headless = true;
        o.profile = *standin::findHostProfile("web");
        // Inside the social network's page (no "guest" parameter): the board has its gift button.
        o.pageParameters = {{"userId", id}, {"fb_access_token", tokens[id]}};
        o.runningService = service.get();
        std::string error;
        auto shell = bingo::StartupShell::start(loop, o, &error);
        EXPECT_TRUE(shell) << error;
        if (shell) repaints.emplace_back(shell.get(), std::make_unique<rt::RepaintCheck>(shell->stage(), loop, 12));
        EXPECT_TRUE(loop.runUntil([&] {
            // Players who took the basic tutorial on an earlier run.
            auto* state = shell->tutorialState();
            if (state && shell->save() && shell->save()->loadedData() && !state->hasDoneBasicTutorial())
                state->setHasDoneBasicTutorial(true);
            auto* economy = shell->economy();
            return shell->inLobby() && shell->social() && economy && economy->session() && economy->session()->connected();
        }, 3000)) << id << " reaches the lobby";
        return shell;
    }
    void end(std::unique_ptr<bingo::StartupShell>& shell, const std::string& id) {
        EXPECT_TRUE(shell->saveBeforeQuit(300));
        for (auto& [drawn, check] : repaints)
            if (drawn == shell.get()) check->check(); // the last screen of the run
        shell.reset();
        fs::copy_file(folder / ("home-" + id) / "social.json", folder / "social.json", fs::copy_options::overwrite_existing);
    }
    // The two friends have each played once, so they are on 8001's team.
    void friendsPlayOnce() {
        for (const char* id : {"8002", "8003"}) {
            auto friendRun = start(id);
            ASSERT_TRUE(friendRun);
            end(friendRun, id);
        }
    }
    void shoot(bingo::StartupShell& shell, const std::string& name) {
        rt::TestDriver(shell.stage()).screenshot((folder / (name + ".png")).string());
    }

    fs::path folder;
    rt::Loop loop{true};
    standin::MemorySocialNetwork network;
    std::map<std::string, std::string> tokens;
    std::unique_ptr<standin::SocialTokenVerifier> verifier;
    std::unique_ptr<gs::Service> service;
    // Every run's screens drawn both ways and compared; the differences
    // are reported when the team goes, after every run has ended.
    std::vector<std::pair<const bingo::StartupShell*, std::unique_ptr<rt::RepaintCheck>>> repaints;
    ~Team() {
        for (auto& entry : repaints) apptest::expectDrawnAlike(*entry.second, false);
    }
};

TEST(SocialScreensFlow, TicketsSentThroughThePickerAreCollectedOnceFromTheInbox) {
    Team t;
    t.friendsPlayOnce();
    if (::testing::Test::HasFatalFailure()) return;
    {
        auto ann = t.start("8001");
        ASSERT_TRUE(ann);
        ASSERT_TRUE(t.loop.runUntil([] { return social::TeamBoard::current() != nullptr; }, 600));
        auto board = social::TeamBoard::current();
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
        for (std::size_t i = 0; i < picker->boxes().size(); ++i) picker->tick(i, true);
        EXPECT_TRUE(picker->sendEnabled());
        t.shoot(*ann, "send-gifts-web");
        ASSERT_TRUE(driver.click("friendSelector/sendBtn")) << driver.lastError();
        EXPECT_EQ(popupOf<social::SelectGift>(), nullptr) << "sending closes the popup at once";
        auto& sent = ann->social()->gifts();
        ASSERT_TRUE(t.loop.runUntil([&] { return sent.wasSentToday("8002") && sent.wasSentToday("8003"); }, 600));
        t.loop.advanceFrames(10);
        // Opened again the same day: both friends are greyed, and a pointer
        // over one of them says why.
        ASSERT_TRUE(driver.click("myTeamArrowBtn")) << driver.lastError();
        t.loop.advanceMs(500);
        ASSERT_TRUE(driver.click("userInfo/giftBtn")) << driver.lastError();
        ASSERT_TRUE(t.loop.runUntil([] { return popupOf<social::SelectGift>() != nullptr; }, 60));
        auto* again = popupOf<social::SelectGift>()->picker();
        ASSERT_NE(again, nullptr);
        ASSERT_EQ(again->boxes().size(), 2u);
        EXPECT_FALSE(again->model().rows()[0].enabled);
        EXPECT_FALSE(again->tooltipShown());
        rt::MouseEvent over(rt::MouseEvent::ROLL_OVER);
        again->boxes()[0]->content()->dispatchEvent(over);
        EXPECT_TRUE(again->tooltipShown()) << "a greyed friend tells why";
        rt::MouseEvent out(rt::MouseEvent::ROLL_OUT);
        again->boxes()[0]->content()->dispatchEvent(out);
        EXPECT_FALSE(again->tooltipShown());
        fw::UIManager::i()->removeAllPopupScreens();
        t.end(ann, "8001");
    }
    auto bob = t.start("8002");
    ASSERT_TRUE(bob);
    ASSERT_TRUE(t.loop.runUntil([&] { return bob->social()->messages().count() == 1; }, 600));
    // The mail button's badge counts the waiting gift.
    const auto badge = [&] {
        lobby::TopBar* bar = bob->topBar();
        auto holder = bar ? bar->part("buttonBar.holderMessage") : nullptr;
        return holder && holder->visible() ? bar->text("buttonBar.textmessage") : std::string();
    };
    ASSERT_TRUE(t.loop.runUntil([&] { return !badge().empty(); }, 600)) << "the badge shows";
    EXPECT_EQ(badge(), "1");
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
    ASSERT_TRUE(t.loop.runUntil([&] { return !inbox->collecting(); }, 600));
    const std::int64_t after = bob->economy()->tickets();
    EXPECT_GT(after, before) << "the tickets arrive";
    const nlohmann::json received = bob->trackedFields("SOCIAL_RECEIVEGIFT");
    ASSERT_TRUE(received.is_object()) << "the received gift is reported";
    EXPECT_EQ(received.value("gift_id", ""), "tickets");
    EXPECT_EQ(received.value("sender_id", ""), "8001");
    EXPECT_EQ(received.value("currency_cd", ""), "TK");
    EXPECT_EQ(received.value("amount", -1), std::llround(bingo::giftAmounts().tickets));
    EXPECT_EQ(received.value("flow", ""), "source");
    EXPECT_EQ(received.value("level_cd", -1), static_cast<int>(bob->economy()->level()));
    EXPECT_EQ(inbox->total(), 0u);
    EXPECT_EQ(bob->save()->getAttribute("giftsNotificationTime", 0), 0) << "collect all sets no reminder";
    EXPECT_FALSE(inbox->collectAllEnabled());
    EXPECT_EQ(badge(), "") << "nothing waits: no badge";
    driver.click("collectAllBtn");  // disabled now: nothing happens
    t.loop.advanceMs(3000);
    EXPECT_EQ(bob->economy()->tickets(), after) << "once";
    EXPECT_TRUE(t.loop.runUntil([&] { return bob->social()->gifts().wasSentToday("8001"); }, 600))
        << "a gift goes back to the sender";
    t.end(bob, "8002");
}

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
    t.friendsPlayOnce();
    if (::testing::Test::HasFatalFailure()) return;
    {
        auto ann = t.start("8001");
        ASSERT_TRUE(ann);
        ASSERT_TRUE(t.loop.runUntil([] { return social::TeamBoard::current() != nullptr; }, 600));
        ASSERT_TRUE(t.loop.runUntil([] { return social::TeamBoard::current()->m_friendsok; }, 600));
        t.loop.advanceMs(3000);
        fw::UIManager::i()->removeAllPopupScreens();
        auto& collections = ann->summary()->collections().collections();
        const auto items = collections.getItemsByRoom(room, true, false);
        ASSERT_FALSE(items.empty());
        key = items.front()->key;
        for (int i = 0; i < 3; ++i) collections.add(key);
        ASSERT_TRUE(t.loop.runUntil([&] { return collections.count(key) == 3 && !ann->save()->unsaved(); }, 600));
        bool art = false;
        ann->profile()->loadLibrary([&] { art = true; });
        ASSERT_TRUE(t.loop.runUntil([&] { return art; }, 600));

        auto popup = ann->store()->openItemPopup({items.front()}, 0, {});
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(popup->content()->getChildByName("sendBtn")->visible());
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
        ASSERT_TRUE(t.loop.runUntil([&] { return collections.count(key) == 1 && !ann->save()->unsaved(); }, 600))
            << "one copy per team mate";
        t.loop.advanceFrames(10);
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
    ASSERT_TRUE(t.loop.runUntil([&] { return picture->image() != nullptr || picture->failed(); }, 120));
    EXPECT_FALSE(picture->failed()) << "the item's picture is in the content";
    t.shoot(*bob, "inbox-item-web");
    ASSERT_TRUE(driver.click("collectAllBtn")) << driver.lastError();
    ASSERT_TRUE(t.loop.runUntil([&] { return !inbox->collecting(); }, 600));
    t.loop.advanceMs(3000);
    EXPECT_EQ(collections.count(key), before + 1) << "the copy arrives once";
    const nlohmann::json achieved = bob->trackedFields("GAME_ACHIEVEMENT");
    ASSERT_TRUE(achieved.is_object()) << "the collected item is reported";
    EXPECT_EQ(achieved.value("achievement_id", ""), key);
    EXPECT_EQ(achieved.value("achievment_type", ""), "GIFT");
    EXPECT_EQ(achieved.value("room_id", 0), -1);
    t.end(bob, "8002");
}

// A team mate who owns every other item of the room, its door in the lobby's
// centre: the gift's item counts on the door panel either way it is
// collected, and the collection-complete popup comes with collect all only.
struct ItemCollector {
    std::unique_ptr<bingo::StartupShell> shell;
    std::shared_ptr<social::Inbox> inbox;

    // The collection count on the centre door's panel.
    std::string doorCount() const {
        auto menu = std::dynamic_pointer_cast<lobby::MainMenu>(fw::UIManager::i()->screen());
        auto field = menu && menu->entry() ? apptest::findText(menu->entry()->content(), "team_txt") : nullptr;
        return field ? field->text() : std::string("<none>");
    }
};

void collectorOfTheLastItem(Team& t, const std::string& id, const std::string& key, ItemCollector& c) {
    c.shell = t.start(id);
    ASSERT_TRUE(c.shell);
    auto& collections = c.shell->summary()->collections().collections();
    const auto item = collections.getItem(key);
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(collections.count(key), 0);
    const auto room = static_cast<std::int32_t>(item->room);
    for (const auto& other : collections.getItemsByArchitecture(room))
        if (other->key != key && collections.count(other->key) == 0) collections.add(other->key);
    ASSERT_FALSE(collections.CheckForCompletedCollections()) << "one item short";
    ASSERT_TRUE(t.loop.runUntil([&] { return c.shell->social()->messages().count() == 1 && !c.shell->save()->unsaved(); }, 600));
    t.loop.advanceMs(3000);
    fw::UIManager::i()->removeAllPopupScreens();
    auto menu = std::dynamic_pointer_cast<lobby::MainMenu>(fw::UIManager::i()->screen());
    ASSERT_NE(menu, nullptr);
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
        const std::string before = bob.doorCount();
        ASSERT_TRUE(rt::TestDriver(bob.shell->stage()).click("collectAllBtn"));
        ASSERT_TRUE(t.loop.runUntil([&] { return !bob.inbox->collecting(); }, 600));
        EXPECT_NE(popupOf<eco::CollectionComplete>(), nullptr) << "collect all finds the completed collection";
        t.loop.advanceMs(1000);
        t.shoot(*bob.shell, "inbox-collection-complete-web");
        EXPECT_NE(bob.doorCount(), before) << "the door panel counts the new item";
        t.end(bob.shell, "8002");
    }
    ItemCollector cy;
    collectorOfTheLastItem(t, "8003", key, cy);
    if (HasFatalFailure()) return;
    const std::string before = cy.doorCount();
    cy.inbox->rows().front()->collect();
    ASSERT_TRUE(t.loop.runUntil([&] { return cy.shell->summary()->collections().collections().count(key) == 1; }, 600));
    t.loop.advanceFrames(5);
    EXPECT_EQ(popupOf<eco::CollectionComplete>(), nullptr) << "a row's collect does not look for it";
    const nlohmann::json reminded = cy.shell->save()->getAttribute("giftsNotificationTime", 0);
    EXPECT_EQ(reminded, 0) << "an item is no credited gift: no reminder";
    EXPECT_NE(cy.doorCount(), before) << "the door panel counts the new item";
    t.end(cy.shell, "8003");
}

// A board the lobby made while the team was still being read fills from the
// cached friends when they come first, and again from the service's.
TEST(SocialScreensFlow, ABoardMadeBeforeTheTeamIsInFillsFromTheCacheAndAgainFromTheService) {
    Team t;
    t.friendsPlayOnce();
    if (::testing::Test::HasFatalFailure()) return;
    auto ann = t.start("8001");
    ASSERT_TRUE(ann);
    ASSERT_TRUE(t.loop.runUntil([] { return social::TeamBoard::current() && social::TeamBoard::current()->m_friendsok; }, 600));
    t.loop.advanceMs(3000);
    fw::UIManager::i()->removeAllPopupScreens();
    svc::FriendLists& lists = ann->login().friendLists();
    const std::vector<svc::Friend> team = lists.friends;
    ASSERT_EQ(team.size(), 2u);
    const auto friendSlots = [](social::TeamBoard& board) {
        int n = 0;
        for (const auto& slot : board.friendsList()->slots()) n += slot->kind() == social::TeamEntry::Kind::Friend;
        return n;
    };
    // The lobby's board maker runs again while the lists are being read again.
    lists.playerIOFriendsCompleted = false;
    const auto first = social::TeamBoard::current();
    const auto& make = lobby::MainMenu::setup().neighbours.makeTeamBoard;
    ASSERT_TRUE(make);
    auto held = make(*fw::UIManager::i()->middleContainer);
    ASSERT_NE(held, nullptr);
    ASSERT_TRUE(t.loop.runUntil([&] { return social::TeamBoard::current() && social::TeamBoard::current() != first; }, 60));
    const auto board = social::TeamBoard::current();
    EXPECT_FALSE(board->m_friendsok) << "it waits for the team";
    // The cache knew one team mate; the service knows both.
    lists.friends.pop_back();
    ann->login().doLocalFriendsLoaded();
    EXPECT_TRUE(board->m_friendsok);
    EXPECT_EQ(friendSlots(*board), 1) << "filled from the cache";
    lists.friends = team;
    ann->login().doPlayerIOFriendsLoaded();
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
    ASSERT_TRUE(t.loop.runUntil([&] { return ann->login().friendLists().fbFriendsCompleted; }, 600));
    t.loop.advanceMs(3000);
    fw::UIManager::i()->removeAllPopupScreens();
    rt::TestDriver driver(ann->stage());
    bingo::LoadingOverlayHost& overlay = bingo::Main::game()->loadingOverlay();

    // The friends are being read again: the inbox waits, under the overlay.
    ann->login().friendLists().fbFriendsCompleted = false;
    ASSERT_TRUE(driver.click("mailBtn")) << driver.lastError();
    EXPECT_TRUE(overlay.showing());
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
    bar->openSettings();
    ASSERT_TRUE(bar->settingsOpen());
    popupOf<social::Inbox>()->onClose();
    EXPECT_EQ(popupOf<social::Inbox>(), nullptr);
    EXPECT_FALSE(bar->settingsOpen()) << "the inbox's close hides the settings panel";

    ASSERT_TRUE(driver.click("mailBtn")) << driver.lastError();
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

    std::function<void()>& pass = lobby::MainMenu::setup().neighbours.doAnimations;
    const std::function<void()> lobbyPass = pass;
    int passes = 0;
    bool popupGoneAtPass = false;
    pass = [&] {
        ++passes;
        popupGoneAtPass = popupOf<social::Inbox>() == nullptr && popupOf<social::SelectGift>() == nullptr;
    };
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
        if (HasFatalFailure()) return;
        ASSERT_TRUE(t.loop.runUntil(c.shown, 60));
        bar->openSettings();
        ASSERT_TRUE(bar->settingsOpen());
        passes = 0;
        popupGoneAtPass = false;
        c.close();
        EXPECT_FALSE(c.shown());
        EXPECT_EQ(passes, 1) << "the lobby's pass resumes once";
        EXPECT_TRUE(popupGoneAtPass) << "after the popup is removed";
        EXPECT_FALSE(bar->settingsOpen()) << "the close hides the settings panel";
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
    EXPECT_EQ(names, (std::vector<std::string>{"Bea Rock", "Zed Stone", "amy Lake"})) << "sorted by name, upper case first";
    // The network's picture of each friend, loaded into the rows.
    for (const auto& f : dialog->model().friends())
        EXPECT_NE(f.pic.find("placeholder.png"), std::string::npos) << f.name << ": " << f.pic;
    ASSERT_EQ(dialog->pictures().size(), 3u);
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
    network.scriptDialog(standin::DialogKind::Request, standin::DialogOutcome::Cancel);
    auto& invites = ann->social()->invites();
    EXPECT_EQ(invites.lastInvite(), 0);
    ASSERT_TRUE(driver.click("invite2/selectFriendsBtn")) << driver.lastError();
    for (const char* id : {"9001", "9002", "9003"}) EXPECT_TRUE(invites.checkUserInvited(id)) << id;
    EXPECT_GT(invites.lastInvite(), 0) << "the invite window starts at the send";
    ASSERT_TRUE(t.loop.runUntil([&] { return !ann->save()->unsaved(); }, 600)) << "and saved";
    EXPECT_EQ(ann->save()->getAttribute("invites", nlohmann::json::object()).value("invites", nlohmann::json()).size(), 3u);
    t.loop.advanceFrames(10);
    EXPECT_TRUE(dialog->sendEnabled());

    // Unticked, Zed stays out of the next send, which goes out.
    rt::MouseEvent press(rt::MouseEvent::CLICK);
    dialog->boxes()[1]->checkButton()->dispatchEvent(press);
    EXPECT_EQ(dialog->model().selectedCount(), 2u);
    const std::size_t logged = network.log().size();
    ASSERT_TRUE(driver.click("invite2/selectFriendsBtn")) << driver.lastError();
    bool requested = false;
    ASSERT_TRUE(t.loop.runUntil([&] {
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
    driver.click("tabMessagingCenter");
    ASSERT_NE(popupOf<social::Inbox>(), nullptr) << "the own tab takes no press";
    ASSERT_TRUE(driver.click("tabInviteFriends")) << driver.lastError();
    ASSERT_TRUE(t.loop.runUntil([] {
        auto d = popupOf<social::InviteDialog>();
        return d && !d->boxes().empty();
    }, 60));
    EXPECT_EQ(popupOf<social::Inbox>(), nullptr);
    dialog = popupOf<social::InviteDialog>();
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
        stories += network.log()[i].rfind("action 8001 ", 0) == 0 && network.log()[i].find("request") != std::string::npos;
    }
    EXPECT_EQ(feeds, 1) << "the request on the player's feed";
    EXPECT_EQ(stories, 1) << "and its story";
    const double asked = ann->social()->share().lastShare(social::Share::POWER_UP);
    EXPECT_GT(asked, 0) << "the share friends answer is kept";
    EXPECT_FALSE(ann->social()->share().unlockPowerUp()) << "the next request waits for the cool-down";
    t.end(ann, "8001");
}

} // namespace
