#pragma once
// The one screen and popup manager. It owns four layers stacked on the
// game's interface container (screen, middle, popup, overlay), shows one
// current screen at a time and switches with a transition (a linear
// 0.5-second cross-fade by default), and keeps the open popups in the order
// they were added.
//
// Screens handed to it and popups added to its list are destroyed only by
// it. During a switch the outgoing screen is still screen() and the
// incoming one newScreen(); code asking what is shown must look at both.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/screens/ScreenKind.h"
#include "framework/screens/Transition.h"
#include "runtime/core/Lifetime.h"
#include "runtime/display/Sprite.h"

namespace fw {

class UIManager {
public:
    using Callback = std::function<void()>;

    // Appends four new layers to root; the new manager goes into the
    // application context (ContextError without one).
    static UIManager& create(rt::DisplayObjectContainer& root);
    // The context's manager, never null: throws ContextError when unset.
    static UIManager* i();
    // Drops the context's manager; its layers stay where they are.
    static void destroyInstance();

    // Counted by the end-of-round summary; never touched here.
    static inline int adsCountDisplay = 0;

    const std::shared_ptr<rt::Sprite> uiContainer = rt::make<rt::Sprite>();
    const std::shared_ptr<rt::Sprite> middleContainer = rt::make<rt::Sprite>();
    const std::shared_ptr<rt::Sprite> popupContainer = rt::make<rt::Sprite>();
    const std::shared_ptr<rt::Sprite> overlayContainer = rt::make<rt::Sprite>();

    ScreenKind defaultMainMenu;
    ScreenKind defaultCredits;
    ScreenKind defaultHelp;
    ScreenKind defaultLevelSelection;
    ScreenKind defaultLevelLose;
    ScreenKind defaultLevelWin;
    ScreenKind defaultIngame;
    ScreenKind defaultPause;
    ScreenKind defaultStartStory;
    ScreenKind defaultEndStory;

    const std::shared_ptr<BaseUIScreen>& screen() const { return m_screen; }
    const std::shared_ptr<BaseUIScreen>& newScreen() const { return m_newScreen; }

    // Called when a switch starts (must not switch itself) and when it has completed.
    void setTransitionStarted(Callback fn) { m_transitionStarted = std::move(fn); }
    void setTransitionEnded(Callback fn) { m_transitionEnded = std::move(fn); }
    void setDefaultTransition(TransitionKind kind, TransitionParams params);

    // Completes a running switch at once, makes a screen of the kind (its
    // content goes onto its layer) and switches to it. With no current
    // screen the switch completes before the call returns, without a fade.
    void switchScreen(const ScreenKind& kind, std::shared_ptr<Transition> transition = nullptr,
                      Callback onComplete = {});
    void switchScreenInstance(std::shared_ptr<BaseUIScreen> screen, std::shared_ptr<Transition> transition = nullptr,
                              Callback onComplete = {});
    // Destroys and detaches the current screen (one with a content).
    void clearScreen();

    // Makes a yes/no confirmation popup and lists it. The popup kind lives
    // with the template screens, which sit above this manager, so they
    // install the factory (BaseConfirm::install); without one nothing shows
    // and a line is logged.
    using ConfirmationFactory =
        std::function<std::shared_ptr<BaseUIScreen>(const std::string& message, Callback yes, Callback no)>;
    static void setConfirmationFactory(ConfirmationFactory factory);
    std::shared_ptr<BaseUIScreen> showConfirmation(const std::string& message, Callback yes = {}, Callback no = {});

    void addPopUpScreen(std::shared_ptr<BaseUIScreen> popup);
    // Detaches and destroys the popup, calls onRemoved, then delists its
    // first entry (a popup that is not listed is logged).
    void removePopupScreen(const std::shared_ptr<BaseUIScreen>& popup, Callback onRemoved = {});
    void removeAllPopupScreens();
    bool hasPopupScreen() const { return m_popupScreens && !m_popupScreens->empty(); }
    // None before the first popup was added; live afterwards.
    const std::optional<std::vector<std::shared_ptr<BaseUIScreen>>>& popupScreens() const { return m_popupScreens; }

private:
    explicit UIManager(rt::DisplayObjectContainer& root);
    void completeSwitch();

    std::shared_ptr<BaseUIScreen> m_screen;
    std::shared_ptr<BaseUIScreen> m_newScreen;
    std::shared_ptr<Transition> m_transition;
    Callback m_onTransitionComplete;
    Callback m_transitionStarted;
    Callback m_transitionEnded;
    TransitionKind m_defaultTransition;
    TransitionParams m_defaultTransitionParams;
    std::optional<std::vector<std::shared_ptr<BaseUIScreen>>> m_popupScreens;
    rt::Lifetime m_lifetime;
};

} // namespace fw
