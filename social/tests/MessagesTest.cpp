/*
 * Tests the way of a gift from a pending network request to a credited reward. AppRequests fetches
 * the list, Messages::init turns its entries into saved messages, and a request is deleted from
 * the network after that save is confirmed. GiftCollect then claims a stored message, credits what
 * the service answers and marks it read. The tests control each hand-over: pending() supplies the
 * network's list, save.confirm() ends a save with success or failure, and the clock moves the day.
 */
#include <gtest/gtest.h>

#include "SocialWorld.h"
#include "runtime/core/Loop.h"
#include "social/AppRequests.h"
#include "social/GiftCollect.h"
#include "social/Gifts.h"
#include "social/Messages.h"

namespace social {
namespace {

using testing::kDay;
using testing::request;

// The inbox over a request list the test answers and a save it confirms.
struct Inbox : ::testing::Test {
    // The context gets functions for the request list and the inbox size, so Messages reads their
    // current values at the time of use, not those at construction.
    Inbox() {
        requests = std::make_unique<AppRequests>(loop, graph.fn());
        MessagesContext c;
        c.save = &save;
        c.clock = time.clock();
        c.requests = [this] { return requests.get(); };
        c.gifts = [] {
            GiftAmounts g;
            // These amounts fix the daily caps used by the collecting tests: coins 25 / 10 = 2.5,
            // rounded to 3 gifts a day.
            g.tickets = 10, g.maxTickets = 50, g.coins = 10, g.maxCoins = 25, g.powerUps = 1, g.maxPowerUps = 2;
            return g;
        };
        c.inboxSize = [this] { return size; };
        c.clientVersion = "3.4";
        messages = std::make_unique<Messages>(c);
    }
    // The network's pending list at the next intake.
    void pending(nlohmann::json list) {
        // Asks for a fresh list first, so that the last recorded call is the list call and can be
        // answered. The messages do not change until init() runs.
        requests->callAppRequestsBackGround();
        graph.calls.back().answer({{"data", std::move(list)}});
    }
    // A braced list is always an array: a json built from braces around one json is
    // an array with gcc but a copy of that one element with clang.
    void pending(std::initializer_list<nlohmann::json> list) { pending(nlohmann::json::array_t(list)); }
    // Only deletions carry a "method" parameter here, which tells them from list calls. The
    // leading slash is cut off, so "/1_7" is reported as "1_7".
    std::vector<std::string> deletes() const {
        std::vector<std::string> out;
        for (const auto& c : graph.calls)
            if (c.params.contains("method")) out.push_back(c.path.substr(1));
        return out;
    }
    std::vector<std::string> uids() {
        std::vector<std::string> out;
        for (const auto& m : messages->messages()) out.push_back(m.uid);
        return out;
    }

