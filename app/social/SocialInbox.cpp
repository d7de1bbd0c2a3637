// The message centre, which the top bar's mail button, the lobby's entry
// popups and the social popups' tabs open: over the social layer's inbox
// store, gift operations and sender, the login's friends and switches, the
// player's collections and level, the room content's pictures, the main
// object's loading overlay and the module's side (the top bar, the lobby's
// catalogue); its tabs open the other social popups
// (app/social/SocialScreens.cpp).
#include "app/social/SocialModule.h"

#include "app/economy/EconomyModule.h"
#include "app/profile/CollectionChanges.h"
#include "app/room/RoomContent.h"
#include "app/room/RoomModule.h"
#include "app/social/SocialPopupHooks.h"
#include "app/startup/StartupModule.h"
#include "app/summary/ShellSummary.h"
#include "app/tracking/TrackingModule.h"
#include "content/Rooms.h"
#include "economy/collections/Collections.h"
#include "framework/dev/Dev.h"
#include "platform/Platform.h"
#include "service/FBManager.h"
#include "social/screens/Inbox.h"

namespace bingo {

// Fills one set of hooks and hands it to the inbox screen, so the screen reaches the rest of the
// game only through these callbacks and pointers. createSocial must have run first, as it makes
// both the social owner and the module's side. release drops the side while the owner still
// exists, which is why the guard tests both.
void SocialModule::openInbox() {
    // A shared copy, which the callbacks below capture by value: the side they call stays alive
    // even after release resets m_root.
    const std::shared_ptr<SocialModuleSide> root = m_root;
    if (!social || !root) {
        fw::Dev::log("inbox: the player save has not loaded yet");
        return;
    }
    social::InboxHooks h;
    h.mobile = Platform::isMobile();
    h.amazon = Platform::isAmazon();
    // These four are plain pointers into the social owner's own members, so they are valid only
    // until destroyOwners resets it.
    h.messages = &social->messages();
    h.gifts = &social->gifts();
    h.collect = &social->collect();
    h.sender = &social->sender();
    h.amounts = giftAmounts;
    // The summary is made after the social features, so this and the other collection hooks look
    // it up at each call; until it exists no item is known and the counts are 0.
    h.itemKnown = [this](const std::string& key) {
        return m_summary && m_summary->collections().collections().getItem(key) != nullptr;
    };
    h.itemCount = [this](const std::string& key) -> std::int64_t {
        return m_summary ? m_summary->collections().collections().count(key) : 0;
    };
    h.disableOldVersionCheck = [this] { return m_startup.login->switches().disableMessagesOldVersionCheck; };
    h.inboxSize = [this] { return social::inboxSize(m_startup.login->switches().messagingCenter); };
    // A uid that is not in the friend lists gives an empty name.
    h.friendName = [this](const std::string& uid) {
        const svc::Friend* f = m_startup.login->friendLists().getFriend(uid);
        return f ? f->firstName() : std::string();
    };
    h.pictureUrl = [this](const std::string& uid) { return m_startup.login->getPictureUrl(uid, "square"); };
    h.refreshCounters = [root] { root->refreshCounters(); };
    h.contentPlacement = [this](const std::string& placement, std::function<void()> done) {
        Platform::playHavenSendContentRequest(m_lifetime, placement, std::move(done));
    };
    h.lobbyAnimations = socialPopupLobbyAnimations;
    h.closeTopSettings = [root] { root->closeTopSettings(); };
    // The overlay is captured as a shared pointer and called without a test, so the constructor
    // must have been given one.
    h.showLoading = [overlay = m_later.overlay] { overlay->showLoading(""); };
    h.hideLoading = [overlay = m_later.overlay] { overlay->hideLoading(); };
    h.friendsCompleted = [this] { return m_startup.login->friendLists().fbFriendsCompleted; };
    h.assetFail = socialPopupAssetFail;
    h.track = [this](const std::string& event, const nlohmann::json& fields) { m_tracking.track(event, fields); };
    h.playerLevel = [this] { return m_economy.economy ? static_cast<int>(m_economy.economy->level()) : 0; };
    h.openTab = [this](const std::string& tab) { openSocialTab(tab); };
    // Goes from item key to room id to catalogue entry: an item whose room is 12 gets the name
    // stored under 12. An unknown key, room 0, a catalogue not yet there or a room it lacks all
    // give an empty name.
    h.itemRoomName = [this, root](const std::string& key) -> std::string {
        const auto item = m_summary ? m_summary->collections().collections().getItem(key) : nullptr;
        const content::Rooms* rooms = root->catalogue();
        if (!item || item->room == 0 || !rooms) return "";
        const auto at = rooms->roomsData().find(static_cast<std::int32_t>(item->room));
        return at != rooms->roomsData().end() ? at->second.name : "";
    };
    h.itemPicture = [this](const std::string& key) -> std::string {
        const auto item = m_summary ? m_summary->collections().collections().getItem(key) : nullptr;
        return item && m_room.roomContent ? m_room.roomContent->resolve(item->path) : "";
    };
    h.lobbyCollectionsChanged = showLobbyEntry;
    h.completedCollections = [this] {
        openCollectionCompleteIfDue(m_summary ? &m_summary->collections().collections() : nullptr);
    };
    social::Inbox::open(std::move(h));
}

} // namespace bingo
