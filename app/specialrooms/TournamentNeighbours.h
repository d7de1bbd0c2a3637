#pragma once
// What the daily tournament (TournamentWiring: its day, the rankings, the
// extra-round purchase, yesterday's prize and its screen) needs of the other
// features, one small interface per feature that provides it, implemented by
// that feature's owner. The tournament is made in the record's step after
// the store and before the summary and the profile; every owner is read at
// each use (app/LateNeighbour.h), as the screen's services may be asked
// while the screens go with the stage. The set's wiring check lists a
// neighbour left null, unbound or not made: the report is read once the
// record's step is over.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/LateNeighbour.h"
#include "economy/collections/CollectionSource.h"
#include "standins/gameservice/client/GameClient.h"

namespace content {
class FilesManager;
}
namespace fw {
class SaveAccess;
}
namespace gs {
class Service;
}
namespace lobby {
class TopBar;
}
namespace rt {
class Lifetime;
class Loop;
} // namespace rt
namespace store {
class Purchases;
}
namespace svc {
class FBManager;
}
namespace tutorial {
class FeatureHints;
}

namespace bingo {

class ShellEconomy;

// The store (ShellStore): an item's price (-1 unknown), its purchases (the
// extra round's web order or device product) and a purchase's records.
class TournamentStoreDoors {
public:
    virtual ~TournamentStoreDoors() = default;
    virtual std::int64_t itemCost(const std::string& item) = 0;
    virtual store::Purchases& itemPurchases() = 0;
    virtual void trackItemTransaction(const std::string& item, double dollars, const std::string& orderId,
                                      const std::string& source) = 0;
};

// The offers (ShellOffers): a real-money purchase completed.
class TournamentOfferNeighbour {
public:
    virtual ~TournamentOfferNeighbour() = default;
    virtual void purchaseCompleted() = 0;
};

// The profile (ShellProfile): its collections page of a room.
class TournamentProfileDoor {
public:
    virtual ~TournamentProfileDoor() = default;
    virtual void openOwnAt(std::int32_t roomId) = 0;
};

// The social features (ShellSocial): the results' story of a tournament won.
class TournamentStories {
public:
    virtual ~TournamentStories() = default;
    virtual void postTournamentWon(double time) = 0;
};

// The special rooms module's own side (app/specialrooms/SpecialRoomsSides.cpp).
class TournamentRootServices {
public:
    virtual ~TournamentRootServices() = default;
    // Enters the tournament's room.
    virtual void playRoom(int roomId) = 0;
    // The top bar (null before the lobby has one) and its counter of a kind.
    virtual lobby::TopBar* topBar() = 0;
    virtual void refreshTopBar(const std::string& kind) = 0;
    virtual void track(const std::string& event, const nlohmann::json& fields) = 0;
    // A phone guest's connection from the board: the device guest switched
    // to the social player in place; `failed` with the failure's type.
    virtual void connectSocial(const rt::Lifetime& owner, std::function<void(const std::string& type)> failed) = 0;
    // The full-screen loading overlay and its message line.
    virtual void showLoading() = 0;
    virtual void hideLoading() = 0;
    virtual void loadingText(const std::string& text) = 0;
};

// The tournament's neighbours, handed to it when it is made.
struct TournamentNeighbours {
    bool mobile = false;
    // Made before the tournament; they outlive it.
    rt::Loop* loop = nullptr;
    fw::SaveAccess* save = nullptr;
    svc::FBManager* login = nullptr;
    // The screen's library is fetched from it when the start-up has not brought it.
    content::FilesManager* files = nullptr;
    ShellEconomy* economy = nullptr;
    // The game service in this process (null for a remote one: then the
    // rankings and the prize are not served here), and its client.
    gs::Service* service = nullptr;
    gs::ClientPtr client;
    // Where the rankings keep their days (next to the service's database).
    std::filesystem::path rankingsFile;
    // The device store's products are named after the application's id.
    std::string applicationId;
    // Read at each use.
    LateNeighbour<tutorial::FeatureHints> hints;
    LateNeighbour<TournamentStories> social;
    LateNeighbour<TournamentStoreDoors> store;
    LateNeighbour<TournamentOfferNeighbour> offers;
    // Made after the tournament, in the record's step.
    // The round summary (ShellSummary): the collections whose room items
    // the web strip shows.
    LateNeighbour<eco::CollectionSource> collections;
    LateNeighbour<TournamentProfileDoor> profile;
    std::shared_ptr<TournamentRootServices> root;

    // The neighbours missing, as "tournament neighbours: <name>".
    std::vector<std::string> missingSlots() const {
        std::vector<std::string> missing;
        const auto need = [&](const char* name, bool set) {
            if (!set) missing.push_back(std::string("tournament neighbours: ") + name);
        };
        need("loop", loop != nullptr);
        need("save", save != nullptr);
        need("login", login != nullptr);
        need("files", files != nullptr);
        need("economy", economy != nullptr);
        need("hints", hints.bound());
        need("social", social.get() != nullptr);
        need("store", store.get() != nullptr);
        need("offers", offers.get() != nullptr);
        need("collections", collections.get() != nullptr);
        need("profile", profile.get() != nullptr);
        need("root", root != nullptr);
        return missing;
    }
};

} // namespace bingo
