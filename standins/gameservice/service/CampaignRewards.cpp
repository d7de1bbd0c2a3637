#include "standins/gameservice/service/CampaignRewards.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <string_view>

#include <nlohmann/json.hpp>

#include "standins/gameservice/service/PowerUpPacks.h"

namespace gs {

namespace {

// More than any campaign gives; a stray amount draws no more.
constexpr double kMostRewardPowerUps = 1000;

// A field as the client reads a campaign's id: a text as it is, another
// value as its JSON text.
std::string idText(const nlohmann::json& id) { return id.is_string() ? id.get<std::string>() : id.dump(); }

std::optional<std::int64_t> whole(const nlohmann::json& data, const char* key) {
    const auto it = data.find(key);
    if (it == data.end() || !it->is_number()) return std::nullopt;
    const double v = it->get<double>();
    if (!std::isfinite(v) || std::fabs(v) > kMostRewardPowerUps) return std::nullopt;
    return static_cast<std::int64_t>(v);
}

} // namespace

std::string campaignDocumentPath(const ServiceSettings& settings) {
    if (!settings.campaignDocumentPath.empty()) return settings.campaignDocumentPath;
    constexpr std::string_view kFileScheme = "file://";
    if (settings.contentBase.starts_with(kFileScheme))
        return settings.contentBase.substr(kFileScheme.size()) + "/crm/campaigns.json";
    return {};
}

std::optional<std::int64_t> crossPromotionPowerUps(const std::string& campaignsJson, const std::string& campaignId) {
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
            const auto type = whole(*data, "rewardType");
            const auto amount = whole(*data, "rewardAmount");
            if (type == 2 && amount && *amount > 0) return amount;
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
    const auto amount = crossPromotionPowerUps(text.str(), campaignId);
    if (!amount) {
        out.refusal = "no cross-promotion \"" + campaignId + "\" rewards power-ups";
        return out;
    }
    // The first load of the record is what makes a player one the service knows.
    if (!context.ledger.recordedOnce(userId, "welcome", Ledger::kPowerUps)) {
        out.refusal = "a campaign's reward comes after the record's first load";
        return out;
    }
    if (!context.draws) {
        out.refusal = "the service draws no power-ups";
        return out;
    }
    Transaction claim(context.db);
    const std::string cause = "campaign " + campaignId;
    out.ids = payPowerUpPackOnce(context.db, userId, cause, [&] {
        return payPowerUpPack(context.ledger, context.grants, *context.draws, userId, cause, *amount, false);
    });
    claim.commit();
    return out;
}

} // namespace gs
