#include "app/startup/GuestSignIn.h"

#include "framework/dev/Dev.h"
#include "service/GuestMerge.h"
#include "service/GuestRegistration.h"
#include "runtime/core/EmptyHook.h"

namespace bingo {

void fillGuestSignIn(svc::GuestGate& gate, const svc::FBManager& login, std::function<GuestAmounts()> amounts,
                     std::function<void()> soundsOff, std::function<void()> moveToSocialPlayer) {
    gate.saveGuest = [amounts] {
        if (!amounts) return;
        const GuestAmounts a = amounts();
        svc::GuestWebMerge::saveGuest(a.xp, a.tickets, a.coins);
    };
    gate.switchToSocialPlayer = [amounts, soundsOff = std::move(soundsOff), move = std::move(moveToSocialPlayer)] {
        if (amounts) {
            const GuestAmounts a = amounts();
            svc::UpSell::saveGuest(a.xp, a.tickets, a.coins);
        }
        if (soundsOff) soundsOff();
        rt::callHook(move, "guest gate: moveToSocialPlayer");
    };
    // The page is read at the press: the login knows the portal and the tag
    // only once it has read the page's parameters.
    const auto page = [&login] {
        return svc::hostingPage(login.isPortava(), login.settings().siteUrl, login.shortUniqueTag());
    };
    gate.registerWeb = [page] { svc::registerWeb(page()); };
    gate.registerFacebook = [page] { svc::registerFacebook(page()); };
}

} // namespace bingo
