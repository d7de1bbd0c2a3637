// The shell's player record: loaded (and asked again while the service
// refuses it), its login, its check once it has loaded, and the write
// before quitting.
#include "app/StartupShell.h"
#include "app/economy/EconomyModule.h"
#include "app/startup/StartupModule.h"
#include "runtime/core/Loop.h"
#include "social/Gifts.h"
#include "social/Invites.h"
#include "social/SocialClock.h"

#include "app/startup/StartupValidation.h"
#include <algorithm>

namespace bingo {

void StartupShell::onLogin() {
    // Later logins (the save moved to another connection by a guest's
    // switch) open no session of their own: the switch opens its own.
    if (m_startupModule->loggedIn) return;
    m_startupModule->loggedIn = true;
    if (m_economyModule->economy) m_economyModule->economy->openSession();
}

void StartupShell::loadSave() {
    m_startupModule->save->load(m_lifetime.guard([this](const svc::SaveResult& result) {
        if (result.error == svc::SaveResult::Error_Success) return onSaveLoaded();
        // Without a client there is nothing to ask: start-up waits as it is.
        if (result.error == svc::SaveResult::Error_NotConnected) {
            fw::Dev::log("the save did not load (" + result.error + "): start-up waits for the connection");
            return;
        }
        // Nothing of the record is taken or written until it has loaded, so
        // the player's stored data stays as the service holds it.
        fw::Dev::log("the save did not load (" + result.error + "): trying again in " +
                     std::to_string(StartupRecord::kSaveLoadRetryMs / 1000) + " s");
        m_loop.setTimeout(StartupRecord::kSaveLoadRetryMs, m_lifetime.guard([this] { loadSave(); }));
    }));
}

// The loaded record is checked once, before anything is made over it: values
// past the bootstrap's limits are brought back, and the day lists of gifts
// and the week's nudges of other days go too.
void StartupShell::validateRecord() {
    const auto& switches = m_startupModule->login->switches();
    std::optional<svc::MaxValues> limits;
    if (switches.maxValuesBlock.valid()) limits = switches.maxValues;
    const social::SocialClock clock = social::serviceClock([this] { return m_startupModule->login->lastTimeStamp(); });
    StartupValidation(m_startupModule->save->commonProperties(), [this] { m_startupModule->save->save(); })
        .validateData(
            limits, [this, clock] { social::Gifts(*m_startupModule->save, clock).deleteOldData(); },
            [this, clock] { social::Nudge(*m_startupModule->save, clock).deleteOldData(); });
}

bool StartupShell::flushSave() {
    if (!m_startupModule->save || !m_startupModule->save->loadedData()) return false;
    m_startupModule->save->forceSave();
    return m_startupModule->save->unsaved();
}

bool StartupShell::saveBeforeQuit(int maxFrames) {
    if (!flushSave()) return true;
    return m_loop.runUntil([this] { return !m_startupModule->save->unsaved(); }, maxFrames);
}

} // namespace bingo
