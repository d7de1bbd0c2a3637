#pragma once
// The store's side over the lobby's screens and the features around it
// (StoreModuleSide): tracking, the tutorial's flags, the record's save, the
// lobby's catalogue, top bar and entry popups, the deferred libraries and
// the main object's loading indicator, made by the store's module with the
// store. What no feature owns yet is `StoreRootSteps`, which the root
// provides.
#include <memory>
#include <string>

namespace bingo {

class LobbyModule;
class StartupModule;
class StoreModuleSide;
class TrackingModule;
class TutorialModule;

class StoreRootSteps {
public:
    virtual ~StoreRootSteps() = default;
    // The lobby's carousel rebuilt with the rooms of a kind.
    virtual void updateMainRooms(const std::string& to) = 0;
    // The friend picker for a gift kind, as a gift or a request.
    virtual void selectFriend(const std::string& kind, bool request) = 0;
};

// Every module outlives the store; their owners are read at each use.
std::shared_ptr<StoreModuleSide> storeModuleSide(TrackingModule& tracking, TutorialModule& tutorial,
                                                 StartupModule& startup, LobbyModule& lobby,
                                                 std::shared_ptr<StoreRootSteps> steps);

} // namespace bingo
