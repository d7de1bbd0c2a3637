// The shell's bonus steps: the spin count, the bonus stores, the prize wheel
// and the slot machine made next to the economy, and the daily gift popups'
// services once the bonus, the economy and the store exist.
#include "app/StartupShell.h"

#include <cmath>

#include "app/bonus/ShellDailyGifts.h"
#include "framework/time/TimeStamp.h"
#include "platform/Platform.h"

namespace bingo {

void StartupShell::installGifts() {
    if (!m_bonus || !m_economy) return;
    DailyGiftParts parts;
    parts.bonus = m_bonus.get();
    parts.economy = m_economy.get();
    parts.store = m_store.get();
    parts.login = m_login.get();
    parts.mobile = Platform::isMobile();
    parts.rooms = [this] { return m_lobby.rooms ? m_lobby.rooms() : nullptr; };
    parts.collections = [this]() -> eco::Collections* { return m_summary ? &m_summary->collections().collections() : nullptr; };
    parts.refreshTopBar = [this](const std::string& kind) { refreshTopBar(kind); };
    parts.postDailyTickets = [this](std::int64_t tickets, bool explicitShare) {
        if (!m_social) return;
        m_social->gameAction().collectDailyTickets(static_cast<int>(tickets), explicitShare);
        // A share the player chose is offered to the friends to claim.
        if (explicitShare) m_social->share().saveCurrentShare(std::floor(fw::TimeStamp::utcTime()), social::Share::TICKETS);
    };
    parts.inviteFriends = [this] { openInviteDialog(true); };
    parts.track = [this](const std::string& event, const nlohmann::json& fields) { track(event, fields); };
    parts.roomId = [this] {
        round::BingoWorld* world = m_roomLink ? m_roomLink->world() : nullptr;
        return world ? world->room().roomId : 0;
    };
    parts.tutorialShowing = [this] { return m_tutorialState && m_tutorialState->flags.isShowingTutorial; };
    installDailyGifts(std::move(parts));
}

void StartupShell::createBonus() {
    if (m_bonus || !m_economy) return;
    ShellBonusContext c;
    c.save = m_save.get();
    c.login = m_login.get();
    c.stores = &m_platform->localStores();
    c.economy = m_economy.get();
    c.mobile = Platform::isMobile();
    c.collections = [this]() -> eco::Collections* { return m_summary ? &m_summary->collections().collections() : nullptr; };
    c.catalogue = [this] { return m_lobby.rooms ? m_lobby.rooms() : nullptr; };
    c.puppyRoomId = [this] { return m_roles.puppyRoomId; };
    c.roomDownloaded = [this](std::int32_t roomId) { return m_roomDLC && m_roomDLC->isDownloading(roomId); };
    c.refresh = [this](const std::string& kind) { refreshTopBar(kind); };
    c.seed = m_options.bonusSeed;
    c.loop = &m_loop;
    c.track = [this](const std::string& event, const nlohmann::json& fields) { track(event, fields); };
    c.noCoins = [this] {
        store::NoMoneyRequest request;
        request.coins = true;
        request.toBuy = "Play!";
        if (!m_store || !m_store->noMoney(std::move(request))) fw::Dev::log("store: no out-of-coins popup for the slot machine");
    };
    c.openSpinShop = [this] {
        if (!m_store || !m_store->openSpinShop()) fw::Dev::log("spin shop: the store could not open it");
    };
    // Before the tutorial's record is loaded the first-use spin waits.
    c.slotTutorialDone = [this] { return !m_tutorialState || m_tutorialState->slotMachineTutorial(); };
    c.markSlotTutorialDone = [this] {
        if (m_tutorialState) m_tutorialState->setFlag("slotMachine", true);
    };
    c.openSlotHint = [this] {
        if (m_featureHints) m_featureHints->openSlotMachine();
    };
    c.slotHintFrame = [this] { return m_featureHints ? m_featureHints->slotMachineFrame() : 0; };
    c.removeSlotHint = [this] {
        if (m_featureHints) m_featureHints->removeSlotMachine();
    };
    c.showIncentiveAd = [this] { showIncentiveAd(); };
    c.adButtonChanged = [this] { adAvailabilityChanged(); };
    c.inMainMenu = [this] { return inLobby(); };
    c.continueLobbyChain = [this] { continueLobbyPopups(); };
    c.roomId = [this] { return m_roomLink && m_roomLink->world() ? m_roomLink->room().roomId : 0; };
    // Opened over a room, the slot machine's header follows the purchase
    // panel's countdown.
    c.restTexts = [this]() -> std::pair<std::string, std::string> {
        round::BingoWorld* world = m_roomLink ? m_roomLink->world() : nullptr;
        if (!world) return {};
        return {world->countdown().restTxt(), world->countdown().restNumberTxt()};
    };
    c.cardsInPlay = [this] {
        round::BingoWorld* world = m_roomLink ? m_roomLink->world() : nullptr;
        return world && world->cardsInPlay() > 0;
    };
    c.tablet = Platform::isIpad();
    m_bonus = std::make_unique<ShellBonus>(std::move(c));
}

} // namespace bingo
