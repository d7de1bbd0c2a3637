// Gifts between players at the session room: the sender records what it
// sent, a recipient's claim pays once, within the day's cap of its kind.
#include "standins/gameservice/service/GrantRules.h"
#include "standins/gameservice/tests/ServiceFixture.h"

namespace gs::test {
namespace {

// The gift amounts and daily caps the cases expect, such as 100 coins a gift and 1000 a day, are
// read from this game document, so changing its gift values changes the expected results below.
ServiceSettings giftSettings() {
    ServiceSettings s = ServiceFixture::defaultSettings();
    s.gameDocumentPath = std::string(BINGO_DATA_DIR) + "/content/game.xml";
    return s;
}

class Gifts : public ServiceFixture {
protected:
    Gifts() : ServiceFixture(giftSettings()) {
        // The verifier's friend pairs join 1001 with 1002 and with 1003. 1004 is in no pair, which
        // lets a later case use it as the stranger.
        for (const char* other : {"1002", "1003"}) verifier.friends.insert({"1001", other});
    }

    // One signed-in player and its session room. The room stays null when the sign-in gave no
    // client.
    struct Player {
        ClientPtr client;
        RoomPtr room;
    };
    // The social id 1002 is the service's user "fb1002", the name the vault and ledger checks use.
    Player player(const std::string& socialId) {
        Player p{socialPlayer(socialId), nullptr};
        if (p.client) p.room = joinSession(*p.client, "ss_" + socialId);
        return p;
    }
    // The claim's answer: status, kind, amount.
    std::tuple<std::string, std::string, std::int64_t> claim(Player& p, const std::string& request) {
        // The inbox is opened for this claim alone and before the send, so the answer is caught
        // and those to earlier claims are not counted.
        Inbox inbox(*p.room);
        p.room->send(Message("claimGift").addString(request));
        loop.advanceFrames(3);
        auto answers = inbox.of("giftClaimed");
        // Exactly one answer is accepted. Otherwise the failure is recorded and an empty status
        // returned, which matches no status a case expects.
        if (answers.size() != 1) {
            ADD_FAILURE() << "no answer to the claim of " << request;
            return {};
        }
        const Message& m = answers[0];
        // A missing amount becomes -1, which no expected amount equals.
        return {*m.stringAt(1), *m.stringAt(2), m.intAt(3).value_or(-1)};
    }
    // Nothing is returned: whether the service recorded the send shows only in a later claim. The
    // frames let the message arrive before that claim is made.
    void send(Player& p, const std::string& request, const std::string& kind, const std::string& to) {
        p.room->send(Message("giftSent").addString(request).addString(kind).addString(to));
        loop.advanceFrames(3);
    }
};

TEST_F(Gifts, AClaimPaysWhatWasSentOnce) {
    Player ann = player("1001");
    Player bob = player("1002");
    Player cid = player("1003");
    send(ann, "r1", "power_ups", "1002,1003");
    EXPECT_EQ(claim(bob, "r1"), std::make_tuple(std::string("paid"), std::string("power_ups"), std::int64_t{1}));
    EXPECT_EQ(service.ledger().allowance("fb1002", Ledger::kPowerUps), 1) << "power-ups go to the ledger";
    // A repeated claim still tells the kind and amount; only the status tells it from a payment.
    EXPECT_EQ(claim(bob, "r1"), std::make_tuple(std::string("again"), std::string("power_ups"), std::int64_t{1}));
    EXPECT_EQ(service.ledger().allowance("fb1002", Ledger::kPowerUps), 1) << "paid once";
    EXPECT_EQ(std::get<0>(claim(cid, "r1")), "paid") << "each recipient has a gift of their own";
    EXPECT_EQ(std::get<0>(claim(ann, "r1")), "unknown") << "the sender is no recipient";
    EXPECT_EQ(std::get<0>(claim(bob, "r2")), "unknown") << "a gift nobody sent";
}

TEST_F(Gifts, ACoinGiftIsPaidIntoTheVaultOnce) {
    Player ann = player("1001");
    Player bob = player("1002");
    // The balance is compared with its value before the gift, so coins the player starts with do
    // not matter.
    const std::int64_t before = service.vault().coins("fb1002");
    send(ann, "k1", "coins", "1002");
    EXPECT_EQ(claim(bob, "k1"), std::make_tuple(std::string("paid"), std::string("coins"), std::int64_t{100}));
    EXPECT_EQ(service.vault().coins("fb1002"), before + 100) << "the service pays the coins itself";
    EXPECT_EQ(std::get<0>(claim(bob, "k1")), "again");
    EXPECT_EQ(service.vault().coins("fb1002"), before + 100) << "paid once";
}

TEST_F(Gifts, TheDaysCapOfAKindHolds) {
    Player ann = player("1001");
    Player bob = player("1002");
    // The game data: 1000 coins a day at 100 a gift is 10 gifts.
    for (int i = 0; i < 11; ++i) send(ann, "c" + std::to_string(i), "coins", "1002");
    // Claims c0 to c9 use up the cap, 10 x 100 = 1000 coins. The eleventh gift, c10, is recorded
    // too, so it answers "capped" and not "unknown".
    for (int i = 0; i < 10; ++i) EXPECT_EQ(std::get<0>(claim(bob, "c" + std::to_string(i))), "paid");
    EXPECT_EQ(std::get<0>(claim(bob, "c10")), "capped");
    send(ann, "t1", "tickets", "1002");
    EXPECT_EQ(std::get<0>(claim(bob, "t1")), "paid") << "each kind has its own cap";
}

TEST_F(Gifts, SendsTheServiceCannotPayAreNotRecorded) {
    Player ann = player("1001");
    Player bob = player("1002");
    send(ann, "x1", "diamonds", "1002");        // an unknown kind
    send(ann, "x2", "coins", "1001");           // to oneself
    send(ann, "x3", "collection_gem1", "1002"); // an item the sender holds no copy of
    Player dan = player("1004");
    send(dan, "x5", "coins", "1002");           // from someone who is not a friend
    send(ann, "x6", "coins", "1004");           // to someone who is not a friend
    // The claim of x6 is made by 1004, the recipient it named.
    EXPECT_EQ(std::get<0>(claim(dan, "x6")), "unknown");
    for (const char* r : {"x1", "x2", "x3", "x5"}) EXPECT_EQ(std::get<0>(claim(bob, r)), "unknown") << r;
    // The refused sends before it do not stop the same sender's valid gift.
    send(ann, "x4", "coins", "1002");
    send(ann, "x4", "coins", "1002"); // a repeated send changes nothing
    EXPECT_EQ(std::get<0>(claim(bob, "x4")), "paid");
}

TEST(GiftRules, AnAmountPastWhatABalanceHoldsPaysNoGiftOfItsKind) {
    struct Case {
        const char* coins;
        const char* maxCoins;
        // Whether the rules keep a coins entry at all.
        bool paid;
    };
    // Both attributes are tried with values too large or not finite, and the amount also with a
    // negative and with less than one whole coin.
    const Case cases[] = {
        {"100", "1000", true},     {"1.01e46", "1000", false}, {"100", "1.01e46", false},
        {"-100", "1000", false},   {"nan", "1000", false},     {"100", "inf", false},
        {"4000000001", "1", false}, {"0.5", "1000", false},
    };
    for (const Case& c : cases) {
        const GrantRules rules = grantRulesFrom(std::string(R"(<game><gifts tickets="2" maxTickets="10" coins=")") +
                                                c.coins + R"(" maxCoins=")" + c.maxCoins + R"("/></game>)");
        // A refused kind is absent from the map, not present with a zero amount, so the coins
        // entry is read only when one is expected.
        EXPECT_EQ(rules.gifts.count("coins"), c.paid ? 1u : 0u) << c.coins << " " << c.maxCoins;
        if (c.paid) {
            EXPECT_EQ(rules.gifts.at("coins").amount, 100);
            // The cap counts gifts, not coins: 1000 / 100 = 10.
            EXPECT_EQ(rules.gifts.at("coins").perDay, 10);
        }
        // Tickets give 10 / 2 = 5 in every case, so a bad coins value does not discard the rest of
        // the element.
        EXPECT_EQ(rules.gifts.at("tickets").perDay, 5) << "another kind is still paid";
    }
}

} // namespace
} // namespace gs::test
