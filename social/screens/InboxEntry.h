#pragma once
// The message centre's row: an instance of the "messages" library's
// "inboxEntry" class; the behaviour is the base row's.
#include "social/screens/AMessageEntry.h"

namespace social {

class InboxEntry : public AMessageEntry {
public:
    InboxEntry(const WrpMessage& message, AMessenger& screen, bool canDelete = true);
};

} // namespace social
