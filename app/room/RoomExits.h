#pragma once
// The ways out of a room back to the lobby, which the room module owns with
// its link: the top bar's lobby button (handed to the lobby as its
// `LobbyRoomExits`), the profile's exit from a room (app/profile), the
// room's own buttons once their click has unwound, through the top bar's
// leave (`leaveByTopBar`), and a lost session's plain way back
// (`leaveToLobby`). What
// leaving settles elsewhere comes through the neighbours the link is made
// with: the economy's pending refunds and the root's event log. Once the
// link is made and while the exits are not connected to them, the wiring
// report names each ("room exits neighbours: economy", "…: root").
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/LateNeighbour.h"
#include "app/lobby/LobbyFeatureNeighbours.h"
#include "runtime/core/Lifetime.h"
#include "runtime/core/Wiring.h"

namespace rt {
class Loop;
}

namespace tutorial {
class BasicTutorial;
}

namespace bingo {

class RoomLink;
class RoomLinkModuleSide;
class ShellEconomy;
class StartupModule;
class TutorialModule;

// The tutorial's room left by its lobby button ends the tutorial: the world
// built for its scripted round (its free card, its offline round) is not
// kept for the next room. True when the room left was the tutorial's.
bool tutorialRoomLeft(RoomLink* link, tutorial::BasicTutorial* basic);

class RoomExits final : public LobbyRoomExits {
public:
    // The link's and the modules' slots outlive the exits.
    RoomExits(rt::Loop& loop, const std::unique_ptr<RoomLink>& link, TutorialModule& tutorial, StartupModule& startup)
        : m_loop(loop), m_link(link), m_tutorial(tutorial), m_startup(startup) {}
    RoomExits(const RoomExits&) = delete;
    RoomExits& operator=(const RoomExits&) = delete;

    // With the link: the economy (made later, read at each use) and the root's event log.
    void connect(LateNeighbour<ShellEconomy> economy, std::shared_ptr<RoomLinkModuleSide> root) {
        m_economy = economy;
        m_root = std::move(root);
    }
    // The way out as the top bar and the profile take it; each call reads
    // the owners at each use, so an exit kept by the bar follows the rooms.
    lobby::RoomExit roomExit() override;
    // The room's own way back, not from inside its button's click: next turn
    // the world is torn down (the tutorial's for good), the deferred steps
    // run again and the lobby is switched to.
    void leaveToLobby();
    // The room's own buttons (its settings box's Lobby, the Back key, a panel
    // whose art cannot be drawn) leave as the top bar's leave does, next
    // turn: cards bought for a round that has not started give their
    // tickets back, the leaving is recorded and the pending refunds settle.
    // Without a bar or a world, the way back above.
    void leaveByTopBar(std::function<lobby::TopBar*()> bar);
    // The round on screen gives the tickets of its bought cards back (a
    // session room's restart, a social session gone), and the top bar and
    // the room's profile box show them; nothing without a round, the
    // economy or a price paid.
    void refundRoundCards();
    // The teardown's first phase: a way back asked and not yet taken is dropped.
    void release() { m_lifetime.reset(); }
    // The neighbours a made link's exits lack; none before the link.
    std::vector<std::string> missingSlots() const {
        std::vector<std::string> missing;
        if (!m_link) return missing;
        if (!m_economy.bound()) missing.emplace_back("room exits neighbours: economy");
        if (!m_root) missing.emplace_back("room exits neighbours: root");
        return missing;
    }

private:
    void leaveNow();

    rt::Loop& m_loop;
    const std::unique_ptr<RoomLink>& m_link;
    TutorialModule& m_tutorial;
    StartupModule& m_startup;
    LateNeighbour<ShellEconomy> m_economy;
    std::shared_ptr<RoomLinkModuleSide> m_root;
    rt::Lifetime m_lifetime;
    rt::Wiring::Holder m_wiring = rt::Wiring::addHolder([this] { return missingSlots(); });
};

} // namespace bingo
