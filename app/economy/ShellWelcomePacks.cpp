// The packs of power-ups the client asks the service for by name (the
// welcome packs, a cross-promotion's reward), as the service drew them, and
// a cross-promotion's tickets or coins, as the service paid them.
#include "app/economy/ShellEconomy.h"
#include "framework/dev/Dev.h"
#include "runtime/data/TextSplit.h"
#include "service/Session.h"

namespace bingo {

void ShellEconomy::claimWelcomePack(const std::string& kind, int amount, std::function<void()> added, int triesLeft) {
    if (amount <= 0) return;
    claimToldPack(gs::Message("claimWelcomePowerUps").addString("welcome-" + kind).addString(kind), "welcomePowerUps", 2,
                  amount, std::move(added), triesLeft);
}

void ShellEconomy::claimCampaignPack(const std::string& campaignId, int amount, std::function<void()> added,
                                     int triesLeft) {
    if (amount <= 0) return;
    claimToldPack(gs::Message("claimCampaignReward").addString("campaign-" + campaignId).addString(campaignId),
                  "campaignReward", 2, amount, std::move(added), triesLeft);
}

void ShellEconomy::claimCampaignReward(const std::string& campaignId, std::function<void()> paid, int triesLeft) {
    const std::string key = "campaign-" + campaignId;
    const auto told = [this, campaignId, paid](const gs::Message& m) {
        const auto type = m.intAt(3);
        const auto amount = m.intAt(4);
        const auto coins = m.intAt(5);
        if (!type || !amount || !coins || *type < 0)
            return fw::Dev::log("cross-promotion: the service paid no reward for campaign " + campaignId);
        if (*type == 0) m_tickets->addTickets(*amount);
        else if (*type == 1) m_coins->takeServiceBalance(*coins);
        if (paid) paid();
    };
    if (m_session && m_session->ask(gs::Message("claimCampaignReward").addString(key).addString(campaignId),
                                    "campaignReward", key, m_life.guard(told)))
        return;
    if (triesLeft <= 0 || !m_ctx.loop)
        return fw::Dev::log("cross-promotion: no session room to ask for campaign " + campaignId + "'s reward");
    m_ctx.loop->setTimeout(1000.0, m_life.guard([this, campaignId, paid, triesLeft] {
        claimCampaignReward(campaignId, paid, triesLeft - 1);
    }));
}

void ShellEconomy::claimToldPack(const gs::Message& question, const std::string& answerType, std::size_t idsAt,
                                 int amount, std::function<void()> added, int triesLeft) {
    const std::string key = question.stringAt(0).value_or("");
    const std::string what = question.stringAt(1).value_or("");
    // The request names the pack: told again in a later run, it adds nothing.
    const auto told = [this, key, what, idsAt, amount, added](const gs::Message& m) {
        const std::string ids = m.stringAt(idsAt).value_or("");
        if (ids.empty()) fw::Dev::log("power-up pack: the service paid no " + what + " pack");
        else m_powerUps->addDrawnPack(key, rt::splitText(ids, ","), amount);
        if (added) added();
    };
    if (m_session && m_session->ask(question, answerType, key, m_life.guard(told))) return;
    if (triesLeft <= 0 || !m_ctx.loop)
        return fw::Dev::log("power-up pack: no session room to ask for the " + what + " pack; none is added");
    m_ctx.loop->setTimeout(1000.0, m_life.guard([this, question, answerType, idsAt, amount, added, triesLeft] {
        claimToldPack(question, answerType, idsAt, amount, added, triesLeft - 1);
    }));
}

} // namespace bingo
