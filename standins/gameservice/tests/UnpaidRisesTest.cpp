// What a player's record may not gain without a cause the service recorded:
// experience (the tutorial's included), the first-time coins where the game
// data gives none, and smileys.
#include <map>

#include "standins/gameservice/tests/LedgerFixture.h"

namespace gs::test {
namespace {

class UnpaidRises : public LedgerFlow {
protected:
    // A guest whose record was loaded once, and its session room.
    struct Player {
        ClientPtr client;
        RoomPtr session;
    };
    Player player(const std::string& userId) {
        Player p{guest(userId), nullptr};
        EXPECT_TRUE(p.client && loadMine(*p.client)) << "the first load of " << userId;
        if (p.client) p.session = joinSession(*p.client, "ss_" + userId);
        EXPECT_TRUE(p.session);
        return p;
    }
    std::optional<Error> saveXp(Client& c, std::int64_t xp) { return saveData(c, "xp", Value(Ledger::kCounterBias + xp)); }
    void claimAfterTutorial(RoomConnection& session, const std::string& request) {
        askSession(session, Message("claimWelcomePowerUps").addString(request).addString("afterTutorial"), "welcomePowerUps");
    }
    std::int64_t m_stamp = 8000;
};

// Experience never rises without a recorded cause, the tutorial's rise to
// level 2 included: the tutorial room's round records it once, exactly,
// and then level 2's coins are within reach; the after-tutorial claim and
// the tutorial's coins (which the offline tutorial, paying no experience,
// sends too) record none.
TEST_F(UnpaidRises, ExperienceRisesOnlyByARecordedCauseTheTutorialRoomsOnceAndExactly) {
    const GrantRules& rules = service.grants();
    const std::int64_t levelTwo = rules.tutorialXp();
    ASSERT_GT(levelTwo, 1) << "the level table beside the game data";
    const std::int64_t levelTwoCoins = rules.levelRewardsOf("mbtut").at(1).coins;
    ASSERT_GT(levelTwoCoins, 0);
    BingoClient ann = join("mbtut", "Ann", "200", "mbtut");
    ASSERT_TRUE(ann.room);
    ASSERT_TRUE(loadMine(*ann.client));
    RoomPtr session = joinSession(*ann.client, "ss_mbtut");
    ASSERT_TRUE(session);
    claimAfterTutorial(*session, "w1");
    changeCoins(*session, rules.coins.afterTutorial, "Initial tutorial", ++m_stamp);
    ASSERT_EQ(service.vault().coins("mbtut"), rules.coins.afterTutorial);
    for (std::int64_t xp : {std::int64_t{1}, levelTwo}) EXPECT_TRUE(refusedAsStale(saveXp(*ann.client, xp))) << xp;
    changeCoins(*session, levelTwoCoins, "levelup", ++m_stamp);
    EXPECT_EQ(service.vault().coins("mbtut"), rules.coins.afterTutorial) << "level 2 is out of reach";

    // The scripted round: the diagonal's three daubs, the cover, the bingo.
    ann.send(Message("buy").addInt(1));
    run(2100);
    fetchCards(ann, 1);
    select(ann, 0, ann.numbersAt(0, {"15", "24", "42"}));
    ann.send(Message("requestPowerUp").addInt(0));
    run(50);
    ann.send(Message("activePowerUp").addString("single_cover").addInt(-1).addInt(0));
    run(50);
    ann.send(Message("cardNumberCover").addUInt(0).addUInt(static_cast<std::uint32_t>(ann.numbersAt(0, {"51"}).front())));
    ann.send(Message("bingo").addUInt(0));
    run(50);
    ASSERT_EQ(ann.lastBool("bingoConfirm", 1), true);
    run(kBallMs + 100);
    ASSERT_EQ(ann.of("gameOver").size(), 1u);
    // The bingo's place and the summary's top-up together: level 2's start.
    EXPECT_EQ(service.ledger().allowance("mbtut", Ledger::kXp), levelTwo);
    changeCoins(*session, levelTwoCoins, "levelup", ++m_stamp);
    EXPECT_EQ(service.vault().coins("mbtut"), rules.coins.afterTutorial + levelTwoCoins) << "level 2's coins now";
    EXPECT_TRUE(refusedAsStale(saveXp(*ann.client, levelTwo + 1)));
    EXPECT_FALSE(saveXp(*ann.client, levelTwo));
    // Fallen back, the player does not reach it again without a round.
    EXPECT_FALSE(saveXp(*ann.client, 0));
    claimAfterTutorial(*session, "w2");
    EXPECT_TRUE(refusedAsStale(saveXp(*ann.client, 1))) << "the tutorial pays once";
}

TEST_F(UnpaidRises, SmileysRiseOnlyByTheirCauses) {
    Player p = player("mbsmile");
    ASSERT_TRUE(p.session);
    service.vault().credit("mbsmile", 5000, "coins before the case", service.nowMs());
    std::map<std::string, int> counts;
    const auto save = [&](const std::string& key, int count) {
        DbObject smilies;
        std::map<std::string, int> next = counts;
        next[key] = count;
        for (const auto& [k, n] : next) smilies.set(k, Value(n));
        const std::optional<Error> e = saveData(*p.client, "smilies", Value(smilies));
        if (!e) counts = next;
        return !e;
    };
    // Cumulative steps: a cause (none, a coin charge of that many coins, or
    // a consumed vault unit of that key), then a save of one smiley's count.
    const struct {
        const char* what;
        std::int64_t charge;
        const char* unit;
        const char* key;
        int count;
        bool accepted;
    } steps[] = {
        {"no cause", 0, "", "smiley_wink", 1, false},
        {"a charge no smiley costs", 499, "", "smiley_wink", 1, false},
        {"a coin smiley's price", 500, "", "smiley_wink", 1, true},
        {"one smiley a charge", 0, "", "smiley_wink", 2, false},
        {"another smiley of that price", 500, "", "smiley_sad", 1, true},
        {"a premium smiley's unit", 0, "smiley_heart", "smiley_heart", 1, true},
        {"one of it a unit", 0, "", "smiley_heart", 2, false},
        {"a premium smiley is not sold for coins", 30, "", "smiley_heart", 2, false},
        {"a dearer smiley than the charge", 500, "", "smiley_star", 1, false},
    };
    for (const auto& s : steps) {
        if (s.charge > 0) changeCoins(*p.session, -s.charge, "buy_smileys", ++m_stamp);
        if (*s.unit) {
            service.vault().give("mbsmile", {{s.unit, {}}}, 0);
            std::string id;
            for (const VaultItem& item : service.vault().state("mbsmile").items)
                if (item.itemKey == s.unit) id = item.id;
            Done d;
            p.client->vault().consume(life, {id}, d.ok(), d.failed());
            await(d);
            ASSERT_FALSE(d.error) << s.what;
        }
        EXPECT_EQ(save(s.key, s.count), s.accepted) << s.what;
    }
    auto stored = service.objects().load("PlayerObjects", "mbsmile");
    const DbObject* data = stored ? stored->props.getObject("data") : nullptr;
    const DbObject* smilies = data ? data->getObject("smilies") : nullptr;
    ASSERT_NE(smilies, nullptr);
    for (const auto& [key, count] : std::map<std::string, int>{{"smiley_wink", 1}, {"smiley_sad", 1}, {"smiley_heart", 1}})
        EXPECT_EQ(smilies->find(key) ? smilies->find(key)->asNumber().value_or(-1) : -1, count) << key;
}

// Without the game data's first-time coins the service pays none: the
// client's own amount is never the limit.
class FirstTimeWithoutGameData : public LedgerFlow {
protected:
    FirstTimeWithoutGameData() : LedgerFlow(bingoSettings()) {}
};

TEST_F(FirstTimeWithoutGameData, PaysNoFirstTimeCoins) {
    ClientPtr c = guest("mbnone");
    ASSERT_TRUE(c && loadMine(*c));
    RoomPtr session = joinSession(*c, "ss_none");
    ASSERT_TRUE(session);
    std::int64_t stamp = 7000;
    for (std::int64_t amount : {5000, 1, 1'000'000}) {
        changeCoins(*session, amount, "first_time", ++stamp);
        EXPECT_EQ(service.vault().coins("mbnone"), 0) << amount;
    }
}

} // namespace
} // namespace gs::test
