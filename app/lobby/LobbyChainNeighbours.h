#pragma once
// Where the lobby chain's steps go when the shell's own owner of the step
// (the social layer, the store, the offers) is missing: the ad manager, the
// inbox, the vault's pending web purchases, sharing and the once-a-day
// analytics report. The shell builds those owners with the economy, before
// the chain exists, so reaching a default here is a wiring fault: it is
// reported (rt::emptyHook) and completes at once, so the chain keeps its
// order and its frame spacing. A test may put a recorder in its place.
#include <string>

#include <nlohmann/json.hpp>

#include "framework/dev/Dev.h"
#include "runtime/core/EmptyHook.h"

namespace bingo {

class LobbyChainNeighbours {
public:
    virtual ~LobbyChainNeighbours() = default;

    // The ad manager, and on devices the user segments.
    virtual void initAds(bool /*mobile*/) { wiringFault("initAds"); }
    // The on-load interstitial, prepared for its ad unit.
    virtual void createOnLoadInterstitial() { wiringFault("createOnLoadInterstitial"); }
    // Builds the inbox from the pending requests.
    virtual void initMessages() { wiringFault("initMessages"); }
    // Web purchases that were paid but not yet credited.
    virtual void recoverItemsFromVault() { wiringFault("recoverItemsFromVault"); }
    virtual void startSharing() { wiringFault("startSharing"); }
    virtual void dailyUserReport() { wiringFault("dailyUserReport"); }
    // The promotions, then the store's items.
    virtual void startPromotions() { wiringFault("startPromotions"); }
    // Rebuilds the inbox from the fetched pending requests (the message timer).
    virtual void addMessages(const nlohmann::json& /*requests*/) { wiringFault("addMessages"); }

protected:
    static void wiringFault(const char* step) { rt::emptyHook(std::string("chain neighbours: ") + step); }
};

} // namespace bingo
