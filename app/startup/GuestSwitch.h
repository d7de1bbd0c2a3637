#pragma once
// A device guest's switch to the social-network player in the running game,
// once its social login has succeeded (from an upsell popup or the
// tournament board), and the guest gate's sign-in paths that lead to it.
// The start-up's module makes it once the record's owners are made, over
// the other features' neighbours (app/startup/GuestSwitchNeighbours.h) and
// its own login, record and device merge; the set's check ("guest switch
// neighbours: <name>") is held until the switch lets go.
#include <memory>
#include <string>

#include "app/startup/GuestSwitchNeighbours.h"
#include "runtime/core/Lifetime.h"
#include "runtime/core/Wiring.h"
#include "service/SavePlayerIO.h"

namespace rt {
class Loop;
}
namespace svc {
struct GuestGate;
}

namespace bingo {

class StartupModule;

class GuestSwitch {
public:
    // The start-up's module and the loop outlive the switch.
    GuestSwitch(rt::Loop& loop, StartupModule& startup, GuestSwitchFeatures features);
    GuestSwitch(const GuestSwitch&) = delete;
    GuestSwitch& operator=(const GuestSwitch&) = delete;

    // The gate's sign-in paths (the guest's figures, sounds off and the
    // switch after a device guest's social login), the switch's own hooks
    // and the lobby's popups again once the account popup closes.
    void fillGate(svc::GuestGate& gate);
    // After the social login: the guest's save written, its coin changes
    // settled, the save and the coins moved to the new connection, that
    // player's record loaded, a session room opened and the guest merged in.
    void switchInPlace();
    // Sound effects, then music, off as the top bar's switches turn them
    // off, and the bar's sound buttons as they now stand.
    void switchSoundsOff();
    // While a guest plays on with its switch pending, the coins the merge
    // will grant follow the guest's own.
    void keepGuestCoinsForTheMerge();
    // The teardown's first phase: the switch lets go of its neighbours, no
    // answer owed to it runs, and the released set is no wiring fault.
    void release();

private:
    void settleGuestCoinsThenMove();
    void moveSaveToSocialPlayer();
    void loadSocialPlayerSave(std::shared_ptr<svc::SavePlayerIO::Holding> guest, int triesLeft);
    void mergeSwitchedGuest();
    void finishGuestSwitch();
    void guestSwitchFailed(const std::shared_ptr<svc::SavePlayerIO::Holding>& guest, const std::string& why);
    bool economyMade() const { return m_n.economy && m_n.economy->made(); }

    rt::Loop& m_loop;
    StartupModule& m_startup;
    GuestSwitchFeatures m_n;
    // A switch runs (after its login).
    bool m_switching = false;
    // A switch could not finish: the guest plays on until the merge runs.
    bool m_playsOnPending = false;
    rt::Wiring::Holder m_wiring = rt::Wiring::addHolder([this] { return m_n.missingSlots(); });
    // Last, so it goes first: no write, load or coin answer reaches a switch half gone.
    rt::Lifetime m_lifetime;
};

} // namespace bingo
