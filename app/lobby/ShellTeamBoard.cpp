// The lobby's team board in the running game: the lobby makes it once the
// save, the bonuses and the team's records are in, and the board reaches the
// bonus stores, the store, the profile, the slot machine, the nudge gift and
// the top bar through the hooks filled here.
#include "app/Main.h"
#include "app/bonus/ShellBonus.h"
#include "app/bonus/ShellDailyGifts.h"
#include "app/store/ShellOffers.h"
#include "app/profile/ShellProfile.h"
#include "app/social/ShellSocial.h"
#include "app/store/ShellStore.h"
#include "app/StartupShell.h"
#include "content/Rooms.h"
#include "framework/dev/Dev.h"
#include "framework/screens/UIManager.h"
#include "lobby/MainMenu.h"
#include "lobby/TopBar.h"
#include "platform/Platform.h"
#include "service/FBManager.h"
#include "service/GuestPopups.h"
#include "service/Save.h"
#include "social/screens/TeamBoard.h"
#include "tutorial/TutorialState.h"
#include "app/bonus/BonusModule.h"
#include "app/lobby/LobbyModule.h"
#include "app/platform/PlatformModule.h"
#include "app/social/SocialModule.h"
#include "app/startup/StartupModule.h"
#include "app/store/StoreModule.h"
#include "app/tutorial/TutorialModule.h"

