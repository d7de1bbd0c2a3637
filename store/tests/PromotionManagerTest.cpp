// Promotion packs over a player object held in memory: the pack read from a
// campaign's data, the init's retries, the starter pack's precedence, the
// offer numbers, the purchase marks and the withdrawal of an expired offer.
#include <gtest/gtest.h>

#include <map>

#include "runtime/data/XmlDocument.h"
#include "store/PromotionManager.h"
#include "store/StarterPackManager.h"
#include "store/VipsManager.h"

namespace {

// Holds the player's stored attributes, the switches the hooks read and the counters they raise,
// with the real managers on top. The callbacks capture the address of this object, so a World must
// stay where it was made and not be copied or moved.
struct World {
    std::map<std::string, nlohmann::json> attributes;
    std::optional<nlohmann::json> campaign;
    bool ready = false;
    bool guest = false;
    int allowAgain = 0, withdrawn = 0, boughtSaved = 0;
    // Empty means that no popup is open, which differs from a popup with 0 seconds left.
    std::optional<std::int64_t> popupLeft;
    // Delayed calls are collected here rather than run, so a test plays the retries by hand and
    // without waiting.
    std::vector<std::function<void()>> scheduled;

    store::OfferSave save() {
        store::OfferSave s;
        // A missing attribute reads as a null JSON value, as for a player who has nothing stored
        // yet.
        s.get = [this](const std::string& key) {
            auto it = attributes.find(key);
            return it == attributes.end() ? nlohmann::json() : it->second;
        };
        s.set = [this](const std::string& key, nlohmann::json v) { attributes[key] = std::move(v); };
        // Saving succeeds at once, so whatever hangs on the save has run by the time the manager's
        // call returns.
        s.save = [](std::function<void()> saved) {
            if (saved) saved();
        };
        return s;
    }
    // Members are built in the order they are declared: the starter manager takes the VIP manager,
    // and the promotion manager takes the starter manager. The attributes above must also exist
    // before any of them reads the save.
    store::VipsManager vips{save(), [] { return 0.0; }};
    store::StarterPackManager starter{save(), vips, {}};
    store::PromotionManager manager{save(), starter, hooks()};

