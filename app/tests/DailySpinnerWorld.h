#pragma once
// A phone player in the lobby whose daily spinner the service draws: the
// set-ups the daily spinner's flows share.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "StartupWorld.h"
#include "app/bonus/ShellDailyGifts.h"
#include "bonus/DailySpinner.h"
#include "bonus/DailySpinnerResults.h"
#include "framework/time/TimeStamp.h"
#include "lobby/MainMenu.h"
#include "standins/hostfacts/HostProfile.h"

namespace spinnerworld {

inline bingo::ShellOptions spinnerPhone() {
    bingo::ShellOptions options;
    options.profile = *standin::findHostProfile("android-phone");
    return options;
}

inline bool spinnerPlayerInLobby(apptest::StartupWorld& w) {
    return w.start() && w.reachLobby() && w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 48) &&
           apptest::economySettled(w);
}

// The free spin due `left` seconds from now (negative: due already).
inline void spinnerFreeSpinIn(apptest::StartupWorld& w, double left) {
    w.shell->save()->getAttribute("bonus", nlohmann::json::object())["lastReceivedSpin"] =
        std::round(fw::TimeStamp::utcTime()) - 82800 + left;
}

// A player in the lobby whose free spin is due, with the daily spinner open
// and ready to spin; null, with the failure said, when it is not.
inline std::shared_ptr<bonus::DailySpinner> spinnerReadyToSpin(apptest::StartupWorld& w) {
    if (!spinnerPlayerInLobby(w)) {
        ADD_FAILURE() << "the player reaches the lobby: " << w.error;
        return nullptr;
    }
    spinnerFreeSpinIn(w, -10);
    bingo::openDailySpinner(true);
    auto spinner = apptest::popupOf<bonus::DailySpinner>();
    EXPECT_NE(spinner, nullptr) << "the daily spinner opens";
    return spinner;
}

// The coins of the results popup that follows the wheel's stop, collected.
inline std::int32_t collectSpinnerResults(apptest::StartupWorld& w) {
    using apptest::popupOf;
    if (!w.runUntil([] { return popupOf<bonus::DailySpinnerResults>() != nullptr; }, 24 * 8)) {
        ADD_FAILURE() << "the results popup follows the spin";
        return -1;
    }
    const std::int32_t won = popupOf<bonus::DailySpinnerResults>()->reward();
    popupOf<bonus::DailySpinnerResults>()->pressContinue();
    if (!w.runUntil([] { return popupOf<bonus::DailySpinnerResults>() == nullptr; }, 24 * 4))
        ADD_FAILURE() << "the results popup goes";
    return won;
}

} // namespace spinnerworld
