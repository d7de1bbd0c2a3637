#pragma once
// The campaigns and ads as the root owns them: the full-screen and device
// ads, the campaigns (service, client, glue, popups) and the operator's
// incentive-ad network beside the embedded service.
#include <memory>

#include "app/campaigns/IncentiveAdPeer.h"
#include "app/campaigns/ShellAds.h"
#include "app/campaigns/ShellCampaigns.h"

namespace bingo {

struct CampaignsModule {
    // The teardown's first phase: the campaigns let go of the features made
    // with the record and of the root.
    void release() {
        if (campaigns) campaigns->release();
    }
    // The teardown's second phase, once every module has let go: its owners
    // are destroyed, newest first. The emptied slots stay until the root
    // goes, so a late neighbour read by a popup that closes with the stage
    // finds none.
    void destroyOwners() {
        campaigns.reset();
        adNetwork.reset();
        ads.reset();
    }

    std::unique_ptr<ShellAds> ads;
    std::unique_ptr<ShellCampaigns> campaigns;
    // Null where the payment desk is (on a device, against a standalone
    // service without an HTTP port on loopback).
    std::unique_ptr<IncentiveAdPeer> adNetwork;
};

} // namespace bingo
