// The social popups the root still opens in the running game: the
// send-gifts popup with its friend picker, which the team board opens, the
// invite dialog of the board, and the one-kind friend picker of the
// profile's items; over the social layer's gift operations and invites, the
// player's collections and the top bar. The message centre is the social
// module's (app/social/SocialInbox.cpp); the popups reach each other
// through their tabs.
#include <random>

#include "app/StartupShell.h"
#include "app/social/ShellSocial.h"
#include "app/social/SocialModule.h"
#include "app/social/SocialPopupHooks.h"
#include "app/startup/StartupModule.h"
#include "app/summary/ShellSummary.h"
#include "economy/collections/Collections.h"
#include "framework/dev/Dev.h"
#include "lobby/TopBar.h"
#include "platform/Platform.h"
#include "service/FBManager.h"
#include "social/screens/Inbox.h"
#include "social/screens/InviteDialog.h"
#include "social/screens/SelectGift.h"

namespace bingo {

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
    h.lobbyAnimations = socialPopupLobbyAnimations;
    h.closeTopSettings = [this] {
        if (lobby::TopBar* bar = topBar()) bar->closeSettings();
    };
    h.assetFail = socialPopupAssetFail;
    h.openTab = [this](const std::string& tab) { openSocialTab(tab); };
    social::SelectGift::open(std::move(h));
}

void StartupShell::openSocialTab(const std::string& tab) {
    if (tab == social::SocialTabs::MESSAGES) m_socialModule->openInbox();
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
    h.lobbyAnimations = socialPopupLobbyAnimations;
    h.assetFail = socialPopupAssetFail;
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

} // namespace bingo
