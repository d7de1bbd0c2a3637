/*
 * Puts a message with a retry button on the stage after a delay. The constructor builds and fills
 * the art and starts the timer; appear then adds the art and wires the button; retry and the
 * destructor both end in hide. Without art no timer is started, and the art's parent tells whether
 * the notice is on show.
 */
#include "lobby/NetworkError.h"

#include <cmath>

#include "framework/assets/Assets.h"
#include "framework/dev/Dev.h"
#include "framework/display/GPUTools.h"
#include "platform/Platform.h"
#include "runtime/display/Event.h"
#include "runtime/display/TextField.h"

namespace lobby {

namespace {

// No text given keeps what the art already says; a missing field is passed over.
void setField(rt::DisplayObjectContainer& art, const char* name, const std::optional<std::string>& text) {
    if (!text) return;
    if (auto field = art.getChildByNameAs<rt::TextField>(name)) field->setText(*text);
}

} // namespace

NetworkError::NetworkError(rt::Loop& loop, rt::Stage& stage, std::function<void()> retry,
                           std::optional<std::string> text, std::optional<std::string> title, double delaySeconds)
    : m_loop(loop), m_stage(stage), m_retry(std::move(retry)) {
    try {
        m_art = std::dynamic_pointer_cast<rt::MovieClip>(fw::Assets::getLibraryClass("ui", "networkError").create());
    } catch (const std::exception& e) {
        fw::Dev::log(std::string("NETWORK ERROR: no art: ") + e.what());
    }
    if (!m_art) return;
    m_art->stop();
    m_art->setMouseEnabled(false);
    setField(*m_art, "txt_title", title);
    setField(*m_art, "txt", text);
    fw::GPUTools::replaceTextfields(m_art.get());
    // A platform size of 0 falls back to 960 by 640. The width sets the scale and the height is
    // centred: 960 by 640 on a 1920 by 1200 stage gives scale 2 and y = (1200 - 1280) / 2 = -40.
    const double designWidth = bingo::Platform::width() ? bingo::Platform::width() : 960.0;
    const double designHeight = bingo::Platform::height() ? bingo::Platform::height() : 640.0;
    const double scale = m_stage.stageWidth() / designWidth;
    m_art->setScaleX(scale);
    m_art->setScaleY(scale);
    m_art->setX(0);
    m_art->setY(std::trunc((m_stage.stageHeight() - scale * designHeight) / 2));
    // Whole seconds: a fraction is dropped, and 0 shows it at the next frame.
    const double delayMs = std::trunc(delaySeconds < 0 ? 0 : delaySeconds) * 1000.0;
    // The id is cleared first, so a later hide has no spent timer to cancel.
    m_timer = m_loop.setTimeout(delayMs, rt::owned(m_lifetime, std::function<void()>([this] {
        m_timer.reset();
        appear();
    })));
}

NetworkError::~NetworkError() { hide(); }

std::shared_ptr<rt::MovieClip> NetworkError::retryButton() const {
    return m_art ? m_art->getChildByNameAs<rt::MovieClip>("retryBtn") : nullptr;
}

void NetworkError::appear() {
    m_stage.addChild(m_art);
    auto button = retryButton();
    if (!button) return;
    button->setButtonMode(true);
    button->setMouseChildren(false);
    button->gotoAndStop(std::string("normal"));
    const bool device = bingo::Platform::isMobile();
    // The button holds these listeners, so a strong pointer in them would make it keep itself
    // alive.
    std::weak_ptr<rt::MovieClip> weak = button;
    auto frame = [weak](const char* label) {
        return [weak, label](rt::Event&) {
            if (auto b = weak.lock()) b->gotoAndStop(std::string(label));
        };
    };
    if (device) {
        button->addEventListener(rt::MouseEvent::MOUSE_DOWN, m_lifetime, frame("over"));
        button->addEventListener(rt::MouseEvent::MOUSE_UP, m_lifetime, frame("normal"));
    } else {
        button->addEventListener(rt::MouseEvent::MOUSE_OVER, m_lifetime, frame("over"));
    }
    button->addEventListener(rt::MouseEvent::MOUSE_OUT, m_lifetime, frame("normal"));
    button->addEventListener(rt::MouseEvent::CLICK, m_lifetime, [this](rt::Event&) { retry(); });
}

void NetworkError::retry() {
    if (auto button = retryButton()) button->gotoAndStop(std::string("down"));
    // Taken out before the call, so a retry from inside fn finds nothing to run; a moved-from
    // function has no fixed state, hence the explicit clearing.
    auto fn = std::move(m_retry);
    m_retry = {};
    if (fn) fn();
    hide();
}

void NetworkError::hide() {
    if (m_timer) m_loop.cancelTimer(*m_timer);
    m_timer.reset();
    // Before the delay has passed the art has no parent, and only the timer goes.
    if (m_art && m_art->parent()) {
        m_art->parent()->removeChild(*m_art);
        fw::GPUTools::reverseBingoTextfields(m_art.get());
    }
}

} // namespace lobby
