#pragma once
// The top bar over the lobby's test stage: the bar's art, counters the test
// sets and the services a test reads back (links opened, loading shown,
// tracking lines, the room's exit) for the top bar's tests.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LobbyWorld.h"
#include "lobby/TopBar.h"
#include "runtime/display/Event.h"

namespace lobbytest {

// A bar over the lobby's middle layer, built as the lobby builds it.
inline std::unique_ptr<lobby::TopBar> lobbyBar(rt::Loop& loop, const std::shared_ptr<rt::DisplayObjectContainer>& layer,
                                               const lobby::TopBarServices& services) {
    auto bar = std::make_unique<lobby::TopBar>(loop, layer, services);
    bar->changeRoom(0);
    return bar;
}

// A click on a part of the bar, as the pointer gives it.
inline void pressOn(const std::shared_ptr<rt::DisplayObject>& target) {
    ASSERT_NE(target, nullptr);
    rt::MouseEvent event(rt::MouseEvent::CLICK);
    target->dispatchEvent(event);
}

struct TopBarWorld : LobbyWorld {
    void SetUp() override {
        LobbyWorld::SetUp();
        loadDataLibrary("topBar_0", "content/topbar/topbar_0/library.xml");
        services.counters = &counters;
        services.levelStarts = {0, 1000, 4000};
        services.now = [this] { return now; };
        services.lastReceivedBonus = [this] { return lastBonus; };
        services.openUrl = [this](const std::string& url) { opened.push_back(url); };
        services.showLoading = [this](const std::string&, bool special) { loading = special ? 2 : 1; };
        services.hideLoading = [this](bool special) { if (special) loading = 0; };
        services.onMenuRendered = [this](std::function<void()> fn) { rendered = std::move(fn); };
        services.exit.hasWorld = [this] { return world; };
        services.exit.roundStarted = [this] { return started; };
        services.exit.boughtPrice = [this] { return paid; };
        services.exit.refundTickets = [this](std::int64_t n) { counters.ticketsValue += n; };
        services.exit.destroyWorld = [this] { world = false; };
        services.exit.tournament = [this] { return tournament; };
        services.exit.saveTournamentZero = [this] { ++tournamentZeros; };
        services.exit.track = [this](const std::string& e, const std::map<std::string, std::string>&) { events.push_back(e); };
        services.exit.switchToLobby = [this](std::function<void()> done) { switched = std::move(done); };
    }
    std::unique_ptr<lobby::TopBar> makeBar() { return lobbyBar(loop, manager->middleContainer, services); }
    static void press(const std::shared_ptr<rt::DisplayObject>& target) { pressOn(target); }
    lobby::TopBarServices services;
    double now = 100000, lastBonus = 100000 - 82800 + 7 * 3600 + 5 * 60 + 9;
    std::vector<std::string> opened, events;
    int loading = 0, tournamentZeros = 0;
    std::function<void()> rendered, switched;
    bool world = false, started = false, tournament = false;
    std::int64_t paid = 0;
};

} // namespace lobbytest
