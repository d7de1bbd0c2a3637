#pragma once
// A neighbour set handed to the start-up's module, checked against the
// wiring report with one neighbour left out at a time: the one left out is
// listed by its name while the set is held, no other of the set is, and
// what lets go of the set is the caller's to check.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/platform/PlatformModule.h"
#include "app/startup/StartupModule.h"
#include "runtime/core/Loop.h"
#include "runtime/core/Wiring.h"
// The platform module holds the embedded service and its verifier.
#include "standins/gameservice/service/Service.h"
#include "standins/gameservice/service/TokenVerifier.h"

namespace apptest {

inline bool wiringListed(const std::string& slot) {
    const auto slots = rt::Wiring::emptySlots();
    return std::find(slots.begin(), slots.end(), slot) != slots.end();
}

inline bool wiringListedWith(const std::string& prefix) {
    const auto slots = rt::Wiring::emptySlots();
    return std::any_of(slots.begin(), slots.end(), [&](const std::string& s) { return s.rfind(prefix, 0) == 0; });
}

// The start-up's module over a platform, with nothing made yet.
struct StartUpOnly {
    rt::Loop loop{true};
    bingo::PlatformModule platform;
    // The lobby is bound and never made: nothing to redraw.
    std::unique_ptr<bingo::LobbyUpdates> noLobby;
    std::unique_ptr<bingo::LobbyScreen> noLobbyScreen;
    bingo::StartupModule startup{loop, platform,
                                 {{bingo::LateNeighbour<bingo::LobbyUpdates>::of(noLobby),
                                   bingo::LateNeighbour<bingo::LobbyScreen>::of(noLobbyScreen)}}};
};

template <class Set>
struct LeftOut {
    const char* name;
    void (*leaveOut)(Set&);
};

// For each case, on a fresh start-up: the whole set but the case's
// neighbour, handed in by `hold`; then `letGo(start-up, listed line)`.
template <class Set, class Whole, class Hold, class LetGo>
void expectEachLeftOutListed(const std::string& prefix, const std::vector<LeftOut<Set>>& cases, Whole whole,
                             Hold hold, LetGo letGo) {
    for (const auto& c : cases) {
        const std::string slot = prefix + c.name;
        StartUpOnly w;
        Set n = whole();
        c.leaveOut(n);
        hold(w.startup, std::move(n));
        EXPECT_TRUE(wiringListed(slot)) << c.name;
        for (const auto& other : cases) {
            if (other.name == c.name) continue;
            EXPECT_FALSE(wiringListed(prefix + other.name)) << other.name << " with " << c.name << " left out";
        }
        letGo(w.startup, slot);
    }
}

} // namespace apptest
