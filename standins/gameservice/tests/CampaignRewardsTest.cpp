// A cross-promotion's ticket or coin reward is paid by the service from its
// own campaign file: the amount the file names, once per player and
// campaign, told again (and not paid again) when asked again; a campaign the
// file does not name, or one with another kind of reward, pays nothing. A
// first claim is paid only within the campaign's dates and once its goal is
// met on the other game's user data the service reads itself; a refusal
// says why.
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "standins/gameservice/tests/LedgerFixture.h"

namespace gs::test {
namespace {

ServiceSettings withCampaigns() {
    ServiceSettings s = ledgerSettings();
    s.campaignDocumentPath = (caseFolder("campaign-rewards") / "campaigns.json").string();
    return s;
}

class CampaignRewards : public LedgerFlow {
protected:
    CampaignRewards() : LedgerFlow(withCampaigns()) {}
};

TEST_F(CampaignRewards, ATicketOrCoinRewardIsTheFilesAmountPaidOncePerPlayer) {
    const nlohmann::json goal = reachedGoal(service.settings().campaignDocumentPath);
    const auto promo = [&goal](const nlohmann::json& id, const nlohmann::json& type, const nlohmann::json& amount) {
        nlohmann::json data = goal;
        data.update({{"id", id}, {"rewardType", type}, {"rewardAmount", amount}});
        return nlohmann::json{{"_id", "promo"}, {"type", "CrossPromotion"}, {"data", data}};
    };
    const nlohmann::json campaigns = {
        {"triggers",
         {{"GAME_LOAD_2",
           {promo("t", 0, 25), promo(4, 1, 750), promo("zero", 1, 0), promo("huge", 1, 1e40), promo("odd", 7, 10),
            promo("text", "1", 10)}},
          {"OUT_OF_TICKETS", {{{"_id", "sale"}, {"type", "sale"}, {"data", {{"id", "sale"}, {"rewardType", 1}, {"rewardAmount", 99}}}}}}}}};
    std::ofstream(service.settings().campaignDocumentPath) << campaigns.dump();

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

// The dates and the goal, as far as the service can know them: a first
// claim outside the dates, of a goal not met or of one the service cannot
// read pays nothing and is told why; a reward paid before is told again
// after its campaign ended.
TEST_F(CampaignRewards, AFirstClaimIsPaidOnlyWithinTheDatesOnceTheGoalTheServiceReadsIsMet) {
    const double now = static_cast<double>(service.nowMs()) / 1000.0;
    const nlohmann::json goal = reachedGoal(service.settings().campaignDocumentPath);
    const auto folder = std::filesystem::path(service.settings().campaignDocumentPath).parent_path();
    const auto images = folder / "images";
    std::ofstream(images / "low.json") << nlohmann::json{{"stats", {{"level", 2}}}}.dump();
    std::ofstream(images / "garbled.json") << "{stats:";
    std::filesystem::create_directories(folder / "elsewhere");
    std::ofstream(folder / "elsewhere" / "goal.json") << goal.dump();
    std::error_code ignored;
    std::filesystem::remove(images / "linked.json", ignored);
    std::filesystem::create_symlink(folder / "elsewhere" / "goal.json",
                                    images / "linked.json");
    struct Case {
        const char* campaign;
        nlohmann::json data; // the campaign's dates and goal, over the reached goal
        const char* refusal; // a part of the reason told; none: paid
    };
    const Case cases[] = {
        {"open", {{"startDate", now - 3600}, {"endDate", now + 3600}}, nullptr},
        {"undated", nlohmann::json::object(), nullptr},
        {"early", {{"startDate", now + 3600}}, "the campaign starts at"},
        {"ended", {{"endDate", now - 1}}, "the campaign ended at"},
        {"unmet", {{"userDataFields", "stats;level|>9"}}, "is not met"},
        {"low", {{"userDataURL", "$SERVICE/images/low.json?id=[FBID]"}}, "is not met"},
        {"elsewhere", {{"userDataURL", "https://games.example/goal.json?id=[FBID]"}}, "which the service cannot read"},
        {"goalless", {{"userDataURL", nullptr}}, "which the service cannot read"},
        {"missing", {{"userDataURL", "$SERVICE/images/none.json"}}, "cannot be read"},
        {"climbing", {{"userDataURL", "$SERVICE/images/../elsewhere/goal.json"}}, "cannot be read"},
        {"linked", {{"userDataURL", "$SERVICE/images/linked.json"}}, "cannot be read"},
        {"garbled", {{"userDataURL", "$SERVICE/images/garbled.json"}}, "is not JSON"},
    };
    const auto write = [&](const std::vector<std::pair<std::string, nlohmann::json>>& changed) {
        nlohmann::json promos = nlohmann::json::array();
        for (const Case& c : cases) {
            nlohmann::json data = goal;
            data.update(c.data);
            for (const auto& [id, change] : changed)
                if (id == c.campaign) data.update(change);
            data.update({{"id", c.campaign}, {"rewardType", 1}, {"rewardAmount", 100}});
            promos.push_back({{"_id", c.campaign}, {"type", "CrossPromotion"}, {"data", data}});
        }
        std::ofstream(service.settings().campaignDocumentPath)
            << nlohmann::json{{"triggers", {{"GAME_LOAD_2", promos}}}}.dump();
    };
    write({});
    RoomPtr ann = playerInSession("mbdates", "ss_dates");
    ASSERT_TRUE(ann);
    const auto claim = [&](const std::string& request, const std::string& campaign) {
        return askSession(*ann, Message("claimCampaignReward").addString(request).addString(campaign), "campaignReward");
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.campaign);
        const std::int64_t coins = service.vault().coins("mbdates");
        const std::size_t logged = errors();
        const auto told = claim(std::string("d-") + c.campaign, c.campaign);
        ASSERT_TRUE(told);
        ASSERT_EQ(told->size(), 7u) << "the seventh field says why nothing was paid";
        EXPECT_EQ(told->intAt(3), c.refusal ? -1 : 1);
        EXPECT_EQ(service.vault().coins("mbdates"), coins + (c.refusal ? 0 : 100));
        const std::string why = told->stringAt(6).value_or("-");
        if (!c.refusal) {
            EXPECT_EQ(why, "");
            continue;
        }
        EXPECT_NE(why.find(c.refusal), std::string::npos) << why;
        EXPECT_EQ(why.rfind(std::string("the cross-promotion \"") + c.campaign + "\" pays nothing: ", 0), 0u) << why;
        ASSERT_EQ(errors(), logged + 1) << "a refusal is logged";
        EXPECT_NE(service.errorLog().entries().back().details.find(c.refusal), std::string::npos);
    }
    // The paid campaign has ended since, and its goal is no longer met: asked
    // again, it is told as it was paid, and nothing more is paid.
    write({{"open", {{"endDate", now - 1}, {"userDataFields", "stats;level|>9"}}}});
    const std::int64_t coins = service.vault().coins("mbdates");
    const auto again = claim("d-open-again", "open");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->intAt(3), 1);
    EXPECT_EQ(again->intAt(4), 100);
    EXPECT_EQ(again->stringAt(6), "");
    EXPECT_EQ(service.vault().coins("mbdates"), coins);
}

} // namespace
} // namespace gs::test
