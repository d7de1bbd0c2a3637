#pragma once
// The small indicator in the stage's top-left corner: it pulses while the
// player's currencies and inventories are being saved, shows "ok" once every
// save is confirmed and fades out, and pulses on "error" after a failure.
//
// One per run (getInstance, made on first use over the context's loop); the
// shell puts its art on the stage. Without its art ("ui", class
// "savingProgressIcon") it keeps its state and shows nothing.
#include <cstdint>
#include <memory>
#include <optional>

#include "runtime/core/Loop.h"
#include "runtime/display/MovieClip.h"

namespace lobby {

class SavingIcon {
public:
    static constexpr unsigned FLAG_TICKETS = 1;
    static constexpr unsigned FLAG_COINS = 2;
    static constexpr unsigned FLAG_XP = 4;
    static constexpr unsigned FLAG_COLLECTIONS = 8;
    static constexpr unsigned FLAG_POWERUPS = 16;
    static constexpr unsigned FLAG_SMILEYS = 32;
    static constexpr unsigned FLAG_ERROR = 64;
    static constexpr unsigned FLAG_SPINS = 256;
    static constexpr unsigned FLAG_BINGO_MEDALS = 512;
    // A save not confirmed within this time shows the error picture.
    static constexpr double FAILURE_MS = 10000;
    static constexpr double OK_HOLD_MS = 1000;

    enum class State { Off, Saving, Ok, FadingOut, Error };

    // The art is made from the loaded "ui" library when there is one.
    explicit SavingIcon(rt::Loop& loop);
    SavingIcon(rt::Loop& loop, std::shared_ptr<rt::MovieClip> art);
    ~SavingIcon();
    SavingIcon(const SavingIcon&) = delete;
    SavingIcon& operator=(const SavingIcon&) = delete;

    // The run's indicator over the application context's loop.
    static SavingIcon& getInstance();
    // Forgets the run's indicator (a new context makes a new one).
    static void resetInstance();

    // The loop is gone: its handler and timer are forgotten, not cancelled.
    void forgetLoop();

    void setFlag(unsigned flag);
    void unsetFlag(unsigned flag);

    State state() const { return m_state; }
    unsigned flags() const { return m_flags; }
    // Null when the art is missing.
    const std::shared_ptr<rt::MovieClip>& content() const { return m_art; }
    // The frame label last shown ("saving", "ok", "error"), empty before any.
    const std::string& frame() const { return m_frame; }
    bool shown() const { return m_art ? m_art->visible() : m_visible; }
    double alpha() const { return m_alpha; }

private:
    void show(const char* label);
    void setVisible(bool on);
    void setAlpha(double a);
    void startFrames();
    void stopFrames();
    void onFrame();
    void cancelFailureTimer();
    // Every flag but the error one.
    unsigned dataFlags() const { return m_flags & ~FLAG_ERROR; }

    rt::Loop& m_loop;
    std::shared_ptr<rt::MovieClip> m_art;
    State m_state = State::Off;
    unsigned m_flags = 0;
    double m_stateSince = 0;
    double m_alpha = 1;
    bool m_visible = false;
    std::string m_frame;
    rt::HandlerId m_frameHandler = 0;
    std::optional<rt::TimerId> m_failureTimer;
};

} // namespace lobby
