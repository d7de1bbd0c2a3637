#include "standins/gameservice/service/CampaignRewards.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <string_view>

#include <nlohmann/json.hpp>

#include "standins/gameservice/service/PowerUpPacks.h"

namespace gs {

namespace {

// More than any campaign gives; a stray amount pays nothing.
constexpr double kMostRewardPowerUps = 1000;
constexpr double kMostRewardTickets = 100'000;
constexpr double kMostRewardCoins = 10'000'000;

const char* const kCampaignCoinsReason = "Cross Promotion";

// A field as the client reads a campaign's id: a text as it is, another
// value as its JSON text.
std::string idText(const nlohmann::json& id) { return id.is_string() ? id.get<std::string>() : id.dump(); }

std::optional<std::int64_t> whole(const nlohmann::json& data, const char* key, double most) {
    const auto it = data.find(key);
    if (it == data.end() || !it->is_number()) return std::nullopt;
    const double v = it->get<double>();
    if (!std::isfinite(v) || std::fabs(v) > most) return std::nullopt;
    return static_cast<std::int64_t>(v);
}

double mostOf(std::int64_t type) {
    return type == 0 ? kMostRewardTickets : type == 1 ? kMostRewardCoins : kMostRewardPowerUps;
}

void ensureCampaignRewardsTable(Database& db) {
    db.exec("CREATE TABLE IF NOT EXISTS campaign_rewards(user TEXT NOT NULL, campaign TEXT NOT NULL,"
            " type INTEGER NOT NULL, amount INTEGER NOT NULL, PRIMARY KEY(user, campaign))");
}

// The ticket or coin reward paid before for the campaign, if it was.
std::optional<CrossPromotionReward> paidBefore(Database& db, const std::string& userId, const std::string& campaignId) {
    auto paid = db.prepare("SELECT type, amount FROM campaign_rewards WHERE user = ? AND campaign = ?");
    paid.bind(1, userId).bind(2, campaignId);
    if (!paid.step()) return std::nullopt;
    return CrossPromotionReward{paid.integer(0), paid.integer(1)};
}

} // namespace

std::string campaignDocumentPath(const ServiceSettings& settings) {
    if (!settings.campaignDocumentPath.empty()) return settings.campaignDocumentPath;
    constexpr std::string_view kFileScheme = "file://";
    if (settings.contentBase.starts_with(kFileScheme))
        return settings.contentBase.substr(kFileScheme.size()) + "/crm/campaigns.json";
    return {};
}

std::optional<CrossPromotionReward> crossPromotionReward(const std::string& campaignsJson, const std::string& campaignId) {
    const nlohmann::json doc = nlohmann::json::parse(campaignsJson, nullptr, false);
    const nlohmann::json* triggers = doc.is_object() && doc.contains("triggers") ? &doc["triggers"] : nullptr;
    if (!triggers || !triggers->is_object()) return std::nullopt;
    for (const auto& [trigger, campaigns] : triggers->items()) {
        if (!campaigns.is_array()) continue;
        for (const nlohmann::json& campaign : campaigns) {
            if (!campaign.is_object() || campaign.value("type", nlohmann::json()) != "CrossPromotion") continue;
            const auto data = campaign.find("data");
            if (data == campaign.end() || !data->is_object() || !data->contains("id")) continue;
            if (idText((*data)["id"]) != campaignId) continue;
            const auto type = whole(*data, "rewardType", 2);
            if (!type || *type < 0) continue;
            const auto amount = whole(*data, "rewardAmount", mostOf(*type));
            if (amount && *amount > 0) return CrossPromotionReward{*type, *amount};
        }
    }
    return std::nullopt;
}

CampaignReward claimCampaignReward(ServiceContext& context, const std::string& userId, const std::string& campaignId) {
    CampaignReward out;
    const std::string path = campaignDocumentPath(context.settings);
    std::ifstream in(path, std::ios::binary);
    if (path.empty() || !in) {
        out.refusal = "the service has no campaign file";
        return out;
    }
    std::ostringstream text;
    text << in.rdbuf();
    const auto reward = crossPromotionReward(text.str(), campaignId);
    if (!reward) {
        out.refusal = "no cross-promotion \"" + campaignId + "\" has a reward";
        return out;
    }
    // The first load of the record is what makes a player one the service knows.
    if (!context.ledger.recordedOnce(userId, "welcome", Ledger::kPowerUps)) {
        out.refusal = "a campaign's reward comes after the record's first load";
        return out;
    }
    const std::string cause = "campaign " + campaignId;
    if (reward->type != 2) {
        Transaction claim(context.db);
        ensureCampaignRewardsTable(context.db);
        // Paid before: told again as it was paid, whatever the file says now.
        const std::optional<CrossPromotionReward> before = paidBefore(context.db, userId, campaignId);
        const CrossPromotionReward paid = before.value_or(*reward);
        if (!before) {
            context.db.prepare("INSERT INTO campaign_rewards(user, campaign, type, amount) VALUES(?, ?, ?, ?)")
                .bind(1, userId)
                .bind(2, campaignId)
                .bind(3, paid.type)
                .bind(4, paid.amount)
                .run();
            if (paid.type == 0) context.ledger.record(userId, cause, Ledger::kTickets, paid.amount);
            else context.vault.credit(userId, paid.amount, kCampaignCoinsReason, context.nowMs());
        }
        claim.commit();
        out.type = paid.type;
        out.amount = paid.amount;
            return out;
    }
    if (!context.draws) {
        out.refusal = "the service draws no power-ups";
        return out;
    }
    Transaction claim(context.db);
    out.ids = payPowerUpPackOnce(context.db, userId, cause, [&] {
        return payPowerUpPack(context.ledger, context.grants, *context.draws, userId, cause, reward->amount, false);
    });
    claim.commit();
    out.type = 2;
    out.amount = reward->amount;
    return out;
}

} // namespace gs
