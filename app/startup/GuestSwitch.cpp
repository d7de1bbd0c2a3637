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
#include "app/startup/GuestSwitch.h"

#include <optional>
#include <utility>

#include "app/Bingo.h"
#include "app/Main.h"
#include "app/startup/StartupModule.h"
#include "framework/dev/Dev.h"
#include "framework/locale/Locale.h"
#include "runtime/core/Loop.h"
#include "service/Guest.h"
#include "service/GuestMerge.h"
#include "service/GuestPopups.h"

namespace bingo {

namespace {

// Loads of the new player's record before the switch gives up.
constexpr int kSwitchLoadTries = 3;

void hideLoadingOverlay() {
    if (Bingo* game = Main::game()) game->hideLoading();
}

} // namespace

GuestSwitch::GuestSwitch(rt::Loop& loop, StartupModule& startup, GuestSwitchFeatures features)
    : m_loop(loop), m_startup(startup), m_n(std::move(features)) {}

void GuestSwitch::release() {
    m_n = {};
    m_lifetime.reset();
    m_wiring = {};
}

void GuestSwitch::fillGate(svc::GuestGate& gate) {
    fillGuestSignIn(
        gate, *m_startup.login,
        [this] { return economyMade() ? m_n.economy->amounts() : GuestAmounts{}; },
        [this] { switchSoundsOff(); }, [this] { switchInPlace(); });
    gate.inRoom = [this] { return m_n.room && m_n.room->inRoom(); };
    gate.leaveRoom = [this] {
        if (m_n.lobby) m_n.lobby->pauseTopBar();
    };
    gate.disconnectSession = [this] {
        if (economyMade()) m_n.economy->disconnectSession();
    };
    gate.showTopBarButtons = [this] {
        if (m_n.lobby) m_n.lobby->showTopBarButtons();
    };
    gate.rejoinSession = [this] {
        // The login left the guest as it was: the guest's session room again,
        // and the lost-connection notices the switch held back.
        if (m_startup.login->fbConneted()) return;
        if (svc::Guest::isOpen() && !svc::Guest::fbconnet()) svc::Guest::setUpSell(false);
        if (economyMade() && !m_n.economy->restartSession())
            fw::Dev::log("guest switch: the guest's session room cannot open");
    };
    // Closing the account popup over the lobby goes on with its popups.
    gate.restartLobby = m_lifetime.guard([this] {
        if (m_n.root) m_n.root->continueLobbyPopups();
    });
}

void GuestSwitch::switchSoundsOff() {
    if (!m_n.lobby) return;
    m_n.lobby->setSoundOn(false);
    m_n.lobby->setMusicOn(false);
    m_n.lobby->showSoundButtons();
}

void GuestSwitch::switchInPlace() {
    if (m_switching) return fw::Dev::log("guest switch: already running; this login changes nothing");
    const gs::ClientPtr social = m_startup.login->client();
    if (!m_startup.save || !economyMade() || !social || social == m_startup.save->client())
        return guestSwitchFailed(nullptr, "no guest save to move");
    m_switching = true;
    // The write's answer is told once, success or failure.
    auto told = std::make_shared<bool>(false);
    m_startup.save->save(m_lifetime.guard([this, told] {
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
    m_startup.save->forceSave();
}

// Coin changes the guest made just before the press are answered on the
// guest's own connection first: they count once, on the guest's vault, whose
// coins the merge then hands over (the amount kept at the login follows it).
void GuestSwitch::settleGuestCoinsThenMove() {
    const bool pending = m_n.economy->coinChangesUnanswered();
    m_n.economy->settleGuestCoins(m_startup.save->client(), m_lifetime.guard([this, pending](bool settled) {
        if (!settled) return guestSwitchFailed(nullptr, "the guest's coin changes were not all answered");
        if (pending && svc::Guest::isOpen() && svc::Guest::upSell()) svc::UpSell::renewGuestCoins(m_n.economy->coins());
        moveSaveToSocialPlayer();
    }));
}

void GuestSwitch::moveSaveToSocialPlayer() {
    const gs::ClientPtr social = m_startup.login->client();
    if (!social || !social->connected()) return guestSwitchFailed(nullptr, "the new connection is gone");
    auto guest = std::make_shared<svc::SavePlayerIO::Holding>(m_startup.save->moveTo(social));
    m_n.economy->moveCoinsTo(social);
    loadSocialPlayerSave(guest, kSwitchLoadTries);
}

void GuestSwitch::loadSocialPlayerSave(std::shared_ptr<svc::SavePlayerIO::Holding> guest, int triesLeft) {
    m_startup.save->load(m_lifetime.guard([this, guest, triesLeft](const svc::SaveResult& result) {
        if (result.ok()) {
            // The player's own record is in: from here on the save is that player's.
            if (m_n.tournament)
                m_n.tournament->playerChanged(m_startup.login->client()->connectUserId(), m_startup.login->fbConneted());
            if (!m_n.economy->openSessionForNewPlayer(m_lifetime.guard([this] { mergeSwitchedGuest(); }))) {
                fw::Dev::log("guest switch: no session room for the new player; merging without it");
                mergeSwitchedGuest();
            }
            return;
        }
        if (triesLeft > 1) {
            fw::Dev::log("guest switch: the new player's record did not load (" + result.error + "); again in " +
                         std::to_string(StartupRecord::kSaveLoadRetryMs / 1000) + " s");
            m_loop.setTimeout(StartupRecord::kSaveLoadRetryMs, m_lifetime.guard([this, guest, triesLeft] {
                                  loadSocialPlayerSave(guest, triesLeft - 1);
                              }));
            return;
        }
        guestSwitchFailed(guest, "the new player's record did not load (" + result.error + ")");
    }));
}

void GuestSwitch::mergeSwitchedGuest() {
    if (!m_switching) return;
    if (!m_startup.deviceMerge) m_startup.deviceMerge = m_startup.makeDeviceMerge();
    m_startup.deviceMerge->init(m_lifetime.guard([this] { finishGuestSwitch(); }));
}

void GuestSwitch::finishGuestSwitch() {
    m_switching = false;
    m_playsOnPending = false;
    if (m_n.root)
        for (const char* kind : {"XP", "PowerUps", "Tickets", "Money"}) m_n.root->refreshTopBar(kind);
    hideLoadingOverlay();
    fw::Dev::log("guest switch: playing on as " + m_startup.login->connectionUserId());
}

void GuestSwitch::guestSwitchFailed(const std::shared_ptr<svc::SavePlayerIO::Holding>& guest, const std::string& why) {
    fw::Dev::log("guest switch: " + why + "; the guest plays on and the next start finishes the switch");
    if (guest && m_startup.save && economyMade()) {
        m_startup.save->takeBack(*guest);
        m_n.economy->moveCoinsTo(guest->client);
    }
    // The login is the social player's by now: the guest's coin changes go
    // through a session room of the guest's own connection.
    const bool guestConnection = m_startup.save && economyMade() && m_startup.save->client() &&
                                 m_startup.save->client() != m_startup.login->client();
    if (guestConnection && !m_n.economy->playOnAsGuest(m_startup.save->client()))
        fw::Dev::log("guest switch: the guest's session room cannot open");
    m_switching = false;
    // The device keeps the coins its next start grants once: they follow
    // what the guest wins and spends from here on, once the mirror shows the
    // guest's own vault again.
    if (guestConnection)
        m_n.economy->updateCoins(m_lifetime.guard([this] {
            m_playsOnPending = true;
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

void GuestSwitch::keepGuestCoinsForTheMerge() {
    if (!m_playsOnPending || m_switching || !economyMade() || !m_startup.save) return;
    if (!svc::Guest::isOpen() || !svc::Guest::upSell()) return;
    if (m_n.economy->coinsClient() != m_startup.save->client() || m_startup.save->client() == m_startup.login->client())
        return;
    svc::UpSell::renewGuestCoins(m_n.economy->coins());
}

} // namespace bingo
