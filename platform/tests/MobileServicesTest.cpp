/*
 * Checks the mobile platform against simulated services: device id storage, social login and
 * dialogs, purchases, notifications, and the device extension with its fallbacks. The social and
 * purchase fixtures wire a simulated service into PlatformServices, build a host with it and
 * advance the loop so that answers arrive. Purchases go on over several runs through a queue file,
 * which plays the part of what a client keeps between starts.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/DeviceId.h"
#include "platform/QORMobile.h"
#include "standins/iapstore/Receipt.h"
#include "standins/iapstore/SimulatedStore.h"
#include "standins/social/SimulatedSocialExtension.h"
#include "tests/PlatformFixture.h"

using namespace bingo;
using bingo::testing::MemoryDeviceIdStorage;
using bingo::testing::PlatformOnHost;

TEST(DeviceId, EachStoreCombinationEndsWithBothHoldingTheAnswer) {
    const std::string a(40, 'a'), b(40, 'b');
    struct Case { std::optional<std::string> local, secure; std::optional<std::string> answer; };
    // The rows cover both stores empty, one filled, both filled with different ids and both with
    // the same. The first row has no fixed answer, so only the form of its id is checked.
    const Case cases[] = {
        {std::nullopt, std::nullopt, std::nullopt}, // a new id
        {a, std::nullopt, a},
        {std::nullopt, a, a},
        {a, b, a}, // the local store wins
        {a, a, a},
    };
    int draws = 0;
    // Counts its calls and returns fixed bytes, so the test needs no real randomness; an empty
    // optional would mean that the source failed.
    const RandomBytesSource random = [&](std::size_t n) {
        ++draws;
        return std::optional<rt::Bytes>(rt::Bytes(n, 0xab));
    };
    for (const auto& c : cases) {
        MemoryDeviceIdStorage s;
        s.local = c.local;
        s.secure = c.secure;
        const std::string id = resolveDeviceId(s, random);
        EXPECT_TRUE(isDeviceId(id)) << id;
        if (c.answer) {
            EXPECT_EQ(id, *c.answer);
        }
        EXPECT_EQ(s.local, id);
        EXPECT_EQ(s.secure, id);
        // Both stores hold the id by now, so the second call must read it back without drawing.
        EXPECT_EQ(resolveDeviceId(s, random), id) << "stable";
    }
    EXPECT_EQ(draws, 1) << "only the empty stores draw a new id";
    MemoryDeviceIdStorage empty;
    EXPECT_THROW(resolveDeviceId(empty, [](std::size_t) { return std::optional<rt::Bytes>(); }), PlatformError);
}

TEST(DeviceId, ThePlatformMakesItFromTheSecureSource) {
    PlatformOnHost p("desktop");
    const std::string id = Platform::udid();
    EXPECT_TRUE(isDeviceId(id));
    EXPECT_EQ(Platform::udid(), id);
    EXPECT_EQ(p.ids.secure, id);
}

namespace {

// Wires a simulated social network with one user into the platform services. connectWithToken
// notes the game and partner id and accepts a token that the network verifies; connect() makes one
// attempt and leaves its result as text in outcome, so a test compares a single string.
struct SocialFixture : ::testing::Test {
    SocialFixture() : ext(net) {
        net.addUser({"42", "Eve Ray", "Eve", "", "", "", "", true, false});
        services.social = &ext;
        services.connectWithToken = [this](const std::string& gameId, const std::string& token,
                                           const std::string& partner, std::function<void(gs::ClientPtr)> ok,
                                           std::function<void(std::string)> fail) {
            connects.push_back(gameId + "|" + partner);
            if (auto t = net.verifyToken(token)) ok(std::make_shared<bingo::testing::NamedClient>("client of " + t->userId));
            else fail("bad token");
        };
    }
    void connect() {
        Platform::facebookConnect(life, "app", "bingo-game", {"ignored"},
            [this](gs::ClientPtr client, std::string, std::string uid) {
                outcome = "success " + client->connectUserId() + " " + uid;
            },
            [this](std::optional<std::string> error, std::string reason) {
                outcome = "failure " + error.value_or("none") + " " + reason;
            });
        loop().advanceFrames(3);
    }
    rt::Loop& loop() { return platform->loop; }
    // net comes before ext because members are built in this order and ext is given net. life
    // comes last, so it ends first, before the outcome text and the platform its callbacks use.
    standin::MemorySocialNetwork net;
    standin::SimulatedSocialExtension ext;
    PlatformServices services;
    std::unique_ptr<PlatformOnHost> platform;
    std::vector<std::string> connects;
    std::string outcome;
    rt::Lifetime life; // the owner of the callbacks handed to the platform
};

} // namespace

TEST_F(SocialFixture, ConnectLogsInWhenNeededThenConnectsWithTheToken) {
    platform = std::make_unique<PlatformOnHost>("android-phone", services);
    // The token is for another app than the "app" that connect() passes, so it must not count as a
    // login.
    ext.setCurrentToken(net.issueToken("42", "another-app", 100000));
    ext.scriptLogin(standin::LoginOutcome::Cancel);
    connect();
    EXPECT_EQ(outcome, "failure none cancel") << "a token of another app leads to the login";
    // The platform asks for its own list; the "ignored" permission given by connect() does not
    // appear in it.
    EXPECT_EQ(ext.lastLoginPermissions(), (std::vector<std::string>{"public_profile", "user_friends", "email"}));

    ext.scriptLogin(standin::LoginOutcome::Error);
    connect();
    EXPECT_EQ(outcome, "failure none failed");

    ext.scriptLogin(standin::LoginOutcome::Success, "42");
    connect();
    EXPECT_EQ(outcome, "success client of 42 42");
    EXPECT_EQ(connects.back(), "bingo-game|") << "an empty partner id";

    // The successful login left a token for this app, so the next connect must not raise the
    // count.
    const int logins = ext.loginCount();
    connect();
    EXPECT_EQ(outcome, "success client of 42 42");
    EXPECT_EQ(ext.loginCount(), logins) << "an active token connects without a login";

    // Empty success and failure callbacks must be accepted; the recorded game and partner id show
    // that the call got through.
    Platform::facebook(life, "app", "g", {}, {}, {}); // the alias forwards too
    loop().advanceFrames(2);
    EXPECT_EQ(connects.back(), "g|");
}

TEST_F(SocialFixture, RequestDialogSplitsRecipientsAndReportsCancelAndError) {
    platform = std::make_unique<PlatformOnHost>("ios-phone", services);
    ext.setCurrentToken(net.issueToken("42", "app", 100000));
    std::vector<Record> results;
    const auto keep = [&](const Record& r) { results.push_back(r); };
    Platform::facebookRequest(life, {{"title", "T"}, {"message", "M"}, {"data", "gift"}, {"to", "7,8"}}, keep);
    loop().advanceFrames(1);
    EXPECT_EQ(ext.lastRequest().to, (std::vector<std::string>{"7", "8"}));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0]["to"], Record({"7", "8"}));

    // Outcomes wait per dialog kind and are used in the order scripted: the two requests get the
    // cancel and the error, the two shares the success and the cancel.
    net.scriptDialog(standin::DialogKind::Request, standin::DialogOutcome::Cancel);
    net.scriptDialog(standin::DialogKind::Request, standin::DialogOutcome::Error, "boom");
    Platform::facebookRequest(life, {{"message", "M"}}, keep);
    Platform::facebookRequest(life, {{"message", "M"}}, keep);
    net.scriptDialog(standin::DialogKind::Share, standin::DialogOutcome::Success);
    net.scriptDialog(standin::DialogKind::Share, standin::DialogOutcome::Cancel);
    Platform::facebookPublish(life, {{"link", "http://x"}, {"message", "q"}}, keep); // success: nothing
    Platform::facebookPublish(life, {{"link", "http://x"}}, keep);
    loop().advanceFrames(1);
    // One result from before, two from the requests and one from the cancelled share make 4,
    // because the successful share reports nothing.
    ASSERT_EQ(results.size(), 4u);
    EXPECT_EQ(results[1], Record({{"status", "cancelled"}}));
    EXPECT_EQ(results[2], Record({{"error", "boom"}}));
    EXPECT_EQ(results[3], Record({{"status", "cancelled"}}));
}

namespace {

// Keeps the purchase queue in a file under a directory wiped before each test. A new store over
// the same file therefore acts as a restarted client with the unfinished purchases of the one
// before.
struct PurchaseFixture : ::testing::Test {
    void SetUp() override {
        dir = std::filesystem::path(BINGO_TEST_OUTPUT_DIR) / "platform-purchases";
        std::filesystem::remove_all(dir);
    }
    standin::SimulatedStore::Settings settings(bool ios) {
        standin::SimulatedStore::Settings s;
        s.queueFile = dir / "queue.json";
        s.receiptKey = "k";
        s.products = {{"coins_100", "100 coins", "$0.99"}};
        s.productIdentifierField = ios;
        return s;
    }
    // The ack is kept with the event, so a test can confirm or refuse after run() has returned;
    // the store must still be alive then.
    struct Event { int type; std::string productId; PaymentsAck ack; Record tx; };
    // One run of the client: starts payments and collects store events.
    std::vector<Event> run(const char* profile, standin::SimulatedStore& store,
                           const std::function<void()>& during = {}) {
        PlatformServices services;
        services.purchases = &store;
        PlatformOnHost p(profile, services);
        // Declared before life, so life ends first and no callback can reach a list that is gone.
        std::vector<Event> events;
        rt::Lifetime life;
        EXPECT_FALSE(Platform::isPaymentsReady());
        Platform::initPayments(life, {"coins_100"}, [&](int type, const std::string& id, PaymentsAck ack, const Record& tx) {
            events.push_back({type, id, std::move(ack), tx});
        });
        EXPECT_TRUE(Platform::isPaymentsReady());
        p.loop.advanceFrames(1);
        if (during) during();
        p.loop.advanceFrames(1);
        return events;
    }
    std::filesystem::path dir;
};

} // namespace

TEST_F(PurchaseFixture, UnconfirmedGrantComesBackAtTheNextStartUntilConfirmed) {
    for (bool ios : {false, true}) {
        SCOPED_TRACE(ios ? "productIdentifier" : "productId");
        // Clears the queue file, so the second field name does not start with purchases of the
        // first.
        std::filesystem::remove_all(dir);
        {
            standin::SimulatedStore store(settings(ios));
            auto events = run("android-phone", store, [&] {
                // Two purchases of one product: the first is granted, the second declined, which
                // gives the two events below in that order.
                Platform::buyIOSItem("coins_100");
                Platform::buyIOSItem("coins_100");
                store.grantNext();
                store.failNext("declined");
            });
            ASSERT_EQ(events.size(), 2u);
            EXPECT_EQ(events[0].type, PAYMENTS_GRANT);
            EXPECT_EQ(events[0].productId, "coins_100");
            EXPECT_TRUE(standin::verifyReceipt("k", events[0].tx));
            EXPECT_EQ(events[1].type, PAYMENTS_FAILURE);
            EXPECT_EQ(events[1].productId, "");
            events[0].ack(false); // the goods could not be saved
            // The declined purchase has left the queue, while the refused grant stays in it.
            EXPECT_EQ(store.queue().size(), 1u);
        }
        standin::SimulatedStore restarted(settings(ios));
        auto again = run("android-phone", restarted);
        ASSERT_EQ(again.size(), 1u);
        EXPECT_EQ(again[0].productId, "coins_100");
        again[0].ack(true);
        EXPECT_TRUE(restarted.queue().empty()) << "finished under the id it was granted with";
        // A third start over the same file shows that the confirmation was saved, not just applied
        // in memory.
        standin::SimulatedStore third(settings(ios));
        EXPECT_TRUE(run("android-phone", third).empty());
    }
}

TEST(MobileNotifications, BadgeAndNotificationHooks) {
    PlatformOnHost p("ios-phone");
    rt::Lifetime life;
    Platform::clearNotification();
    EXPECT_EQ(p.device->applicationIconBadgeNumber(), 0) << "a badge of 0 stays 0";
    p.device->setApplicationIconBadgeNumber(3);
    Platform::clearNotification();
    // A clear takes one off the badge, 3 to 2, and does not go below 0.
    EXPECT_EQ(p.device->applicationIconBadgeNumber(), 2);

    int sent = 0;
    Platform::sendNotification(life, 1000, "t", false, [&] { ++sent; });
    Platform::sendNotification(life, 1000, "t", true, [&] { ++sent; });
    // The calls differ only in the flag, and just one of them runs its callback, without the loop
    // advancing.
    EXPECT_EQ(sent, 1);
    EXPECT_TRUE(Platform::getNotificationsArray().empty());
    EXPECT_EQ(Platform::getVersion(), "mobile") << "no own application id is set";
}

TEST(MobileNotifications, VersionTagNamesOnlyTheOwnBuild) {
    PlatformServices services;
    services.settings.productApplicationId = "com.bingo.client";
    PlatformOnHost p("android-phone", services);
    EXPECT_EQ(Platform::getVersion(), "m1.0.0");
}

TEST(QORMobileFallback, WithoutTheExtensionEveryCallHasItsFallback) {
    PlatformOnHost p("desktop");
    ASSERT_FALSE(QORMobile::hasContext());
    EXPECT_TRUE(QORMobile::deviceInfo().empty());
    EXPECT_EQ(QORMobile::screenSize(), 0) << "no stage given";
    EXPECT_FALSE(QORMobile::isTablet());
    p.host.resizeStage(1024, 768);
    auto profile = p.host.facts();
    profile.screenDpi = 132;
    standin::SimulatedHost stage(profile);
    stage.resizeStage(1024, 768);
    QORMobile::init(&stage);
    // The diagonal of 1024 x 768 is 1280 pixels, and 1280 / 132 dpi gives 9.697 inches.
    EXPECT_NEAR(QORMobile::screenSize(), 9.7, 0.01);
    EXPECT_TRUE(QORMobile::isTablet());
    EXPECT_EQ(QORMobile::applicationIconBadgeNumber(), 0);
    EXPECT_TRUE(QORMobile::scheduledLocalNotifications().empty());

    int verified = 0;
    // Adds 1 for success and 100 for failure, so the final value 1 proves one call with true.
    EXPECT_TRUE(QORMobile::verifyTransaction({{"id", 1}}, [&](bool ok) { verified += ok ? 1 : 100; }));
    EXPECT_EQ(verified, 0);
    p.loop.advanceMs(1);
    EXPECT_EQ(verified, 0);
    p.loop.advanceMs(2);
    EXPECT_EQ(verified, 1) << "about 2 ms later";
}

TEST(QORMobileFallback, NativeSideStatusPoolAndEvents) {
    PlatformOnHost p("android-phone");
    ASSERT_TRUE(QORMobile::hasContext());
    auto& self = QORMobile::instance();
    const Record obj = {{"a", 1}, {"b", 2}};
    // The same object retained twice gets two ids, so releasing one must leave the other usable.
    const int first = self.retainObject(obj), second = self.retainObject(obj);
    EXPECT_NE(first, second);
    p.device->injectStatus("RELEASE", std::to_string(first));
    p.device->injectStatus("RELEASE", "not-a-number");
    EXPECT_FALSE(self.isPooled(first));
    EXPECT_EQ(self.getObject(second), obj);
    EXPECT_TRUE(self.getObject(999).is_null());
    EXPECT_EQ(self.enumerateObjectProperties(obj), (std::vector<std::string>{"a", "b"}));

    std::vector<std::string> seen;
    QORMobile::addEventListener(QORMobile::EVENT_OPEN_URL, [&](const QORMobileEvent& e) { seen.push_back(e.data); });
    QORMobile::addEventListener(NotificationEvent::LOCAL_NOTIFICATION,
                                [&](const QORMobileEvent& e) { seen.push_back(e.notification.dump()); });
    p.device->injectStatus("OPEN_URL", "https://example.org/x");
    p.device->injectStatus("TICKET", "T-1");
    p.device->injectStatus("SOMETHING", "x");
    p.device->injectNotification(NotificationEvent::LOCAL_NOTIFICATION, {{"alertBody", "hi"}});
    // The ticket and the unknown code reach neither listener; the ticket is claimed by the device
    // instead.
    EXPECT_EQ(seen, (std::vector<std::string>{"https://example.org/x", R"({"alertBody":"hi"})"}));
    EXPECT_EQ(p.device->claimedTickets(), (std::vector<std::string>{"T-1"}));
}
