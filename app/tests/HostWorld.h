#pragma once
// A fresh player's run on one of the stand-in's host profiles, for the
// layout cases that a table of hosts runs.
#include <gtest/gtest.h>

#include <string>

#include "StartupWorld.h"
#include "framework/screens/UIManager.h"
#include "lobby/MainMenu.h"
#include "standins/hostfacts/HostProfile.h"

namespace apptest {

struct HostWorld : StartupWorld {
    // The case's data under `name` followed by the profile's name.
    HostWorld(const std::string& name, const std::string& profile) : StartupWorld(name + profile, options(profile)) {}

    static bingo::ShellOptions options(const std::string& profile) {
        bingo::ShellOptions o;
        o.profile = *standin::findHostProfile(profile);
        return o;
    }

    // Started to the lobby as the player meets it, drawn, and `frames`
    // frames later the popups of its entry taken off: what the lobby (or
    // a room entered from it) shows by itself.
    void toTheBareLobby(int frames) {
        ASSERT_TRUE(start()) << error;
        ASSERT_TRUE(reachLobby());
        ASSERT_TRUE(runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 600));
        runUntil([] { return false; }, frames);
        fw::UIManager::i()->removeAllPopupScreens();
    }
};

} // namespace apptest
