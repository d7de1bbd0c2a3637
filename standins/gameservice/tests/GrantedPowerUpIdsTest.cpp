// Every route that pays power-ups as a pack (the welcome packs, a share's
// claims, the week's reward, a web order's and the device store's premium
// pack) pays the ids the service drew and told: a client that writes in
// another id, or more than it was told, is refused, and asking again tells
// the same ids and pays nothing more. A coin charge named "buy_powerups"
// pays no power-up at all.
#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "standins/gameservice/service/DailyBonusClaims.h"
#include "standins/gameservice/service/WeeklyBingos.h"
#include "standins/gameservice/tests/LedgerFixture.h"
#include "standins/iapstore/Receipt.h"

namespace gs::test {
namespace {

ServiceSettings seededDraws() {
    ServiceSettings s = ledgerSettings();
    s.bonusDrawSeed = 6565;
    // A notification gift of four power-ups (reward type 2).
    s.giftNotifications = "key:push_powerups,notificationType:0,rewardType:2,rewardAmount:4,minClientVersion:2.10";
    // The operator's campaigns, which a case writes (see CrossPromotions).
    s.campaignDocumentPath = (caseFolder("granted-power-up-ids") / "campaigns.json").string();
    return s;
}

constexpr const char* kKinds[] = {"single_cover", "double_cover", "extra_color", "randomizer", "instant_win",
                                  "gift_box",     "double_payout", "coins_reward", "double_xp"};

std::vector<std::string> idsOf(const std::string& joined) {
    std::vector<std::string> ids;
    for (std::size_t start = 0; start < joined.size();) {
        const std::size_t comma = std::min(joined.find(',', start), joined.size());
        ids.push_back(joined.substr(start, comma - start));
        start = comma + 1;
    }
    return ids;
}

class GrantedPowerUpIds : public LedgerFlow {
protected:
    GrantedPowerUpIds() : LedgerFlow(seededDraws()) {}

    // A route: pays the player its pack (asked again when `again`) and
    // returns the ids it was told; none when it was told none.
    using Route = std::function<std::vector<std::string>(Client&, const std::string& user, RoomConnection&, bool again)>;

    std::vector<std::string> welcome(RoomConnection& session, const std::string& kind) {
        const auto told = askSession(session, Message("claimWelcomePowerUps").addString("w-" + kind).addString(kind),
                                     "welcomePowerUps");
        return told ? idsOf(told->stringAt(2).value_or("")) : std::vector<std::string>{};
    }

    // The sharer's record of a power-up share nobody claimed yet.
    bool makePowerUpShare(Client& c, const std::string& key) {
        DbObject props;
        props.set("type", Value("power_up"));
        props.set("available", Value(1));
        props.set("claimed", Value(0));
        props.set("claimCount", Value(0));
        props.set("receiveCount", Value(0));
        Result<ObjectPtr> made;
        c.objectDatabase().createObject(life, "Sharing", key, props, made.ok(), made.failed());
        await(made);
        return made.value.has_value() && *made.value;
    }

    std::vector<std::string> share(Client& c, const std::string& user, RoomConnection& session, bool again) {
        const std::string key = user.substr(2) + "_100";
        if (!again) {
            EXPECT_TRUE(makePowerUpShare(c, key)) << "the sharer makes its record";
            EXPECT_TRUE(service.shares().claim(key, "fb9101", "Bob"));
            EXPECT_TRUE(service.shares().claim(key, "fb9102", "Cy"));
            Result<ObjectPtr> loaded;
            c.objectDatabase().load(life, "Sharing", key, loaded.ok(), loaded.failed());
            await(loaded);
            if (!loaded.value || !*loaded.value) return {};
            (*loaded.value)->props().set("receiveCount", Value(2));
            Done saved;
            c.objectDatabase().saveChanges(life, *loaded.value, true, false, saved.ok(), saved.failed());
            await(saved);
            EXPECT_FALSE(saved.error) << "the sharer counts its two claims paid";
        }
        const auto told =
            askSession(session, Message("claimSharePowerUps").addString(key + "-2").addString(key), "sharePowerUps");
        return told ? idsOf(told->stringAt(1).value_or("")) : std::vector<std::string>{};
    }

