#pragma once
// The lobby until its own screens exist: the chain after the save, one
// frame per step, then an empty main menu that builds over six frames,
// removes the loading screen in its last one and starts the deferred loader.
#include <functional>

#include "framework/screens/BingoUIScreen.h"
#include "runtime/core/Loop.h"

namespace bingo {

class EmptyMainMenu : public fw::BingoUIScreen {
public:
    static constexpr const char* kPage = "main_menu";
    const char* className() const override { return "MainMenu"; }
    EmptyMainMenu();
    void destroy() override;
    // Whether the staged build has ended.
    bool built() const { return m_built; }
    // Runs the callback when the next main menu has finished building.
    static void onMenuRendered(std::function<void()> callback);

protected:
    void init() override;

private:
    void buildStep();
    int m_step = 0;
    bool m_built = false;
    rt::HandlerId m_handler = 0;
};

// Installs the empty main menu as the manager's default and returns the
// chain that ends in the switch to it.
std::function<void()> emptyLobbyChain(rt::Loop& loop);

} // namespace bingo
