// The entry chain's services still reach the message centre (the social
// module's, app/social/SocialInbox.cpp) through the root.
#include "app/StartupShell.h"
#include "app/social/SocialModule.h"

namespace bingo {

void StartupShell::openInbox() { m_socialModule->openInbox(); }

} // namespace bingo