namespace bingo {

namespace {

void call(const std::function<void()>& fn) {
    if (fn) fn();
}

} // namespace

void StartupShell::wireTeamBoard() {
    auto& neighbours = lobby::MainMenu::setup().neighbours;
    neighbours.teamBoardDataReady = [this] {
        return m_startupModule->save && m_startupModule->save->loadedData() && m_bonusModule->bonus && m_socialModule->social && m_startupModule->login->friendLists().m_canInitTeamBoard;
    };
    neighbours.makeTeamBoard = [this](rt::DisplayObjectContainer& layer) -> std::unique_ptr<lobby::LobbyTeamBoard> {
        // The lobby waited for these as long as it would; without them there is no board to fill.
        if (!m_bonusModule->bonus || !m_socialModule->social) return nullptr;
        return makeBoardWithWeekly(layer);
    };
}

namespace {

// The top bar makes way for the open board (the buttons where it opens and,
// on devices, the settings button) and for the shop its store button opens,
// and brings them back once the board has slid closed.
// On the web the open board lies over the foot of the lobby's door panel:
// its Play button goes with the board's opening and comes back once it has
// slid closed, as the bar's buttons where the board opens do.
void doorPlayShown(bool shown) {
    auto menu = std::dynamic_pointer_cast<lobby::MainMenu>(fw::UIManager::i()->screen());
    const auto& entry = menu ? menu->entry() : nullptr;
    const auto& play = entry ? entry->playButton() : nullptr;
    if (play && play->clip()) play->clip()->setVisible(shown);
}

void teamBoardCue(lobby::TopBar& bar, social::TopBarCue cue, bool mobile) {
    switch (cue) {
    case social::TopBarCue::BoardOpening:
        bar.hideNoTeamButton(true);
        if (mobile) bar.hideButtonSetting();
        else doorPlayShown(false);
        return;
    case social::TopBarCue::BoardClosed:
        bar.showSlotStarterPackButton();
        if (mobile) bar.showButtonSetting();
        else doorPlayShown(true);
        bar.showNoTeamButton();
        return;
    case social::TopBarCue::MedalHudShown:
        bar.showBingoMedalHud();
        return;
    case social::TopBarCue::MedalHudHidden:
        bar.hideBingoMedalHud();
        return;
    case social::TopBarCue::StoreOpening:
        bar.hideButtonRooms();
        bar.hideButtonSetting();
        return;
    }
}

} // namespace

social::TeamBoardHooks StartupShell::teamBoardHooks() {
    social::TeamBoardHooks h;
    h.mobile = Platform::isMobile();
    h.retinaTablet = h.mobile && Platform::forceRetina();
    h.daily = &m_bonusModule->bonus->daily();
    h.weekly = &m_bonusModule->bonus->weekly();
    h.topBar = [this, mobile = h.mobile](social::TopBarCue cue) {
        if (lobby::TopBar* bar = topBar()) teamBoardCue(*bar, cue, mobile);
    };
    h.openDailyResume = [](std::function<void()> closed) { openDailyTickets(std::move(closed)); };
    h.newTutorialShowing = [this] { return m_tutorialModule->tutorialState && m_tutorialModule->tutorialState->newFlowShowing(); };
    h.openPowerUpShop = [this] {
        if (m_storeModule->store) m_storeModule->store->openPowerUpShop();
    };
    h.openSendGifts = [this] { openSendGifts(); };
    h.openInviteDialog = [this] { openInviteDialog(true); };
    // Outside the tutorial the bonus step shows as help pages that close by themselves.
    h.openBonusTutorial = [this] {
        if (m_tutorialModule->tutorial) m_tutorialModule->tutorial->openBonus();
        else fw::Dev::log("team board: the tutorial is not made yet");
    };
    h.signIn = [] {
        const auto& gate = svc::guestGate();
        call(gate.saveGuest);
        call(svc::FBManager::instance().isPortava() ? gate.registerWeb : gate.registerFacebook);
    };
    h.slotMachineAllowed = [this] {
        return m_bonusModule->bonus && m_bonusModule->bonus->slotMachine().isValidUser(std::optional<std::string>(m_startupModule->login->userId()));
    };
    h.openSlotMachine = [this] {
        if (!m_lobbyModule->locks->roomOpenToPlayer(content::Rooms::kSlotMachineRoom)) return;
        if (!m_bonusModule->bonus || !m_bonusModule->bonus->openSlotMachine()) fw::Dev::log("slot machine: the bonuses are not made yet; it does not open");
    };
    h.discoPlayable = [this] {
        const std::int32_t disco = m_startupModule->roles.discoRoomId;
        const content::Rooms* rooms = catalogue();
        if (disco < 0 || !rooms) return false;
        const auto& table = rooms->specialRoomsData();
        const auto at = table.find(disco);
        const bool enabled = at != table.end() ? at->second.enabled
                                               : rooms->roomsData().count(disco) && rooms->roomsData().at(disco).enabled;
        if (!enabled) return false;
        for (const auto& room : m_startupModule->roomDLC->roomsTotal())
            if (room && room->roomId == disco) return true;
        return false;
    };
    h.openFriendProfile = [this](const std::string& uid) {
        if (Bingo* game = Main::game()) game->showLoading();
        const auto open = [this, uid] {
            if (Bingo* game = Main::game()) game->hideLoading();
            if (m_profile) m_profile->open(uid);
        };
        m_startupModule->login->callPlayerIOData(uid, open, [open](const gs::Error&) { open(); });
    };
    h.openOwnProfile = [this] {
        if (m_profile) m_profile->openFromTopBar();
    };
    h.sendNudge = [this](const std::string& uid, std::function<void()> after) {
        if (m_socialModule->social) m_socialModule->social->sender().sendGiftTo("send_ten_coins", {uid}, std::move(after));
    };
    h.nudgedToday = [this](const std::string& uid) { return m_socialModule->social && m_socialModule->social->gifts().wasSentTodaySentTenCoins(uid); };
    h.portalInvite = [this] {
        if (m_platformModule->platform->page().available()) m_platformModule->platform->page().call("inviteFriends", nlohmann::json::array());
    };
    h.showLoading = [] {
        if (Bingo* game = Main::game()) game->showLoading();
    };
    h.hideLoading = [] {
        if (Bingo* game = Main::game()) game->hideLoading();
    };
    h.track = [this](const std::string& event, const nlohmann::json& fields) { track(event, fields); };
    // The board's offer button is the top bar's, in the board.
    h.offerRunning = [this] { return m_storeModule->offers && m_storeModule->offers->currentOffer().has_value(); };
    h.openOffer = [this] {
        if (lobby::TopBar* bar = topBar()) bar->openOffer();
    };
    h.lobbyIsCurrent = [] {
        auto* manager = fw::UIManager::i();
        return manager && std::dynamic_pointer_cast<lobby::MainMenu>(manager->screen()) != nullptr;
    };
    return h;
}

} // namespace bingo
