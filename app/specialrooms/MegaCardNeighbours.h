#pragma once
// What the mega card's screen (ShellMegaCard) needs of the other features,
// one small interface per feature that provides it, implemented by that
// feature's owner. The screen's owner is made with the main object, before
// the player's record loads; the summary, the profile and the tutorial's
// parts reach it as late neighbours (app/LateNeighbour.h). The set's wiring
// check lists a neighbour left unbound or null.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/LateNeighbour.h"

namespace content {
class FilesManager;
}
namespace lobby {
class TopBar;
}
namespace profile {
class Profile;
}
namespace rooms {
class MegaCardNew;
}
namespace tutorial {
class FeatureHints;
class TutorialState;
} // namespace tutorial

namespace bingo {

class ShellCollections;

// The round summary (ShellSummary): the run's mega card progress and the
// collections the screen shows.
class MegaCardProgress {
public:
    virtual ~MegaCardProgress() = default;
    virtual rooms::MegaCardNew& megaCard() = 0;
    virtual ShellCollections& collections() = 0;
};

// The profile (ShellProfile): the player's own page, at a room's
// collections or at its first page.
class MegaCardProfileDoor {
public:
    virtual ~MegaCardProfileDoor() = default;
    virtual std::shared_ptr<profile::Profile> openOwn(std::optional<std::int32_t> room,
                                                      std::function<void()> closed) = 0;
};

// The room content (RoomContent): the address of a content file through
// the downloaded-asset cache.
class MegaCardPaths {
public:
    virtual ~MegaCardPaths() = default;
    virtual std::string resolve(const std::string& path) = 0;
};

// The special rooms module's own side (app/specialrooms/SpecialRoomsSides.cpp):
// the run's top bar (null until the
// lobby first shows it).
class MegaCardRootServices {
public:
    virtual ~MegaCardRootServices() = default;
    virtual lobby::TopBar* topBar() = 0;
};

// The mega card screen's neighbours, handed to its owner when it is made.
struct MegaCardNeighbours {
    bool mobile = false;
    // Made before the screen's owner; they outlive it.
    content::FilesManager* files = nullptr;
    MegaCardPaths* paths = nullptr;
    // Made with (or after) the player's record.
    LateNeighbour<MegaCardProgress> progress;
    LateNeighbour<MegaCardProfileDoor> profile;
    LateNeighbour<tutorial::TutorialState> tutorial;
    LateNeighbour<tutorial::FeatureHints> hints;
    std::unique_ptr<MegaCardRootServices> root;

    // The neighbours missing, as "mega card neighbours: <name>": every
    // null or unbound one (an owner not made yet is the screen's to wait for).
    std::vector<std::string> missingSlots() const {
        std::vector<std::string> missing;
        const auto need = [&](const char* name, bool set) {
            if (!set) missing.push_back(std::string("mega card neighbours: ") + name);
        };
        need("files", files != nullptr);
        need("paths", paths != nullptr);
        need("progress", progress.bound());
        need("profile", profile.bound());
        need("tutorial", tutorial.bound());
        need("hints", hints.bound());
        need("root", root != nullptr);
        return missing;
    }
};

} // namespace bingo