    std::vector<std::string> weekly(RoomConnection& session) {
        const auto told = askSession(
            session, Message("collectWeeklyReward").addString("weekly-powerUps").addString("powerUps"), "bonusCollected");
        return told ? idsOf(told->stringAt(4).value_or("")) : std::vector<std::string>{};
    }

    std::vector<std::string> notificationGift(RoomConnection& session) {
        const auto told = askSession(session, Message("redeemGiftNotification").addString("push_powerups"),
                                     "giftNotificationRedeemed");
        return told ? idsOf(told->stringAt(4).value_or("")) : std::vector<std::string>{};
    }

    std::vector<std::string> webPremium(Client& c, const std::string& user, bool again) {
        // The web order's unit, as its payment gives it; a unit consumed
        // is gone, so "again" is a second consume of the same unit.
        if (!again) service.vault().give(user, {BuyItemInfo{"powerup_pack_premium", {}}}, 0);
        Done refreshed;
        c.vault().refresh(life, refreshed.ok(), refreshed.failed());
        await(refreshed);
        const VaultItem* unit = c.vault().first("powerup_pack_premium");
        if (!unit) return {};
        Done consumed;
        c.vault().consume(life, {unit->id}, consumed.ok(), consumed.failed());
        await(consumed);
        return consumed.error ? std::vector<std::string>{} : c.vault().consumedPowerUps();
    }

