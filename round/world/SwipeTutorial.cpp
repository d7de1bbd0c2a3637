// The phone's swipe tutorial intro and its Back key, as the play world
// offers them.
#include <memory>

#include "framework/context/AppContext.h"
#include "round/world/BingoWorld.h"
#include "runtime/display/Event.h"
#include "runtime/display/Stage.h"

namespace bingo::round {

void BingoWorld::tryToDisplaySwipeTutorial(bool force) {
    BingoWorld* world = s_current;
    if (!world) return;
    const WorldServices& s = world->m_services;
    if (!s.mobile || s.ipad) return;
    const SwipeTutorialHooks& t = s.swipeTutorial;
    const bool allowed = force || !t.canDisplay || t.canDisplay();
    // Without the tutorial's stored flag the tutorial counts as done.
    const bool done = !t.done || t.done();
    if (!allowed || done || s_swipeHostessDisplayed || !t.openIntro) return;
    s_swipeHostessDisplayed = true;
    t.openIntro();
}

void BingoWorld::installBackKey() {
    if (!fw::AppContext::exists()) return;
    rt::Stage& stage = fw::AppContext::current().stage();
    if (stage.hasEventListener(rt::KeyboardEvent::KEY_DOWN)) return;
    // The handler serves every later world too: it holds the hooks of the
    // world that installed it, never the world itself, and lives as long as
    // the application.
    static rt::Lifetime forTheRun;
    stage.addEventListener(rt::KeyboardEvent::KEY_DOWN, forTheRun, [hooks = m_services.backKey](rt::Event& e) {
        auto* key = dynamic_cast<rt::KeyboardEvent*>(&e);
        if (!key || key->keyCode != BACK_KEY_CODE) return;
        if (hooks.mainMenuShown && hooks.mainMenuShown()) return;
        e.preventDefault();
        if (hooks.lobbyAction) hooks.lobbyAction();
    });
}

} // namespace bingo::round
