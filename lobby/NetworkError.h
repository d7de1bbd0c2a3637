#pragma once
// A notice on the stage, above everything, with a title, a text and a retry
// button, shown after a delay in whole seconds (a fraction is dropped, so
// 0.25 shows it at the next frame). The stores show it when a save fails.
// Art: "ui", "networkError" (txt_title, txt, retryBtn).
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "runtime/core/Lifetime.h"
#include "runtime/core/Loop.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"

namespace lobby {

class NetworkError {
public:
    NetworkError(rt::Loop& loop, rt::Stage& stage, std::function<void()> retry = {},
                 std::optional<std::string> text = std::nullopt, std::optional<std::string> title = std::nullopt,
                 double delaySeconds = 5);
    ~NetworkError();
    NetworkError(const NetworkError&) = delete;
    NetworkError& operator=(const NetworkError&) = delete;

    // Cancels a pending appearance; takes a shown notice off the stage.
    void hide();
    // Runs the retry once, then hides (what a click on retryBtn does).
    void retry();

    bool shown() const { return m_art && m_art->parent() != nullptr; }
    // Null when the art is missing (then nothing is ever shown).
    const std::shared_ptr<rt::MovieClip>& content() const { return m_art; }
    std::shared_ptr<rt::MovieClip> retryButton() const;

private:
    void appear();

    rt::Loop& m_loop;
    rt::Stage& m_stage;
    std::shared_ptr<rt::MovieClip> m_art;
    std::function<void()> m_retry;
    std::optional<rt::TimerId> m_timer;
    rt::Lifetime m_lifetime;
};

} // namespace lobby
