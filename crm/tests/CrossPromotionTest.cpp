// The cross-promotion: the completion test's grammar, the user-data
// address, the display limits on the saved record, and the reward credited
// before the campaign is marked complete.
#include <gtest/gtest.h>

#include "crm/CrossPromotionManager.h"

namespace {

// A test is a key path, a bar, an operator and a value, with ";" stepping into a nested object.
// The result has three states: passed, not passed, and no verdict.
TEST(CrossPromotionTest, CompletionTestGrammar) {
    struct Case {
        const char* fields;
        nlohmann::json answer;
        std::optional<bool> expected;
    };
    // Comparisons are strict, so 5 fails "level|>5". A missing first key ("stats") gives no
    // verdict, while a missing key further down ("wins") counts as not passed. "string=" compares
    // whole texts, and a value that is not a number, as in "=x", fails.
    const std::vector<Case> cases = {
        {"level|>5", {{"level", 6}}, true},
        {"level|>5", {{"level", 5}}, false},
        {"level|<5", {{"level", 4.9}}, true},
        {"stats;wins|=3", {{"stats", {{"wins", 3}}}}, true},
        {"stats;wins|=3", {{"other", 1}}, std::nullopt},
        {"stats;wins|=3", {{"stats", {{"losses", 3}}}}, false},
        {"name|string=abc", {{"name", "abc"}}, true},
        {"name|string=abc", {{"name", "abcd"}}, false},
        {"level|=x", {{"level", 1}}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(crm::completionTestPasses(c.fields, c.answer), c.expected) << c.fields;
}

TEST(CrossPromotionTest, TheUserDataAddressFillsItsPlaceholdersOnce) {
    crm::CrossPromotionFields f;
    f.userDataURL = "https://crm.test/u?ids=[FBID],[IDFV]";
    f.userDataFields = "a,b|=1";
    // With the flag set, the first placeholder becomes "fb" plus the encoded id. Without it, the
    // placeholder goes together with its comma, so no empty entry stays in the list.
    EXPECT_EQ(crm::userDataAddress(f, true, "12 3", "dev"), "https://crm.test/u?ids=fb12%203,dev");
    EXPECT_EQ(crm::userDataAddress(f, false, "", "dev"), "https://crm.test/u?ids=dev");
    // Hours are cut down, not rounded: the 59 seconds left over do not appear.
    EXPECT_EQ(crm::expiryText(2 * 86400 + 5 * 3600 + 59), "Expires in 2 days 5 hours");
}

// `saved` belongs to the fixture and not to the manager, so a second manager built over it behaves
// like a new run of the game with the same stored record.
struct PromoWorld : ::testing::Test {
    rt::Loop loop{true};
    double now = 1'800'000'000;
    nlohmann::json saved = nlohmann::json::object();
    std::string answer = R"({"level": 6})";
    int offers = 0, rewards = 0;
    std::vector<double> expiries;
    std::vector<std::string> order;
    // The completion test asks for a level above 10 and the default answer says 6, so by default
    // the offer opens and not the reward.
    crm::Campaign campaign = std::make_shared<nlohmann::json>(nlohmann::json{
        {"_id", "xp"},
        {"type", "CrossPromotion"},
        {"eventTypeId", "GAME_LOAD"},
        {"data",
         {{"id", "7"}, {"rewardType", 1}, {"rewardAmount", 500}, {"limitDisplayingPerDay", 1},
          {"endDate", 1'800'000'000 + 3 * 86400}, {"userDataURL", "https://crm.test/u/[FBID]"},
          {"userDataFields", "level|>10"}}}});
    std::unique_ptr<crm::CrossPromotionManager> manager;

    void SetUp() override {
        crm::CrossPromotionHooks h;
        h.glueReady = [] { return true; };
        h.getEventData = [this](const std::string&) { return campaign; };
        h.markEventCompletion = [this](const std::string& trigger) { order.push_back("mark " + trigger); };
        // The answer comes back inside the call, so the outcome of `loadPack` can be checked as
        // soon as it returns.
        h.fetch = [this](const std::string&, std::function<void(const std::string&)> done,
                         std::function<void(const std::string&)>) { done(answer); };
        h.now = [this] { return now; };
        h.loadRecord = [this] { return std::optional<nlohmann::json>(saved); };
        h.storeRecord = [this](const nlohmann::json& r) { saved = r; };
        h.openOffer = [this](double expiry) {
            ++offers;
            expiries.push_back(expiry);
        };
        h.openReward = [this] { ++rewards; };
        // The entry ends in " saved" only if the completion is already in the stored record, which
        // lets one string prove that storing comes before crediting.
        h.credit = [this](const std::string& id, std::int64_t type, std::int64_t amount) {
            order.push_back("credit " + id + " " + std::to_string(type) + " " + std::to_string(amount) +
                            (saved.value("XPromoComplete7", false) ? " saved" : ""));
        };
        manager = std::make_unique<crm::CrossPromotionManager>(loop, h);
    }
};

TEST_F(PromoWorld, TheOfferShowsOncePerDayAndAgainOnANewDay) {
    manager->loadPack();
    EXPECT_EQ(offers, 1);
    EXPECT_TRUE(manager->hasCrossPromotion());
    // A new run of the same day: the day's count holds it back.
    manager = nullptr;
    // Calling this again replaces the manager and leaves `saved` alone, so the day's single
    // display is still counted.
    SetUp();
    manager->loadPack();
    EXPECT_EQ(offers, 1);
    // On a new day the daily count starts over and the limit of 1 allows another display, while
    // `displaysTotal` goes on to 2.
    now += 86400;
    manager->loadPack();
    EXPECT_EQ(offers, 2);
    EXPECT_EQ(saved["displaysTotal"], 2);
}

TEST_F(PromoWorld, TheExpiryIsTheSpanFromTheFirstDisplayToTheEnd) {
    manager->loadPack();
    // Twenty-five hours later only 1 day and 23 hours really remain, yet the popup is still given
    // the full three days measured from the first display.
    now += 86400 + 3600;
    manager->showPopUp(true);
    EXPECT_EQ(expiries, (std::vector<double>{3 * 86400, 3 * 86400})) << "the same at every display";
    EXPECT_EQ(crm::expiryText(expiries.back()), "Expires in 3 days 0 hours");
}

TEST_F(PromoWorld, AnAbsentAmountOrDateReadsMinusOne) {
    // A stored amount of 0 reads as -1, the same as an absent one, so the two cannot be told apart
    // afterwards.
    const crm::CrossPromotionFields absent = crm::readCrossPromotionFields(nlohmann::json{{"id", "8"}, {"rewardAmount", 0}});
    EXPECT_EQ(absent.rewardAmount, -1);
    EXPECT_EQ(absent.startDate, -1);
    EXPECT_EQ(absent.endDate, -1);
    // Without a start date the window is open from the start until the end.
    manager->loadPack();
    EXPECT_TRUE(manager->show());
    EXPECT_TRUE(saved.value("XPromoSaw7", false));
    // The clock now equals `endDate`, which is already too late; the campaign client's `endTime`
    // is inclusive instead.
    now += 3 * 86400;
    EXPECT_FALSE(manager->show()) << "the end itself is outside";
    // A reward without an amount pays nothing, and is still collected.
    campaign = std::make_shared<nlohmann::json>(*campaign);
    (*campaign)["data"].erase("rewardAmount");
    // Loading again takes the changed copy of the campaign through `getEventData`.
    manager->loadPack();
    manager->collectReward();
    // There is no credit entry at all, not one of zero or -1, but the campaign is still marked.
    EXPECT_EQ(order, (std::vector<std::string>{"mark GAME_LOAD"}));
    EXPECT_TRUE(manager->crossPromotionCompleted());
}

TEST_F(PromoWorld, APassedCheckOpensTheRewardWhichCreditsBeforeMarking) {
    answer = R"({"level": 11})";
    manager->loadPack();
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(offers, 0);
    // Opening the reward must not count as a display of the offer; the counter may be absent or
    // zero.
    EXPECT_FALSE(saved.contains("displaysTotal") && saved["displaysTotal"] != 0);
    manager->collectReward();
    EXPECT_EQ(order, (std::vector<std::string>{"credit 7 1 500 saved", "mark GAME_LOAD"}));
    // Once collected, even a forced display shows nothing.
    manager->showPopUp(true);
    EXPECT_EQ(rewards, 1);
    // The second call adds no entry, so the reward cannot be paid twice.
    manager->collectReward();
    EXPECT_EQ(order.size(), 2u);
}

TEST_F(PromoWorld, AnAnswerWithoutTheFirstKeyShowsNothing) {
    campaign = std::make_shared<nlohmann::json>(*campaign);
    (*campaign)["data"]["userDataFields"] = "stats;wins|=3";
    // The answer has "level" but no "stats", which gives no verdict, so neither the offer nor the
    // reward opens.
    manager->loadPack();
    EXPECT_EQ(offers + rewards, 0);
    // Now the first key is there and "wins" is not. That counts as not completed, so the offer
    // opens.
    answer = R"({"stats": {}})";
    manager->loadPack();
    EXPECT_EQ(offers, 1);
}

} // namespace
