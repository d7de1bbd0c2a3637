#pragma once
// What the social features (ShellSocial: the day lists, the requests, the
// inbox, the gift sender, the shares and the story actions) need of the
// other features. They are made with the economy once the player's record
// has loaded, before the store and the summary: the summary's collections
// are read at each use (app/LateNeighbour.h). The set's wiring check lists a
// neighbour left null, unbound or not made: the report is read once the
// record's step is over.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/LateNeighbour.h"
#include "economy/collections/CollectionSource.h"

namespace content {
class FilesManager;
class Rooms;
} // namespace content
namespace rt {
class LocalStores;
class Tweener;
} // namespace rt
namespace standin {
class MemorySocialNetwork;
}
namespace svc {
class FBManager;
class Save;
} // namespace svc
namespace tracking {
class Analytics;
}

namespace bingo {

class ShellEconomy;
class StartupModule;

// The start-up's session screens (SessionScreens): a device player without a
// social-network session asked for something that needs one: out of the
// round with its cards given back, and the notice that the session expired.
class SocialSession {
public:
    virtual ~SocialSession() = default;
    virtual void sessionExpired() = 0;
};

// The social module's side over the lobby's catalogue and top bar and
// tracking, made by the module with the social features
// (app/social/SocialModule.cpp).
class SocialModuleSide {
public:
    virtual ~SocialModuleSide() = default;
    // The lobby's room catalogue (null before it exists).
    virtual content::Rooms* catalogue() = 0;
    virtual void track(const std::string& event, const nlohmann::json& fields) = 0;
    // The top bar's message count and the team board's message display.
    virtual void messagesChanged() = 0;
    // The social popups' neighbours: the top bar's coins, tickets and
    // power-ups after a collected gift, and its settings box closed under
    // the popup.
    virtual void refreshCounters() = 0;
    virtual void closeTopSettings() = 0;
};

// The social features' neighbours, handed to them when they are made.
struct SocialNeighbours {
    // Made before the social features; they outlive them.
    rt::Tweener* tweener = nullptr;
    svc::FBManager* login = nullptr;
    svc::Save* save = nullptr;
    ShellEconomy* economy = nullptr;
    standin::MemorySocialNetwork* network = nullptr;
    content::FilesManager* files = nullptr;
    rt::LocalStores* stores = nullptr;
    // The analytics app id the game's links carry ("&app_id=").
    tracking::Analytics* analytics = nullptr;
    std::shared_ptr<SocialSession> session;
    // Made after the social features, in the record's step.
    // The round summary (ShellSummary): the collections a gift item is added
    // to or given away from.
    LateNeighbour<eco::CollectionSource> collections;
    // The module's side; the features' hooks hold it too.
    std::shared_ptr<SocialModuleSide> root;

    // The neighbours missing, as "social neighbours: <name>".
    std::vector<std::string> missingSlots() const {
        std::vector<std::string> missing;
        const auto need = [&](const char* name, bool set) {
            if (!set) missing.push_back(std::string("social neighbours: ") + name);
        };
        need("tweener", tweener != nullptr);
        need("login", login != nullptr);
        need("save", save != nullptr);
        need("economy", economy != nullptr);
        need("network", network != nullptr);
        need("files", files != nullptr);
        need("stores", stores != nullptr);
        need("analytics", analytics != nullptr);
        need("session", session != nullptr);
        need("collections", collections.get() != nullptr);
        need("root", root != nullptr);
        return missing;
    }
};

// Where it comes from, over the start-up's slot of the screens:
// app/startup/StartupSocial.cpp
std::shared_ptr<SocialSession> socialSession(StartupModule& startup);

} // namespace bingo
