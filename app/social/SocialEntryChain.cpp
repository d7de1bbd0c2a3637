// The entry chain's read of the social features: new messages in the inbox,
// which open the message centre once in a pass.
#include "app/LateNeighbour.h"
#include "app/lobby/EntryChainNeighbours.h"
#include "app/social/ShellSocial.h"

namespace bingo {

namespace {

class ChainSocial final : public EntryChainSocial {
public:
    explicit ChainSocial(LateNeighbour<ShellSocial> social) : m_social(social) {}
    bool inboxHasNew() override {
        ShellSocial* social = m_social.get();
        if (!social) return false;
        const auto& fresh = social->messages().newMessages();
        return fresh && !fresh->empty();
    }

private:
    LateNeighbour<ShellSocial> m_social;
};

} // namespace

std::shared_ptr<EntryChainSocial> entryChainSocial(const std::unique_ptr<ShellSocial>& social) {
    return std::make_shared<ChainSocial>(LateNeighbour<ShellSocial>::of(social));
}

} // namespace bingo
