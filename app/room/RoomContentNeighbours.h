#pragma once
// What the room content needs of the features around it, one small
// interface per feature, from which its hooks (RoomContentHooks) are
// filled. Each is a small class in its owner's folder that reads the
// owner's slot at each use (the content is made before the login, the
// store and the room link; app/room/RoomContentProviders.h); the room
// module's own side is `RoomContentRootServices`. The set's check lists each
// neighbour left out ("room content neighbours: <name>") while the hooks live.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace bingo {

struct RoomContentHooks;

// The start-up: the login's bootstrap switches and the service's error log.
class RoomContentStartup {
public:
    virtual ~RoomContentStartup() = default;
    // The bootstrap's minimum free space, "name=MB" per device kind, joined
    // by commas; empty before the login.
    virtual std::string minSpaceAvailable() = 0;
    // Nothing is written before a connection.
    virtual void writeErrorLog(const std::string& title, const std::string& details) = 0;
};

// The lobby: whether a tutorial is on show in it, and whether its entry
// popups are still to come (its latest pass has not reached their end).
class RoomContentLobby {
public:
    virtual ~RoomContentLobby() = default;
    virtual bool tutorialShowing() = 0;
    virtual bool entryPopupsUnderWay() = 0;
};

// The room link: whether a room is being entered (the lobby on its way out).
class RoomContentEntry {
public:
    virtual ~RoomContentEntry() = default;
    virtual bool roomEntryUnderWay() = 0;
};

// The store: whether a popup the player asked for is still loading its art.
class RoomContentStore {
public:
    virtual ~RoomContentStore() = default;
    virtual bool popupOnItsWay() = 0;
};

// The room module's own side (app/room/RoomModule.cpp): the main object's
// loading overlay and the service's clock.
class RoomContentRootServices {
public:
    virtual ~RoomContentRootServices() = default;
    virtual void showLoading() = 0;
    virtual void hideLoading() = 0;
    // Today's UTC midnight by the service's clock, in seconds.
    virtual std::int64_t todayMidnight() = 0;
};

struct RoomContentNeighbours {
    // The device kind, for the bootstrap's free-space minimum.
    bool android = false;
    bool amazon = false;
    std::shared_ptr<RoomContentStartup> startup;
    std::shared_ptr<RoomContentLobby> lobby;
    std::shared_ptr<RoomContentEntry> entry;
    std::shared_ptr<RoomContentStore> store;
    std::shared_ptr<RoomContentRootServices> root;

    // The neighbours missing, as "room content neighbours: <name>".
    std::vector<std::string> missingSlots() const;
};

// The room content's hooks filled over the neighbours, which they hold,
// with their check, while one of them lives (app/room/RoomContentHookFill.cpp).
RoomContentHooks roomContentHooksOf(RoomContentNeighbours neighbours);

} // namespace bingo
