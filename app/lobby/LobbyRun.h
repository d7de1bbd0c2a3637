#pragma once
// What the lobby keeps for the run (app/lobby/LobbyStart.cpp) and the helpers
// its doors, its top bar and its setup share: the run's catalogue, counters
// and top bar, and its neighbours read while the run lives.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/lobby/CatalogueTesting.h"
#include "app/lobby/LobbyFeatureNeighbours.h"
#include "app/lobby/RoomLocks.h"
#include "app/specialrooms/TournamentBackground.h"
#include "content/Rooms.h"
#include "content/SaveAttributes.h"
#include "framework/dev/Dev.h"
#include "lobby/EconomyCollectionCounts.h"
#include "lobby/LobbyServices.h"
#include "lobby/MainMenu.h"
#include "lobby/TopBar.h"
#include "runtime/core/Lifetime.h"
#include "runtime/core/Wiring.h"
#include "service/Save.h"

namespace fw {
class UIManager;
}

namespace bingo::lobbyrun {

// The counters of the economy of this run, or of its player save before the
// economy exists; zero before either.
class RunCounters : public lobby::PlayerCounters {
public:
    LateNeighbour<LobbyEconomyReads> economy;
    std::int64_t coins() const override { return with([](auto& c) { return c.coins(); }); }
    std::int64_t tickets() const override { return with([](auto& c) { return c.tickets(); }); }
    std::int64_t xp() const override { return with([](auto& c) { return c.xp(); }); }
    std::int32_t level() const override {
        return static_cast<std::int32_t>(std::max<std::int64_t>(1, with([](auto& c) { return std::int64_t{c.level()}; })));
    }
    std::int64_t powerUps() const override { return with([](auto& c) { return c.powerUps(); }); }
    std::int64_t spins() const override { return with([](auto& c) { return c.spins(); }); }
    std::int64_t bingoMedals() const override { return with([](auto& c) { return c.bingoMedals(); }); }

private:
    template <class F>
    std::int64_t with(F f) const {
        if (const LobbyEconomyReads* reads = economy.get()) return f(reads->lobbyCounters());
        svc::Save* save = svc::Save::i();
        if (!save) return 0;
        lobby::SaveCounters counters(*save);
        return f(counters);
    }
};

// What the lobby keeps for the run: the catalogue, the counters, the top bar.
struct LobbyRun {
    LobbyRun(rt::Loop& loop, LobbyFeatureNeighbours features) : neighbours(loop), features(std::move(features)) {}
    ShellCatalogueNeighbours neighbours;
    // The other features the lobby's doors and bar open.
    LobbyFeatureNeighbours features;
    content::MemorySaveAttributes attributes;
    std::unique_ptr<content::Rooms> rooms;
    RunCounters counters;
    lobby::EconomyCollectionCounts collections;
    std::unique_ptr<lobby::TopBar> topBar;
    bool timersStarted = false;
    // The centre door's wait for the friends (the latest only).
    struct FriendsWait {
        rt::Lifetime life;
        std::function<void()> loaded;
    };
    std::shared_ptr<FriendsWait> friendsWait;
    // The tournament door's background picture.
    std::unique_ptr<TournamentBackground> tournamentBackground;
    // The neighbours left empty, for the wiring report (first to go).
    rt::Wiring::Holder wiring;
    // The lobby's setup refers to this run: it goes with it.
    ~LobbyRun() { lobby::MainMenu::setSetup({}); }
};

// Runs `act` on the lobby's neighbours while the lobby lives.
template <class Act>
std::function<void()> onNeighbours(const std::weak_ptr<LobbyRun>& weak, Act act) {
    return [weak, act] {
        if (auto held = weak.lock()) act(held->features);
    };
}

// True when the room may be entered: the rooms' locks tell a player below
// the room's level why not.
inline bool roomOpen(LobbyFeatureNeighbours& n, std::int32_t roomId) { return !n.locks || n.locks->roomOpenToPlayer(roomId); }

inline void notLoaded(const char* what) { fw::Dev::log(std::string(what) + ": the player save has not loaded yet"); }

// The bonuses, once made (their owner is the root's: it outlives the run).
inline LobbyBonusDoors* bonusOf(const std::weak_ptr<LobbyRun>& weak) {
    auto held = weak.lock();
    return held ? held->features.bonus.get() : nullptr;
}

// The experience at which each level begins; none before the economy.
inline std::vector<std::int64_t> levelStartsOf(const std::weak_ptr<LobbyRun>& weak) {
    auto held = weak.lock();
    const LobbyEconomyReads* economy = held ? held->features.economy.get() : nullptr;
    return economy ? economy->levelStarts() : std::vector<std::int64_t>{};
}

// The openers the doors and the top bar share (app/lobby/LobbyDoorOpeners.cpp).
lobby::LobbyOpeners doorOpeners(const std::weak_ptr<LobbyRun>& weak);
// The top bar's services, made when the lobby first shows its bar
// (app/lobby/LobbyTopBar.cpp).
lobby::TopBarServices topBarServices(const std::weak_ptr<LobbyRun>& weak, fw::UIManager* manager);

} // namespace bingo::lobbyrun
