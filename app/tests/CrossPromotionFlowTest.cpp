// The cross-promotion in the running game, headless on the virtual clock
// against the campaign service on loopback: a campaign whose goal the other
// game's user data does not show reached opens the offer with its texts; one
// whose goal is reached opens the reward popup, whose collect has the
// service pay the reward once and closes after the reward animation. The lobby's fixed popup
// of the other game marks itself viewed when its button is pressed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "PowerUpStock.h"
#include "StartupWorld.h"
#include "app/campaigns/ShellCampaigns.h"
#include "app/economy/ShellEconomy.h"
#include "app/store/ShellOffers.h"
#include "crm/CrossPromotionPopups.h"
#include "framework/context/ScreenHooks.h"
#include "runtime/display/TextField.h"
#include "runtime/testdriver/TestDriver.h"

namespace {

namespace fs = std::filesystem;

// A campaign file with one cross-promotion and the other game's user data
// ({"stats": {"level": level}}) beside its pictures.
fs::path writeCrossPromotion(const fs::path& folder, int level, const std::string& gameUrl, int rewardType = 0,
                             int rewardAmount = 25, double endDate = 4'000'000'000.0) {
    // The folder is made with its images subfolder first, because an ofstream does not create
    // missing directories and would fail without a word, leaving the game with no campaign file to
    // read.
    const auto at = folder / "crm";
    fs::create_directories(at / "images");
    // The level is the one value that decides which popup a test meets: the campaign's rule
    // further down is stats;level|>5, so 3 leads to the offer and 6 to the reward popup, while 5
    // itself would not satisfy it.
    std::ofstream(at / "images" / "goal.json") << nlohmann::json{{"stats", {{"level", level}}}}.dump();
    // The tests lean on these fields. The id comes back in the save, as XPromoComplete9 and as the
    // key 9 under campaignRewardsOwed. The reward types in use are 0 for tickets, 1 for coins and
    // 2 for power-ups. The texts are split at each bar: "Play our new game|25 tickets" fills
    // txt_title and txt_prize1, and the three-part completion text fills txt_title, txt_collect
    // and txt_prize2 of the reward popup.
    const nlohmann::json campaign = {
        {"_id", "flow-crosspromo"},
        {"type", "CrossPromotion"},
        {"eventTypeId", "GAME_LOAD_2"},
        {"data",
         {{"id", "9"},
          {"rewardType", rewardType},
          {"rewardAmount", rewardAmount},
          {"rewardText", "Play our new game|25 tickets"},
          {"promotionImageURL", "crosspromo_offer.png"},
          {"rewardImageURL", "crosspromo_reward.png"},
          {"rewardAfterCompletionText", "Well done!|Collect your prize|25 tickets"},
          {"ruleText", "Reach level 6"},
          {"gameURL", gameUrl},
          {"startDate", 1},
          {"endDate", endDate},
          {"limitDisplayingPerDay", 1},
          {"userDataURL", "$SERVICE/images/goal.json?id=[FBID]"},
          {"userDataFields", "stats;level|>5"}}}};
    // The key under triggers repeats the campaign's eventTypeId, so change both together. Both
    // files are written through temporary streams, which close at the end of their statement, so
    // the contents are complete on disk before the path is returned.
    std::ofstream(at / "campaigns.json") << nlohmann::json{{"triggers", {{"GAME_LOAD_2", {campaign}}}}}.dump();
    return at / "campaigns.json";
}

// One player's game together with the campaign it is served. The shell inside w can be reset and
// toLobby() called again: w keeps its folder and options, so the next start finds the same
// campaign file.
struct World {
    World(const std::string& name, int level, const std::string& gameUrl = "https://games.example/other",
          int rewardType = 0, int rewardAmount = 25, double endDate = 4'000'000'000.0)
        : w(name) {
        // The campaign file is written once w exists, since it goes in w's folder, and before
        // toLobby() starts the game, which has to find the option already set.
        w.shellOptions.campaignFile = writeCrossPromotion(w.folder, level, gameUrl, rewardType, rewardAmount, endDate);
    }
    // Gives false at the first stage that fails or runs out of its allowance, so callers assert on
    // it and print w.error. The stages build on each other: the offers must exist and their
    // starter pack be initialised before its session count is set, and the wait for the campaigns
    // comes last.
    bool toLobby() {
        if (!w.start() || !w.reachLobby()) return false;
        if (!w.runUntil([&] { return w.shell->offers() && w.shell->offers()->starterPack().initialised(); }, 600))
            return false;
        w.shell->offers()->starterPack().setSessions(11);
        return w.runUntil([&] { return w.shell->campaigns()->glue().isInitializated(); }, 400);
    }
    // Null has three meanings here: no popup is held, the one held is of another type, or it has
    // closed. A test that wants to see a popup close must therefore keep its own pointer, because
    // this lookup loses it at that moment.
    template <typename Popup> std::shared_ptr<Popup> popup() {
        auto open = std::dynamic_pointer_cast<Popup>(w.shell->campaigns()->crossPromotionPopup());
        return open && !open->closed() ? open : nullptr;
    }
    std::string text(const std::shared_ptr<rt::DisplayObjectContainer>& root, const char* part, const char* name) {
        auto holder = root ? root->getChildByNameAs<rt::DisplayObjectContainer>(part) : nullptr;
        auto field = holder ? holder->getChildByNameAs<rt::TextField>(name) : nullptr;
        return field ? field->text() : std::string("<none>");
    }
    // Read afresh from the save at each call, so a check sees the marks as they stand then. The
    // fallback is JSON null, on which value() throws, so a record that was not written fails the
    // test instead of passing for a default.
    nlohmann::json record() { return w.shell->save()->getAttribute("crosspromo", nlohmann::json()); }
    apptest::StartupWorld w;
};

TEST(CrossPromotionFlow, AGoalNotReachedOpensTheOfferWithItsTexts) {
    World c("crosspromo-offer", 3);
    ASSERT_TRUE(c.toLobby()) << c.w.error;
    ASSERT_TRUE(c.w.runUntil([&] { return c.popup<crm::CrossPromotionOffer>() != nullptr; }, 900));
    auto offer = c.popup<crm::CrossPromotionOffer>();
    EXPECT_EQ(c.text(offer->content(), "offer1", "txt_title"), "Play our new game");
    EXPECT_EQ(c.text(offer->content(), "offer1", "txt_prize1"), "25 tickets");
    EXPECT_EQ(c.text(offer->content(), "offer1", "txt_earn"), "Reach level 6");
    // The rest of the text depends on the time left, so just the beginning is compared: rfind with
    // position 0 can match at the start alone.
    EXPECT_EQ(c.text(offer->content(), "offer1", "txt_expires").rfind("Expires in ", 0), 0u);
    // A condition that stays false makes runUntil use up its whole allowance, which is how these
    // tests simply let the game run on. Its result is false by design and is ignored.
    c.w.runUntil([] { return false; }, 24);
    rt::TestDriver(c.w.shell->stage()).screenshot((c.w.folder / "crosspromo-offer.png").string());
    EXPECT_EQ(c.record().value("displaysTotal", 0), 1) << c.record().dump();

    offer->play();
    EXPECT_TRUE(offer->closed()) << "the continue button leads away and closes the offer";
    c.w.runUntil([] { return false; }, 48);
    EXPECT_EQ(c.popup<crm::CrossPromotionOffer>(), nullptr) << "shown once a run";
}

TEST(CrossPromotionFlow, AReachedGoalOpensTheRewardWhichIsCreditedOnceAtTheCollect) {
    World c("crosspromo-reward", 6);
    ASSERT_TRUE(c.toLobby()) << c.w.error;
    ASSERT_TRUE(c.w.runUntil([&] { return c.popup<crm::CrossPromotionRewardPopup>() != nullptr; }, 900));
    auto reward = c.popup<crm::CrossPromotionRewardPopup>();
    EXPECT_EQ(c.text(reward->content(), "offer2", "txt_title"), "Well done!");
    EXPECT_EQ(c.text(reward->content(), "offer2", "txt_collect"), "Collect your prize");
    EXPECT_EQ(c.text(reward->content(), "offer2", "txt_prize2"), "25 tickets");
    ASSERT_NE(reward->animation(), nullptr) << "the tickets' reward animation";
    c.w.runUntil([] { return false; }, 24);
    rt::TestDriver(c.w.shell->stage()).screenshot((c.w.folder / "crosspromo-reward.png").string());

    const std::int64_t before = c.w.shell->economy()->tickets();
    // Two presses with no running of the game between them, so the second comes before the service
    // can have answered the first. The completion mark is expected at once, ahead of both the
    // payment and the closing.
    reward->collect();
    reward->collect();
    EXPECT_EQ(c.record().value("XPromoComplete9", false), true) << c.record().dump();
    EXPECT_FALSE(reward->closed()) << "the animation plays first";
    // The condition asks for the exact sum, so a double credit landing in one go (50 instead of
    // 25) would miss it and time out. One arriving later is caught by the second comparison, after
    // the popup has closed.
    EXPECT_TRUE(c.w.runUntil([&] { return c.w.shell->economy()->tickets() == before + 25; }, 30))
        << "credited at the service's answer to the first press";
    ASSERT_TRUE(c.w.runUntil([&] { return reward->closed(); }, 60)) << "closed when the animation ends";
    EXPECT_EQ(c.w.shell->economy()->tickets(), before + 25) << "credited once";
}

// A power-up pack reward is the service's draw for the campaign: the collect
// adds the ids it told, which the service's record then takes, once.
TEST(CrossPromotionFlow, APowerUpRewardAddsThePackTheServiceDrewForTheCampaign) {
    World c("crosspromo-powerups", 6, "https://games.example/other", 2, 3);
    ASSERT_TRUE(c.toLobby()) << c.w.error;
    ASSERT_TRUE(c.w.runUntil([&] { return c.popup<crm::CrossPromotionRewardPopup>() != nullptr; }, 900));
    auto reward = c.popup<crm::CrossPromotionRewardPopup>();
    // The stock has to be settled before the starting figures are read, or power-ups still on
    // their way into the record would blur the comparison of the allowance below.
    ASSERT_TRUE(apptest::stockSaved(c.w));
    const std::int64_t before = c.w.shell->economy()->powerUps();
    const std::string user = c.w.shell->login().connectionUserId();
    // The allowance is what the service has paid out and the player's record has not yet taken in.
    // The draw raises it by 3 and saving the three ids brings it down by 3, so it must end where
    // it began. That is why stockSaved() is checked before the second reading.
    const std::int64_t owed = c.w.shell->embeddedService()->ledger().allowance(user, gs::Ledger::kPowerUps);
    reward->collect();
    ASSERT_TRUE(c.w.runUntil([&] { return c.w.shell->economy()->powerUps() == before + 3; }, 300))
        << "the campaign's three power-ups";
    EXPECT_TRUE(apptest::stockSaved(c.w)) << "the service's record took each told id";
    EXPECT_EQ(c.w.shell->embeddedService()->ledger().allowance(user, gs::Ledger::kPowerUps), owed)
        << "the service paid exactly what was added";
    reward->collect();
    c.w.runUntil([] { return false; }, 60);
    EXPECT_EQ(c.w.shell->economy()->powerUps(), before + 3) << "collected once";
}

// A ticket or coin reward is the service's payment for the campaign: the
// player's record (tickets) or vault (coins) rises by the campaign's amount,
// once, and the balance shown is the one it holds.
TEST(CrossPromotionFlow, ATicketOrCoinRewardIsPaidByTheServiceOnce) {
    struct Case {
        const char* name;
        int rewardType;
        int amount;
    };
    for (const Case& k : {Case{"tickets", 0, 25}, Case{"coins", 1, 750}}) {
        SCOPED_TRACE(k.name);
        World c(std::string("crosspromo-paid-") + k.name, 6, "https://games.example/other", k.rewardType, k.amount);
        ASSERT_TRUE(c.toLobby()) << c.w.error;
        ASSERT_TRUE(c.w.runUntil([&] { return c.popup<crm::CrossPromotionRewardPopup>() != nullptr; }, 900));
        ASSERT_TRUE(apptest::economySettled(c.w));
        // The two sides are read separately: held() asks the service's store, shown() the client's
        // economy. Comparing them at the end catches a client that adds the reward on its own
        // account.
        const auto held = [&] { return k.rewardType == 0 ? c.w.storedTickets() : c.w.vaultCoins(); };
        const auto shown = [&] {
            return k.rewardType == 0 ? c.w.shell->economy()->tickets() : c.w.shell->economy()->coins();
        };
        const std::int64_t before = held();
        ASSERT_GE(before, 0);
        const std::string user = c.w.shell->login().connectionUserId();
        // A plain reference will do here because this test keeps one shell throughout; the ledger
        // belongs to the shell's embedded service.
        gs::Ledger& ledger = c.w.shell->embeddedService()->ledger();
        const std::int64_t owed = ledger.allowance(user, gs::Ledger::kTickets);
        auto reward = c.popup<crm::CrossPromotionRewardPopup>();
        reward->collect();
        reward->collect();
        // A fixed run, not a wait for the expected sum, so that a second payment for the second
        // press would have time to show.
        c.w.runUntil([] { return false; }, 120);
        ASSERT_TRUE(apptest::economySettled(c.w));
        EXPECT_EQ(held(), before + k.amount) << "the service paid the campaign's amount";
        EXPECT_EQ(shown(), held()) << "the balance shown is the service's";
        EXPECT_EQ(ledger.allowance(user, gs::Ledger::kTickets), owed)
            << "the tickets' rise is the campaign's, not another cause's";
    }
}

// A campaign that has ended: the client, which reads the goal alone, still
// shows the reward popup, but the service pays no first claim after the
// campaign's end; nothing is credited, the balance shown stays the
// service's, and the claim is no longer owed.
TEST(CrossPromotionFlow, AnEndedCampaignsRewardIsNotPaid) {
    World c("crosspromo-ended", 6, "https://games.example/other", 1, 750, 1'600'000'000.0);
    ASSERT_TRUE(c.toLobby()) << c.w.error;
    ASSERT_TRUE(c.w.runUntil([&] { return c.popup<crm::CrossPromotionRewardPopup>() != nullptr; }, 900));
    ASSERT_TRUE(apptest::economySettled(c.w));
    const std::int64_t coins = c.w.vaultCoins();
    c.popup<crm::CrossPromotionRewardPopup>()->collect();
    c.w.runUntil([] { return false; }, 120);
    ASSERT_TRUE(apptest::economySettled(c.w));
    EXPECT_EQ(c.w.vaultCoins(), coins) << "the service paid nothing";
    EXPECT_EQ(c.w.shell->economy()->coins(), coins) << "and the client shows its balance";
    EXPECT_TRUE(c.w.shell->saveBeforeQuit(300));
    // count() gives 0 for JSON null as well as for an object without the key, so the check holds
    // whether the attribute is absent or merely lacks this campaign.
    EXPECT_EQ(c.w.shell->save()->getAttribute("campaignRewardsOwed", nlohmann::json()).count("9"), 0u)
        << "a refused claim is not owed";
}

// A collect whose answer is lost (the session room gone before it came):
// the record keeps the claim owed, the next start asks again and the
// service tells the same reward without paying more, so the reward is in
// once; a start after that adds nothing.
TEST(CrossPromotionFlow, ARewardWhoseAnswerWasLostIsInOnceAfterTheNextStart) {
    struct Case {
        const char* name;
        int rewardType;
        int amount;
    };
    for (const Case& k : {Case{"tickets", 0, 25}, Case{"coins", 1, 750}, Case{"powerups", 2, 3}}) {
        SCOPED_TRACE(k.name);
        World c(std::string("crosspromo-lost-") + k.name, 6, "https://games.example/other", k.rewardType, k.amount);
        ASSERT_TRUE(c.toLobby()) << c.w.error;
        ASSERT_TRUE(c.w.runUntil([&] { return c.popup<crm::CrossPromotionRewardPopup>() != nullptr; }, 900));
        ASSERT_TRUE(apptest::economySettled(c.w));
        ASSERT_TRUE(apptest::stockSaved(c.w));
        const std::string user = c.w.shell->login().connectionUserId();
        // Looked up at each use, since the shell and its embedded service are destroyed and
        // rebuilt twice below and a kept reference would dangle.
        const auto ledger = [&] { return &c.w.shell->embeddedService()->ledger(); };
        const auto held = [&] {
            return k.rewardType == 0 ? c.w.storedTickets() : k.rewardType == 1 ? c.w.vaultCoins() : c.w.shell->economy()->powerUps();
        };
        // Coins go straight to the vault and have no allowance of their own here; for them the
        // tickets' allowance is watched to show that it stays unchanged.
        const auto kind = k.rewardType == 2 ? gs::Ledger::kPowerUps : gs::Ledger::kTickets;
        const std::int64_t before = held();
        const std::int64_t allowed = ledger()->allowance(user, kind);
        const apptest::PowerUpCounts stock = apptest::heldPowerUps(c.w);

        c.popup<crm::CrossPromotionRewardPopup>()->collect();
        // The session is cut directly after the press, with no running of the game between, so the
        // claim is out but its answer has no session to arrive on.
        c.w.shell->economy()->session()->disconnect();
        ASSERT_TRUE(c.w.runUntil(
            [&] {
                // Payment shows in a different place for each kind: 750 coins appear in the vault
                // itself, while 25 tickets or 3 power-ups first appear as a rise in the allowance.
                return k.rewardType == 1 ? c.w.vaultCoins() == before + k.amount
                                         : ledger()->allowance(user, kind) == allowed + k.amount;
            },
            300))
            << "the service paid the claim; its answer is lost";
        EXPECT_TRUE(c.w.shell->saveBeforeQuit(300));
        EXPECT_TRUE(c.w.shell->save()->getAttribute("campaignRewardsOwed", nlohmann::json()).contains("9"))
            << "the record owes the claim";
        // Coins are left out because the vault already holds them once the service has paid,
        // answer or no answer.
        if (k.rewardType != 1) {
            EXPECT_EQ(held(), before) << "nothing was added without the answer";
        }
        c.w.shell.reset();

        ASSERT_TRUE(c.toLobby()) << c.w.error;
        // For coins this is true from the outset; for tickets and power-ups it waits for the
        // repeated claim to be answered and added.
        ASSERT_TRUE(c.w.runUntil([&] { return held() == before + k.amount; }, 600))
            << "the next start asks again and adds the reward";
        ASSERT_TRUE(apptest::economySettled(c.w));
        EXPECT_TRUE(apptest::stockSaved(c.w));
        EXPECT_EQ(ledger()->allowance(user, kind), allowed) << "the service paid exactly what was added";
        if (k.rewardType == 2) {
            EXPECT_NE(apptest::heldPowerUps(c.w), stock);
        }
        EXPECT_TRUE(c.w.shell->saveBeforeQuit(300));
        EXPECT_EQ(c.w.shell->save()->getAttribute("campaignRewardsOwed", nlohmann::json()).count("9"), 0u)
            << "the claim is settled";
        c.w.shell.reset();

        ASSERT_TRUE(c.toLobby()) << c.w.error;
        // Waiting for the expected sum would succeed at once and prove nothing, so the game runs
        // for a fixed stretch in which a repeated reward could appear.
        c.w.runUntil([] { return false; }, 120);
        ASSERT_TRUE(apptest::economySettled(c.w));
        EXPECT_EQ(held(), before + k.amount) << "a later start adds nothing";
        EXPECT_EQ(ledger()->allowance(user, kind), allowed);
    }
}

// The offer's button leads to the other game's https page only; any other
// address from the campaign is not handed to the opener.
TEST(CrossPromotionFlow, TheOffersButtonOpensOnlyAnHttpsAddress) {
    struct Case {
        std::string url;
        bool opens;
    };
    for (const Case& link : {Case{"https://games.example/other", true}, Case{"javascript:alert(1)", false},
                             Case{"http://games.example/other", false}}) {
        const std::string& url = link.url;
        const bool opens = link.opens;
        World c("crosspromo-link", 3, url);
        ASSERT_TRUE(c.toLobby()) << c.w.error;
        ASSERT_TRUE(c.w.runUntil([&] { return c.popup<crm::CrossPromotionOffer>() != nullptr; }, 900)) << url;
        std::vector<std::string> opened;
        // The recorder replaces the opener before play() is called, so no page is really opened.
        // It holds a reference to this pass's list, so it must be removed before the list goes out
        // of scope; the checks in between are EXPECTs, which do not return early and skip that.
        fw::ScreenHooks::current().openUrl = [&](const std::string& address, const std::string&) { opened.push_back(address); };
        auto offer = c.popup<crm::CrossPromotionOffer>();
        offer->play();
        EXPECT_TRUE(offer->closed()) << url;
        // An https address must be handed over exactly once and unaltered, and the other two not
        // at all, though the offer closes in all three cases.
        EXPECT_EQ(opened, opens ? std::vector<std::string>{url} : std::vector<std::string>{}) << url;
        fw::ScreenHooks::current().openUrl = {};
    }
}

TEST(CrossPromotionFlow, TheOtherGamesPopupIsMarkedViewedByItsButton) {
    World c("crosspromo-comet", 3);
    ASSERT_TRUE(c.toLobby()) << c.w.error;
    // Opened by a direct call, not by a campaign trigger, and expected to be there on return, with
    // no running of the game between.
    c.w.shell->campaigns()->showCometCrossPromo();
    auto comet = c.popup<crm::CometCrossPromoPopUp>();
    ASSERT_NE(comet, nullptr) << "drawn from the announcement's art";
    auto title = comet->content()->getChildByNameAs<rt::TextField>("title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "New Game!");
    comet->press();
    EXPECT_TRUE(comet->closed());
    EXPECT_EQ(c.w.shell->save()->getAttribute("cometPromoViewed", nlohmann::json()), 1);
}

} // namespace
