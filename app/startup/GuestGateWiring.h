#pragma once
// The guest gate of a first start on a device: a new player (no guest name,
// no social link) gets the sign-in popups of the identity service, which
// connect it, load its own record and hand it to the login; the start-up then
// goes on. This fills the popups' gate from the running game.
#include <functional>

#include "runtime/core/Lifetime.h"
#include "runtime/core/Loop.h"
#include "service/FBManager.h"

namespace bingo {

// The start-up's guest choice: shows the first popup; `chosen` runs once a
// player exists and its record was handed over. Calls are tied to `owner`.
std::function<void(std::function<void()> chosen)> guestGateChoice(rt::Loop& loop, svc::FBManager& login,
                                                                  const rt::Lifetime& owner);
// Empties the gate, so no popup reaches a login that is gone.
void clearGuestGate();

} // namespace bingo
