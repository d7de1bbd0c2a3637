// The entry chain's read of the social features: new messages in the inbox,
// which open the message centre (the social module's) once in a pass.
#include "app/LateNeighbour.h"
#include "app/lobby/EntryChainNeighbours.h"
#include "app/social/ShellSocial.h"
#include "app/social/SocialModule.h"

namespace bingo {

namespace {

class ChainSocial final : public EntryChainSocial {
public:
    explicit ChainSocial(SocialModule& module) : m_module(module), m_social(LateNeighbour<ShellSocial>::of(module.social)) {}
    bool inboxHasNew() override {
        ShellSocial* social = m_social.get();
        if (!social) return false;
        const auto& fresh = social->messages().newMessages();
        return fresh && !fresh->empty();
    }
    void openInbox() override { m_module.openInbox(); }

private:
    SocialModule& m_module;
    LateNeighbour<ShellSocial> m_social;
};

} // namespace

std::shared_ptr<EntryChainSocial> entryChainSocial(SocialModule& social) {
    return std::make_shared<ChainSocial>(social);
}

} // namespace bingo
