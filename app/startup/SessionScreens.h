#pragma once
// The session room's screens and neighbours beyond the economy's own side
// (app/economy/ShellEconomy.cpp fills the coins, the rooms and the errors):
// the server's notices, the way out of a round, the record's reload, the
// friends' weekly data, the gift records, the page's incentive-ad handshake
// and tracking. The start-up owns them: the login's friends, the record and
// the server notice are its own. What it needs of the other features is one
// small interface per feature, each a small class in its owner's folder that
// reads the owner's module slot at each use; what the root still provides is
// `SessionRootServices`. The set's check ("session screens neighbours:
// <name>") is held for as long as the screens live and have not let go.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/economy/EconomyNeighbours.h"
#include "runtime/core/Lifetime.h"
#include "runtime/core/Wiring.h"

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

// The room (RoomModule): out of the round on screen, if any, to the lobby.
class SessionRoom {
public:
    virtual ~SessionRoom() = default;
    virtual void leaveRoundForLobby() = 0;
};

// Tracking (TrackingModule): the session room's events.
class SessionTracking {
public:
    virtual ~SessionTracking() = default;
    virtual void track(const std::string& event, const nlohmann::json& fields) = 0;
};

// What the root still provides itself: the server's notice (which the
// social session's end shows too) and the round's bought cards given back
// (app/startup/StartupShellSession.cpp).
class SessionRootServices {
public:
    virtual ~SessionRootServices() = default;
    virtual void showServerNotice(const std::string& text) = 0;
    virtual void refundRoundCards() = 0;
};

struct SessionScreenFeatures {
    std::shared_ptr<SessionCampaigns> campaigns;
    std::shared_ptr<SessionRoom> room;
    std::shared_ptr<SessionTracking> tracking;
    std::shared_ptr<SessionRootServices> root;

    // The neighbours missing, as "session screens neighbours: <name>".
    std::vector<std::string> missingSlots() const {
        std::vector<std::string> missing;
        const auto need = [&](const char* name, bool set) {
            if (!set) missing.push_back(std::string("session screens neighbours: ") + name);
        };
        need("campaigns", campaigns != nullptr);
        need("room", room != nullptr);
        need("tracking", tracking != nullptr);
        need("root", root != nullptr);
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
    // The start-up and the platform are made before these and outlive them.
    SessionScreens(StartupModule& startup, PlatformModule& platform, SessionScreenFeatures features);
    SessionScreens(const SessionScreens&) = delete;
    SessionScreens& operator=(const SessionScreens&) = delete;

    void fillSessionScreens(svc::SessionHooks& hooks) override;
    // The teardown's first phase: the screens let go of their neighbours, no
    // answer owed to them runs, and the released set is no wiring fault.
    void release();

private:
    StartupModule& m_startup;
    PlatformModule& m_platform;
    SessionScreenFeatures m_n;
    rt::Wiring::Holder m_wiring = rt::Wiring::addHolder([this] { return m_n.missingSlots(); });
    // Last, so it goes first: the session's fallback timer may outlive these.
    rt::Lifetime m_lifetime;
};

} // namespace bingo
