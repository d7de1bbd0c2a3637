// A cross-promotion's ticket or coin reward is paid by the service from its
// own campaign file: the amount the file names, once per player and
// campaign, told again (and not paid again) when asked again; a campaign the
// file does not name, or one with another kind of reward, pays nothing.
#include <fstream>

#include <nlohmann/json.hpp>

#include "standins/gameservice/tests/LedgerFixture.h"

namespace gs::test {
namespace {

ServiceSettings withCampaigns() {
    ServiceSettings s = ledgerSettings();
    s.campaignDocumentPath = std::string(BINGO_TEST_OUTPUT_DIR) + "/campaigns.json";
    return s;
}

class CampaignRewards : public LedgerFlow {
protected:
    CampaignRewards() : LedgerFlow(withCampaigns()) {}
};

TEST_F(CampaignRewards, ATicketOrCoinRewardIsTheFilesAmountPaidOncePerPlayer) {
    const auto promo = [](const nlohmann::json& id, const nlohmann::json& type, const nlohmann::json& amount) {
        return nlohmann::json{{"_id", "promo"},
                              {"type", "CrossPromotion"},
                              {"data", {{"id", id}, {"rewardType", type}, {"rewardAmount", amount}}}};
    };
    const nlohmann::json campaigns = {
        {"triggers",
         {{"GAME_LOAD_2",
           {promo("t", 0, 25), promo(4, 1, 750), promo("zero", 1, 0), promo("huge", 1, 1e40), promo("odd", 7, 10),
            promo("text", "1", 10)}},
          {"OUT_OF_TICKETS", {{{"_id", "sale"}, {"type", "sale"}, {"data", {{"id", "sale"}, {"rewardType", 1}, {"rewardAmount", 99}}}}}}}}};
    std::ofstream(std::string(BINGO_TEST_OUTPUT_DIR) + "/campaigns.json") << campaigns.dump();

    RoomPtr ann = playerInSession("mbcampann", "ss_campann");
    RoomPtr bob = playerInSession("mbcampbob", "ss_campbob");
    ASSERT_TRUE(ann && bob);
    const auto claim = [this](RoomConnection& session, const std::string& request, const std::string& campaign) {
        return askSession(session, Message("claimCampaignReward").addString(request).addString(campaign),
                          "campaignReward");
    };
    const struct {
        const char* campaign;
        int type;  // -1: refused
        int tickets;
        int coins;
    } cases[] = {{"none", -1, 0, 0}, {"zero", -1, 0, 0}, {"huge", -1, 0, 0}, {"odd", -1, 0, 0},
                 {"text", -1, 0, 0}, {"sale", -1, 0, 0}, {"t", 0, 25, 0},  {"4", 1, 0, 750}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.campaign);
        const std::int64_t tickets = service.ledger().allowance("mbcampann", Ledger::kTickets);
        const std::int64_t coins = service.vault().coins("mbcampann");
        const auto told = claim(*ann, std::string("a-") + c.campaign, c.campaign);
        ASSERT_TRUE(told);
        EXPECT_EQ(told->stringAt(1), c.campaign) << "the answer names the campaign";
        EXPECT_EQ(told->intAt(3), c.type);
        EXPECT_EQ(told->intAt(4), c.tickets + c.coins);
        EXPECT_EQ(service.ledger().allowance("mbcampann", Ledger::kTickets), tickets + c.tickets);
        EXPECT_EQ(service.vault().coins("mbcampann"), coins + c.coins);
        EXPECT_EQ(told->intAt(5), coins + c.coins) << "the vault's balance is told";
        if (c.type < 0) continue;
        const auto again = claim(*ann, std::string("b-") + c.campaign, c.campaign);
        ASSERT_TRUE(again);
        EXPECT_EQ(again->intAt(3), c.type) << "asked again: told again";
        EXPECT_EQ(again->intAt(4), c.tickets + c.coins);
        EXPECT_EQ(service.ledger().allowance("mbcampann", Ledger::kTickets), tickets + c.tickets) << "not paid again";
        EXPECT_EQ(service.vault().coins("mbcampann"), coins + c.coins) << "not paid again";
    }
    const std::int64_t bobCoins = service.vault().coins("mbcampbob");
    const auto bobs = claim(*bob, "b-4", "4");
    ASSERT_TRUE(bobs);
    EXPECT_EQ(service.vault().coins("mbcampbob"), bobCoins + 750) << "another player's own reward";
}

} // namespace
} // namespace gs::test
