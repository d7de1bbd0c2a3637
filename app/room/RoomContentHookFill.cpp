// The room content's hooks over its typed neighbours: the start-up's
// switches and error log, the lobby's tutorial, the room link's entry, the
// store's popups and what the root still provides.
#include "app/WiredNeighbours.h"
#include "app/room/RoomContent.h"
#include "app/room/RoomContentNeighbours.h"

namespace bingo {

// Only the five pointers are checked, in a fixed order: with just lobby and store unset, the
// result is "room content neighbours: lobby", then "room content neighbours: store". A complete
// set gives an empty list. The android and amazon flags have no unset state, so they are not
// listed.
std::vector<std::string> RoomContentNeighbours::missingSlots() const {
    std::vector<std::string> missing;
    const auto need = [&](const char* name, bool set) {
        if (!set) missing.push_back(std::string("room content neighbours: ") + name);
    };
    need("startup", startup != nullptr);
    need("lobby", lobby != nullptr);
    need("entry", entry != nullptr);
    need("store", store != nullptr);
    need("root", root != nullptr);
    return missing;
}

RoomContentHooks roomContentHooksOf(RoomContentNeighbours neighbours) {
    using Set = WiredNeighbours<RoomContentNeighbours>;
    // Each callable below captures this shared pointer by value, so copies of the hooks share one
    // set and keep it alive. Capturing the local by reference would leave them dangling after the
    // return.
    const std::shared_ptr<const Set> n = std::make_shared<const Set>(std::move(neighbours));
    RoomContentHooks h;
    h.android = n->android;
    h.amazon = n->amazon;
    h.minSpaceAvailable = [n] { return n->startup ? n->startup->minSpaceAvailable() : std::string(); };
    h.writeErrorLog = [n](const std::string& title, const std::string& details) {
        if (n->startup) n->startup->writeErrorLog(title, details);
    };
    h.tutorialShowing = [n] { return n->lobby && n->lobby->tutorialShowing(); };
    h.entryPopupsUnderWay = [n] { return n->lobby && n->lobby->entryPopupsUnderWay(); };
    h.roomEntryUnderWay = [n] { return n->entry && n->entry->roomEntryUnderWay(); };
    h.popupOnItsWay = [n] { return n->store && n->store->popupOnItsWay(); };
    h.showLoading = [n] {
        if (n->root) n->root->showLoading();
    };
    h.hideLoading = [n] {
        if (n->root) n->root->hideLoading();
    };
    // Without a root the result is 0, typed as std::int64_t to match the other arm.
    h.todayMidnight = [n] { return n->root ? n->root->todayMidnight() : std::int64_t{0}; };
    return h;
}

} // namespace bingo
