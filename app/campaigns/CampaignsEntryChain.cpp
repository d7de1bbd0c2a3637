// The entry chain's call on the campaigns: the What's New campaign's popup.
#include "app/LateNeighbour.h"
#include "app/campaigns/ShellCampaigns.h"
#include "app/lobby/EntryChainNeighbours.h"

namespace bingo {

namespace {

class ChainCampaigns final : public EntryChainCampaigns {
public:
    explicit ChainCampaigns(LateNeighbour<ShellCampaigns> campaigns) : m_campaigns(campaigns) {}
    void openWhatsNewCampaign() override {
        if (ShellCampaigns* campaigns = m_campaigns.get()) campaigns->openWhatsNewCampaign();
    }

private:
    LateNeighbour<ShellCampaigns> m_campaigns;
};

} // namespace

std::shared_ptr<EntryChainCampaigns> entryChainCampaigns(const std::unique_ptr<ShellCampaigns>& campaigns) {
    return std::make_shared<ChainCampaigns>(LateNeighbour<ShellCampaigns>::of(campaigns));
}

} // namespace bingo
