// The session room's calls on the campaigns: the lobby's campaign at the
// first promotions notice, once the campaigns are made.
#include "app/campaigns/CampaignsModule.h"
#include "app/campaigns/ShellCampaigns.h"
#include "app/startup/SessionScreens.h"

namespace bingo {

namespace {

class SessionCampaignsOf final : public SessionCampaigns {
public:
    explicit SessionCampaignsOf(CampaignsModule& campaigns) : m_campaigns(campaigns) {}
    void showLobbyCampaign() override {
        if (m_campaigns.campaigns) m_campaigns.campaigns->glue().showCRMPopup("GAME_LOAD", true);
    }

private:
    CampaignsModule& m_campaigns;
};

} // namespace

std::shared_ptr<SessionCampaigns> sessionCampaigns(CampaignsModule& campaigns) {
    return std::make_shared<SessionCampaignsOf>(campaigns);
}

} // namespace bingo
