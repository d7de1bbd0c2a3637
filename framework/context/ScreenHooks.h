#pragma once
// What the screen bases need of the application shell, filled in by it at
// start-up: the loading overlay, the main menu's finished-building notice,
// ending the play world, and opening a web address. They live in the
// application context; current() throws ContextError without one. A hook
// the shell left unset is skipped.
#include <functional>
#include <string>

namespace fw {

struct ScreenHooks {
    std::function<void(const std::string& message, bool special)> showLoading;
    std::function<void(bool special)> hideLoading;
    // Runs the callback once the main menu has finished building.
    std::function<void(std::function<void()>)> onMenuRendered;
    std::function<void()> destroyGame;
    std::function<void(const std::string& url, const std::string& target)> openUrl;

    static ScreenHooks& current();
};

} // namespace fw
