/*
 * Shows the state of pending saves as a small animated icon. Callers raise a flag when a save
 * starts and lower it when the save is confirmed; the flags drive a state machine that goes from
 * saving to ok, fades out and turns off, with error as a state of its own. A frame handler
 * animates the alpha and runs only while the state is not off. The shared instance holds a
 * reference to its loop, so it is replaced when the context's loop changes.
 */
#include "lobby/SavingIcon.h"

#include <cmath>

#include "framework/assets/Assets.h"
#include "framework/context/AppContext.h"
#include "framework/dev/Dev.h"
#include "runtime/display/DisplayObjectContainer.h"

namespace lobby {

namespace {

std::shared_ptr<rt::MovieClip> makeArt() {
    try {
        auto made = fw::Assets::getLibraryClass("ui", "savingProgressIcon").create();
        return std::dynamic_pointer_cast<rt::MovieClip>(made);
    } catch (const std::exception& e) {
        fw::Dev::log(std::string("SAVING ICON: no art: ") + e.what());
        return nullptr;
    }
}

// Lives as long as the loop it is attached to: the icon's loop is alive
// while the token is.
struct LoopToken {};

struct Slot {
    std::unique_ptr<SavingIcon> icon;
    std::weak_ptr<LoopToken> loop;
    // At the end of the program the run's loop is gone: let the icon go
    // without touching it.
    ~Slot() { drop(); }
    // forgetLoop() must come before the reset: the icon's destructor would otherwise use its
    // handler and timer ids on a loop that may be gone.
    void drop() {
        if (icon) icon->forgetLoop();
        icon.reset();
        loop.reset();
    }
};

Slot& slot() {
    static Slot s;
    return s;
}

} // namespace

SavingIcon::SavingIcon(rt::Loop& loop) : SavingIcon(loop, makeArt()) {}

SavingIcon::SavingIcon(rt::Loop& loop, std::shared_ptr<rt::MovieClip> art) : m_loop(loop), m_art(std::move(art)) {
    if (m_art) {
        // The icon takes no mouse input, so it does not catch clicks meant for what lies beneath
        // it.
        m_art->setMouseEnabled(false);
        m_art->setMouseChildren(false);
        m_art->stop();
    }
    setVisible(false);
}

SavingIcon::~SavingIcon() {
    stopFrames();
    cancelFailureTimer();
    if (m_art && m_art->parent()) m_art->parent()->removeChild(*m_art);
}

SavingIcon& SavingIcon::getInstance() {
    fw::AppContext& context = fw::AppContext::current("SavingIcon::getInstance()");
    Slot& s = slot();
    const auto token = context.loop().attached<LoopToken>();
    // A token of a loop that is gone locks to null and so never equals the live loop's token.
    if (!s.icon || s.loop.lock() != token) {
        // An indicator of an earlier loop refers to a loop that is gone.
        s.drop();
        s.icon = std::make_unique<SavingIcon>(context.loop());
        s.loop = token;
    }
    return *s.icon;
}

void SavingIcon::resetInstance() {
    Slot& s = slot();
    // While the loop lives, the destructor can remove its handler and timer properly.
    if (s.icon && !s.loop.expired()) {
        s.icon.reset();
        s.loop.reset();
        return;
    }
    s.drop();
}

void SavingIcon::forgetLoop() {
    m_frameHandler = 0;
    m_failureTimer.reset();
}

void SavingIcon::setFlag(unsigned flag) {
    if (m_state == State::Off) startFrames();
    m_flags |= flag;
    if (flag == FLAG_ERROR) {
        m_state = State::Error;
        m_stateSince = m_loop.nowMs();
        show("error");
    } else if (m_state != State::Error) {
        // A further save during saving keeps the start time, so the pulse does not jump.
        if (m_state != State::Saving) m_stateSince = m_loop.nowMs();
        m_state = State::Saving;
        show("saving");
    }
    setVisible(true);
    setAlpha(1);
    if (flag != FLAG_ERROR) {
        // Each new save restarts the wait, so it counts from the latest one. When it runs out only
        // the picture changes: the state stays Saving, and a late confirmation still leads to ok.
        cancelFailureTimer();
        m_failureTimer = m_loop.setTimeout(FAILURE_MS, [this] {
            m_failureTimer.reset();
            show("error");
        });
    }
}

void SavingIcon::unsetFlag(unsigned flag) {
    m_flags &= ~flag;
    if (m_state == State::Off) return;
    // A failed save is retried by its store; once every save has been
    // confirmed since, nothing is left unsaved and the error is over.
    if (m_state == State::Error) {
        // Lowering the error flag alone does not end the error. With flags 67 (1, 2 and 64),
        // lowering 1 leaves data flag 2 and returns; lowering 2 leaves none, and the icon goes to
        // ok.
        if (flag == FLAG_ERROR || dataFlags() != 0) return;
        m_flags = 0;
    }
    if (m_flags != 0) return;
    m_state = State::Ok;
    m_stateSince = m_loop.nowMs();
    show("ok");
    setVisible(true);
    cancelFailureTimer();
}

void SavingIcon::onFrame() {
    if (m_art && m_art->parent()) m_art->setPosition(0, 0);
    const double now = m_loop.nowMs();
    switch (m_state) {
    case State::Ok:
        // The pulse may have stopped at any alpha from 0.5 up, so it first climbs back to 1; the
        // fade waits for that and for the hold time.
        setAlpha(std::min(1.0, m_alpha + 0.1));
        if (now - m_stateSince > OK_HOLD_MS && m_alpha >= 1) m_state = State::FadingOut;
        break;
    case State::FadingOut:
        setAlpha(std::max(0.0, m_alpha - 0.1));
        // Repeated steps of 0.1 do not land exactly on 0, hence the small tolerance.
        if (m_alpha <= 1e-9) {
            m_state = State::Off;
            setVisible(false);
            stopFrames();
        }
        break;
    case State::Saving:
    case State::Error:
        // Swings between 0.5 and 1, peaking about 314 ms after the state began and then about
        // every 628 ms.
        setAlpha(0.5 + 0.5 * std::abs(std::sin((now - m_stateSince) / 200.0)));
        break;
    case State::Off:
        break;
    }
}

void SavingIcon::show(const char* label) {
    m_frame = label;
    if (m_art) m_art->gotoAndStop(std::string(label));
}

void SavingIcon::setVisible(bool on) {
    m_visible = on;
    if (m_art) m_art->setVisible(on);
}

void SavingIcon::setAlpha(double a) {
    m_alpha = a;
    if (m_art) m_art->setAlpha(a);
}

void SavingIcon::startFrames() {
    if (m_frameHandler) return;
    m_frameHandler = m_loop.addPhaseHandler(rt::Phase::EnterFrame, [this] { onFrame(); });
}

void SavingIcon::stopFrames() {
    if (m_frameHandler) m_loop.removePhaseHandler(m_frameHandler);
    m_frameHandler = 0;
}

void SavingIcon::cancelFailureTimer() {
    if (m_failureTimer) m_loop.cancelTimer(*m_failureTimer);
    m_failureTimer.reset();
}

} // namespace lobby
