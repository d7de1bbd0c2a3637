// The start-up's player record: loaded (and asked again while the service
// refuses it), its login, its check once it has loaded, and the write
// before quitting.
#include "app/startup/StartupModule.h"

#include <algorithm>

#include "app/economy/EconomyModule.h"
#include "app/startup/StartupValidation.h"
#include "framework/dev/Dev.h"
#include "runtime/core/Loop.h"
#include "social/Gifts.h"
#include "social/Invites.h"
#include "social/SocialClock.h"

namespace bingo {

void StartupModule::onLogin(EconomyModule& economy) {
    // Later logins (the save moved to another connection by a guest's
    // switch) open no session of their own: the switch opens its own.
    if (loggedIn) return;
    loggedIn = true;
    if (economy.economy) economy.economy->openSession();
}

void StartupModule::loadSave(std::function<void()> loaded) {
    save->load(m_lifetime.guard([this, loaded = std::move(loaded)](const svc::SaveResult& result) {
        if (result.error == svc::SaveResult::Error_Success) return loaded();
        // Without a client there is nothing to ask: start-up waits as it is.
        if (result.error == svc::SaveResult::Error_NotConnected) {
            fw::Dev::log("the save did not load (" + result.error + "): start-up waits for the connection");
            return;
        }
        // Nothing of the record is taken or written until it has loaded, so
        // the player's stored data stays as the service holds it.
        fw::Dev::log("the save did not load (" + result.error + "): trying again in " +
                     std::to_string(StartupRecord::kSaveLoadRetryMs / 1000) + " s");
        m_loop.setTimeout(StartupRecord::kSaveLoadRetryMs, m_lifetime.guard([this, loaded] { loadSave(loaded); }));
    }));
}

// Values past the bootstrap's limits are brought back, and the day lists of
// gifts and the week's nudges of other days go too.
void StartupModule::validateRecord() {
    const auto& switches = login->switches();
    std::optional<svc::MaxValues> limits;
    if (switches.maxValuesBlock.valid()) limits = switches.maxValues;
    const social::SocialClock clock = social::serviceClock([this] { return login->lastTimeStamp(); });
    StartupValidation(save->commonProperties(), [this] { save->save(); })
        .validateData(
            limits, [this, clock] { social::Gifts(*save, clock).deleteOldData(); },
            [this, clock] { social::Nudge(*save, clock).deleteOldData(); });
}

bool StartupModule::flushSave() {
    if (!save || !save->loadedData()) return false;
    save->forceSave();
    return save->unsaved();
}

bool StartupModule::saveBeforeQuit(int maxFrames) {
    if (!flushSave()) return true;
    return m_loop.runUntil([this] { return !save->unsaved(); }, maxFrames);
}

} // namespace bingo
