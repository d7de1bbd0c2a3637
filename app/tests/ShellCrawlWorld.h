#pragma once
// A crawl world over the game's own wiring: what every crawled run shares
// (its stage, its loop, the Back key as the window routes it, its end), and
// the planted-fault worlds' start, a device player's lobby with nothing over it.
#include <memory>
#include <string>

#include "ScreenCrawler.h"
#include "StartupWorld.h"
#include "app/platform/HostInput.h"
#include "framework/screens/UIManager.h"
#include "standins/hostfacts/HostProfile.h"

namespace apptest {

class ShellCrawlWorld : public CrawlWorld {
public:
    rt::Stage& stage() override { return m_world->shell->stage(); }
    rt::Loop& loop() override { return m_world->loop; }
    void pressBack() override {
        // As the window routes the key: the host first, then the stage.
        if (m_world->shell->hostInput().keyDown(bingo::HostInput::kEscape)) {
            m_world->shell->stage().keyDown(bingo::HostInput::kEscape, 27);
            m_world->shell->stage().keyUp(bingo::HostInput::kEscape, 27);
        }
    }
    bool ended() override { return m_world->loop.quitRequested(); }

protected:
    // A fresh android-phone player's run, past its start and in the lobby,
    // its entry popups taken down; `beforeLobby` runs once the game is made.
    template <class BeforeLobby>
    bool startInBareLobby(const std::string& name, BeforeLobby beforeLobby) {
        m_world.reset();
        bingo::ShellOptions options;
        options.profile = *standin::findHostProfile("android-phone");
        m_world = std::make_unique<StartupWorld>(name, options);
        auto& w = *m_world;
        if (!w.start()) return false;
        w.endRepaintCheck();
        beforeLobby(w);
        if (!w.reachLobby()) return false;
        w.runUntil([] { return false; }, 60);
        fw::UIManager::i()->removeAllPopupScreens();
        return true;
    }

    std::unique_ptr<StartupWorld> m_world;
};

} // namespace apptest