    std::vector<std::string> devicePremium(Client& c) {
        const std::string product = "com.bingo.client.powerup_pack_premium";
        const nlohmann::json report = {{"productId", product},
                                       {"transactionId", "t-65"},
                                       {"purchaseDate", 1000},
                                       {"receipt", standin::signReceipt(ledgerSettings().purchaseReceiptKey, product,
                                                                        "t-65", 1000)}};
        Done d;
        c.vault().verifyPurchase(life, report, d.ok(), d.failed());
        await(d);
        return d.error ? std::vector<std::string>{} : c.vault().consumedPowerUps();
    }
};

TEST_F(GrantedPowerUpIds, EachPackIsPaidForTheIdsTheServiceToldAndNoOthers) {
    const struct {
        const char* what;
        std::size_t amount; // the pack's size in the game data
        Route route;
    } routes[] = {
        {"the after-tutorial pack", 3,
         [this](Client&, const std::string&, RoomConnection& s, bool) { return welcome(s, "afterTutorial"); }},
        {"the like reward's pack", 3, [this](Client&, const std::string&, RoomConnection& s, bool) { return welcome(s, "like"); }},
        {"a share's two claims", 2,
         [this](Client& c, const std::string& u, RoomConnection& s, bool again) { return share(c, u, s, again); }},
        {"the week's power-ups", 3,
         [this](Client&, const std::string& user, RoomConnection& s, bool again) {
             // The team's week reached the power-ups, as the service's rounds judged it.
             if (!again) recordRoundStarted(service.ledger().database(), user, service.nowMs());
             for (int n = 0; n < 4 && !again; ++n) recordWeekBingo(service.ledger().database(), user, service.nowMs());
             return weekly(s);
         }},
        {"a notification's power-up gift", 4,
         [this](Client&, const std::string&, RoomConnection& s, bool) { return notificationGift(s); }},
        {"a web order's premium pack", 80,
         [this](Client& c, const std::string& u, RoomConnection&, bool again) { return webPremium(c, u, again); }},
        {"the device store's premium pack", 80,
         [this](Client& c, const std::string&, RoomConnection&, bool) { return devicePremium(c); }},
    };
    int n = 0;
    for (const auto& r : routes) {
        SCOPED_TRACE(r.what);
        const std::string social = std::to_string(6500 + n++);
        const std::string user = "fb" + social;
        ClientPtr c = socialPlayer(social);
        ASSERT_TRUE(c && loadMine(*c));
        EXPECT_EQ(service.ledger().allowance(user, Ledger::kPowerUps), 0) << "nothing is paid before the pack";
        RoomPtr session = joinSession(*c, "ss_" + social);
        ASSERT_TRUE(session);

        const std::vector<std::string> told = r.route(*c, user, *session, false);
        ASSERT_EQ(told.size(), r.amount) << "the answer names every power-up of the pack";
        std::map<std::string, int> counts;
        for (const std::string& id : told) ++counts[id];
        EXPECT_EQ(service.ledger().allowance(user, Ledger::kPowerUps), static_cast<std::int64_t>(r.amount));
        for (const auto& [id, count] : counts) EXPECT_EQ(service.ledger().allowance(user, Ledger::powerUp(id)), count) << id;

        // Asked again (an answer lost): the same ids, nothing more paid.
        const std::vector<std::string> again = r.route(*c, user, *session, true);
        if (!again.empty()) {
            EXPECT_EQ(again, told) << "a claim asked again tells the same ids";
        }
        EXPECT_EQ(service.ledger().allowance(user, Ledger::kPowerUps), static_cast<std::int64_t>(r.amount))
            << "asking again pays nothing more";

        // A hostile client writes in a kind it was not told of: refused.
        for (const char* id : kKinds)
            if (!counts.contains(id)) {
                EXPECT_TRUE(refusedAsStale(raise(*c, id, 1))) << "a kind the client was not told of: " << id;
                break;
            }
        // One more of a told kind than it was told: refused whole.
        const auto& [first, firstCount] = *counts.begin();
        EXPECT_TRUE(refusedAsStale(raise(*c, first, firstCount + 1))) << "more " << first << " than told";
        // The honest client's save of what it was told is paid, once.
        for (const auto& [id, count] : counts) EXPECT_FALSE(raise(*c, id, count)) << "the told " << id;
        EXPECT_EQ(service.ledger().allowance(user, Ledger::kPowerUps), 0) << "nothing is left over";
        EXPECT_TRUE(refusedAsStale(raise(*c, first, 1))) << "one more than told";
    }
}

// A share pays its sharer only: another player who names the share, or a
// claim its sharer's record never counted, is told nothing and paid nothing.
TEST_F(GrantedPowerUpIds, AShareThatOwesTheAskerNothingPaysNothing) {
    ClientPtr ann = socialPlayer("6601");
    ClientPtr eve = socialPlayer("6602");
    ASSERT_TRUE(ann && eve && loadMine(*ann) && loadMine(*eve));
    RoomPtr annRoom = joinSession(*ann, "ss_6601");
    RoomPtr eveRoom = joinSession(*eve, "ss_6602");
    ASSERT_TRUE(annRoom && eveRoom);
    // A claim the sharer's record has not counted owes nothing yet.
    ASSERT_TRUE(makePowerUpShare(*ann, "6601_1"));
    ASSERT_TRUE(service.shares().claim("6601_1", "fb9201", "Bob"));
    const auto early = askSession(*annRoom, Message("claimSharePowerUps").addString("r0").addString("6601_1"), "sharePowerUps");
    ASSERT_TRUE(early);
    EXPECT_EQ(early->stringAt(1), "") << "no receiveCount was saved for the claim";
    EXPECT_EQ(service.ledger().allowance("fb6601", Ledger::kPowerUps), 0);

    Result<ObjectPtr> counted;
    ann->objectDatabase().load(life, "Sharing", "6601_1", counted.ok(), counted.failed());
    await(counted);
    ASSERT_TRUE(counted.value && *counted.value);
    (*counted.value)->props().set("receiveCount", Value(1));
    Done saved;
    ann->objectDatabase().saveChanges(life, *counted.value, true, false, saved.ok(), saved.failed());
    await(saved);
    ASSERT_FALSE(saved.error);
    const auto stolen = askSession(*eveRoom, Message("claimSharePowerUps").addString("r1").addString("6601_1"), "sharePowerUps");
    ASSERT_TRUE(stolen);
    EXPECT_EQ(stolen->stringAt(1), "") << "another player's share";
    EXPECT_EQ(service.ledger().allowance("fb6602", Ledger::kPowerUps), 0);
    const auto paid = askSession(*annRoom, Message("claimSharePowerUps").addString("r2").addString("6601_1"), "sharePowerUps");
    ASSERT_TRUE(paid);
    EXPECT_EQ(idsOf(paid->stringAt(1).value_or("")).size(), 1u);
    const auto more = askSession(*annRoom, Message("claimSharePowerUps").addString("r3").addString("6601_1"), "sharePowerUps");
    ASSERT_TRUE(more);
    EXPECT_EQ(more->stringAt(1), "") << "a new request id draws no more than the share owes";
    EXPECT_EQ(service.ledger().allowance("fb6601", Ledger::kPowerUps), 1);
}

// The like reward and the after-tutorial pack are a player's once; a pack
// the game does not have pays nothing; and a coin charge named
// "buy_powerups" (the design's pack purchase, which no client sends now)
// pays no power-up at all.
TEST_F(GrantedPowerUpIds, OtherAsksForPowerUpsPayNone) {
    ClientPtr c = socialPlayer("6701");
    ASSERT_TRUE(c && loadMine(*c));
    RoomPtr session = joinSession(*c, "ss_6701");
    ASSERT_TRUE(session);
    EXPECT_TRUE(welcome(*session, "starter").empty()) << "no welcome pack of that name";
    service.vault().credit("fb6701", 5000, "start", 0);
    changeCoins(*session, -500, "buy_powerups", 6565);
    EXPECT_EQ(service.vault().coins("fb6701"), 4500) << "the charge itself is taken";
    EXPECT_EQ(service.ledger().allowance("fb6701", Ledger::kPowerUps), 0) << "and pays for nothing";
    for (const char* id : kKinds) EXPECT_TRUE(refusedAsStale(raise(*c, id, 1))) << id;
}

// A share's payout whose answer never reached the client (the connection
// dropped, the game closed): the sharer's next run asks again under the
// same request and is told the same ids, and the stock is paid them once.
TEST_F(GrantedPowerUpIds, ASharePayoutWhoseAnswerWasDroppedIsToldAgainAfterARestart) {
    ClientPtr first = socialPlayer("6801");
    ASSERT_TRUE(first && loadMine(*first));
    RoomPtr firstRoom = joinSession(*first, "ss_6801");
    ASSERT_TRUE(firstRoom);
    const std::vector<std::string> drawn = share(*first, "fb6801", *firstRoom, false);
    ASSERT_EQ(drawn.size(), 2u);
    // The answer is dropped with its connection; the next run connects anew.
    firstRoom.reset();
    first.reset();
    run(20);
    ClientPtr next = socialPlayer("6801");
    ASSERT_TRUE(next && loadMine(*next));
    RoomPtr nextRoom = joinSession(*next, "ss_6801");
    ASSERT_TRUE(nextRoom);
    EXPECT_EQ(share(*next, "fb6801", *nextRoom, true), drawn) << "the same ids, told again";
    EXPECT_EQ(service.ledger().allowance("fb6801", Ledger::kPowerUps), 2) << "paid once";
    std::map<std::string, int> counts;
    for (const std::string& id : drawn) ++counts[id];
    for (const auto& [id, count] : counts) EXPECT_FALSE(raise(*next, id, count)) << "the told " << id;
    for (const auto& [id, count] : counts) EXPECT_TRUE(refusedAsStale(raise(*next, id, count))) << "added twice: " << id;
}

// The like reward's pack is a social-network player's: the service cannot
// see a like, but only who signed in through the network could give one.
// A guest asking for it is paid nothing; a social player once.
TEST_F(GrantedPowerUpIds, TheLikePackIsPaidToASocialPlayerOnce) {
    RoomPtr guestRoom = playerInSession("mblikes", "ss_mblikes");
    ASSERT_TRUE(guestRoom);
    EXPECT_TRUE(welcome(*guestRoom, "like").empty()) << "a guest has no page to like";
    EXPECT_EQ(service.ledger().allowance("mblikes", Ledger::kPowerUps), 0);
    EXPECT_EQ(welcome(*guestRoom, "afterTutorial").size(), 3u) << "its other welcome pack is paid";

    ClientPtr social = socialPlayer("6802");
    ASSERT_TRUE(social && loadMine(*social));
    RoomPtr room = joinSession(*social, "ss_6802");
    ASSERT_TRUE(room);
    const std::vector<std::string> liked = welcome(*room, "like");
    EXPECT_EQ(liked.size(), 3u);
    EXPECT_EQ(welcome(*room, "like"), liked) << "asked again: the same pack";
    EXPECT_EQ(service.ledger().allowance("fb6802", Ledger::kPowerUps), 3);
}

// A cross-promotion's power-up reward is paid from the service's own
// campaign file: a campaign it names with a power-up reward, once per
// player and campaign; another campaign, or one whose reward is coins,
// pays no power-up.
TEST_F(GrantedPowerUpIds, ACrossPromotionsPowerUpRewardIsTheServicesDrawOncePerPlayer) {
    const nlohmann::json goal = reachedGoal(service.settings().campaignDocumentPath);
    const auto promo = [&goal](const nlohmann::json& id, int type, int amount) {
        nlohmann::json data = goal;
        data.update({{"id", id}, {"rewardType", type}, {"rewardAmount", amount}});
        return nlohmann::json{{"_id", "promo"}, {"type", "CrossPromotion"}, {"data", data}};
    };
    const nlohmann::json campaigns = {
        {"triggers",
         {{"GAME_LOAD_2", {promo("9", 2, 3), promo(12, 2, 2), promo("coins", 1, 500)}},
          {"OUT_OF_TICKETS", {{{"_id", "sale"}, {"type", "sale"}, {"data", {{"id", "sale9"}, {"rewardType", 2}}}}}}}}};
    std::ofstream(service.settings().campaignDocumentPath) << campaigns.dump();
    const auto claim = [this](RoomConnection& session, const std::string& request, const std::string& campaign) {
        const auto told = askSession(session, Message("claimCampaignReward").addString(request).addString(campaign),
                                     "campaignReward");
        EXPECT_TRUE(told && told->stringAt(1) == campaign) << "the answer names the campaign";
        return told ? idsOf(told->stringAt(2).value_or("")) : std::vector<std::string>{};
    };
    ClientPtr ann = socialPlayer("6803");
    ClientPtr bob = socialPlayer("6804");
    ASSERT_TRUE(ann && bob && loadMine(*ann) && loadMine(*bob));
    RoomPtr annRoom = joinSession(*ann, "ss_6803");
    RoomPtr bobRoom = joinSession(*bob, "ss_6804");
    ASSERT_TRUE(annRoom && bobRoom);

    const struct {
        const char* campaign;
        std::size_t paid;
    } cases[] = {{"7", 0}, {"coins", 0}, {"sale9", 0}, {"9", 3}, {"12", 2}};
    std::int64_t owed = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.campaign);
        const std::vector<std::string> told = claim(*annRoom, std::string("a-") + c.campaign, c.campaign);
        EXPECT_EQ(told.size(), c.paid);
        owed += static_cast<std::int64_t>(c.paid);
        EXPECT_EQ(service.ledger().allowance("fb6803", Ledger::kPowerUps), owed);
        if (c.paid == 0) continue;
        EXPECT_EQ(claim(*annRoom, std::string("b-") + c.campaign, c.campaign), told) << "asked again: the same ids";
        EXPECT_EQ(service.ledger().allowance("fb6803", Ledger::kPowerUps), owed) << "and nothing more";
    }
    EXPECT_EQ(claim(*bobRoom, "b-9", "9").size(), 3u) << "another player's own reward";
    EXPECT_EQ(service.ledger().allowance("fb6804", Ledger::kPowerUps), 3);
}

} // namespace
} // namespace gs::test
