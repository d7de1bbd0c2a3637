/*
 * Controls the loading screen's layout: message, percentage and error popup with its retry button.
 * The popup is taken out of the layout at construction and, on devices, put back only while an
 * error shows; input is enabled with it and disabled on a press. A frame handler adds dots to the
 * message as loop time passes. Missing layout parts are tolerated, so the screen also works with
 * no layout at all.
 */
#include "app/startup/PreloaderScreen.h"

#include <algorithm>
#include <cmath>

#include "runtime/display/Event.h"

namespace bingo {

namespace {

// A null parent gives null, so callers need one test for a missing parent or a missing child.
std::shared_ptr<rt::TextField> textChild(const std::shared_ptr<rt::DisplayObjectContainer>& parent,
                                         const std::string& name) {
    return parent ? parent->getChildByNameAs<rt::TextField>(name) : nullptr;
}

} // namespace

const char* PreloaderScreen::layoutName(bool iphone5, bool retinaIpad) {
    // The first match wins, so iphone5 decides even when both flags are set.
    if (iphone5) return "preloader_mobile_Iphone5";
    if (retinaIpad) return "preloader_Ipad";
    return "preloader_mobile";
}

void PreloaderScreen::centreOnStage(rt::DisplayObjectContainer& layout, double stageWidth, double stageHeight) {
    // Starting from zero makes a repeated call give the same result.
    layout.setX(0);
    layout.setY(0);
    const auto bg = layout.getChildByName("bg");
    // The background's box is preferred, since other children may reach beyond it and shift the
    // centre.
    const rt::Rect box = bg ? bg->getBounds(&layout) : layout.getBounds(&layout);
    if (box.width <= 0 || box.height <= 0) return;
    // The box's own offset is taken off: with a stage of 1000, a width of 800 and x at -20, the
    // layout goes to 120 and the background's left edge to 100.
    layout.setX(std::round((stageWidth - box.width) / 2 - box.x));
    layout.setY(std::round((stageHeight - box.height) / 2 - box.y));
}

PreloaderScreen::PreloaderScreen(rt::Loop& loop, std::shared_ptr<rt::DisplayObjectContainer> layout, bool device)
    : m_loop(loop), m_layout(std::move(layout)) {
    m_pct = textChild(m_layout, "pct");
    m_msgTxt = textChild(m_layout, "msgTxt");
    setInputEnabled(false);
    if (!device && m_layout) {
        // The web build has no error popup: the layout's own one never shows.
        if (auto popup = m_layout->getChildByName("errorPopUp")) m_layout->removeChild(*popup);
    }
    if (device && m_layout) {
        m_errorPopUp = m_layout->getChildByNameAs<rt::DisplayObjectContainer>("errorPopUp");
        if (m_errorPopUp) {
            m_layout->removeChild(*m_errorPopUp);
            m_retryBtn = m_errorPopUp->getChildByNameAs<rt::MovieClip>("retryBtn");
            // Kept as the default that showErrorPopup() restores when it is given no text.
            if (auto txt = textChild(m_errorPopUp, "txt")) m_layoutErrorText = txt->text();
        }
        if (m_retryBtn) {
            m_retryArmed = true;
            m_retryBtn->setButtonMode(true);
            m_retryBtn->addEventListener(rt::MouseEvent::MOUSE_DOWN, m_life, [this](rt::Event&) { pressRetry(); });
            m_retryBtn->addEventListener(rt::MouseEvent::ROLL_OVER, m_life, [this](rt::Event&) {
                if (m_retryArmed) showRetryFrame("over");
            });
            m_retryBtn->addEventListener(rt::MouseEvent::ROLL_OUT, m_life, [this](rt::Event&) {
                if (m_retryArmed) showRetryFrame("normal");
            });
            showRetryFrame("normal");
        }
    }
    m_frameHandler = m_loop.addPhaseHandler(rt::Phase::EnterFrame, m_life.guard([this] { dotStep(); }));
    // Empty text clears the message and sets the dots going.
    setMsg("");
}

PreloaderScreen::~PreloaderScreen() { m_loop.removePhaseHandler(m_frameHandler); }

void PreloaderScreen::setMsg(const std::optional<std::string>& text) {
    // Null stops the dots and keeps the text. Empty text starts them, and other text leaves them
    // as they were, so a message set after "" goes on gaining dots.
    if (!text) {
        m_dots = false;
        return;
    }
    if (text->empty()) m_dots = true;
    if (m_msgTxt) m_msgTxt->setText(*text);
    m_nextDotMs = m_loop.nowMs() + kDotMs;
}

void PreloaderScreen::dotStep() {
    if (!m_dots || !m_msgTxt || m_loop.nowMs() < m_nextDotMs) return;
    std::string text = m_msgTxt->text() + ".";
    // "Loading" grows to "Loading..."; the next step makes four dots and removes them all, giving
    // "Loading" again.
    if (text.size() >= 4 && text.compare(text.size() - 4, 4, "....") == 0) text.erase(text.size() - 4);
    m_msgTxt->setText(text);
    m_nextDotMs = m_loop.nowMs() + kDotMs;
}

void PreloaderScreen::showPercent(int value) {
    if (m_pct) m_pct->setText(std::to_string(value) + "%");
}

void PreloaderScreen::loadProgress(double rawProgress) {
    const int value = static_cast<int>(std::floor(kLoadProgressMax * std::clamp(rawProgress, 0.0, 1.0)));
    // The highest value so far is kept: after 40, a report of 35 still shows 40.
    m_loadProgress = std::max(m_loadProgress, value);
    showPercent(m_loadProgress);
}

void PreloaderScreen::setInputEnabled(bool enabled) {
    if (!m_layout) return;
    m_layout->setMouseEnabled(enabled);
    m_layout->setMouseChildren(enabled);
}

bool PreloaderScreen::inputEnabled() const { return m_layout && m_layout->mouseChildren(); }

void PreloaderScreen::showErrorPopup(const std::optional<std::string>& text) {
    // The social failure text is not overwritten by later errors.
    if (auto txt = textChild(m_errorPopUp, "txt"); txt && !m_socialFailure) txt->setText(text.value_or(m_layoutErrorText));
    if (m_errorPopUp && !errorPopupShown()) m_layout->addChild(m_errorPopUp);
    // Input was off while loading; without this the retry button could not be pressed.
    setInputEnabled(true);
}

void PreloaderScreen::hideErrorPopup() {
    if (errorPopupShown()) m_layout->removeChild(*m_errorPopUp);
}

// The parent is the only record of whether the popup shows, so no separate flag can disagree with
// it.
bool PreloaderScreen::errorPopupShown() const { return m_errorPopUp && m_errorPopUp->parent() == m_layout.get(); }

std::string PreloaderScreen::errorText() const {
    auto txt = textChild(m_errorPopUp, "txt");
    return txt ? txt->text() : std::string();
}

std::string PreloaderScreen::retryLabel() const {
    auto text = textChild(m_retryBtn, "text");
    return text ? text->text() : std::string();
}

void PreloaderScreen::enterSocialFailure() {
    m_socialFailure = true;
    if (auto txt = textChild(m_errorPopUp, "txt")) txt->setText(kSocialFailureText);
    m_retryText = kEndLabel;
    // Shows the current frame again only to write the new label on the button.
    if (m_retryBtn) showRetryFrame(m_retryBtn->currentLabel());
}

void PreloaderScreen::pressRetry() {
    if (!m_retryArmed) return;
    showRetryFrame("down");
    // The popup is hidden and input disabled before onRetry runs, because the retry may fail at
    // once and show the popup again; the reverse order would hide that new error.
    hideErrorPopup();
    setInputEnabled(false);
    if (onRetry) onRetry();
}

void PreloaderScreen::disarmRetry() { m_retryArmed = false; }

void PreloaderScreen::showRetryFrame(const std::string& label) {
    if (!m_retryBtn) return;
    // An empty label keeps the present frame and only the text is rewritten.
    if (!label.empty()) m_retryBtn->gotoAndStop(label);
    // A frame change may bring a new label field: write the label again.
    if (auto text = textChild(m_retryBtn, "text")) text->setText(m_retryText);
}

} // namespace bingo
