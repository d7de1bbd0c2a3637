// The top bar's message badge: the inbox's entries, once its list exists.
#include "app/LateNeighbour.h"
#include "app/lobby/TopBarProviders.h"
#include "app/social/ShellSocial.h"

namespace bingo {

namespace {

class InboxBadge final : public TopBarInboxCount {
public:
    explicit InboxBadge(LateNeighbour<ShellSocial> social) : m_social(social) {}
    std::optional<int> inboxCount() override {
        // Looked up on each call and not kept, since the features may be made after this object or
        // already be gone.
        ShellSocial* social = m_social.get();
        if (!social) return std::nullopt;
        const auto& inbox = social->messages().messagesInbox();
        // An absent list gives no value, while a list that exists but is empty gives 0.
        if (!inbox) return std::nullopt;
        return static_cast<int>(inbox->size());
    }

private:
    LateNeighbour<ShellSocial> m_social;
};

} // namespace

std::shared_ptr<TopBarInboxCount> topBarSocial(const std::unique_ptr<ShellSocial>& social) {
    // Binds the slot, not its present content, so `social` may still be null here.
    return std::make_shared<InboxBadge>(LateNeighbour<ShellSocial>::of(social));
}

} // namespace bingo
