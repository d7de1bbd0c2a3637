// A device guest's switch to the social-network player in the running game,
// once its social login has succeeded (from an upsell popup or the
// tournament board): the guest's save is written first, as the merge reads
// the guest's own record; coin changes still unanswered are settled on the
// guest's own connection; the save and the coins move to the new
// connection; the new player's record loads; a session room of that player
// opens; the guest merges into it, as a start that finds the switch pending
// merges; the top bar shows the merged figures and the loading overlay goes.
//
// Until the new player's record has loaded nothing is written to either
// record from the other's data. A step before that which fails gives the
// save and the coins back to the guest, who plays on over its own
// connection (its session room too) after an error notice; the switch stays
// pending, so the next start (already connected through the social
// network) finishes it.
#include "app/Bingo.h"
#include "app/Main.h"
#include "app/StartupShell.h"
#include "framework/dev/Dev.h"
#include "framework/locale/Locale.h"
#include "lobby/TopBar.h"
#include "rooms/tournament/TournamentServices.h"
#include "service/Guest.h"
#include "service/GuestMerge.h"
#include "service/Session.h"
#include "app/economy/EconomyModule.h"
#include "app/room/RoomModule.h"
#include "app/specialrooms/SpecialRoomsModule.h"
#include "app/startup/StartupModule.h"
#include "runtime/core/Loop.h"
#include "service/GuestPopups.h"

