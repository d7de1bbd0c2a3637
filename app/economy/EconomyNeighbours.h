#pragma once
// What the player's economy (ShellEconomy) needs of the other features, one
// small interface per feature that provides it, implemented by that
// feature's owner. The economy is made first of the record's owners, once
// the player's record has loaded: the bonuses and the offers are made after
// it in the same step and the room link before it, so each is read at each
// use (app/LateNeighbour.h). The set's wiring check lists a neighbour left
// null, unbound or not made: the report is read once the record's step is
// over.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/LateNeighbour.h"

namespace content {
class Rooms;
}
namespace rt {
class LocalStores;
class Loop;
class Stage;
} // namespace rt
namespace svc {
class FBManager;
class SavePlayerIO;
struct SessionHooks;
} // namespace svc

namespace bingo {

// The room link (RoomLink): the room on show (0 in the lobby), which the
// coin events name.
class EconomyRoomReads {
public:
    virtual ~EconomyRoomReads() = default;
    virtual std::int32_t roomOnShowId() = 0;
};

// The bonuses (ShellBonus): the spin count the top bar shows, an incentive
// ad's confirmed spin (false when the wheel had none to credit) and its
// reward popup, and the bingos the journal replayed once they are saved.
class EconomySpins {
public:
    virtual ~EconomySpins() = default;
    virtual std::int64_t spinCount() = 0;
    virtual bool creditIncentiveAd(const std::string& adId) = 0;
    virtual void openSpinReward() = 0;
    virtual void bingosCounted(std::int64_t bingos) = 0;
};

// The offers (ShellOffers): a session room has joined.
class EconomySessionJoins {
public:
    virtual ~EconomySessionJoins() = default;
    virtual void sessionJoined() = 0;
};

// The start-up (SessionScreens, app/startup/SessionScreens.h): the session
// room's screens and neighbours beyond the economy's own side.
class EconomySessionScreens {
public:
    virtual ~EconomySessionScreens() = default;
    virtual void fillSessionScreens(svc::SessionHooks& hooks) = 0;
};

// The economy module's side over the features around it (the lobby's top
// bar, catalogue and chain, the main object's loading overlay, tracking),
// made by the module with the economy (app/economy/EconomyModule.cpp).
class EconomyModuleSide {
public:
    virtual ~EconomyModuleSide() = default;
    // The top bar's counter of a kind: "Money", "Tickets", "XP", "PowerUps", "BingoMedals".
    virtual void refreshTopBar(const std::string& kind) = 0;
    // The loading overlay over the journal's replay.
    virtual void showLoading(const std::string& text) = 0;
    virtual void hideLoading() = 0;
    virtual void track(const std::string& event, const nlohmann::json& fields) = 0;
    // The lobby's room catalogue (null before it exists): the session room
    // asks which of its rooms are on and applies the answer to it.
    virtual content::Rooms* catalogue() = 0;
    // The session room's connection is set up: the lobby chain's promotions gate.
    virtual void startPromotions() = 0;
};

// The economy's neighbours, handed to it when it is made.
struct EconomyNeighbours {
    bool mobile = false;
    // The page lets the client call its scripts (web).
    bool pageScriptsAvailable = false;
    // The operator's incentive-ad reward endpoint handed to the page.
    std::string incentiveAdRewardUrl;
    // Made before the economy; they outlive it.
    rt::Loop* loop = nullptr;
    rt::Stage* stage = nullptr;
    svc::FBManager* login = nullptr;
    svc::SavePlayerIO* save = nullptr;
    rt::LocalStores* stores = nullptr;
    // Read at each use.
    LateNeighbour<EconomyRoomReads> room;
    LateNeighbour<EconomySessionScreens> sessionScreens;
    // Made after the economy, in the record's step.
    LateNeighbour<EconomySpins> bonus;
    LateNeighbour<EconomySessionJoins> offers;
    // The module's side; the journal's and the session room's hooks hold it too.
    std::shared_ptr<EconomyModuleSide> root;

    // The neighbours missing, as "economy neighbours: <name>".
    std::vector<std::string> missingSlots() const {
        std::vector<std::string> missing;
        const auto need = [&](const char* name, bool set) {
            if (!set) missing.push_back(std::string("economy neighbours: ") + name);
        };
        need("loop", loop != nullptr);
        need("stage", stage != nullptr);
        need("login", login != nullptr);
        need("save", save != nullptr);
        need("stores", stores != nullptr);
        need("room", room.get() != nullptr);
        need("sessionScreens", sessionScreens.get() != nullptr);
        need("bonus", bonus.get() != nullptr);
        need("offers", offers.get() != nullptr);
        need("root", root != nullptr);
        return missing;
    }
};

} // namespace bingo
