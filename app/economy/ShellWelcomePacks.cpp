// The packs of power-ups the client asks the service for by name (the
// welcome packs, a cross-promotion's reward), as the service drew them, and
// a cross-promotion's tickets or coins, as the service paid them; a
// campaign's claim stays owed in the player's record until its answer is in.
#include "app/economy/ShellEconomy.h"

#include <algorithm>

#include "framework/dev/Dev.h"
#include "runtime/data/TextSplit.h"
#include "service/Session.h"

namespace bingo {

namespace {

// The record's campaign reward claims asked and not yet answered, by
// campaign id: {"type": …, "amount": …}.
constexpr const char* kOwedCampaignRewards = "campaignRewardsOwed";
// More than any campaign's pack gives.
constexpr std::int64_t kMostCampaignPowerUps = 1000;

} // namespace

void ShellEconomy::claimWelcomePack(const std::string& kind, int amount, std::function<void()> added, int triesLeft,
                                    std::function<void(const std::string& item)> toldItem) {
    if (amount <= 0) return;
    // The welcome answer's fourth field names the item given with the pack.
    auto told = [added = std::move(added), toldItem = std::move(toldItem)](const gs::Message& m, bool addedNow) {
        const std::string item = m.stringAt(3).value_or("");
        if (addedNow && toldItem && !item.empty()) toldItem(item);
        if (added) added();
    };
    claimToldPack(gs::Message("claimWelcomePowerUps").addString("welcome-" + kind).addString(kind), "welcomePowerUps", 2,
                  amount, std::move(told), triesLeft);
}

void ShellEconomy::claimCampaignReward(const std::string& campaignId, std::int64_t type, std::int64_t amount) {
    if (type < 0 || type > 2 || amount <= 0) return;
    nlohmann::json owed = m_n.save->getAttribute(kOwedCampaignRewards, nlohmann::json::object());
    if (!owed.is_object()) owed = nlohmann::json::object();
    owed[campaignId] = {{"type", type}, {"amount", amount}};
    m_n.save->setAttribute(kOwedCampaignRewards, owed);
    m_n.save->save();
    if (type == 2) askCampaignPack(campaignId, static_cast<int>(std::min<std::int64_t>(amount, kMostCampaignPowerUps)));
    else askCampaignReward(campaignId, 30);
}

void ShellEconomy::claimOwedCampaignRewards() {
    const nlohmann::json owed = m_n.save->getAttribute(kOwedCampaignRewards, nlohmann::json::object());
    if (!owed.is_object()) return;
    for (const auto& [campaignId, claim] : owed.items()) {
        const std::int64_t type = claim.is_object() ? claim.value("type", std::int64_t{-1}) : -1;
        const std::int64_t amount = claim.is_object() ? claim.value("amount", std::int64_t{0}) : 0;
        if (type == 2 && amount > 0)
            askCampaignPack(campaignId, static_cast<int>(std::min<std::int64_t>(amount, kMostCampaignPowerUps)));
        else if (type == 0 || type == 1)
            askCampaignReward(campaignId, 30);
        else
            fw::Dev::log("cross-promotion: the owed claim of campaign " + campaignId + " names no reward; it is not asked");
    }
}

bool ShellEconomy::settleCampaignClaim(const std::string& campaignId) {
    nlohmann::json owed = m_n.save->getAttribute(kOwedCampaignRewards, nlohmann::json::object());
    if (!owed.is_object() || !owed.contains(campaignId)) return false;
    owed.erase(campaignId);
    m_n.save->setAttribute(kOwedCampaignRewards, owed);
    return true;
}

void ShellEconomy::askCampaignPack(const std::string& campaignId, int amount) {
    // The pack's key keeps an answer told twice from adding twice.
    claimToldPack(gs::Message("claimCampaignReward").addString("campaign-" + campaignId).addString(campaignId),
                  "campaignReward", 2, amount,
                  [this, campaignId](const gs::Message&, bool) {
                      settleCampaignClaim(campaignId);
                      m_n.save->save();
                      refresh("PowerUps");
                  },
                  30);
}

void ShellEconomy::askCampaignReward(const std::string& campaignId, int triesLeft) {
    const std::string key = "campaign-" + campaignId;
    const auto told = [this, campaignId](const gs::Message& m) {
        // The claim is settled before the credit, so the save that carries
        // the credit no longer owes it.
        if (!settleCampaignClaim(campaignId))
            return fw::Dev::log("cross-promotion: campaign " + campaignId + "'s reward was credited before");
        const auto type = m.intAt(3);
        const auto amount = m.intAt(4);
        const auto coins = m.intAt(5);
        if (!type || !amount || !coins || *type < 0) {
            m_n.save->save();
            return fw::Dev::log("cross-promotion: the service paid no reward for campaign " + campaignId + ": " +
                                m.stringAt(6).value_or("no reason told"));
        }
        if (*type == 0) m_tickets->addTickets(*amount);
        else if (*type == 1) m_coins->takeServiceBalance(*coins);
        m_n.save->save();
        refresh(*type == 0 ? "Tickets" : "Money");
    };
    if (m_session && m_session->ask(gs::Message("claimCampaignReward").addString(key).addString(campaignId),
                                    "campaignReward", key, m_life.guard(told)))
        return;
    // Not asked now: the claim stays owed for a later try or the next start.
    if (triesLeft <= 0 || !m_n.loop)
        return fw::Dev::log("cross-promotion: no session room to ask for campaign " + campaignId + "'s reward");
    m_n.loop->setTimeout(1000.0,
                           m_life.guard([this, campaignId, triesLeft] { askCampaignReward(campaignId, triesLeft - 1); }));
}

void ShellEconomy::claimToldPack(const gs::Message& question, const std::string& answerType, std::size_t idsAt,
                                 int amount, std::function<void(const gs::Message&, bool)> added, int triesLeft) {
    const std::string key = question.stringAt(0).value_or("");
    const std::string what = question.stringAt(1).value_or("");
    // The request names the pack: told again in a later run, it adds nothing.
    const auto told = [this, key, what, idsAt, amount, added](const gs::Message& m) {
        const std::string ids = m.stringAt(idsAt).value_or("");
        bool addedNow = false;
        if (ids.empty()) fw::Dev::log("power-up pack: the service paid no " + what + " pack");
        else addedNow = m_powerUps->addDrawnPack(key, rt::splitText(ids, ","), amount);
        if (added) added(m, addedNow);
    };
    if (m_session && m_session->ask(question, answerType, key, m_life.guard(told))) return;
    if (triesLeft <= 0 || !m_n.loop)
        return fw::Dev::log("power-up pack: no session room to ask for the " + what + " pack; none is added");
    m_n.loop->setTimeout(1000.0, m_life.guard([this, question, answerType, idsAt, amount, added, triesLeft] {
        claimToldPack(question, answerType, idsAt, amount, added, triesLeft - 1);
    }));
}

} // namespace bingo
