// The upsell checks' steps over their typed neighbours: the launch store's
// flag, the first run, the record, the profile and the private record, the
// mailing list, the requests, the like reward, the device guest's merge, the
// popups and the lobby they wait for.
#include "app/lobby/UpsellFeatures.h"

#include <nlohmann/json.hpp>

#include "app/WiredNeighbours.h"
#include "app/lobby/UpsellCheck.h"
#include "framework/assets/Assets.h"
#include "framework/screens/UIManager.h"
#include "platform/PageScripts.h"
#include "service/FBManager.h"
#include "service/Guest.h"
#include "service/GuestMerge.h"
#include "service/GuestPopups.h"
#include "service/Updates.h"

namespace bingo {

std::vector<std::string> UpsellFeatures::missingSlots() const {
    std::vector<std::string> missing;
    const auto need = [&](const char* name, bool set) {
        if (!set) missing.push_back(std::string("upsell neighbours: ") + name);
    };
    need("startup", startup != nullptr);
    need("economy", economy != nullptr);
    need("root", root != nullptr);
    return missing;
}

void fillUpsellFeatures(UpsellSteps& s, UpsellFeatures neighbours, UpsellLobbySide lobby) {
    const auto n = std::make_shared<const WiredNeighbours<UpsellFeatures>>(std::move(neighbours));
    s.upsellDone = [n] { return n->startup && n->startup->upsellDone(); };
    s.setUpsellDone = [n] {
        if (n->startup) n->startup->setUpsellDone();
    };
    // A first run is marked for the back office and then counts as done, so
    // the next start is a returning player's (no new start stamp).
    s.isFirstTime = [] { return svc::Updates::isFirstTime(); };
    s.clearFirstTime = [] { svc::Updates::setIsFirstTime(false); };
    s.markNeedsExporting = [n] {
        if (n->startup) n->startup->markNeedsExporting();
    };
    s.save = [n] {
        if (n->startup) n->startup->saveRecord();
    };
    s.refreshTickets = [n] {
        if (n->root) n->root->refreshTopBar("Tickets");
    };
    s.addMailingRecord = [n] {
        if (n->startup) n->startup->addMailingRecord();
    };
    s.addSavingIcon = [n] {
        if (n->root) n->root->addSavingIcon();
    };
    s.profileReady = [n] { return n->startup && n->startup->profileReady(); };
    s.profile = [n] { return n->startup ? n->startup->profile() : nlohmann::json::object(); };
    s.writePrivateUserInfo = [n, keep = lobby.keepPrivateUserInfo](const nlohmann::json& info) {
        if (n->startup) n->startup->writePrivateRecord(info);
        if (keep) keep(info);
    };
    // The record the profile is compared with: what this run last handed the
    // private record (which itself compares field by field), never the
    // player object that friends can read.
    s.readPrivateUserInfo = std::move(lobby.readPrivateUserInfo);
    s.fbConnected = [n] { return n->startup && n->startup->fbConnected(); };
    s.consumeRequests = [n] {
        if (n->startup) n->startup->consumeRequests();
    };
    // The like reward, once per player: the flag lives in the player object.
    s.likeRewarded = [] { return svc::Updates::likes(); };
    s.requestLikes = [n, answer = lobby.likeAnswer] {
        if (n->startup && answer) n->startup->requestLikes(answer);
    };
    s.hasNextPage = [](const nlohmann::json& answer) { return svc::FBManager::hasNext(answer); };
    s.requestNextPage = [n, answer = lobby.likeAnswer](const nlohmann::json& page) {
        if (n->startup && answer) n->startup->requestNextPage(page, answer);
    };
    s.grantLikeReward = [n] {
        const auto refreshed = [n] {
            if (n->root) n->root->refreshTopBar("PowerUps");
        };
        if (n->economy && n->economy->claimLikeReward(refreshed)) svc::Updates::setLikes(true);
    };
    s.showLikeUs = [] {
        if (PageScripts::available()) PageScripts::call("showLikeUs");
    };
    // The sound manager already holds the sounds built from the lobby's library.
    s.disposeLobbySounds = [] { fw::Assets::disposeLibrary("sounds", true); };
    // A device guest's first merge closed in this run: thank the player once
    // the lobby is clear, and close the switch.
    s.mergePending = [n] { return n->startup && n->startup->mergePending(); };
    s.markMergeDone = [n] {
        if (n->startup) n->startup->markMergeDone();
    };
    // Not while the device merge is still reading the guest's record: the
    // merge closes the switch itself when it answers, and a failed read
    // leaves it pending for the next start.
    s.clearGuestUpsell = [] {
        if (svc::Guest::isOpen() && !svc::UpSell::isMerging()) svc::Guest::setUpSell(false);
    };
    s.lobbyClear = [n] { return n->root && n->root->lobbyClear(); };
    s.openUpsellPopup = [] { return svc::UpsellFacebook::show() != nullptr; };
    s.removeUpsellPopups = [] {
        auto* ui = fw::UIManager::i();
        if (!ui || !ui->popupScreens()) return;
        const auto open = *ui->popupScreens();
        for (const auto& popup : open)
            if (std::string(popup->className()) == "UpsellFacebook") ui->removePopupScreen(popup);
    };
    s.hideLoading = [n] {
        if (n->root) n->root->hideLoading();
    };
}

} // namespace bingo
