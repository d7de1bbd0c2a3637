#include "app/GuestSignIn.h"

#include "service/GuestMerge.h"
#include "service/GuestRegistration.h"

namespace bingo {

void fillGuestSignIn(svc::GuestGate& gate, const svc::FBManager& login, std::function<GuestAmounts()> amounts) {
    gate.saveGuest = [amounts = std::move(amounts)] {
        if (!amounts) return;
        const GuestAmounts a = amounts();
        svc::GuestWebMerge::saveGuest(a.xp, a.tickets, a.coins);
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
