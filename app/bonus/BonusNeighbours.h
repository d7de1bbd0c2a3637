#pragma once
// What the bonuses (ShellBonus: the prize wheel, the slot machine, the daily
// and weekly bonuses, the collection rules) need of the other features, one
// small interface per feature that provides it, implemented by that
// feature's owner. The bonuses are made with the economy, once the player's
// record has loaded, before the store and the summary; every owner is read
// at each use (app/LateNeighbour.h): the wheel's and the machine's screens
// may still be asked while the popups go with the stage, and the store and
// the summary are made after them. The set's wiring check lists a neighbour
// left null, unbound or not made: the report is read once the record's step
// is over.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/LateNeighbour.h"
#include "economy/collections/CollectionSource.h"

namespace rt {
class Loop;
class LocalStores;
} // namespace rt
namespace content {
class RoomDLC;
class Rooms;
struct RoomRoles;
} // namespace content
namespace svc {
class FBManager;
class Save;
} // namespace svc
namespace tutorial {
class FeatureHints;
class TutorialState;
} // namespace tutorial

namespace bingo {

namespace round {
class BingoWorld;
}
class ShellEconomy;

// The store (ShellStore): the out-of-coins popup with what was to be bought,
// and the spin shop (each false when it did not show).
class BonusStoreDoors {
public:
    virtual ~BonusStoreDoors() = default;
    virtual bool openNoMoney(bool coins, const std::string& toBuy) = 0;
    virtual bool openSpinPage() = 0;
};

// The room link (RoomLink): the play world (none out of the room) and the
// room on show (0 in the lobby).
class BonusRoomReads {
public:
    virtual ~BonusRoomReads() = default;
    virtual round::BingoWorld* world() const = 0;
    virtual std::int32_t roomOnShowId() = 0;
};

// The bonus module's side over the lobby's top bar, catalogue and chain, the
// campaigns' rewarded ad and tracking (app/bonus/BonusModule.cpp).
class BonusModuleSide {
public:
    virtual ~BonusModuleSide() = default;
    // The top bar's counter of a kind ("Money", "Tickets", "PowerUps", "Spins", "FreeSpinTaken").
    virtual void refreshTopBar(const std::string& kind) = 0;
    virtual void track(const std::string& event, const nlohmann::json& fields) = 0;
    // The lobby's room catalogue (null before it exists).
    virtual content::Rooms* catalogue() = 0;
    // An incentive ad of the page; the page announced or withdrew one (the
    // top bar looks at its button again).
    virtual void showIncentiveAd() = 0;
    virtual void adButtonChanged() = 0;
    // Whether the lobby is the screen, and the lobby chain's next step.
    virtual bool inMainMenu() = 0;
    virtual void continueLobbyChain() = 0;
};

// The bonuses' neighbours, handed to them when they are made.
struct BonusNeighbours {
    bool mobile = false;
    bool tablet = false;
    // A fixed seed for the wheel and the slot machine; the system's entropy when absent.
    std::optional<std::uint64_t> seed;
    // Made before the bonuses; they outlive them.
    rt::Loop* loop = nullptr;
    svc::Save* save = nullptr;
    svc::FBManager* login = nullptr;
    rt::LocalStores* stores = nullptr;
    ShellEconomy* economy = nullptr;
    // The special rooms' ids (the puppy room's), read at each use.
    const content::RoomRoles* roles = nullptr;
    // Read at each use.
    LateNeighbour<BonusRoomReads> room;
    // Whether a room's content came by download.
    LateNeighbour<content::RoomDLC> downloads;
    // The slot machine's first-use spin: the tutorial's record (before it is
    // loaded the spin waits) and the machine's hint.
    LateNeighbour<tutorial::TutorialState> tutorial;
    LateNeighbour<tutorial::FeatureHints> hints;
    // Made after the bonuses, in the record's step.
    LateNeighbour<BonusStoreDoors> store;
    // The round summary (ShellSummary): the collections of the catalogue.
    LateNeighbour<eco::CollectionSource> collections;
    // The module's side; the screens' hooks hold it too.
    std::shared_ptr<BonusModuleSide> root;

    // The neighbours missing, as "bonus neighbours: <name>".
    std::vector<std::string> missingSlots() const {
        std::vector<std::string> missing;
        const auto need = [&](const char* name, bool set) {
            if (!set) missing.push_back(std::string("bonus neighbours: ") + name);
        };
        need("loop", loop != nullptr);
        need("save", save != nullptr);
        need("login", login != nullptr);
        need("stores", stores != nullptr);
        need("economy", economy != nullptr);
        need("roles", roles != nullptr);
        need("room", room.get() != nullptr);
        need("downloads", downloads.get() != nullptr);
        need("tutorial", tutorial.bound());
        need("hints", hints.bound());
        need("store", store.get() != nullptr);
        need("collections", collections.get() != nullptr);
        need("root", root != nullptr);
        return missing;
    }
};

} // namespace bingo
