// The console's test messages in the running game: typed by a player whose
// friends play, they reach the inbox the player opens and the top bar's
// badge, each from the next friend in turn; a player without friends gets
// none.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "SocialTeam.h"
#include "StartupWorld.h"
#include "app/economy/ShellEconomy.h"
#include "app/social/ShellSocial.h"
#include "framework/console/CoolConsole.h"
#include "framework/screens/UIManager.h"
#include "lobby/TopBar.h"
#include "runtime/testdriver/TestDriver.h"
#include "service/FBManager.h"
#include "social/screens/Inbox.h"

namespace {

TEST(ConsoleInboxFlow, TestMessagesComeFromEachFriendInTurnAndShowInTheInbox) {
    apptest::SocialTeam t;
    t.friendsPlayOnce();
    if (HasFatalFailure()) return;
    auto ann = t.start("8001");
    ASSERT_TRUE(ann);
    svc::FBManager& login = ann->login();
    ASSERT_TRUE(t.loop.runUntil([&] { return login.friendLists().playerIOFriendsCompleted; }, 600));
    const auto& friends = login.friends();
    ASSERT_EQ(friends.size(), 2u) << "both friends play";
    social::Messages& messages = ann->social()->messages();
    ASSERT_TRUE(t.loop.runUntil([&] { return messages.messagesInbox().has_value(); }, 600)) << "the intake ran";
    const std::size_t before = messages.messagesInbox()->size();
    auto* console = ann->console();
    ASSERT_NE(console, nullptr) << "a developer build has the console";

    const std::int64_t typedAt = rt::EpochClock::nowMs();
    console->sayCommand("addMessages 5");
    t.loop.advanceFrames(2);
    const auto inbox = messages.messagesInbox().value_or(std::vector<social::WrpMessage>{});
    ASSERT_EQ(inbox.size(), before + 5);
    std::set<std::string> senders;
    for (std::size_t i = 0; i < 5; ++i) {
        const social::WrpMessage& m = inbox[before + i];
        SCOPED_TRACE("message " + std::to_string(i));
        EXPECT_EQ(m.text, "Test Message " + std::to_string(i + 1) + "!");
        EXPECT_EQ(m.from, friends[i % 2].uid()) << "the friends in turn";
        EXPECT_TRUE(m.type == "gift" || m.type == "help") << m.type;
        EXPECT_TRUE(std::set<std::string>({"send_ten_coins", "tickets", "power_up", "coins"}).count(m.data)) << m.data;
        EXPECT_EQ(m.version, std::optional<std::string>("2.6"));
        EXPECT_FALSE(m.read);
        EXPECT_EQ(m.readTime, 0);
        EXPECT_GE(m.createTime, static_cast<double>(typedAt)) << "the client's millisecond clock";
        // Ids count up from the clock at the command, one per message.
        EXPECT_EQ(std::stoll(m.uid), std::stoll(inbox[before].uid) + static_cast<std::int64_t>(i));
        senders.insert(m.from);
    }
    EXPECT_GE(std::stoll(inbox[before].uid), typedAt);
    EXPECT_EQ(senders, (std::set<std::string>{"8002", "8003"}));
    EXPECT_EQ(messages.count(), 0u) << "test messages are not saved with the player's record";

    // The badge counts them, and the inbox the player opens lists them.
    lobby::TopBar* bar = ann->topBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->text("buttonBar.textmessage"), std::to_string(before + 5));
    fw::UIManager::i()->removeAllPopupScreens();
    rt::TestDriver driver(ann->stage());
    ASSERT_TRUE(driver.click("mailBtn")) << driver.lastError();
    ASSERT_TRUE(t.loop.runUntil([] { return apptest::popupOf<social::Inbox>() != nullptr; }, 60));
    EXPECT_EQ(apptest::popupOf<social::Inbox>()->rows().size(), before + 5);
    fw::UIManager::i()->removeAllPopupScreens();
    t.end(ann, "8001");
}

// Each message names a friend as its sender: a player without friends gets
// no test messages, and the console goes on.
TEST(ConsoleInboxFlow, APlayerWithoutFriendsGetsNoTestMessages) {
    apptest::StartupWorld w("console-inbox-no-friends");
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(w.runUntil([&] { return w.shell->social() != nullptr; }, 600));
    ASSERT_TRUE(w.shell->login().friends().empty());
    auto* console = w.shell->console();
    ASSERT_NE(console, nullptr) << "a developer build has the console";
    social::Messages& messages = w.shell->social()->messages();
    const std::size_t before = messages.messagesInbox() ? messages.messagesInbox()->size() : 0;
    console->sayCommand("addMessages 3");
    w.loop.advanceFrames(2);
    EXPECT_EQ(messages.messagesInbox() ? messages.messagesInbox()->size() : 0, before);
    ASSERT_TRUE(w.runUntil([&] { return w.shell->economy() != nullptr; }, 600));
    const auto tickets = w.shell->economy()->tickets();
    console->sayCommand("addTickets 2");
    w.loop.advanceFrames(2);
    EXPECT_EQ(w.shell->economy()->tickets(), tickets + 2) << "the console goes on";
}

} // namespace
