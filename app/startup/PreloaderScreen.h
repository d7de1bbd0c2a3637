#pragma once
// The loading screen from the first frame to the lobby: the layout of the
// device kind, a status message with dots added every 250 ms, the
// percentage, and on devices an error popup with a retry button.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "runtime/core/Lifetime.h"
#include "runtime/core/Loop.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"

namespace bingo {

class PreloaderScreen {
public:
    static constexpr double kDotMs = 250;
    static constexpr int kLoadProgressMax = 40;
    static constexpr const char* kRetryLabel = "Retry";
    static constexpr const char* kEndLabel = "End";
    static constexpr const char* kSocialFailureText =
        "Can't connect to Facebook Services\nGo to Device Settings, then Facebook Settings\n and make sure Bingo "
        "Glimmo is enabled.";

    // The layout class for the device kind (the web uses the plain one).
    static const char* layoutName(bool iphone5, bool retinaIpad);
    // Places the layout so that its background ("bg", else the whole layout)
    // is centred on a stage of the given size. The web page's stage is
    // smaller than the devices' layout it shares, which would otherwise sit
    // off to the right and below; on a stage of the layout's own size the
    // layout stays at (0, 0).
    static void centreOnStage(rt::DisplayObjectContainer& layout, double stageWidth, double stageHeight);

    // layout: the built layout, already on the display; device: whether the
    // error popup exists (it is detached until an error shows it).
    PreloaderScreen(rt::Loop& loop, std::shared_ptr<rt::DisplayObjectContainer> layout, bool device);
    ~PreloaderScreen();
    PreloaderScreen(const PreloaderScreen&) = delete;
    PreloaderScreen& operator=(const PreloaderScreen&) = delete;

    const std::shared_ptr<rt::DisplayObjectContainer>& layout() const { return m_layout; }

    // "" starts the dots on an empty message, nullopt stops them and keeps
    // what is shown, any other text is shown; all but nullopt restart the
    // 250 ms wait for the next dot.
    void setMsg(const std::optional<std::string>& text);
    std::string shownMessage() const { return m_msgTxt ? m_msgTxt->text() : std::string(); }
    bool dotsRunning() const { return m_dots; }

    // The percentage as written ("45%").
    void showPercent(int value);
    std::string shownPercent() const { return m_pct ? m_pct->text() : std::string(); }
    // A library batch progress report, 0 to 1: shown as 0 to 40, never less
    // than before.
    void loadProgress(double rawProgress);
    int loadProgressShown() const { return m_loadProgress; }

    void setInputEnabled(bool enabled);
    bool inputEnabled() const;
    // The error popup (devices): shown on an error, detached on a retry.
    // A text replaces the popup's own one until the next show without one
    // (the social-failure text stays in that state).
    void showErrorPopup(const std::optional<std::string>& text = std::nullopt);
    void hideErrorPopup();
    bool errorPopupShown() const;
    std::string errorText() const;
    std::string retryLabel() const;
    // The social-network failure: its text on the popup and "End" on the
    // button, for the rest of the screen's life.
    void enterSocialFailure();
    bool socialFailure() const { return m_socialFailure; }
    // The retry press; onRetry runs after the popup is detached and input
    // switched off.
    std::function<void()> onRetry;
    void pressRetry();
    // After the connection succeeded the button no longer reacts.
    void disarmRetry();
    // An error after the connection (the room list) offers the button again.
    void armRetry() { m_retryArmed = m_retryBtn != nullptr; }
    bool retryArmed() const { return m_retryArmed; }

private:
    void dotStep();
    void showRetryFrame(const std::string& label);

    rt::Loop& m_loop;
    std::shared_ptr<rt::DisplayObjectContainer> m_layout;
    std::shared_ptr<rt::TextField> m_pct;
    std::shared_ptr<rt::TextField> m_msgTxt;
    std::shared_ptr<rt::DisplayObjectContainer> m_errorPopUp;
    std::shared_ptr<rt::MovieClip> m_retryBtn;
    std::string m_layoutErrorText;
    std::string m_retryText = kRetryLabel;
    bool m_socialFailure = false;
    bool m_retryArmed = false;
    bool m_dots = false;
    double m_nextDotMs = 0;
    int m_loadProgress = 0;
    rt::HandlerId m_frameHandler = 0;
    rt::Lifetime m_life;
};

} // namespace bingo
