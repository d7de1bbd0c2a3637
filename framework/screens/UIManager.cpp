/*
 * Runs screen switches and the popup list for the interface layers. switchScreen makes a screen
 * from its kind and hands it to switchScreenInstance, which parks it in m_newScreen and starts a
 * transition; completeSwitch then destroys the old screen and promotes the new one. completeSwitch
 * is reached from the transition's end, from the next switch cutting in, or directly when no
 * screen is current. Popups take no part in this: they sit in their own list and can be added or
 * removed during a switch.
 */
#include "framework/screens/UIManager.h"

#include <algorithm>

#include "framework/context/AppContext.h"
#include "framework/screens/BaseUIScreen.h"
#include "framework/screens/FadeTransition.h"
#include "framework/screens/TabletArtScale.h"
#include "runtime/core/DebugOut.h"
#include "runtime/display/Stage.h"

namespace fw {

namespace {
// A function-local static is built on first use, so a factory can be installed before any manager
// exists, and it outlives destroyInstance().
UIManager::ConfirmationFactory& confirmationFactory() {
    static UIManager::ConfirmationFactory factory;
    return factory;
}
} // namespace

void UIManager::setConfirmationFactory(ConfirmationFactory factory) { confirmationFactory() = std::move(factory); }

std::shared_ptr<BaseUIScreen> UIManager::showConfirmation(const std::string& message, Callback yes, Callback no) {
    if (!confirmationFactory()) {
        rt::debugOut("UIManager: no confirmation popup kind installed; \"" + message + "\" not shown");
        return nullptr;
    }
    auto popup = confirmationFactory()(message, std::move(yes), std::move(no));
    // The factory may return null; that result is passed on but never listed.
    if (popup) addPopUpScreen(popup);
    return popup;
}

UIManager& UIManager::create(rt::DisplayObjectContainer& root) {
    AppContext& context = AppContext::current("UIManager::create");
    // The constructor is private, which std::make_unique cannot reach, hence the plain new.
    context.setUi(AppContext::hold(std::unique_ptr<UIManager>(new UIManager(root))));
    return context.ui();
}

UIManager* UIManager::i() { return &AppContext::current("UIManager::i()").ui(); }

void UIManager::destroyInstance() {
    // Without a context this does nothing, so it can be called after the context has gone.
    if (AppContext::exists()) AppContext::current().setUi({nullptr, nullptr});
}

UIManager::UIManager(rt::DisplayObjectContainer& root)
    : m_defaultTransition(&FadeTransition::make), m_defaultTransitionParams{.time = 0.5} {
    // Child order is stacking order: a layer added later draws above the earlier ones.
    root.addChild(uiContainer);
    root.addChild(middleContainer);
    root.addChild(popupContainer);
    root.addChild(overlayContainer);
    // On the retina tablet the phones' stage stands in the middle of the
    // taller one: what the bars' layer holds past that stage's foot (the
    // closed team board's body, off the phones' foot) stays off the band
    // below it, as it stays off the phones' stage.
    if (const TabletArtScale t = tabletArtScale(); t.y != 1)
        middleContainer->setScrollRect(rt::Rect(0, 0, 2048, t.yOffset + 640 * t.y));
}

void UIManager::setDefaultTransition(TransitionKind kind, TransitionParams params) {
    m_defaultTransition = std::move(kind);
    m_defaultTransitionParams = std::move(params);
}

void UIManager::switchScreen(const ScreenKind& kind, std::shared_ptr<Transition> transition, Callback onComplete) {
    // The running switch is settled before kind.make(), so the new screen is never built while
    // another is still waiting in m_newScreen.
    if (m_newScreen) {
        m_transition->end();
        completeSwitch();
    }
    switchScreenInstance(kind.make(), std::move(transition), std::move(onComplete));
}

void UIManager::switchScreenInstance(std::shared_ptr<BaseUIScreen> next, std::shared_ptr<Transition> transition,
                                     Callback onComplete) {
    if (!next) return;
    if (m_newScreen) {
        m_transition->end();
        completeSwitch();
    }
    m_newScreen = std::move(next);
    // At this point newScreen() is already the incoming screen and screen() still the outgoing
    // one.
    if (m_transitionStarted) m_transitionStarted();
    if (!transition) transition = m_defaultTransition(m_defaultTransitionParams);
    // completeSwitch leaves m_transition set, so the previous transition is still held here and
    // gets end() even if its switch finished long ago.
    if (m_transition) m_transition->end();
    m_transition = std::move(transition);
    m_onTransitionComplete = std::move(onComplete);
    if (!m_screen) {
        completeSwitch();
        return;
    }
    // The raw pointer serves only as an identity: a late callback from a replaced transition no
    // longer matches and is ignored. Capturing the shared pointer would make the transition own
    // itself.
    Transition* running = m_transition.get();
    m_transition->setOnComplete(m_lifetime.guard([this, running] {
        if (m_transition.get() == running) completeSwitch();
    }));
    m_transition->begin(m_screen, m_newScreen);
}

void UIManager::completeSwitch() {
    // One switch can get here twice, through end()'s callback and then the direct call; the second
    // finds m_newScreen empty and stops.
    if (!m_newScreen) return;
    clearScreen();
    m_screen = std::move(m_newScreen);
    m_newScreen = nullptr;
    if (const auto& content = m_screen->content()) {
        content->setMouseEnabled(true);
        content->setMouseChildren(true);
    }
    // Moved out before the call, so a callback that starts another switch can store a new one
    // without overwriting the function being run.
    if (Callback done = std::move(m_onTransitionComplete)) done();
    if (m_transitionEnded) m_transitionEnded();
}

void UIManager::clearScreen() {
    if (!m_screen || !m_screen->content()) return;
    // m_screen is emptied before destroy(), so code run from there sees no current screen; the
    // content is held separately because it is still needed after destroy().
    std::shared_ptr<BaseUIScreen> old = std::move(m_screen);
    m_screen = nullptr;
    std::shared_ptr<rt::DisplayObjectContainer> content = old->content();
    old->destroy();
    if (content->parent()) content->parent()->removeChild(*content);
    if (rt::Stage* stage = uiContainer->stage()) stage->setFocus(nullptr);
}

void UIManager::addPopUpScreen(std::shared_ptr<BaseUIScreen> popup) {
    if (!m_popupScreens) m_popupScreens.emplace();
    m_popupScreens->push_back(std::move(popup));
}

void UIManager::removePopupScreen(const std::shared_ptr<BaseUIScreen>& popup, Callback onRemoved) {
    if (!popup) return;
    std::shared_ptr<BaseUIScreen> keep = popup; // the caller's reference may be the listed one
    keep->removeFromParent();
    keep->destroy();
    if (onRemoved) onRemoved();
    if (!m_popupScreens) return;
    // The search comes after onRemoved, which may change the list itself and would invalidate an
    // iterator taken earlier.
    auto it = std::find(m_popupScreens->begin(), m_popupScreens->end(), keep);
    if (it != m_popupScreens->end())
        m_popupScreens->erase(it);
    else
        rt::debugOut("Sorry, the popupScreen you tried to remove does not exist: " + keep->toString());
}

void UIManager::removeAllPopupScreens() {
    while (m_popupScreens && !m_popupScreens->empty()) removePopupScreen(m_popupScreens->front());
}

} // namespace fw
