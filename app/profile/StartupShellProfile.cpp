// The shell's profile step: the profile popup over the loaded save, what it
// reads of the rest of the game, and the guest gate's sign-in it offers.
#include "app/StartupShell.h"

#include "app/startup/GuestSignIn.h"
#include "lobby/MainMenu.h"
#include "platform/Platform.h"

namespace bingo {

// The profile popup and what it reads of the rest of the game.
void StartupShell::createProfile() {
    if (m_profile || !m_economy || !m_summary) return;
    ShellProfileContext c;
    c.mobile = Platform::isMobile();
    c.files = m_filesManager.get();
    c.resolveAsset = [this](const std::string& path) { return m_roomContent ? m_roomContent->resolve(path) : path; };
    c.login = m_login.get();
    c.roles = &m_roles;
    c.rooms = m_lobby.rooms;
    c.economy = [this] { return m_economy.get(); };
    c.bonus = [this] { return m_bonus.get(); };
    c.summary = [this] { return m_summary.get(); };
    c.world = [this] { return m_roomLink ? m_roomLink->world() : nullptr; };
    c.isProRoom = [this](std::int32_t roomId) { return m_roomLink && m_roomLink->segregation().isProRoom(roomId); };
    c.playRoom = [this](std::int32_t roomId) {
        if (m_lobbyEntry) m_lobbyEntry->playRoom(roomId);
    };
    // Play from inside a room leaves it first; cards bought for a round that
    // has not started go back with their tickets, as when the top bar leaves.
    c.destroyGameToNull = [this] {
        const lobby::RoomExit x = roomExit();
        if (!x.hasWorld()) return;
        if (const std::int64_t paid = x.boughtPrice(); paid > 0) x.refundTickets(paid);
        x.clearPendingRefunds();
        if (m_roomLink) m_roomLink->destroyGameToNull();
    };
    c.inLobby = [] {
        auto* manager = fw::UIManager::i();
        return manager && manager->screen() && std::string(manager->screen()->className()) == "MainMenu";
    };
    // Back in the lobby: its doors, its regular rooms' carousel, then its
    // popup sequence again (a refund notice waiting first).
    c.lobbyClosed = [this] {
        updateDoors();
        updateMainRooms("jewel");
        if (const auto& more = lobby::MainMenu::setup().neighbours.doAnimations) more();
    };
    c.hideTeamBoard = [this] {
        if (m_entryChain && m_entryChain->hooks().collapseTeamBoard) m_entryChain->hooks().collapseTeamBoard();
    };
    c.save = m_save.get();
    c.track = [this](const std::string& event, const nlohmann::json& fields) { track(event, fields); };
    c.noMoney = [this](bool coins, const std::string& toBuy) {
        store::NoMoneyRequest request;
        request.coins = coins;
        request.bingoMedal = !coins;
        request.toBuy = toBuy;
        if (m_store && m_store->noMoney(std::move(request))) return;
        fw::Dev::log("profile: no out-of-currency popup for " + toBuy);
    };
    c.powerUpShop = [this](std::function<void()> closed) {
        if (m_store) m_store->openPowerUpShop(std::move(closed));
        else fw::Dev::log("profile: the power-up shop is not ready yet");
    };
    c.tutorialShowing = [this] { return m_tutorialState && m_tutorialState->flags.isShowingTutorial; };
    c.basicTutorialDone = [this] { return !m_tutorialState || m_tutorialState->hasDoneBasicTutorial(); };
    c.collectionsTutorialDue = [this] { return m_collectionsTutorial && m_collectionsTutorial->due(); };
    c.openCollectionsTutorial = [this](const std::shared_ptr<profile::Profile>& profile) {
        if (m_collectionsTutorial) m_collectionsTutorial->open(profile);
    };
    c.tutorialItemBought = [this] {
        if (m_collectionsTutorial) m_collectionsTutorial->itemBought();
    };
    c.selectFriend = [this](const std::string& giftType, bool request, std::function<void()> update) {
        openSelectFriend(giftType, request, std::move(update));
    };
    m_profile = std::make_unique<ShellProfile>(std::move(c));
    fillGuestSignIn(
        svc::guestGate(), *m_login,
        [this] {
            if (!m_economy) return GuestAmounts{};
            return GuestAmounts{m_economy->xp(), m_economy->tickets(), m_economy->coins()};
        },
        [this] { switchSoundsOff(); }, [this] { switchGuestInPlace(); });
    fillGuestSwitch(svc::guestGate());
    // Closing the account popup over the lobby goes on with its popups.
    svc::guestGate().restartLobby = m_lifetime.guard([this] { continueLobbyPopups(); });
}

} // namespace bingo
