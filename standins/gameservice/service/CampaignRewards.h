#pragma once
// A cross-promotion campaign's reward, paid by the service from its own
// campaign file: the campaign the client names must be one of the file's
// "CrossPromotion" campaigns (its data's "id") with a reward of tickets,
// coins or a power-up pack ("rewardType" 0, 1 or 2, "rewardAmount" above 0).
// It is paid once per player and campaign: tickets into the ledger's
// allowance, coins into the vault, a pack drawn as a pack outside a round,
// each id recorded for itself and kept with the player. Asked again, the
// same reward is told and nothing more is paid.
//
// A first claim is paid only within the campaign's dates ("startDate" and
// "endDate", UTC seconds, each end excluded; one absent or 0 sets no bound)
// and once its goal is met as far as the service can know: the campaign's
// completion test ("userDataFields") passes on the other game's user data
// at its address ("userDataURL"), which the service reads itself where the
// campaign service serves it ("$SERVICE/images/<name>", the pictures'
// folder beside the campaign file). A goal at any other address is not
// the service's to see, and is refused: the client's word that it was met
// pays nothing.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "standins/gameservice/service/ServiceContext.h"

namespace gs {

struct CampaignReward {
    // The campaign's reward type and amount as the file has them (-1 and 0
    // when refused).
    std::int64_t type = -1;
    std::int64_t amount = 0;
    // The ids drawn for a power-up reward (the same at every claim of it).
    std::vector<std::string> ids;
    // Why the claim pays nothing; empty when it was paid (now or before).
    std::string refusal;
};

// The campaign file the service reads: the settings' own, else the
// "crm/campaigns.json" under a "file://" content base; empty when neither.
std::string campaignDocumentPath(const ServiceSettings& settings);

struct CrossPromotionReward {
    std::int64_t type = 0;  // 0 tickets, 1 coins, 2 a power-up pack
    std::int64_t amount = 0;
    // The campaign's dates (UTC seconds, 0: no bound) and its goal.
    double startDate = 0, endDate = 0;
    std::string userDataURL, userDataFields;
};

// The reward the campaign file's cross-promotion `campaignId` gives; none
// when the file names no such campaign or its reward is none of the three.
std::optional<CrossPromotionReward> crossPromotionReward(const std::string& campaignsJson, const std::string& campaignId);

// A claim of the cross-promotion `campaignId`'s reward.
CampaignReward claimCampaignReward(ServiceContext& context, const std::string& userId, const std::string& campaignId);

} // namespace gs
