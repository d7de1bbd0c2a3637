// The steps the shell hands the upsell checks: the social-network prompts,
// the merge offers and the loading screen they close.
#include "app/StartupShell.h"
#include "app/economy/EconomyModule.h"
#include "app/lobby/LobbyModule.h"
#include "app/platform/PlatformModule.h"
#include "app/startup/StartupModule.h"
#include "runtime/display/Stage.h"
#include "app/Main.h"
#include "framework/screens/UIManager.h"
#include "service/GuestPopups.h"

#include "framework/assets/Assets.h"
#include "framework/time/TimeStamp.h"
#include "lobby/SavingIcon.h"
#include "platform/PageScripts.h"
#include "platform/Platform.h"
#include "service/Guest.h"
#include "service/Updates.h"
#include "tracking/MailSystem.h"

namespace bingo {

UpsellSteps StartupShell::upsellSteps() {
    UpsellSteps s;
    s.web = !Platform::isMobile();
    s.upsellDone = [this] { return m_platformModule->platform->localStores().store("launch").get("upsellDone", false) == true; };
    s.setUpsellDone = [this] { m_platformModule->platform->localStores().store("launch").set("upsellDone", true); };
    // A first run is marked for the back office and then counts as done, so
    // the next start is a returning player's (no new start stamp).
    s.isFirstTime = [] { return svc::Updates::isFirstTime(); };
    s.clearFirstTime = [] { svc::Updates::setIsFirstTime(false); };
    s.markNeedsExporting = [this] {
        if (m_startupModule->save) m_startupModule->save->setAttribute("needs_exporting", true);
    };
    s.save = [this] {
        if (m_startupModule->save) m_startupModule->save->save();
    };
    s.refreshTickets = [this] { refreshTopBar("Tickets"); };
    // The new web player's mailing-list record, by the service's clock.
    s.addMailingRecord = [this] {
        gs::ClientPtr client = m_startupModule->login->client();
        if (!client) return fw::Dev::log("mailing: no service connection, no record");
        tracking::MailSystem::addKey(*client, m_lifetime,
                                     {m_startupModule->login->userId(), m_startupModule->login->name(), m_startupModule->login->gender(), fw::TimeStamp::utcTime()});
    };
    // The saving indicator goes on top of the stage.
    s.addSavingIcon = [this] {
        if (const auto& icon = lobby::SavingIcon::getInstance().content()) m_stage->addChild(icon);
    };
    s.profileReady = [this] { return m_startupModule->login->fbConneted() && m_startupModule->login->name() != svc::LOADING_NAME; };
    s.profile = [this] {
        return nlohmann::json{{"name", m_startupModule->login->name()},          {"email", m_startupModule->login->email()},
                              {"location_name", m_startupModule->login->locationName()}, {"location_id", m_startupModule->login->locationId()},
                              {"gender", m_startupModule->login->gender()},      {"birthday", m_startupModule->login->birthday()}};
    };
    // The private record compares field by field and writes only a change.
    s.writePrivateUserInfo = [this](const nlohmann::json& info) {
        svc::Profile profile;
        profile.name = info.value("name", std::string());
        profile.email = info.value("email", std::string());
        profile.locationName = info.value("location_name", std::string());
        profile.locationId = info.value("location_id", std::string());
        profile.gender = info.value("gender", std::string());
        profile.birthday = info.value("birthday", std::string());
        profile.firstName = m_startupModule->login->firstName();
        m_startupModule->login->privateData().start(m_startupModule->login->client(), m_startupModule->login->userId(), profile);
        m_lobbyModule->privateUserInfo = info;
    };
    // The record the profile is compared with: what this run last handed the
    // private record (which itself compares field by field), never the
    // player object that friends can read.
    s.readPrivateUserInfo = [this] { return m_lobbyModule->privateUserInfo; };
    s.fbConnected = [this] { return m_startupModule->login->fbConneted(); };
    // Pending invites and nudges are used up (the requests themselves are not read).
    s.consumeRequests = [this] {
        if (svc::AppRequests* requests = m_startupModule->login->appRequests()) {
            requests->getFirstRequestByType(svc::AppRequests::SEND_INVITE);
            requests->getFirstRequestByType(svc::AppRequests::SEND_NUDGE);
        }
    };
    // The like reward, once per player: the flag lives in the player object.
    s.likeRewarded = [] { return svc::Updates::likes(); };
    s.likePageId = m_options.likePageId;
    s.requestLikes = [this] {
        m_startupModule->login->getLike(m_lifetime.guard([this](nlohmann::json answer) {
            if (m_lobbyModule->upsell) m_lobbyModule->upsell->onSuccessLike(answer);
        }));
    };
    s.hasNextPage = [](const nlohmann::json& answer) { return svc::FBManager::hasNext(answer); };
    s.requestNextPage = [this](const nlohmann::json& answer) {
        m_startupModule->login->nextPage(answer, m_lifetime.guard([this](nlohmann::json next) {
            if (m_lobbyModule->upsell) m_lobbyModule->upsell->onSuccessLike(next);
        }));
    };
    s.grantLikeReward = [this] {
        if (!m_economyModule->economy) return;
        // The like reward's pack of 3: its kinds are the service's draw.
        m_economyModule->economy->claimWelcomePack("like", 3, [this] { refreshTopBar("PowerUps"); });
        svc::Updates::setLikes(true);
    };
    s.showLikeUs = [] {
        if (PageScripts::available()) PageScripts::call("showLikeUs");
    };
    // The sound manager already holds the sounds built from the lobby's library.
    s.disposeLobbySounds = [] { fw::Assets::disposeLibrary("sounds", true); };
    // A device guest's first merge closed in this run: thank the player once
    // the lobby is clear, and close the switch.
    s.mergePending = [this] { return m_startupModule->firstMergeClosed; };
    s.markMergeDone = [this] { m_startupModule->firstMergeClosed = false; };
    // Not while the device merge is still reading the guest's record: the
    // merge closes the switch itself when it answers, and a failed read
    // leaves it pending for the next start.
    s.clearGuestUpsell = [] {
        if (svc::Guest::isOpen() && !svc::UpSell::isMerging()) svc::Guest::setUpSell(false);
    };
    s.lobbyClear = [this] {
        auto* ui = fw::UIManager::i();
        Bingo* game = Main::game();
        return inLobby() && ui && !ui->hasPopupScreen() && !(game && game->loadingOverlay().showing());
    };
    s.openUpsellPopup = [] { return svc::UpsellFacebook::show() != nullptr; };
    s.removeUpsellPopups = [] {
        auto* ui = fw::UIManager::i();
        if (!ui || !ui->popupScreens()) return;
        const auto open = *ui->popupScreens();
        for (const auto& popup : open)
            if (std::string(popup->className()) == "UpsellFacebook") ui->removePopupScreen(popup);
    };
    s.hideLoading = [] {
        if (Bingo* game = Main::game()) game->hideLoading();
    };
    return s;
}

} // namespace bingo