    // The hooks look up the fields when they are called, not when they are made. A test can
    // therefore change ready, campaign or guest after the manager has been built.
    store::PromotionHooks hooks() {
        store::PromotionHooks h;
        h.crmReady = [this] { return ready; };
        h.campaignData = [this](const std::string&) { return campaign; };
        h.allowPopupAgain = [this] { ++allowAgain; };
        h.webGuest = [this] { return guest; };
        h.popupTimeLeft = [this] { return popupLeft; };
        h.withdraw = [this] { ++withdrawn; };
        h.boughtSaved = [this] { ++boughtSaved; };
        h.after = [this](double seconds, std::function<void()> fn) {
            // Every retry must ask for a wait of exactly 2 seconds. The check sits in the hook, so
            // it covers each test that schedules something.
            EXPECT_EQ(seconds, 2);
            scheduled.push_back(std::move(fn));
        };
        return h;
    }
    void startStarter(bool bought, std::int64_t sessions, std::int64_t rounds) {
        // The stored count is one less than wanted because init counts the start itself: for 3
        // starts, 2 is stored and init makes it 3. The rounds are stored as given.
        attributes["packs"] = {{"sessions", sessions - 1}, {"playsessions", rounds}};
        // The mark has to follow the line above, which replaces the whole attribute and would wipe
        // it.
        if (bought) attributes["packs"]["sp"] = 1;
        auto doc = rt::XmlDocument::parse("<r><starterPack><id>sp</id><price>1</price><active>1</active></starterPack></r>");
        starter.init(0, doc.document->root());
    }
};

// The tickets come as text and the price as a number, so the reader has to take either form.
const nlohmann::json kPack = {{"id", "promotion_990"}, {"tickets", "150"}, {"price", 9.9},
                              {"itemIOS", "promo_990"}, {"sessionCond", "game"}, {"sessions", 3}};

TEST(PromotionPack, ReadsItsCampaignDataWithDefaults) {
    const auto pack = store::readPromotion(&kPack);
    EXPECT_EQ(pack.id, "promotion_990");
    EXPECT_EQ(pack.tickets, 150);
    EXPECT_DOUBLE_EQ(pack.price, 9.9);
    EXPECT_EQ(pack.sessions, 3);
    EXPECT_EQ(pack.sessionCond, "game");
    // Each field falls back in its own way: tickets of 0 and an empty price become -1, sessions
    // that are no number become 0, and a room given as the text "12" still reads as 12. Missing
    // texts read "undefined".
    const nlohmann::json odd = {{"tickets", 0}, {"price", ""}, {"sessions", "many"}, {"room", "12"}};
    const auto defaults = store::readPromotion(&odd);
    EXPECT_EQ(defaults.id, "undefined");
    EXPECT_EQ(defaults.tickets, -1);
    EXPECT_EQ(defaults.price, -1);
    EXPECT_EQ(defaults.sessions, 0);
    EXPECT_EQ(defaults.room, 12);
    EXPECT_EQ(defaults.mainButtonImage, "undefined");
    // No campaign data at all gives a pack of defaults, not an error.
    EXPECT_EQ(store::readPromotion(nullptr).tickets, -1);
}

TEST(PromotionManager, InitLoadsAtOnceOrRetriesFiveTimes) {
    World ready;
    ready.ready = true;
    ready.campaign = kPack;
    ready.manager.init();
    EXPECT_TRUE(ready.scheduled.empty());
    ASSERT_NE(ready.manager.pack(), nullptr);

    // The campaign is there but ready stays false, so the missing pack is owed to the service
    // alone.
    World never;
    never.campaign = kPack;
    never.manager.init();
    for (std::size_t run = 0; run < never.scheduled.size(); ++run) never.scheduled[run]();
    EXPECT_EQ(never.scheduled.size(), 5u) << "the first call and five retries, 2 s apart";
    EXPECT_EQ(never.manager.pack(), nullptr);
}

// Whoever waits for the first pack (the device store's products) hears
// once that the start has ended, with the pack or without it.
TEST(PromotionManager, InitTellsItsEndOnceWithOrWithoutAPack) {
    struct Case {
        const char* name;
        // With 0 the service is ready before init. With 2 the flag is raised just before the
        // second retry, so the first retry still fails and the second loads the pack.
        int readyAfterRuns;  // -1: never ready
        bool pack;
    };
    for (const Case& c : {Case{"ready at once", 0, true}, Case{"ready at the second retry", 2, true},
                          Case{"never ready", -1, false}}) {
        SCOPED_TRACE(c.name);
        World w;
        w.campaign = kPack;
        w.ready = c.readyAfterRuns == 0;
        int settled = 0;
        bool packWhenSettled = false;
        // The callback also notes whether the pack is in place at that moment. A manager that
        // reported its end before storing the pack would fail here, though the pack turned up
        // later.
        w.manager.init([&] {
            ++settled;
            packWhenSettled = w.manager.loadedPack() != nullptr;
        });
        for (std::size_t run = 0; run < w.scheduled.size(); ++run) {
            // Checked before each waiting call: as long as a retry is pending, the end must not
            // have been told.
            EXPECT_EQ(settled, 0) << "not before the start has ended";
            if (c.readyAfterRuns > 0 && static_cast<int>(run) + 1 == c.readyAfterRuns) w.ready = true;
            w.scheduled[run]();
        }
        EXPECT_EQ(settled, 1);
        EXPECT_EQ(packWhenSettled, c.pack);
    }
}

TEST(PromotionManager, OnlyASecondPlainLoadLetsThePopupOpenAgain) {
    World w;
    w.campaign = kPack;
    w.manager.loadPack();
    EXPECT_EQ(w.allowAgain, 0);
    // A load with true as its second argument leaves the popup alone. Only the plain call that
    // follows raises the counter, since a plain load has gone before it.
    w.manager.loadPack("GAME_LOAD", true);
    EXPECT_EQ(w.allowAgain, 0);
    w.manager.loadPack();
    EXPECT_EQ(w.allowAgain, 1);
    // The pack loaded before must be cleared, not kept, when the campaign is gone.
    w.campaign.reset();
    w.manager.loadPack();
    EXPECT_EQ(w.manager.pack(), nullptr) << "no campaign: no pack";
}

TEST(PromotionManager, StarterPackPrecedenceTable) {
    struct Case {
        const char* what;
        const char* cond;
        bool starterBought;
        // The condition "game" compares the rounds with the pack's 3 sessions, and "start"
        // compares the starts. So 9 rounds do not help at 2 starts, while 3 rounds are enough for
        // "game". A bought starter pack lifts the wait even at 0 rounds, and a web guest gets no
        // offer although the count is reached.
        std::int64_t starts, rounds;
        bool guest;
        bool offered;
    };
    const Case cases[] = {
        {"2 rounds of 3", "game", false, 2, 2, false, false},
        {"3 rounds of 3", "game", false, 2, 3, false, true},
        {"starter bought", "game", true, 2, 0, false, true},
        {"2 starts of 3", "start", false, 2, 9, false, false},
        {"3 starts of 3", "start", false, 3, 0, false, true},
        {"web guest", "start", false, 3, 0, true, false},
    };
    for (const Case& c : cases) {
        World w;
        w.guest = c.guest;
        w.startStarter(c.starterBought, c.starts, c.rounds);
        // Works on a copy, as the shared pack is constant and each case needs its own condition.
        nlohmann::json data = kPack;
        data["sessionCond"] = c.cond;
        w.campaign = data;
        w.manager.loadPack();
        EXPECT_EQ(w.manager.active(), c.offered) << c.what;
        EXPECT_EQ(w.manager.show(), c.offered) << c.what;
    }
    World noSessions;
    noSessions.startStarter(false, 2, 0);
    nlohmann::json data = kPack;
    // Without the field the wait reads as 0, and 0 rounds already reach it although the starter
    // pack is unsold.
    data.erase("sessions");
    noSessions.campaign = data;
    noSessions.manager.loadPack();
    EXPECT_TRUE(noSessions.manager.active()) << "sessions missing: never held back";
}

// Such a pack is still the current one (its button and popup show); only
// its purchase is refused.
TEST(PromotionManager, APackWithoutTicketsOrPriceIsOfferedButNotSellable) {
    // The three packs lack tickets, have negative tickets and lack a price. A missing value is
    // read as -1, so one test for values above zero covers all of them.
    for (const nlohmann::json& bad : {nlohmann::json{{"id", "p"}, {"price", 1}},
                                      nlohmann::json{{"id", "p"}, {"price", 1}, {"tickets", -5}},
                                      nlohmann::json{{"id", "p"}, {"tickets", 5}}}) {
        World w;
        w.campaign = bad;
        w.manager.loadPack();
        ASSERT_NE(w.manager.pack(), nullptr) << bad.dump();
        EXPECT_TRUE(w.manager.active()) << bad.dump();
        EXPECT_FALSE(store::PromotionManager::sellable(*w.manager.pack())) << bad.dump();
    }
    // The counterpart: the same check accepts a pack with both values, so a rule that refused
    // everything would not pass.
    World w;
    w.campaign = kPack;
    w.manager.loadPack();
    ASSERT_NE(w.manager.pack(), nullptr);
    EXPECT_TRUE(store::PromotionManager::sellable(*w.manager.pack()));
}

TEST(PromotionManager, OfferNumbers) {
    // The numbers are texts tied to fixed ids and do not follow the size of the price: 1990 is 2
    // but 990 is 3. An id outside the table gives "0", as does having no pack.
    const std::pair<const char*, const char*> table[] = {
        {"promotion_499", "1"}, {"promotion_1990", "2"}, {"promotion_990", "3"}, {"promotion_2990", "4"}, {"other", "0"}};
    for (const auto& [id, number] : table) {
        World w;
        w.campaign = nlohmann::json{{"id", id}, {"tickets", 1}, {"price", 1}};
        w.manager.loadPack();
        EXPECT_EQ(w.manager.promNumber(), number) << id;
    }
    EXPECT_EQ(World().manager.promNumber(), "0");
}

// The mark is only recorded: a later campaign reusing the pack's id offers
// it again.
TEST(PromotionManager, ABoughtPackIsMarkedAndALaterCampaignOfItsIdOffered) {
    World w;
    w.campaign = nlohmann::json{{"id", "promotion_499"}, {"tickets", 60}, {"price", 4.99}};
    w.manager.loadPack();
    // Both values are set away from their reset state first, so the false and 0 found below must
    // come from the purchase.
    w.manager.setFirstShow(true);
    w.manager.setSessions(4);
    w.manager.saveBoughtPack("promotion_499");
    // Compares the whole attribute: the purchase adds the mark under the pack's id, resets the two
    // other entries and writes nothing else.
    EXPECT_EQ(w.attributes["promotionPacks"],
              (nlohmann::json{{"promotion_499", 1}, {"firstShow", false}, {"sessions", 0}}));
    EXPECT_EQ(w.boughtSaved, 1);
    w.manager.loadPack();
    ASSERT_NE(w.manager.pack(), nullptr);
    EXPECT_EQ(w.manager.pack()->id, "promotion_499");
}

TEST(PromotionManager, AnExpiredCountdownWithdrawsTheOffer) {
    World w;
    EXPECT_EQ(w.manager.timeLeft(), 0) << "no popup";
    w.popupLeft = 30;
    EXPECT_EQ(w.manager.timeLeft(), 30);
    EXPECT_EQ(w.withdrawn, 0);
    // Below zero, timeLeft still returns the value as it is and also calls withdraw. At 30 seconds
    // it only reads. Code that merely wants the number should use getTimeLeft, which has no such
    // effect.
    w.popupLeft = -2;
    EXPECT_EQ(w.manager.timeLeft(), -2);
    EXPECT_EQ(w.withdrawn, 1);
    EXPECT_EQ(w.manager.getTimeLeft(), -2);
    EXPECT_EQ(w.withdrawn, 1) << "reading alone withdraws nothing";
}

} // namespace
