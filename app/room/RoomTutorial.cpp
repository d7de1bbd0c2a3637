// The rooms' side of the basic tutorial: the flags the room and the play
// world read, the tutorial room's tiles and power-up, the offline entry of
// room 200 and the way out of its first round.
#include "app/room/RoomLink.h"
#include "framework/dev/Dev.h"
#include "framework/screens/UIManager.h"
#include "lobby/MainMenu.h"
#include "tutorial/BasicTutorial.h"

namespace bingo {

// Each call takes a fresh snapshot, so a copy kept by the caller does not follow the tutorial.
// Without a tutorial the flags keep their default values.
round::TutorialFlags RoomLink::tutorialFlags() const {
    round::TutorialFlags f;
    if (!m_tutorial) return f;
    const tutorial::TutorialState& t = m_tutorial->state();
    f.specialRoomTutorial = t.anyRoomTutorialShowing();
    f.puppiesTutorial = t.flags.isShowingPuppiesTutorial;
    f.swipeTutorial = t.flags.isShowingSwipeTutorial;
    f.newTutorial = t.newFlowShowing();
    f.useFakeServer = t.useFakeServer();
    return f;
}

void RoomLink::startBasicTutorial() {
    if (!m_tutorial) return fw::Dev::log("tutorial: the basic tutorial is not made yet; the room does not wait for it");
    // An unset saveLoaded hook counts as a save that is not loaded, so startIfDue is asked with
    // false.
    if (!m_tutorial->startIfDue(m_hooks.saveLoaded && m_hooks.saveLoaded()))
        fw::Dev::log("tutorial: the room waits for the basic tutorial, which is not due to start now");
}

// Polls until the lobby is up: it runs shown at once if it can, and otherwise calls itself again
// after kLobbyPollMs. Nothing limits the number of tries. An empty callback ends it before any
// timer is set.
void RoomLink::whenLobbyShown(std::function<void()> shown) {
    if (!shown) return;
    auto* manager = fw::UIManager::i();
    // Both checks count: the manager tells which screen is up now, while hasBeenRendered is a
    // static question that names no particular screen.
    const bool current = manager && manager->screen() && std::string(manager->screen()->className()) == "MainMenu" &&
                         lobby::MainMenu::hasBeenRendered();
    if (current) return shown();
    // The callback is moved from one poll to the next, which is why the lambda is mutable; m_life
    // guards the timer.
    m_loop.setTimeout(kLobbyPollMs, m_life.guard([this, shown = std::move(shown)]() mutable { whenLobbyShown(std::move(shown)); }));
}

void RoomLink::backToLobby(std::function<void()> shown) {
    // The switch is asked for before the wait begins. With no hook set, the wait still starts and
    // ends once something else brings the menu up.
    if (m_hooks.switchToMainMenu) m_hooks.switchToMainMenu();
    whenLobbyShown(std::move(shown));
}

// The hooks read the tutorial's state when they are called, so they follow flags that change
// during a round. They hold a bare pointer, so the tutorial must outlive the services.
void RoomLink::wireTutorial(round::WorldServices& s) {
    if (!m_tutorial) return;
    tutorial::BasicTutorial* t = m_tutorial;
    s.tutorialShowing = [t] { return t->state().flags.isShowingTutorial; };
    s.newTutorial = [t] { return t->state().newFlowShowing(); };
    s.tutorialThunders = [t] { return t->state().thundersOnBoard(); };
    // The balls go on speaking over the popups of the tutorials that talk
    // the player through a round.
    s.talkingTutorial = [t] {
        const tutorial::RuntimeFlags& f = t->state().flags;
        return f.isShowingTutorial || f.isShowingPatternTutorial || f.isShowingPuppiesTutorial || f.isShowingPandaTutorial;
    };
    s.powerUps.fakePowerUp = [t] { return t->state().getFakePowerUp(); };
    s.powerUps.pandaTutorial = [t] { return t->state().flags.isShowingPandaTutorial; };
    // The purchase panel's tutorial rules read the tutorial's flags.
    round::PanelTutorials& p = s.wallet.tutorials;
    // The panel's four hooks are filled only where empty, so one set earlier wins; the other hooks
    // here are overwritten.
    if (!p.basic) p.basic = [t] { return t->state().flags.isShowingTutorial; };
    if (!p.special) p.special = [t] { return t->state().anyRoomTutorialShowing(); };
    if (!p.caterpillarOrPanda)
        p.caterpillarOrPanda = [t] {
            return t->state().flags.isShowingCaterpillarTutorial || t->state().flags.isShowingPandaTutorial;
        };
    if (!p.puppies) p.puppies = [t] { return t->state().flags.isShowingPuppiesTutorial; };
    // The phone's swipe steps.
    round::SwipeTutorialHooks& swipe = s.swipeTutorial;
    swipe.canDisplay = [t] { return t->state().flags.canDisplaySwipeTutorial; };
    swipe.done = [t] { return t->state().swipeTutorial(); };
    swipe.openIntro = [t] { t->openSwipePre(); };
    swipe.showing = [t] { return t->state().flags.isShowingSwipeTutorial; };
    swipe.open = [t](int cards) { return t->openSwipe(cards); };
    s.roundFlow.serverTutorial = [t] { return t->state().displayServerTutorial(); };
    s.roundFlow.openTutorialBonus = [t] { t->openBonus(); };
    // This hook captures the link itself, not just the tutorial. The game is destroyed and the
    // popups removed before the lobby is asked for, and inMainMenu runs only once whenLobbyShown
    // finds the menu rendered.
    s.roundFlow.leaveAfterTutorialRound = [this](std::function<void()> inMainMenu) {
        if (m_hooks.showLoading) m_hooks.showLoading("");
        destroyGame();
        if (auto* manager = fw::UIManager::i()) manager->removeAllPopupScreens();
        backToLobby(std::move(inMainMenu));
    };
}

} // namespace bingo
