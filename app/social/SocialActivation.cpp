// The activation's calls on the social features: the inbox rebuilt from the
// pending requests the message timer fetched, and the open message centre's
// list.
#include "app/LateNeighbour.h"
#include "app/social/ShellSocial.h"
#include "app/startup/ActivationFeatures.h"
#include "social/screens/Inbox.h"

namespace bingo {

namespace {

// The rebuilt inbox redraws the top bar's message badge (through the social
// layer's messages hook); an open message centre lists what came in.
void listInOpenInbox() {
    if (auto inbox = social::Inbox::current(); inbox && !inbox->closed() && !inbox->collecting())
        inbox->updateFriendsMessages();
}

class ActivationSocialOf final : public ActivationSocial {
public:
    explicit ActivationSocialOf(LateNeighbour<ShellSocial> social) : m_social(social) {}
    bool refreshMessages() override {
        ShellSocial* social = m_social.get();
        if (social) social->refreshMessages(listInOpenInbox);
        return social != nullptr;
    }
    void listMessages() override { listInOpenInbox(); }

private:
    LateNeighbour<ShellSocial> m_social;
};

} // namespace

std::shared_ptr<ActivationSocial> activationSocial(const std::unique_ptr<ShellSocial>& social) {
    return std::make_shared<ActivationSocialOf>(LateNeighbour<ShellSocial>::of(social));
}

} // namespace bingo
