// The social popups in the running game: the message centre, which the top
// bar's mail button opens, the send-gifts popup with its friend picker,
// which the team board opens, the invite dialog of the board, the team
// strip and the daily tickets popup, and the one-kind friend picker of the
// profile's items; over the social layer's inbox store, gift operations and
// invites, the player's collections, the top bar's counters and the lobby's
// entry pass. The three social popups reach each other through their tabs.
#include <random>
#include "app/economy/EconomyModule.h"
#include "app/room/RoomModule.h"
#include "app/social/SocialModule.h"
#include "app/startup/StartupModule.h"

#include "app/AssetFailNotice.h"
#include "app/profile/CollectionChanges.h"
#include "app/Main.h"
#include "app/room/RoomContent.h"
#include "app/economy/ShellEconomy.h"
#include "app/social/ShellSocial.h"
#include "app/summary/ShellSummary.h"
#include "app/StartupShell.h"
#include "content/Rooms.h"
#include "economy/collections/Collections.h"
#include "framework/dev/Dev.h"
#include "framework/screens/UIManager.h"
#include "lobby/MainMenu.h"
#include "lobby/TopBar.h"
#include "platform/Platform.h"
#include "service/FBManager.h"
#include "social/screens/Inbox.h"
#include "social/screens/InviteDialog.h"
#include "social/screens/SelectGift.h"

