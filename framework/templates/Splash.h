#pragma once
// Plays splash clips one after the other and sends "EventSplashDone" when
// the last has ended or a click without a click-through address cut the
// sequence short. A click on a splash whose clip has a "jumpTo" text opens
// that address and lets the splash go on. The caller attaches and detaches
// the container. A splash whose resource cannot be made is skipped.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"

namespace fw {

struct SplashEntry {
    std::string res;
    std::optional<std::string> sfx;
    std::optional<double> x;
    std::optional<double> y;
};

class Splash : public rt::Sprite {
public:
    static constexpr const char* SPLASH_DONE = "EventSplashDone";
    // Made and started: an empty list is done before this returns.
    static std::shared_ptr<Splash> make(std::vector<SplashEntry> splashs);
    const char* className() const override { return "Splash"; }

    int currentSplashIndex() const { return m_currentSplashIndex; }
    const std::shared_ptr<rt::MovieClip>& splash() const { return m_splash; }
    const std::optional<std::string>& jumpTo() const { return m_jumpTo; }

    explicit Splash(std::vector<SplashEntry> splashs) : m_splashs(std::move(splashs)) {}

private:
    void nextSplash();
    void showSplash(const SplashEntry& entry);
    void onFrame();
    void onClick();
    void endSplash(bool wholeSequence);

    std::vector<SplashEntry> m_splashs;
    int m_currentSplashIndex = -1;
    std::shared_ptr<rt::MovieClip> m_splash;
    std::optional<std::string> m_jumpTo;
    rt::ListenerId m_frameListener = 0;
    rt::ListenerId m_clickListener = 0;
};

} // namespace fw
