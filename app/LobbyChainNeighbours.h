#pragma once
// What the lobby chain asks of the subsystems that sit above the shell's own
// reach or are not part of this build: the ad manager, the inbox, the vault's
// pending web purchases, sharing, the lobby's first-time spinner, its popup
// chain and refund notice, and the once-a-day analytics report. Each call
// completes at once; the defaults do the nothing their owners would do
// before they exist, so the chain keeps its order and its frame spacing.
#include <string>

namespace bingo {

class LobbyChainNeighbours {
public:
    virtual ~LobbyChainNeighbours() = default;

    // The room-content check and download of the room-asset cache.
    virtual void checkRoomContent() {}
    // The ad manager, and on devices the user segments.
    virtual void initAds(bool /*mobile*/) {}
    // The on-load interstitial, prepared for its ad unit.
    virtual void createOnLoadInterstitial() {}
    // Builds the inbox from the pending requests.
    virtual void initMessages() {}
    // Web purchases that were paid but not yet credited.
    virtual void recoverItemsFromVault() {}
    virtual void startSharing() {}
    virtual void showDailySpinFirstTime() {}
    virtual void dailyUserReport() {}
    virtual void startXmlCache() {}
    // The lobby's popup chain at entry, and the refund notice it shows next.
    virtual void runLobbyPopupChain() {}
    virtual void setRefundNotice(const std::string& /*text*/) {}
};

} // namespace bingo
