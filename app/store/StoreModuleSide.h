#pragma once
// The store's side over the lobby's screens and the features around it
// (StoreModuleSide): tracking, the tutorial's flags, the record's save, the
// lobby's catalogue, top bar and entry popups, the friend picker, the
// deferred libraries and the main object's loading indicator, made by the
// store's module with the store.
#include <memory>

namespace bingo {

class SocialModule;
class StartupModule;
class StoreModuleSide;
class TrackingModule;
class TutorialModule;
struct StoreLaterNeighbours;

// Every module outlives the store; their owners, and the lobby through the
// store's later set, are read at each use.
std::shared_ptr<StoreModuleSide> storeModuleSide(TrackingModule& tracking, TutorialModule& tutorial,
                                                 StartupModule& startup, SocialModule& social,
                                                 const StoreLaterNeighbours& later);

} // namespace bingo
