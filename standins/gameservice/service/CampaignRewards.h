#pragma once
// A cross-promotion campaign's power-up reward, paid by the service from its
// own campaign file: the campaign the client names must be one of the file's
// "CrossPromotion" campaigns (its data's "id") whose reward is a power-up
// pack ("rewardType" 2, "rewardAmount" above 0). The pack is drawn once per
// player and campaign, as a pack outside a round, each id recorded for
// itself and kept with the player; asked again, the same ids are told and
// nothing more is paid. The other game's goal, which the client checks at
// the campaign's user-data address, is not the service's to see.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "standins/gameservice/service/ServiceContext.h"

namespace gs {

struct CampaignReward {
    // The ids drawn for the campaign (the same at every claim of it).
    std::vector<std::string> ids;
    // Why the claim pays nothing; empty when it was paid (now or before).
    std::string refusal;
};

// The campaign file the service reads: the settings' own, else the
// "crm/campaigns.json" under a "file://" content base; empty when neither.
std::string campaignDocumentPath(const ServiceSettings& settings);

// The size of the power-up pack the campaign file's cross-promotion
// `campaignId` rewards; none when the file names no such campaign or its
// reward is not a power-up pack.
std::optional<std::int64_t> crossPromotionPowerUps(const std::string& campaignsJson, const std::string& campaignId);

// A claim of the cross-promotion `campaignId`'s power-up reward.
CampaignReward claimCampaignReward(ServiceContext& context, const std::string& userId, const std::string& campaignId);

} // namespace gs
