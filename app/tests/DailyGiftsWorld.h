#pragma once
// What the daily gifts' flow tests share: the service's calendar moved by a
// bonus period, the lobby's entry popups closed as a player would, and the
// looks into the popup list, the stage and the transaction registry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "StartupWorld.h"
#include "WebSignIn.h"
#include "bonus/wheelGame/WheelPopups.h"
#include "lobby/RoomStoryPopup.h"
#include "app/room/RoomEntry.h"
#include "app/room/RoomLink.h"
#include "app/bonus/ShellBonus.h"
#include "app/bonus/ShellDailyGifts.h"
#include "app/economy/ShellEconomy.h"
#include "app/summary/ShellSummary.h"
#include "bonus/DailyResume.h"
#include "bonus/DailySpinner.h"
#include "bonus/DailySpinnerResults.h"
#include "economy/collections/Collections.h"
#include "framework/time/TimeStamp.h"
#include "lobby/MainMenu.h"
#include "profile/CollectionCompletePets.h"
#include "runtime/core/EpochClock.h"
#include "runtime/display/MovieClip.h"
#include "runtime/render/Surface.h"
#include "runtime/display/TextField.h"
#include "store/NoMoney.h"
#include "runtime/testdriver/TestDriver.h"
#include "service/TransWatch.h"
#include "standins/hostfacts/HostProfile.h"
#include "service/GuestWeb.h"
#include "social/Share.h"
#include "app/social/ShellSocial.h"


namespace dailytest {

using apptest::popupOf;


// Moves the calendar the service pays by a day's bonus period on (the
// client's own bonus clock stays where it is), and back when it goes: the
// service pays the daily tickets once in 23 hours.
class ServiceCalendar {
public:
    ServiceCalendar() : m_start(rt::EpochClock::virtualStartMs()) {}
    ~ServiceCalendar() { rt::EpochClock::setVirtualStartMs(m_start); }
    ServiceCalendar(const ServiceCalendar&) = delete;
    ServiceCalendar& operator=(const ServiceCalendar&) = delete;
    void nextBonusPeriod() { rt::EpochClock::setVirtualStartMs(rt::EpochClock::virtualStartMs() + 82'800'000); }

private:
    std::int64_t m_start;
};

// The lobby's entry popups that a closing popup went on to (the rescue
// room's story, the wheel's introduction), closed as the player would.
inline void closeEntryPopups(apptest::StartupWorld& w) {
    for (int i = 0; i < 6; ++i) {
        if (auto story = popupOf<lobby::RoomStoryPopup>())
            story->close();
        else if (auto intro = popupOf<bonus::SpinGameIntroductionPopup>())
            fw::UIManager::i()->removePopupScreen(intro);
        else
            return;
        w.loop.advanceFrames(2);
    }
}

inline bingo::ShellOptions onProfile(const char* name) {
    bingo::ShellOptions options;
    options.profile = *standin::findHostProfile(name);
    return options;
}

inline bool toLobby(apptest::StartupWorld& w) {
    return w.start() && w.reachLobby() && w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 48);
}

// A stamp of the "bonus" record, `left` seconds before the gift is due again.
inline void dueIn(apptest::StartupWorld& w, const char* key, double left) {
    w.shell->save()->getAttribute("bonus", nlohmann::json::object())[key] =
        std::round(fw::TimeStamp::utcTime()) - 82800 + left;
}

template <class T>
inline int openCount() {
    int n = 0;
    if (const auto& list = fw::UIManager::i()->popupScreens())
        for (const auto& popup : *list) n += std::dynamic_pointer_cast<T>(popup) != nullptr;
    return n;
}

inline bool visible(rt::TestDriver& driver, const std::string& name) {
    auto found = driver.find(name);
    return found && found->visible();
}

// The state of a transaction registry entry of this run ("" when unknown).
inline std::string registryState(const std::string& id) {
    const nlohmann::json list = svc::TransWatch::localList();
    const auto state = [&id](const nlohmann::json& e) -> std::string {
        return e.is_object() && e.value("hash", "") == id ? e.value("state", "") : "";
    };
    if (list.is_array())
        for (const auto& e : list)
            if (auto s = state(e); !s.empty()) return s;
    if (list.is_object())
        for (const auto& [key, e] : list.items())
            if (auto s = state(e); !s.empty()) return s;
    return "";
}

inline void shoot(apptest::StartupWorld& w, const std::string& name) {
    rt::TestDriver driver(w.shell->stage());
    driver.screenshot((w.folder / (name + ".png")).string());
}

} // namespace dailytest
