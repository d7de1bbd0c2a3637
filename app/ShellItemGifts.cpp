// Sending a collection item to team mates, or asking them for one, from the
// item popups of the store and the profile: the friend picker of the social
// layer for the item's gift kind ("collection_" and the item key).
#include "app/StartupShell.h"
#include "framework/dev/Dev.h"
#include "social/screens/FriendPicker.h"

namespace bingo {

void StartupShell::selectFriend(const std::string& kind, bool request, std::function<void()> update) {
    if (!m_social) {
        fw::Dev::log("friend picker: the player save has not loaded yet; " + kind + " is not sent");
        return;
    }
    if (!social::SelectFriend::open(pickerHooks(), kind, request, std::move(update)))
        fw::Dev::log("friend picker: it could not open for " + kind);
}

} // namespace bingo