namespace bingo {

namespace {

// Loads of the new player's record before the switch gives up.
constexpr int kSwitchLoadTries = 3;

void hideLoadingOverlay() {
    if (Bingo* game = Main::game()) game->hideLoading();
}

} // namespace

void StartupShell::fillGuestSwitch(svc::GuestGate& gate) {
    gate.inRoom = [this] { return m_roomModule->roomLink && m_roomModule->roomLink->world() != nullptr; };
    gate.leaveRoom = [this] {
        if (lobby::TopBar* bar = topBar()) bar->onPause();
    };
    gate.disconnectSession = [this] {
        if (svc::Session* session = m_economyModule->economy ? m_economyModule->economy->session() : nullptr) session->disconnect();
    };
    gate.showTopBarButtons = [this] {
        if (lobby::TopBar* bar = topBar()) {
            bar->showButtonSetting();
            bar->showButtonRooms();
        }
    };
    gate.rejoinSession = [this] {
        // The login left the guest as it was: the guest's session room again,
        // and the lost-connection notices the switch held back.
        if (m_startupModule->login->fbConneted()) return;
        if (svc::Guest::isOpen() && !svc::Guest::fbconnet()) svc::Guest::setUpSell(false);
        if (m_economyModule->economy && !m_economyModule->economy->restartSession({})) fw::Dev::log("guest switch: the guest's session room cannot open");
    };
}

void StartupShell::switchGuestInPlace() {
    if (m_startupModule->guestSwitching) return fw::Dev::log("guest switch: already running; this login changes nothing");
    const gs::ClientPtr social = m_startupModule->login->client();
    if (!m_startupModule->save || !m_economyModule->economy || !social || social == m_startupModule->save->client())
        return guestSwitchFailed(nullptr, "no guest save to move");
    m_startupModule->guestSwitching = true;
    // The write's answer is told once, success or failure.
    auto told = std::make_shared<bool>(false);
    m_startupModule->save->save(m_lifetime.guard([this, told] {
                     if (*told) return;
                     *told = true;
                     // From a fresh turn: the write's own answer finishes first.
                     m_loop.post(m_lifetime.guard([this] { settleGuestCoinsThenMove(); }));
                 }),
                 m_lifetime.guard([this, told](const std::optional<svc::SaveResult>&) {
                     if (*told) return;
                     *told = true;
                     guestSwitchFailed(nullptr, "the guest's save could not be written");
                 }));
    m_startupModule->save->forceSave();
}

// Coin changes the guest made just before the press are answered on the
// guest's own connection first: they count once, on the guest's vault, whose
// coins the merge then hands over (the amount kept at the login follows it).
void StartupShell::settleGuestCoinsThenMove() {
    const bool pending = m_economyModule->economy->coinMirror().inFlight() > 0;
    m_economyModule->economy->settleGuestCoins(m_startupModule->save->client(), m_lifetime.guard([this, pending](bool settled) {
        if (!settled) return guestSwitchFailed(nullptr, "the guest's coin changes were not all answered");
        if (pending && svc::Guest::isOpen() && svc::Guest::upSell())
            svc::UpSell::renewGuestCoins(m_economyModule->economy->coins());
        moveSaveToSocialPlayer();
    }));
}

void StartupShell::moveSaveToSocialPlayer() {
    const gs::ClientPtr social = m_startupModule->login->client();
    if (!social || !social->connected()) return guestSwitchFailed(nullptr, "the new connection is gone");
    auto guest = std::make_shared<svc::SavePlayerIO::Holding>(m_startupModule->save->moveTo(social));
    m_economyModule->economy->coinMirror().setClient(social);
    loadSocialPlayerSave(guest, kSwitchLoadTries);
}

void StartupShell::loadSocialPlayerSave(std::shared_ptr<svc::SavePlayerIO::Holding> guest, int triesLeft) {
    m_startupModule->save->load(m_lifetime.guard([this, guest, triesLeft](const svc::SaveResult& result) {
        if (result.ok()) {
            // The player's own record is in: from here on the save is that player's.
            if (m_specialRoomsModule->tournament) {
                m_specialRoomsModule->tournament->playerChanged(m_startupModule->login->client()->connectUserId());
                // A board still open no longer offers the connection.
                m_specialRoomsModule->tournament->services()->connected = m_startupModule->login->fbConneted();
            }
            if (!m_economyModule->economy->openSessionForNewPlayer(m_lifetime.guard([this] { mergeSwitchedGuest(); }))) {
                fw::Dev::log("guest switch: no session room for the new player; merging without it");
                mergeSwitchedGuest();
            }
            return;
        }
        if (triesLeft > 1) {
            fw::Dev::log("guest switch: the new player's record did not load (" + result.error + "); again in " +
                         std::to_string(kSaveLoadRetryMs / 1000) + " s");
            m_loop.setTimeout(kSaveLoadRetryMs, m_lifetime.guard([this, guest, triesLeft] {
                                  loadSocialPlayerSave(guest, triesLeft - 1);
                              }));
            return;
        }
        guestSwitchFailed(guest, "the new player's record did not load (" + result.error + ")");
    }));
}

void StartupShell::mergeSwitchedGuest() {
    if (!m_startupModule->guestSwitching) return;
    if (!m_startupModule->deviceMerge) m_startupModule->deviceMerge = m_startupModule->makeDeviceMerge();
    m_startupModule->deviceMerge->init(m_lifetime.guard([this] { finishGuestSwitch(); }));
}

void StartupShell::finishGuestSwitch() {
    m_startupModule->guestSwitching = false;
    m_startupModule->guestPlaysOnPending = false;
    for (const char* kind : {"XP", "PowerUps", "Tickets", "Money"}) refreshTopBar(kind);
    hideLoadingOverlay();
    fw::Dev::log("guest switch: playing on as " + m_startupModule->login->connectionUserId());
}

void StartupShell::guestSwitchFailed(const std::shared_ptr<svc::SavePlayerIO::Holding>& guest,
                                     const std::string& why) {
    fw::Dev::log("guest switch: " + why + "; the guest plays on and the next start finishes the switch");
    if (guest && m_startupModule->save && m_economyModule->economy) {
        m_startupModule->save->takeBack(*guest);
        m_economyModule->economy->coinMirror().setClient(guest->client);
    }
    // The login is the social player's by now: the guest's coin changes go
    // through a session room of the guest's own connection.
    const bool guestConnection = m_startupModule->save && m_economyModule->economy && m_startupModule->save->client() && m_startupModule->save->client() != m_startupModule->login->client();
    if (guestConnection && !m_economyModule->economy->playOnAsGuest(m_startupModule->save->client()))
        fw::Dev::log("guest switch: the guest's session room cannot open");
    m_startupModule->guestSwitching = false;
    // The device keeps the coins its next start grants once: they follow
    // what the guest wins and spends from here on, once the mirror shows the
    // guest's own vault again.
    if (guestConnection)
        m_economyModule->economy->coinMirror().update(m_lifetime.guard([this] {
            m_startupModule->guestPlaysOnPending = true;
            keepGuestCoinsForTheMerge();
        }));
    svc::UpSell::setMerging(false);
    hideLoadingOverlay();
    if (const auto& show = svc::guestGate().showTopBarButtons) show();
    if (Bingo* game = Main::game()) {
        const std::string id = "IDS_TAVI_SWITCH_FAILED";
        std::optional<std::string> text;
        if (fw::Locale* locale = fw::Locale::i()) text = locale->getString(id);
        game->openErrorPopup(text.value_or(id));
    }
}

void StartupShell::keepGuestCoinsForTheMerge() {
    if (!m_startupModule->guestPlaysOnPending || m_startupModule->guestSwitching || !m_economyModule->economy || !m_startupModule->save) return;
    if (!svc::Guest::isOpen() || !svc::Guest::upSell()) return;
    if (m_economyModule->economy->coinMirror().client() != m_startupModule->save->client() || m_startupModule->save->client() == m_startupModule->login->client()) return;
    svc::UpSell::renewGuestCoins(m_economyModule->economy->coins());
}

} // namespace bingo
