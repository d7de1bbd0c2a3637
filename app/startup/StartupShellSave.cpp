// The shell's player record: loaded (and asked again while the service
// refuses it), its login, what is made once it has loaded, the platform's
// details it keeps, and the write before quitting.
#include "app/StartupShell.h"

#include "app/startup/StartupValidation.h"
#include <algorithm>
#include "app/startup/PlatformCount.h"

namespace bingo {

void StartupShell::onLogin() {
    // Later logins (the save moved to another connection by a guest's
    // switch) open no session of their own: the switch opens its own.
    if (m_loggedIn) return;
    m_loggedIn = true;
    if (m_economy) m_economy->openSession();
}

void StartupShell::loadSave() {
    m_save->load(m_lifetime.guard([this](const svc::SaveResult& result) {
        if (result.error == svc::SaveResult::Error_Success) return onSaveLoaded();
        // Without a client there is nothing to ask: start-up waits as it is.
        if (result.error == svc::SaveResult::Error_NotConnected) {
            fw::Dev::log("the save did not load (" + result.error + "): start-up waits for the connection");
            return;
        }
        // Nothing of the record is taken or written until it has loaded, so
        // the player's stored data stays as the service holds it.
        fw::Dev::log("the save did not load (" + result.error + "): trying again in " +
                     std::to_string(kSaveLoadRetryMs / 1000) + " s");
        m_loop.setTimeout(kSaveLoadRetryMs, m_lifetime.guard([this] { loadSave(); }));
    }));
}

void StartupShell::onSaveLoaded() {
    if (m_lobbyChain) return;
    if (Bingo* game = Main::game()) game->printNextPercentage();
    const auto& switches = m_login->switches();
    std::optional<svc::MaxValues> limits;
    if (switches.maxValuesBlock.valid()) limits = switches.maxValues;
    // The day lists of gifts and the week's nudges of other days go too.
    const social::SocialClock clock = social::serviceClock([this] { return m_login->lastTimeStamp(); });
    StartupValidation(m_save->commonProperties(), [this] { m_save->save(); })
        .validateData(
            limits, [this, clock] { social::Gifts(*m_save, clock).deleteOldData(); },
            [this, clock] { social::Nudge(*m_save, clock).deleteOldData(); });
    createEconomy();
    // A campaign reward collected in an earlier run whose answer never came.
    if (m_economy) m_economy->claimOwedCampaignRewards();
    createTournament();
    // The surprise quest before the summary, which counts its first places;
    // the profile last, over the economy, the bonuses, the summary and the store.
    createSurprise();
    createSummary();
    createProfile();
    // The player's switches are known: the sound manager, made muted before
    // the save was there, takes them, and the lobby's music may start.
    if (fw::AppContext::exists() && fw::AppContext::current().hasSound()) {
        fw::SfxMgr::i()->toggleSound(m_save->soundEnabled());
        fw::SfxMgr::i()->toggleMusic(m_save->musicEnabled());
    }
    if (m_music) m_music->settingsLoaded = true;
    m_activation = std::make_unique<Activation>(m_loop, activationSteps());
    m_activation->createTimerUpdateMessages();
    m_upsell = std::make_unique<UpsellCheck>(m_loop, upsellSteps());
    createEntryChain();
    m_lobbyChain = std::make_unique<LobbyChain>(*m_tweener, lobbyChainSteps());
    // The loading screen shows the loaded save for a frame before the chain.
    m_tweener->delayedCallFrames(
        1, [this] { m_lobbyChain->tryToCompleteLobbyLoading(m_save->loadedData()); }, m_lifetime);
}

bool StartupShell::flushSave() {
    if (!m_save || !m_save->loadedData()) return false;
    m_save->forceSave();
    return m_save->unsaved();
}

bool StartupShell::saveBeforeQuit(int maxFrames) {
    if (!flushSave()) return true;
    return m_loop.runUntil([this] { return !m_save->unsaved(); }, maxFrames);
}

void StartupShell::savePlatformDetails() {
    const auto& p = m_options.profile;
    const std::string key = platformKey(p.manufacturer, p.os, p.runtimeVersion);
    nlohmann::json platforms = m_save->getAttribute("platforms", nlohmann::json::object());
    nlohmann::json holder = {{"platforms", platforms}};
    const std::int64_t count = countPlatformStart(holder, key);
    m_save->setAttribute("platforms", holder["platforms"]);
    m_save->save();
    fw::Dev::log("Platform id: " + key + " Sessions: " + std::to_string(count));
}

} // namespace bingo
