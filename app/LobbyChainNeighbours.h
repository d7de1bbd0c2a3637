#pragma once
// What the lobby chain asks of the subsystems that sit above the shell's own
// reach or are not part of this build: the ad manager, the inbox, the vault's
// pending web purchases, sharing and the once-a-day
// analytics report. Each call
// completes at once; the defaults log one line and do nothing else, so the
// chain keeps its order and its frame spacing and the gap is still seen.
#include <string>

#include <nlohmann/json.hpp>

#include "framework/dev/Dev.h"

namespace bingo {

class LobbyChainNeighbours {
public:
    virtual ~LobbyChainNeighbours() = default;

    // The ad manager, and on devices the user segments.
    virtual void initAds(bool /*mobile*/) { notInThisBuild("initAds"); }
    // The on-load interstitial, prepared for its ad unit.
    virtual void createOnLoadInterstitial() { notInThisBuild("createOnLoadInterstitial"); }
    // Builds the inbox from the pending requests.
    virtual void initMessages() { notInThisBuild("initMessages"); }
    // Web purchases that were paid but not yet credited.
    virtual void recoverItemsFromVault() { notInThisBuild("recoverItemsFromVault"); }
    virtual void startSharing() { notInThisBuild("startSharing"); }
    virtual void dailyUserReport() { notInThisBuild("dailyUserReport"); }
    // The promotions, then the store's items.
    virtual void startPromotions() { notInThisBuild("startPromotions"); }
    // Rebuilds the inbox from the fetched pending requests (the message timer).
    virtual void addMessages(const nlohmann::json& /*requests*/) { notInThisBuild("addMessages"); }

protected:
    static void notInThisBuild(const char* step) {
        fw::Dev::standIn(std::string("chain neighbours: ") + step,
                         std::string("lobby chain: ") + step + " is not in this build");
    }
};

} // namespace bingo
