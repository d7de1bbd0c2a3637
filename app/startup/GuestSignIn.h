#pragma once
// The guest gate's sign-in paths, as every screen that offers them uses
// them (the account popup, the team board, the profile's connect button):
// the guest's XP, tickets and coins into the browser's guest record, the
// site's registration and the hosting page's social-network login.
#include <cstdint>
#include <functional>

#include "service/FBManager.h"
#include "service/GuestPopups.h"

namespace bingo {

struct GuestAmounts {
    std::int64_t xp = 0;
    std::int64_t tickets = 0;
    std::int64_t coins = 0;
};

// Fills `gate`'s saveGuest, registerWeb and registerFacebook; `amounts`
// reads the player's figures at the moment of the press. A device guest's
// successful social login keeps the guest's figures for the merge, turns
// sound and music off (`soundsOff`) and moves the game to the social player
// (`moveToSocialPlayer`).
void fillGuestSignIn(svc::GuestGate& gate, const svc::FBManager& login, std::function<GuestAmounts()> amounts,
                     std::function<void()> soundsOff = {}, std::function<void()> moveToSocialPlayer = {});

} // namespace bingo