namespace bingo {

namespace {

void lobbyAnimations() {
    auto* manager = fw::UIManager::i();
    if (!manager || !std::dynamic_pointer_cast<lobby::MainMenu>(manager->screen())) return;
    if (const auto& more = lobby::MainMenu::setup().neighbours.doAnimations) more();
}

void assetFail(const std::string& text, double ms) { showAssetFail(text, static_cast<int>(ms)); }

void showLoading() {
    if (Bingo* game = Main::game()) game->showLoading();
}

void hideLoading() {
    if (Bingo* game = Main::game()) game->hideLoading();
}

} // namespace

social::PickerHooks StartupShell::pickerHooks() {
    social::PickerHooks h;
    h.mobile = Platform::isMobile();
    h.gifts = &m_socialModule->social->gifts();
    h.sender = &m_socialModule->social->sender();
    h.amounts = giftAmounts;
    h.itemCount = [this](const std::string& key) -> std::int64_t {
        return m_summary ? m_summary->collections().collections().count(key) : 0;
    };
    return h;
}

void StartupShell::openSendGifts() {
    if (!m_socialModule->social) {
        fw::Dev::log("send gifts: the player save has not loaded yet");
        return;
    }
    social::SelectGiftHooks h;
    h.picker = pickerHooks();
    h.amazon = Platform::isAmazon();
    h.contentPlacement = [this](const std::string& placement, std::function<void()> done) {
        Platform::playHavenSendContentRequest(m_lifetime, placement, std::move(done));
    };
    h.lobbyAnimations = lobbyAnimations;
    h.closeTopSettings = [this] {
        if (lobby::TopBar* bar = topBar()) bar->closeSettings();
    };
    h.assetFail = assetFail;
    h.openTab = [this](const std::string& tab) { openSocialTab(tab); };
    social::SelectGift::open(std::move(h));
}

void StartupShell::openSocialTab(const std::string& tab) {
    if (tab == social::SocialTabs::MESSAGES) openInbox();
    else if (tab == social::SocialTabs::GIFTS) openSendGifts();
    else if (tab == social::SocialTabs::INVITE) openInviteDialog(false);
}

void StartupShell::openInviteDialog(bool clicked) {
    if (!m_socialModule->social) {
        fw::Dev::log("invite dialog: the player save has not loaded yet");
        return;
    }
    social::InviteHooks h;
    h.mobile = Platform::isMobile();
    h.amazon = Platform::isAmazon();
    h.invites = &m_socialModule->social->invites();
    h.invitableFriends = [this](const rt::Lifetime& owner, std::function<void(nlohmann::json)> done) {
        return m_startupModule->login->invitableFriends(owner, std::move(done));
    };
    h.inviteNew = [this](const std::string& to, std::function<void(bool)> answered) {
        if (!m_socialModule->social) return;
        m_socialModule->social->socialRequests().inviteNew(
            to, "", "", [answered] { answered(false); }, [answered] { answered(true); });
    };
    h.postInviteStory = [this] {
        if (m_socialModule->social) m_socialModule->social->gameAction().inviteAFriend();
    };
    h.openTab = [this](const std::string& tab) { openSocialTab(tab); };
    h.contentPlacement = [this](const std::string& placement, std::function<void()> done) {
        Platform::playHavenSendContentRequest(m_lifetime, placement, std::move(done));
    };
    h.lobbyAnimations = lobbyAnimations;
    h.assetFail = assetFail;
    h.random = [] {
        static std::mt19937_64 draw{std::random_device{}()};
        return std::uniform_real_distribution<double>(0.0, 1.0)(draw);
    };
    social::InviteDialog::open(std::move(h), clicked);
}

void StartupShell::openSelectFriend(const std::string& kind, bool request, std::function<void()> update) {
    if (!m_socialModule->social) {
        fw::Dev::log("friend picker: the player save has not loaded yet");
        return;
    }
    social::SelectFriend::open(pickerHooks(), kind, request, std::move(update));
}

void StartupShell::openInbox() {
    if (!m_socialModule->social) {
        fw::Dev::log("inbox: the player save has not loaded yet");
        return;
    }
    social::InboxHooks h;
    h.mobile = Platform::isMobile();
    h.amazon = Platform::isAmazon();
    h.messages = &m_socialModule->social->messages();
    h.gifts = &m_socialModule->social->gifts();
    h.collect = &m_socialModule->social->collect();
    h.sender = &m_socialModule->social->sender();
    h.amounts = giftAmounts;
    h.itemKnown = [this](const std::string& key) {
        return m_summary && m_summary->collections().collections().getItem(key) != nullptr;
    };
    h.itemCount = [this](const std::string& key) -> std::int64_t {
        return m_summary ? m_summary->collections().collections().count(key) : 0;
    };
    h.disableOldVersionCheck = [this] { return m_startupModule->login->switches().disableMessagesOldVersionCheck; };
    h.inboxSize = [this] { return social::inboxSize(m_startupModule->login->switches().messagingCenter); };
    h.friendName = [this](const std::string& uid) {
        const svc::Friend* f = m_startupModule->login->friendLists().getFriend(uid);
        return f ? f->firstName() : std::string();
    };
    h.pictureUrl = [this](const std::string& uid) { return m_startupModule->login->getPictureUrl(uid, "square"); };
    h.refreshCounters = [this] {
        for (const char* kind : {"Money", "Tickets", "PowerUps"}) refreshTopBar(kind);
    };
    h.contentPlacement = [this](const std::string& placement, std::function<void()> done) {
        Platform::playHavenSendContentRequest(m_lifetime, placement, std::move(done));
    };
    h.lobbyAnimations = lobbyAnimations;
    h.closeTopSettings = [this] {
        if (lobby::TopBar* bar = topBar()) bar->closeSettings();
    };
    h.showLoading = showLoading;
    h.hideLoading = hideLoading;
    h.friendsCompleted = [this] { return m_startupModule->login->friendLists().fbFriendsCompleted; };
    h.assetFail = assetFail;
    h.track = [this](const std::string& event, const nlohmann::json& fields) { track(event, fields); };
    h.playerLevel = [this] { return m_economyModule->economy ? static_cast<int>(m_economyModule->economy->level()) : 0; };
    h.openTab = [this](const std::string& tab) { openSocialTab(tab); };
    h.itemRoomName = [this](const std::string& key) -> std::string {
        const auto item = m_summary ? m_summary->collections().collections().getItem(key) : nullptr;
        const content::Rooms* rooms = catalogue();
        if (!item || item->room == 0 || !rooms) return "";
        const auto at = rooms->roomsData().find(static_cast<std::int32_t>(item->room));
        return at != rooms->roomsData().end() ? at->second.name : "";
    };
    h.itemPicture = [this](const std::string& key) -> std::string {
        const auto item = m_summary ? m_summary->collections().collections().getItem(key) : nullptr;
        return item && m_roomModule->roomContent ? m_roomModule->roomContent->resolve(item->path) : "";
    };
    h.lobbyCollectionsChanged = showLobbyEntry;
    h.completedCollections = [this] {
        openCollectionCompleteIfDue(m_summary ? &m_summary->collections().collections() : nullptr);
    };
    social::Inbox::open(std::move(h));
}

} // namespace bingo
