#include <gtest/gtest.h>

#include <map>

#include "platform/Notifications.h"
#include "platform/PushNotifications.h"

using namespace bingo;

namespace {

struct PushFixture : ::testing::Test {
    void SetUp() override {
        PushNotifications::reset();
        // Read at each call through the captured fixture, so a test could change appVersion
        // halfway and the store would see the new value.
        PushNotifications::setAppVersionSource([this] { return appVersion; });
        PushNotifications::setCustomGiftConfirmer([](const std::string&, std::function<void(bool)> done) { done(true); });
    }
    void TearDown() override { PushNotifications::reset(); }
    std::string appVersion = "2.1.0";
};

} // namespace

TEST(PushVersions, NumbersNotTextsAreCompared) {
    struct Case { const char* min; const char* app; bool accepted; };
    // Each part counts as a number: minimum "2.1" accepts "2.10" because 10 is above 1, and "2.9"
    // accepts "10.0" although text order would put "1" before "2". A part the app version lacks
    // does not reject it, so "2.1" passes a minimum of "2.1.5".
    const Case cases[] = {
        {"2.1", "2.0.9", false}, {"2.1", "2.1.0", true}, {"2.1", "2.10", true},
        {"2.1.5", "2.1", true},  {"1.0.0", "1.0.0", true}, {"3", "2.99.99", false}, {"2.9", "10.0", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PushNotifications::versionAccepts(c.min, c.app), c.accepted) << c.min << " vs " << c.app;
}

TEST_F(PushFixture, CustomCodesQueueTheirRewardOnceConfirmed) {
    struct Case { const char* code; const char* type; const char* amount; };
    // The first letter picks the reward type, t giving "0" and c or x giving "1", and the rest is
    // the amount. An amount with a sign, with letters or too large for a number becomes "0", yet
    // the gift still queues.
    for (const Case& c : {Case{"t5", "0", "5"}, Case{"c250", "1", "250"}, Case{"x7", "1", "7"},
                          Case{"tx", "0", "0"}, Case{"c99999999999999999999", "1", "0"},
                          Case{"t-5", "0", "0"}, Case{"c+250", "1", "0"}}) {
        PushNotifications::addNotificationCustom(c.code);
        // True although no server text was given: a custom code alone makes the records count as
        // loaded.
        EXPECT_TRUE(PushNotifications::isRecordsLoaded());
        auto gift = PushNotifications::getGiftNotification();
        // Must stop the test on failure, since the next lines dereference the optional.
        ASSERT_TRUE(gift) << c.code;
        EXPECT_EQ((*gift)["rewardType"], c.type) << c.code;
        EXPECT_EQ((*gift)["rewardAmount"], c.amount) << c.code;
        EXPECT_EQ((*gift)["notificationType"], "0");
    }
    EXPECT_FALSE(PushNotifications::getGiftNotification()) << "an empty queue gives none";

    PushNotifications::setCustomGiftConfirmer([](const std::string&, std::function<void(bool)> done) { done(false); });
    PushNotifications::addNotificationCustom("c1000000");
    EXPECT_FALSE(PushNotifications::hasGiftNotifications()) << "unconfirmed codes credit nothing";
    // An empty confirmer acts like a refusal, so a code is never credited just because nobody was
    // there to ask.
    PushNotifications::setCustomGiftConfirmer({});
    PushNotifications::addNotificationCustom("c5");
    EXPECT_FALSE(PushNotifications::hasGiftNotifications());
}

TEST_F(PushFixture, ServerRecordsAreFilteredByVersionAndOnlyGiftsQueue) {
    int popups = 0;
    bool lobbyWaiting = true;
    // The first hook says whether the lobby is waiting for a gift, the second shows it. Both
    // capture locals by reference, and the fixture's TearDown resets the store after the test
    // body.
    PushNotifications::setLobbyHooks([&] { return lobbyWaiting; }, [&] { ++popups; });
    PushNotifications::addNotification("early");
    EXPECT_FALSE(PushNotifications::hasGiftNotifications());

    PushNotifications::initPushNotificationsWithInfo("");
    EXPECT_FALSE(PushNotifications::isRecordsLoaded()) << "an empty text changes nothing";
    // Bars part the records, commas the fields and colons a name from its value. Against app
    // version 2.1.0 the first record passes its minimum of 2.1, the second is too new at 2.2, the
    // third has notificationType 1 and so is no gift, and the last has no key by which an id could
    // find it.
    PushNotifications::initPushNotificationsWithInfo(
        "key:push_a,notificationType:0,rewardType:1,rewardAmount:50,minClientVersion:2.1,extra:x:y|"
        "key:push_new,notificationType:0,rewardType:0,rewardAmount:5,minClientVersion:2.2|"
        "key:push_news,notificationType:1,rewardType:0,rewardAmount:5,minClientVersion:1.0|"
        "notificationType:0,minClientVersion:1.0");
    EXPECT_TRUE(PushNotifications::isRecordsLoaded());
    EXPECT_EQ(popups, 0) << "nothing queued yet";

    // Ids come without the "push_" that the record keys carry. Of these five only the two "a"
    // entries queue.
    for (const char* id : {"a", "a", "new", "news", "missing"}) PushNotifications::addNotification(id);
    auto first = PushNotifications::getGiftNotification();
    ASSERT_TRUE(first);
    EXPECT_EQ((*first)["rewardAmount"], "50");
    EXPECT_EQ((*first)["extra"], "x") << "a value ends at the next colon";
    // The key serves to find the record and is left out of the gift's fields.
    EXPECT_FALSE(first->count("key"));
    EXPECT_TRUE(PushNotifications::getGiftNotification()) << "an id twice is queued twice";
    EXPECT_FALSE(PushNotifications::getGiftNotification()) << "too new a record and non-gifts never queue";

    // Queued before the next records arrive, so that loading them finds a gift and a waiting lobby
    // together, which is what triggers the popup.
    PushNotifications::addNotification("a");
    PushNotifications::initPushNotificationsWithInfo("key:push_b,notificationType:0,minClientVersion:1");
    EXPECT_EQ(popups, 1) << "the waiting lobby shows the gift";
    lobbyWaiting = false;
    // No gift has been taken since the last load, so only the lobby's answer keeps the count at 1.
    PushNotifications::initPushNotificationsWithInfo("key:push_c,notificationType:0,minClientVersion:1");
    EXPECT_EQ(popups, 1);
}

namespace {

// Keeps one entry per reminder type, so a later send replaces the earlier one, and counts saves to
// show whether a send was written out.
struct MemoryRecords : NotificationRecords {
    std::map<std::string, Entry> entries;
    int saves = 0;
    std::optional<Entry> entry(const std::string& type) override {
        // A find, not the index operator, because that would insert an empty entry and upset the
        // test's count of records.
        auto it = entries.find(type);
        return it == entries.end() ? std::nullopt : std::optional(it->second);
    }
    void setEntry(const std::string& type, const Entry& e) override { entries[type] = e; }
    void save() override { ++saves; }
};

} // namespace

TEST(NotificationRules, EachRuleDecidesSchedulingAndRecording) {
    MemoryRecords records;
    double now = 1000;
    Notifications::setRecords(&records);
    Notifications::setClock([&] { return now; });
    // The mere presence of waitUntilExpires turns waiting on: an empty element and one holding
    // "ignored" work alike. A rule without overwrite does not overwrite.
    Notifications::data(
        "<notifications>"
        "<off><enabled>false</enabled><overwrite>true</overwrite><waitUntilExpires/></off>"
        "<over><enabled>true</enabled><overwrite>true</overwrite><waitUntilExpires/></over>"
        "<ticketsReady><enabled>true</enabled><waitUntilExpires>ignored</waitUntilExpires></ticketsReady>"
        "<plain><enabled>true</enabled></plain>"
        "</notifications>");
    struct Case { const char* type; bool firstAllowed; bool recorded; bool secondAllowedBeforeFire; };
    // A type without a rule may be sent and leaves no record. Only enabled rules that wait are
    // recorded; of these, "over" lets a second reminder replace the first, while "ticketsReady"
    // holds it back until the first has fired.
    const Case cases[] = {
        {"unknown", true, false, true},
        {"off", false, false, false},
        {"over", true, true, true},
        {"ticketsReady", true, true, false},
        {"plain", true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // Each case starts from an empty store and an early clock, or the previous case's save
        // count and time would leak into it.
        records.entries.clear();
        records.saves = 0;
        now = 1000;
        Notifications first(5000, "ready", c.type);
        EXPECT_EQ(first.canBeSent(), c.firstAllowed);
        // As the device platform does: the callback follows only an allowed reminder.
        if (first.canBeSent()) first.getOnSendCallback()();
        EXPECT_EQ(records.entries.count(c.type), c.recorded ? 1u : 0u);
        EXPECT_EQ(records.saves, c.recorded ? 1 : 0);
        Notifications second(9000, "again", c.type);
        EXPECT_EQ(second.canBeSent(), c.secondAllowedBeforeFire);
        // The clock now equals the recorded fire date, and that already counts as expired:
        // "ticketsReady" goes from refused at 1000 to allowed at 5000. "off" stays refused.
        now = 5000; // the first has fired
        EXPECT_EQ(second.canBeSent(), c.firstAllowed);
        if (c.recorded) {
            // The second send replaces the entry, moving its fire date from 5000 to 9000.
            second.getOnSendCallback()();
            EXPECT_EQ(records.entries[c.type].fireDate, 9000);
            EXPECT_EQ(records.entries[c.type].alertBody, "again");
        }
    }
    // A failed load also drops the earlier rules: "off" was refused above and is allowed now.
    Notifications::data("<notifications><broken>");
    EXPECT_TRUE(Notifications(1, "x", "off").canBeSent()) << "unreadable rules: none apply";
    // The store and the clock refer to locals of this test, so both are taken out before those go
    // away.
    Notifications::setRecords(nullptr);
    Notifications::setClock({});
}
