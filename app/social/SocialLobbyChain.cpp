// The lobby chain's calls on the social features: the inbox from the
// pending requests, and sharing.
#include "app/LateNeighbour.h"
#include "app/lobby/LobbyChainFeatures.h"
#include "app/social/ShellSocial.h"

namespace bingo {

namespace {

class LateStepsSocial final : public LobbyChainSocial {
public:
    explicit LateStepsSocial(LateNeighbour<ShellSocial> social) : m_social(social) {}
    bool initMessages() override {
        ShellSocial* social = m_social.get();
        if (social) social->initMessages();
        return social != nullptr;
    }
    bool startSharing() override {
        ShellSocial* social = m_social.get();
        if (social) social->startSharing();
        return social != nullptr;
    }

private:
    LateNeighbour<ShellSocial> m_social;
};

} // namespace

std::shared_ptr<LobbyChainSocial> lobbyChainSocial(const std::unique_ptr<ShellSocial>& social) {
    return std::make_shared<LateStepsSocial>(LateNeighbour<ShellSocial>::of(social));
}

} // namespace bingo
