#pragma once
// The hidden developer console: a one-line command bar over the whole stage,
// opened and closed by its open keys (the game uses Z) from anywhere on the
// stage. Enter runs the line, the arrow keys walk the history. It exists
// only in a developer build or for a tester the server has confirmed
// (available()); the game registers its commands after creating it.
#include <memory>
#include <string>
#include <vector>

#include "framework/console/ConsoleCore.h"
#include "framework/dev/BuildFlags.h"
#include "runtime/core/Lifetime.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"

namespace fw {

class CoolConsole : public rt::Sprite {
public:
    static constexpr unsigned kExecuteKey = 13;
    static constexpr unsigned kPrevHistoryKey = 38;
    static constexpr unsigned kNextHistoryKey = 40;
    static constexpr double kBarHeight = 30;

    // Whether the console may be made at all: a developer build, or a
    // player the server confirmed as a tester.
    static bool available(const BuildFlags& flags, bool testerConfirmedByServer) {
        return flags.isDev || testerConfirmedByServer;
    }

    CoolConsole(rt::LocalStore& historyStore, std::vector<unsigned> openKeys);
    const char* className() const override { return "CoolConsole"; }

    ConsoleCore& core() { return m_core; }
    void addCommand(const std::string& name, ConsoleHandler handler) { m_core.addCommand(name, std::move(handler)); }
    void addCommandToHistory(const std::string& command) { m_core.addCommandToHistory(command); }
    void sayCommand(const std::string& entireCommand);
    void toggleConsole();
    void showConsole();
    void hideConsole();
    void clearConsole();
    bool showing() const { return m_core.showing(); }
    rt::TextField& inputField() { return *m_inputField; }

private:
    void onAddedToStage();
    void onStageKeyUp(unsigned keyCode);
    void onConsoleKey(unsigned keyCode);
    void syncFromCore();
    void hideBar();
    void putInField(const std::string& text);

    ConsoleCore m_core;
    std::vector<unsigned> m_openKey;
    std::shared_ptr<rt::TextField> m_inputField;
    rt::Lifetime m_life;
    bool m_listeningOnStage = false;
    rt::Stage* m_stage = nullptr;
    std::weak_ptr<rt::DisplayObject> m_stageRef;
};

} // namespace fw
