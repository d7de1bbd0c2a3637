// The social popups of the running game besides the message centre
// (app/social/SocialInbox.cpp): the send-gifts popup with its friend picker,
// which the team board and the announcement open, the invite dialog, and
// the one-kind friend picker of the profile's items and the store's gifts;
// over the social layer's gift operations and invites, the login's
// invitable friends, the player's collections and the top bar's settings
// box. The popups reach each other through their tabs.
#include <random>

#include "app/social/SocialModule.h"
#include "app/social/SocialPopupHooks.h"
#include "app/startup/StartupModule.h"
#include "app/summary/ShellSummary.h"
#include "economy/collections/Collections.h"
#include "framework/dev/Dev.h"
#include "platform/Platform.h"
#include "service/FBManager.h"
#include "social/screens/Inbox.h"
#include "social/screens/InviteDialog.h"
#include "social/screens/SelectGift.h"

namespace bingo {

social::PickerHooks SocialModule::pickerHooks() {
    social::PickerHooks h;
    h.mobile = Platform::isMobile();
    h.gifts = &social->gifts();
    h.sender = &social->sender();
    h.amounts = giftAmounts;
    h.itemCount = [this](const std::string& key) -> std::int64_t {
        return m_summary ? m_summary->collections().collections().count(key) : 0;
    };
    return h;
}

void SocialModule::openSendGifts() {
    const std::shared_ptr<SocialModuleSide> root = m_root;
    if (!social || !root) {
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
    h.closeTopSettings = [root] { root->closeTopSettings(); };
    h.assetFail = socialPopupAssetFail;
    h.openTab = [this](const std::string& tab) { openSocialTab(tab); };
    social::SelectGift::open(std::move(h));
}

void SocialModule::openSocialTab(const std::string& tab) {
    if (tab == social::SocialTabs::MESSAGES) openInbox();
    else if (tab == social::SocialTabs::GIFTS) openSendGifts();
    else if (tab == social::SocialTabs::INVITE) openInviteDialog(false);
}

void SocialModule::openInviteDialog(bool clicked) {
    if (!social) {
        fw::Dev::log("invite dialog: the player save has not loaded yet");
        return;
    }
    social::InviteHooks h;
    h.mobile = Platform::isMobile();
    h.amazon = Platform::isAmazon();
    h.invites = &social->invites();
    h.invitableFriends = [this](const rt::Lifetime& owner, std::function<void(nlohmann::json)> done) {
        return m_startup.login->invitableFriends(owner, std::move(done));
    };
    h.inviteNew = [this](const std::string& to, std::function<void(bool)> answered) {
        if (!social) return;
        social->socialRequests().inviteNew(
            to, "", "", [answered] { answered(false); }, [answered] { answered(true); });
    };
    h.postInviteStory = [this] {
        if (social) social->gameAction().inviteAFriend();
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

void SocialModule::openSelectFriend(const std::string& kind, bool request, std::function<void()> update) {
    if (!social) {
        fw::Dev::log("friend picker: the player save has not loaded yet");
        return;
    }
    social::SelectFriend::open(pickerHooks(), kind, request, std::move(update));
}

} // namespace bingo