    rt::Loop loop{true};
    testing::ScriptedGraph graph;
    testing::ScriptedSave save;
    testing::Clock time;
    int size = 50;
    // Members are destroyed in reverse order, so messages goes before the request list that its
    // context points to.
    std::unique_ptr<AppRequests> requests;
    std::unique_ptr<Messages> messages;
};

TEST_F(Inbox, HelpRequestsComeInFirstAndEachKeepsWhatItsDataSays) {
    pending({request("1_7", "5", "t|gift|tickets|Hi_|3.4"), request("2_7", "6", "t|help|collection_gem1|Plz"),
             request("3_7", "6", "help!power_ups")});
    messages->init();
    // The uid is the part of the request id before the underscore. Both help requests move ahead
    // of the gift and keep their own order, 2 before 3, whichever data form they use.
    ASSERT_EQ(uids(), (std::vector<std::string>{"2", "3", "1"}));
    const auto all = messages->messages();
    EXPECT_EQ(all[0].type, "help");
    EXPECT_EQ(all[0].data, "collection_gem1");
    // The help request ends after its fourth field, so there is no version to store.
    EXPECT_EQ(all[0].version, std::nullopt);
    EXPECT_EQ(all[2].type, "gift");
    EXPECT_EQ(all[2].data, "tickets");
    EXPECT_EQ(all[2].version, "3.4");
    EXPECT_EQ(all[2].from, "5");
    EXPECT_EQ(all[2].createTime, time.now);
    ASSERT_TRUE(messages->newMessages());
    EXPECT_EQ(messages->newMessages()->size(), 3u);
}

TEST_F(Inbox, ARequestIsDeletedOnlyOnceItsMessageIsSaved) {
    pending({request("1_7", "5", "t|gift|coins|Hi_|3.4")});
    messages->init();
    EXPECT_TRUE(deletes().empty()) << "nothing deleted before the save";
    // Confirming the save is what releases the DELETE. Sent earlier, it could remove the request
    // from the network while the message was never stored, and the gift would be lost.
    save.confirm();
    EXPECT_EQ(deletes(), (std::vector<std::string>{"1_7"}));
    EXPECT_EQ(messages->consumed(), (std::vector<std::string>{"1_7"})) << "kept until the network confirms";
    graph.calls.back().answer({{"success", true}});
    // The id is remembered until the network answers the delete; dropping it sooner would let a
    // request that is still pending come in again.
    EXPECT_TRUE(messages->consumed().empty());
}

TEST_F(Inbox, AGiftWhoseSaveFailedIsNotLost) {
    pending({request("1_7", "5", "t|gift|coins|Hi_|3.4")});
    messages->init();
    // With a failed save the request must stay on the network, as it is then the only lasting
    // record of the gift.
    save.confirm(false);
    EXPECT_TRUE(deletes().empty()) << "the request stays on the network";
}

TEST_F(Inbox, ARequestThatComesBackIsNeverASecondMessage) {
    pending({request("1_7", "5", "t|gift|coins|Hi_|3.4")});
    messages->init();
    save.confirm();
    // The delete's answer never came (a restart, a lost reply): the request is pending again.
    pending({request("1_7", "5", "t|gift|coins|Hi_|3.4")});
    messages->init();
    save.confirm();
    EXPECT_EQ(uids(), (std::vector<std::string>{"1"}));
    // The returning request adds no message but is deleted once more, since the first delete may
    // not have reached the network.
    EXPECT_EQ(deletes(), (std::vector<std::string>{"1_7", "1_7"}));
    // Collected and removed, it still does not come back as new.
    messages->remove("1");
    pending({request("1_7", "5", "t|gift|coins|Hi_|3.4")});
    messages->init();
    // The message list no longer holds uid 1, so the duplicate is recognised by the remembered
    // request id.
    EXPECT_TRUE(uids().empty());
}

TEST_F(Inbox, ARequestWithoutSenderOrDataDoesNotStopTheIntake) {
    pending({request("1_7", "", "t|gift|coins|Hi_|3.4"), request("2_7", "5", "gift"),
             request("3_7", "5", "t|gift|tickets|Hi_|3.4")});
    messages->init();
    // The request with an empty sender is skipped, and the one whose data is just "gift" still
    // becomes a message. Neither keeps the third from being read.
    EXPECT_EQ(uids(), (std::vector<std::string>{"2", "3"}));
}

TEST_F(Inbox, TheInboxListsTheOldestMessagesUpToItsSize) {
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < 60; ++i) list.push_back(request(std::to_string(i) + "_7", "5", "t|gift|coins|x|3.4"));
    pending(list);
    messages->init();
    ASSERT_TRUE(messages->messagesInbox());
    ASSERT_EQ(messages->messagesInbox()->size(), 50u);
    EXPECT_EQ(messages->messagesInbox()->front().uid, "0");
    messages->remove("0");
    // An empty intake brings the inbox up to date: with message 0 gone, the 50 oldest are 1 to 50.
    pending(nlohmann::json::array());
    messages->init();
    EXPECT_EQ(messages->messagesInbox()->front().uid, "1");
    EXPECT_EQ(messages->messagesInbox()->back().uid, "50");
    EXPECT_TRUE(messages->newMessages()->empty()) << "an intake that brought nothing";
}

TEST_F(Inbox, ReadMessagesGoByAgeAndUnreadOnesStay) {
    const double last = time.lastTimeStamp;
    // A message counts as old 24 hours after it was read or, if its read time is 0, 30 days after
    // it was created. Both limits are inclusive: 23 hours and 29 days stay, exactly 24 hours and
    // 30 days go. Unread messages stay at any age, as the one of 40 days shows.
    const struct {
        const char* uid;
        bool read;
        double readTime, createTime;
        bool kept;
    } cases[] = {
        {"read23h", true, last - 23 * 3600, last - 2 * kDay, true},
        {"read24h", true, last - 24 * 3600, last - 2 * kDay, false},
        {"old", true, 0, last - 30 * kDay, false},
        {"young", true, 0, last - 29 * kDay, true},
        {"unread40d", false, 0, last - 40 * kDay, true},
    };
    for (const auto& c : cases) {
        WrpMessage m;
        m.uid = c.uid, m.type = "gift", m.read = c.read, m.readTime = c.readTime, m.createTime = c.createTime;
        messages->add(m);
    }
    messages->removeOldReadMessages();
    for (const auto& c : cases) {
        const auto all = uids();
        EXPECT_EQ(std::find(all.begin(), all.end(), c.uid) != all.end(), c.kept) << c.uid;
    }
}

TEST(InboxCaps, CapsCountGiftsPerDayRounded) {
    GiftAmounts g;
    g.tickets = 10, g.maxTickets = 50, g.coins = 10, g.maxCoins = 25, g.powerUps = 0, g.maxPowerUps = 5;
    const ReceiveCaps caps = receiveCaps(g);
    EXPECT_EQ(caps.maxTicketsReceived, 5);
    EXPECT_EQ(caps.maxCoinsReceived, 3) << "2.5 rounds up";
    // A zero amount gives a cap of 0 without dividing by it.
    EXPECT_EQ(caps.maxPowerUpsReceived, 0) << "no amount, no gifts";
    // No value means no cap, which differs from a cap of 0.
    EXPECT_EQ(caps.of("collection_gem1"), std::nullopt);
    // The size comes from the entry "inbox=<number>". A missing entry, a missing value or one that
    // is not a number gives 0.
    const struct {
        std::vector<std::string> list;
        int size;
    } sizes[] = {{{"inbox=40", "x=2"}, 40}, {{""}, 0}, {{"inbox=many"}, 0}, {{}, 0}, {{"inbox"}, 0}};
    for (const auto& s : sizes) EXPECT_EQ(inboxSize(s.list), s.size);
}

// Collecting: the service's answer decides what is credited.
struct Collect : Inbox {
    // The base fixture is built first, so messages already exists and its raw pointer can go into
    // the context.
    Collect() {
        GiftCollectContext c;
        c.gifts = &gifts;
        c.messages = messages.get();
        c.lastTimeStamp = [this] { return time.lastTimeStamp; };
        // Answers before it returns, with the status and kind set by the test and an amount of
        // 100, so a collect() call is finished on the next line.
        c.claim = [this](const std::string& uid, auto answer) {
            claims.push_back(uid);
            answer(status, kind, 100);
        };
        // The suffix "kept" marks a credit that must leave the coins as they are.
        c.credit = [this](const std::string& k, int amount, bool coinsToo) {
            credits.push_back(k + " " + std::to_string(amount) + (coinsToo ? "" : " kept"));
        };
        collect = std::make_unique<GiftCollect>(c);
    }
    // Returns a copy of the message as it is now. Tests call it again after collecting, because an
    // earlier copy would still say unread. An unknown uid gives an empty message.
    WrpMessage stored(const std::string& uid) {
        for (const auto& m : messages->messages())
            if (m.uid == uid) return m;
        return {};
    }
    Gifts gifts{save, time.clock()};
    std::unique_ptr<GiftCollect> collect;
    std::string status = "paid", kind = "coins";
    std::vector<std::string> claims, credits;
};

TEST_F(Collect, AGiftIsCreditedAndMarkedReadWithTheDaysCount) {
    pending({request("1_7", "5", "t|gift|coins|Hi_|3.4")});
    messages->init();
    std::optional<CollectOutcome> outcome;
    collect->collect(stored("1"), [&](CollectOutcome o) { outcome = o; });
    EXPECT_EQ(outcome, CollectOutcome::Collected);
    EXPECT_EQ(credits, (std::vector<std::string>{"coins 100"}));
    EXPECT_TRUE(stored("1").read);
    EXPECT_EQ(gifts.getTodayReceived("coins"), 1u);
    // An empty callback is accepted. The fresh copy is marked read, so collecting stops before the
    // claim.
    collect->collect(stored("1"), {});
    EXPECT_EQ(claims.size(), 1u) << "a read gift is not claimed again";
}

TEST_F(Collect, AGiftOverTheDaysCapStaysListedUnread) {
    pending({request("1_7", "5", "t|gift|coins|a|3.4"), request("2_7", "5", "t|gift|coins|b|3.4"),
             request("3_7", "5", "t|gift|coins|c|3.4"), request("4_7", "5", "t|gift|coins|d|3.4")});
    messages->init();
    // Three gifts use up the day's cap of 3 coin gifts, so the fourth is turned down.
    for (const char* uid : {"1", "2", "3"}) collect->collect(stored(uid), {});
    std::optional<CollectOutcome> outcome;
    collect->collect(stored("4"), [&](CollectOutcome o) { outcome = o; });
    EXPECT_EQ(outcome, CollectOutcome::MaximumReached);
    EXPECT_FALSE(stored("4").read);
    EXPECT_EQ(messages->count(), 4u) << "it stays for a later day";
    // The day's count starts at 0 again, and the message left unread can now be collected.
    time.now += kDay;
    collect->collect(stored("4"), [&](CollectOutcome o) { outcome = o; });
    EXPECT_EQ(outcome, CollectOutcome::Collected);
}

TEST_F(Collect, AGiftPaidBeforeChangesNoCoinsTwice) {
    pending({request("1_7", "5", "t|gift|coins|Hi_|3.4"), request("2_7", "5", "t|gift|tickets|Hi_|3.4")});
    messages->init();
    // The status for a gift that was claimed earlier: coins are then credited with coinsToo false,
    // whereas tickets are credited as usual.
    status = "again";
    collect->collect(stored("1"), {});
    kind = "tickets";
    collect->collect(stored("2"), {});
    EXPECT_EQ(credits, (std::vector<std::string>{"coins 100 kept", "tickets 100"}));
    EXPECT_TRUE(stored("1").read);
}

TEST_F(Collect, AClaimNobodyCouldTakeFailsAndLeavesTheGiftUnread) {
    pending({request("1_7", "5", "t|gift|coins|Hi_|3.4")});
    messages->init();
    status = GiftCollectContext::OFFLINE;
    std::optional<CollectOutcome> outcome;
    collect->collect(stored("1"), [&](CollectOutcome o) { outcome = o; });
    EXPECT_EQ(outcome, CollectOutcome::Failed);
    EXPECT_TRUE(credits.empty());
    EXPECT_FALSE(stored("1").read);
    // A failed claim does not use up any of the day's cap, so the gift can be tried again.
    EXPECT_EQ(gifts.getTodayReceived("coins"), 0u);
}

} // namespace
} // namespace social
