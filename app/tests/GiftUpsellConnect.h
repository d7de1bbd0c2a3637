// A device guest's connect through the social network from the gift upsell,
// which the top bar's mail button opens for a guest: shared by the flows that
// need a phone player connected in the same run.
#pragma once

#include <functional>
#include <string>

#include "StartupWorld.h"
#include "lobby/TopBar.h"
#include "runtime/display/Event.h"
#include "service/GuestPopups.h"
#include "standins/social/MemorySocialNetwork.h"
#include "standins/social/SimulatedSocialExtension.h"

namespace apptest {

inline void clickObject(rt::DisplayObject* target) {
    if (!target) return;
    rt::MouseEvent e(rt::MouseEvent::CLICK);
    target->dispatchEvent(e);
}

// The social network knows a player of the game; the next login is theirs.
template <class Platform>
void scriptSocialLogin(Platform& platform, const std::string& id, const std::string& name,
                       const std::string& firstName) {
    standin::SocialUser user;
    user.id = id;
    user.name = name;
    user.firstName = firstName;
    user.appUser = true;
    platform.socialNetwork().addUser(user);
    platform.socialExtension().scriptLogin(standin::LoginOutcome::Success, id);
}

// The gift upsell, as the top bar's mail button opens it for a guest, and its
// connect; `justBefore` runs in the same frame as the press.
inline bool connectFromTheGiftUpsell(StartupWorld& w, int frames = 120, const std::function<void()>& justBefore = {}) {
    lobby::TopBar* bar = w.shell->topBar();
    if (!bar || !bar->part("buttonBar.mailBtn")) return false;
    clickObject(bar->part("buttonBar.mailBtn").get());
    if (!w.runUntil([] { return popupOf<svc::GuestGift>() != nullptr; }, frames)) return false;
    if (justBefore) justBefore();
    clickObject(popupOf<svc::GuestGift>()->m_fbConnetBtn->clip());
    return true;
}

}  // namespace apptest
