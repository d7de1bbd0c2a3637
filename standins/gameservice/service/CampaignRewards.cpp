#include "standins/gameservice/service/CampaignRewards.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

#include <nlohmann/json.hpp>

#include "crm/goals/CompletionTest.h"
#include "runtime/store/ConfinedPath.h"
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

// A campaign date in UTC seconds; 0 (no bound) when absent, 0 or not a number.
double dateOf(const nlohmann::json& data, const char* key) {
    const auto it = data.find(key);
    if (it == data.end() || !it->is_number()) return 0;
    const double v = it->get<double>();
    return std::isfinite(v) && v > 0 ? v : 0;
}

// Why the campaign pays nothing at this time: before its start or after its end.
std::optional<std::string> outsideDates(const CrossPromotionReward& reward, std::int64_t nowMs) {
    const double now = static_cast<double>(nowMs) / 1000.0;
    if (reward.startDate > 0 && !(now > reward.startDate))
        return "the campaign starts at " + std::to_string(static_cast<std::int64_t>(reward.startDate)) + " (UTC seconds)";
    if (reward.endDate > 0 && !(now < reward.endDate))
        return "the campaign ended at " + std::to_string(static_cast<std::int64_t>(reward.endDate)) + " (UTC seconds)";
    return std::nullopt;
}

constexpr std::string_view kServiceImages = "$SERVICE/images/";
// More than any user-data answer.
constexpr std::uintmax_t kMostUserDataBytes = 64 * 1024;

// Why the campaign's goal is not met as far as the service can know: its
// user data is read where the campaign service serves it (the query, which
// names the player, plays no part there) and its completion test applied.
std::optional<std::string> goalUnmet(const CrossPromotionReward& reward, const std::string& campaignFile) {
    const std::string& url = reward.userDataURL;
    if (!url.starts_with(kServiceImages))
        return "the campaign's goal is at \"" + url + "\", which the service cannot read";
    const std::string name = url.substr(kServiceImages.size(), url.find('?') - kServiceImages.size());
    const auto folder = std::filesystem::path(campaignFile).parent_path() / "images";
    const auto bytes = rt::confined::readFile(folder, name, kMostUserDataBytes);
    if (!bytes.ok()) return "the campaign's user data \"" + name + "\" cannot be read: " + bytes.error;
    const nlohmann::json answer = nlohmann::json::parse(bytes.value->begin(), bytes.value->end(), nullptr, false);
    if (answer.is_discarded()) return "the campaign's user data \"" + name + "\" is not JSON";
    const std::optional<bool> met = crm::completionTestPasses(reward.userDataFields, answer);
    if (!met || !*met) return "the campaign's goal (\"" + reward.userDataFields + "\") is not met";
    return std::nullopt;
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
            if (!amount || *amount <= 0) continue;
            CrossPromotionReward reward{*type, *amount, dateOf(*data, "startDate"), dateOf(*data, "endDate"), "", ""};
            if (const auto at = data->find("userDataURL"); at != data->end() && at->is_string()) reward.userDataURL = *at;
            if (const auto test = data->find("userDataFields"); test != data->end() && test->is_string())
                reward.userDataFields = *test;
            return reward;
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
    // A reward paid before is told again whatever the dates and the goal say
    // now; a first claim must be within the dates and its goal met.
    bool paidOnce = false;
    if (reward->type == 2) {
        paidOnce = keptPowerUpPack(context.db, userId, cause).has_value();
    } else {
        ensureCampaignRewardsTable(context.db);
        paidOnce = paidBefore(context.db, userId, campaignId).has_value();
    }
    if (!paidOnce) {
        std::optional<std::string> why = outsideDates(*reward, context.nowMs());
        if (!why) why = goalUnmet(*reward, path);
        if (why) {
            out.refusal = "the cross-promotion \"" + campaignId + "\" pays nothing: " + *why;
            return out;
        }
    }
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
