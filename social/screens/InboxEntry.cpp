#include "social/screens/InboxEntry.h"

#include "framework/dev/Dev.h"
#include "framework/display/LibraryContent.h"
#include "social/screens/Inbox.h"

namespace social {

namespace {

// None when the library cannot make the class: the screen leaves the row out.
std::shared_ptr<rt::DisplayObjectContainer> inboxEntryContent() {
    try {
        return fw::fromLibrary(Inbox::LIBRARY, "inboxEntry").content.value_or(nullptr);
    } catch (const std::exception& e) {
        fw::Dev::log(std::string("inbox: a row cannot be made: ") + e.what());
        return nullptr;
    }
}

} // namespace

InboxEntry::InboxEntry(const WrpMessage& message, AMessenger& screen, bool canDelete)
    : AMessageEntry(message, screen, canDelete, inboxEntryContent()) {}

} // namespace social
