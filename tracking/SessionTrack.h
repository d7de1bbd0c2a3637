#pragma once
// Load times of the session room and of the friends: each measured pair
// (a start, then its success or error) raises one "evt" of the first
// facade with the elapsed whole milliseconds, and a debug line.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace tracking {

struct SessionTrackHooks {
    std::function<double()> nowMs; // since the client started
    std::function<std::string()> userId;
    // The first facade's message ("evt" and its fields).
    std::function<void(const std::string& code, const nlohmann::json& fields)> trackMessage;
    std::function<void(const std::string& text)> debugOut;
};

class SessionTrack {
public:
    explicit SessionTrack(SessionTrackHooks hooks);

    void createRoom();
    void createRoomSuccess();
    void createRoomError();
    void joinRoom();
    void joinRoomSuccess();
    void joinRoomError();
    // The first call of the run starts the friends' clock; later ones do not move it.
    void getFriends();
    void getFriendsSuccess() {}
    // Reports the friends' time, then starts the friends-data clock.
    void getFriendsData();
    void getFriendsDataSuccess();

    // The session room's own step names ("create", "createSucceeded",
    // "createFailed", "join", "joinSucceeded", "joinFailed",
    // "friendsRequested", "friendsArrived") and the friends reader's
    // ("getFriends", "getFriendsSuccess"); false for another name.
    bool onSessionStep(const std::string& step);

private:
    double now() const { return m_hooks.nowMs ? m_hooks.nowMs() : 0; }
    void send(const std::string& name, double since);
    void debug(const std::string& text) const;

    SessionTrackHooks m_hooks;
    double m_createStart = 0, m_joinStart = 0, m_friendsStart = 0, m_friendsDataStart = 0;
    bool m_friendsMarked = false;
};

} // namespace tracking
