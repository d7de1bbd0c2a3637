/*
 * Measures how long room creation, room joining and friend loading take. A start method stores the
 * clock, and the matching success or error method sends the difference through send(). Callers can
 * use the methods directly or pass step names to onSessionStep(), which maps them to the same
 * methods. A start has to come before its result, because an unset start is 0 and the value sent
 * would then be the whole clock reading.
 */
#include "tracking/SessionTrack.h"

#include <cmath>
#include <map>

namespace tracking {

SessionTrack::SessionTrack(SessionTrackHooks hooks) : m_hooks(std::move(hooks)) { debug("** SESSION TRACKING"); }

void SessionTrack::debug(const std::string& text) const {
    if (m_hooks.debugOut) m_hooks.debugOut(text);
}

void SessionTrack::send(const std::string& name, double since) {
    // Rounds down to whole milliseconds: a start at 1000.2 and an end at 1500.9 give 500.
    const auto value = static_cast<long long>(std::floor(now() - since));
    if (m_hooks.trackMessage)
        m_hooks.trackMessage("evt", {{"s", m_hooks.userId ? m_hooks.userId() : std::string()},
                                     {"st1", "load"},
                                     {"st2", "session"},
                                     {"n", name},
                                     {"v", value}});
    debug("** SESSION TRACKING> sent event name " + name + " with value " + std::to_string(value));
}

void SessionTrack::createRoom() { m_createStart = now(); }
void SessionTrack::createRoomSuccess() { send("create_room_ok", m_createStart); }
void SessionTrack::createRoomError() { send("create_room_error", m_createStart); }
void SessionTrack::joinRoom() { m_joinStart = now(); }
void SessionTrack::joinRoomSuccess() { send("join_room_ok", m_joinStart); }
void SessionTrack::joinRoomError() { send("join_room_error", m_joinStart); }

void SessionTrack::getFriends() {
    debug("*********************GET FRIENDS");
    // A separate flag is needed because 0 is a possible clock reading and cannot mean "not
    // started".
    if (m_friendsMarked) return;
    m_friendsMarked = true;
    m_friendsStart = now();
}

void SessionTrack::getFriendsData() {
    // One call closes the first interval and opens the second, so the two stretches do not
    // overlap.
    send("get_friends_ok", m_friendsStart);
    m_friendsDataStart = now();
}

void SessionTrack::getFriendsDataSuccess() { send("get_friends_data_ok", m_friendsDataStart); }

bool SessionTrack::onSessionStep(const std::string& step) {
    static const std::map<std::string, void (SessionTrack::*)()> steps = {
        {"create", &SessionTrack::createRoom},
        {"createSucceeded", &SessionTrack::createRoomSuccess},
        {"createFailed", &SessionTrack::createRoomError},
        {"join", &SessionTrack::joinRoom},
        {"joinSucceeded", &SessionTrack::joinRoomSuccess},
        {"joinFailed", &SessionTrack::joinRoomError},
        {"getFriends", &SessionTrack::getFriends},
        {"getFriendsSuccess", &SessionTrack::getFriendsSuccess},
        {"friendsRequested", &SessionTrack::getFriendsData},
        {"friendsArrived", &SessionTrack::getFriendsDataSuccess},
    };
    const auto found = steps.find(step);
    // An unknown name has no effect and sends nothing.
    if (found == steps.end()) return false;
    (this->*found->second)();
    return true;
}

} // namespace tracking
