#pragma once
// The session room's screens and neighbours beyond the economy's own side
// (app/economy/ShellEconomy.cpp fills the coins, the rooms and the errors):
// the server's notices, the way out of a round, the record's reload, the
// friends' weekly data, the gift records, the page's incentive-ad handshake
// and tracking. The start-up owns them: the login's friends, the record and
// the server's notice are its own (shown, replaced and closed here, and the
// social session's end shows it too). What it needs of the other features is
// one small interface per feature, each a small class in its owner's folder
// that reads the owner's module slot at each use. The set's check ("session
// screens neighbours: <name>") is held for as long as the screens live and
// have not let go.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/economy/EconomyNeighbours.h"
#include "runtime/core/Lifetime.h"
#include "runtime/core/Wiring.h"

namespace rt {
class Loop;
}

namespace bingo {

class CampaignsModule;
class PlatformModule;
class RoomModule;
class StartupModule;
class TrackingModule;

// The campaigns (ShellCampaigns): the lobby's campaign, which the session
// room's first promotions notice asks for.
class SessionCampaigns {
public:
    virtual ~SessionCampaigns() = default;
    virtual void showLobbyCampaign() = 0;
};

// The room (RoomModule): whether a round is on screen, its bought cards
// given back to the tickets, and out of it, if any, to the lobby.
class SessionRoom {
public:
    virtual ~SessionRoom() = default;
    virtual bool roundOnScreen() = 0;
    virtual void refundRoundCards() = 0;
    virtual void leaveRoundForLobby() = 0;
};

// Tracking (TrackingModule): the session room's events.
class SessionTracking {
public:
    virtual ~SessionTracking() = default;
    virtual void track(const std::string& event, const nlohmann::json& fields) = 0;
};

struct SessionScreenFeatures {
    std::shared_ptr<SessionCampaigns> campaigns;
    std::shared_ptr<SessionRoom> room;
    std::shared_ptr<SessionTracking> tracking;

    // The neighbours missing, as "session screens neighbours: <name>".
    std::vector<std::string> missingSlots() const {
        std::vector<std::string> missing;
        const auto need = [&](const char* name, bool set) {
            if (!set) missing.push_back(std::string("session screens neighbours: ") + name);
        };
        need("campaigns", campaigns != nullptr);
        need("room", room != nullptr);
        need("tracking", tracking != nullptr);
        return missing;
    }
};

// Where they come from, each over its owner's module slot:
// app/campaigns/CampaignsSession.cpp
std::shared_ptr<SessionCampaigns> sessionCampaigns(CampaignsModule& campaigns);
// app/room/RoomSession.cpp
std::shared_ptr<SessionRoom> sessionRoom(RoomModule& room);
// app/tracking/TrackingSession.cpp
std::shared_ptr<SessionTracking> sessionTracking(TrackingModule& tracking);

class SessionScreens final : public EconomySessionScreens {
public:
    // The loop, the start-up and the platform are made before these and outlive them.
    SessionScreens(rt::Loop& loop, StartupModule& startup, PlatformModule& platform, SessionScreenFeatures features);
    SessionScreens(const SessionScreens&) = delete;
    SessionScreens& operator=(const SessionScreens&) = delete;

    void fillSessionScreens(svc::SessionHooks& hooks) override;
    // The server's notice (its art's own text when empty), replacing one
    // still shown; over a round on screen it comes on the next turn, once
    // the round and its popups are gone, so the player still reads it.
    void showServerNotice(const std::string& text);
    // A device player without a social-network session asked for something
    // that needs one: out of the round on screen with its cards given back,
    // and the notice that the session expired.
    void socialSessionExpired();
    // The teardown's first phase: the screens let go of their neighbours, no
    // answer owed to them runs, and the released set is no wiring fault.
    void release();

private:
    rt::Loop& m_loop;
    StartupModule& m_startup;
    PlatformModule& m_platform;
    SessionScreenFeatures m_n;
    rt::Wiring::Holder m_wiring = rt::Wiring::addHolder([this] { return m_n.missingSlots(); });
    // Last, so it goes first: the session's fallback timer may outlive these.
    rt::Lifetime m_lifetime;
};

} // namespace bingo
