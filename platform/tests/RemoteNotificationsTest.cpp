// Gifts by remote notification: the payload's gift id, its way to the
// push-notification store (at once, or held until the records load and the
// lobby drains the list), and the lobby's gift popup.
#include <gtest/gtest.h>

#include "platform/PushNotifications.h"
#include "platform/RemoteNotifications.h"

namespace bingo {
namespace {

// The gift with id "7", whose minimum version of 1 is met by the fixture's "2.0".
constexpr const char* kRecords = "key:push_7,notificationType:0,rewardType:1,rewardAmount:250,minClientVersion:1";

// Inserts the data as raw JSON, so each caller decides whether it is an object, a quoted text or
// something else.
std::string payload(const std::string& data) { return R"({"aps":{"alert":{"data":)" + data + "}}}"; }

struct RemoteFixture : ::testing::Test {
    void SetUp() override {
        // Both stores are static and a gift passes from one to the other, so both must start
        // empty.
        PushNotifications::reset();
        RemoteNotifications::reset();
        PushNotifications::setAppVersionSource([] { return std::string("2.0"); });
        PushNotifications::setCustomGiftConfirmer([](const std::string&, std::function<void(bool)> done) { done(true); });
        RemoteNotifications::setLobbyHooks([this] { return lobbyCurrent; }, [this] { ++popups; });
    }
    void TearDown() override {
        PushNotifications::reset();
        RemoteNotifications::reset();
    }
    bool lobbyCurrent = true;
    int popups = 0;
};

TEST(RemoteNotificationPayload, TheGiftIdIsReadFromTheAlertData) {
    // The first row holds JSON inside a JSON text and has to be parsed twice. Wrong shapes, broken
    // JSON and an empty payload all give an empty id and no exception, so a caller need only test
    // for empty.
    const struct {
        std::string payload;
        std::string id;
    } cases[] = {
        {payload(R"("{\"gift_id\":\"7\"}")"), "7"},   // the record as a JSON text
        {payload(R"({"gift_id":"t5"})"), "t5"},       // or as an object
        {payload(R"({"gift_id":7})"), "7"},           // a number
        {payload(R"("{\"other\":1}")"), ""},
        {payload(R"("not json")"), ""},
        {payload(R"({"gift_id":[1]})"), ""},
        {R"({"aps":{"alert":"text"}})", ""},
        {R"({"aps":[]})", ""},
        {"[]", ""},
        {"", ""},
        {"{\"aps\":", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(RemoteNotifications::giftIdOf(c.payload), c.id) << c.payload;
}

TEST_F(RemoteFixture, AGiftBeforeItsRecordsWaitsUntilTheLobbyDrainsTheList) {
    // The id has no record to match yet, so it is held in the pending list and not dropped.
    RemoteNotifications::mobileRemoteNotificationHandler(payload(R"({"gift_id":"7"})"));
    ASSERT_EQ(RemoteNotifications::pending().size(), 1u);
    EXPECT_FALSE(PushNotifications::hasGiftNotifications());
    EXPECT_EQ(popups, 0) << "no records, no popup";

    // Draining early must neither lose nor double the gift: the count stays at 1.
    RemoteNotifications::checkNotificationsArray();
    EXPECT_EQ(RemoteNotifications::pending().size(), 1u) << "still no records: it waits again";

    PushNotifications::initPushNotificationsWithInfo(kRecords);
    // Switched off before the drain, so that the gift reaches the queue without a popup and the
    // two effects are seen apart.
    lobbyCurrent = false;
    RemoteNotifications::checkNotificationsArray();
    EXPECT_TRUE(RemoteNotifications::pending().empty());
    ASSERT_TRUE(PushNotifications::hasGiftNotifications());
    // Peeking leaves the gift in the queue, unlike getGiftNotification, which takes it out.
    EXPECT_EQ((*PushNotifications::peekGiftNotification())["rewardAmount"], "250");
    EXPECT_EQ(popups, 0) << "the lobby is not the screen on show";
}

TEST_F(RemoteFixture, AGiftWithItsRecordsLoadedOpensTheLobbysPopup) {
    PushNotifications::initPushNotificationsWithInfo(kRecords);
    RemoteNotifications::mobileRemoteNotificationHandler(payload(R"("{\"gift_id\":\"7\"}")"));
    EXPECT_TRUE(RemoteNotifications::pending().empty());
    EXPECT_TRUE(PushNotifications::hasGiftNotifications());
    EXPECT_EQ(popups, 1);
    // A code carries its reward and needs no record.
    RemoteNotifications::mobileRemoteNotificationHandler(payload(R"({"gift_id":"c100"})"));
    // The first gift is still queued, so a popup follows each arriving gift and not only the first
    // one into an empty queue.
    EXPECT_EQ(popups, 2);
    // Valid JSON whose data text is not itself JSON, so no id is found and the count stays at 2.
    RemoteNotifications::mobileRemoteNotificationHandler(payload(R"("garbage")"));
    EXPECT_EQ(popups, 2) << "a payload without a gift id does nothing";
}

} // namespace
} // namespace bingo
