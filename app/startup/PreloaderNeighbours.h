#pragma once
// What the start-up's preloader (Preloader) needs of the other features,
// one small interface per feature that provides it. The preloader is made
// at start-up after the login, the content and the campaigns, and lives the
// whole run; the campaigns, which go before it, are read at each use
// (app/LateNeighbour.h). The set's wiring check lists a neighbour left null
// or unbound, or whose owner is not made.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/LateNeighbour.h"

namespace content {
class FilesManager;
class RoomDLC;
} // namespace content
namespace rt {
class DisplayObjectContainer;
class HttpClient;
class LocalStores;
class Loop;
} // namespace rt
namespace svc {
class FBManager;
}

namespace bingo {

// The campaigns (ShellCampaigns): each completed start-up connection, after
// which they copy the bootstrap's settings and fetch afresh.
class PreloaderCampaigns {
public:
    virtual ~PreloaderCampaigns() = default;
    virtual void connected() = 0;
};

// The hand-over to the root's main object and its update popup, with
// tracking, as the start-up module makes them (app/startup/StartupModule.cpp).
class PreloaderRootServices {
public:
    virtual ~PreloaderRootServices() = default;
    // Hands over: makes the main object and the root sprite.
    virtual void createMain() = 0;
    // The version gate failed: the blocking update popup.
    virtual void showUpdatePopup() = 0;
    virtual void track(const std::string& event, const nlohmann::json& fields) = 0;
};

// The preloader's neighbours, handed to it when it is made.
struct PreloaderNeighbours {
    // How long the per-frame gate waits for the connection and a lobby door
    // room before it offers a retry.
    double gateTimeoutMs = 60000;
    // Made before the preloader; they outlive it.
    rt::Loop* loop = nullptr;
    // The container the loading screen and the root sprite go into.
    std::shared_ptr<rt::DisplayObjectContainer> container;
    svc::FBManager* login = nullptr;
    content::FilesManager* files = nullptr;
    content::RoomDLC* rooms = nullptr;
    rt::HttpClient* http = nullptr;
    rt::LocalStores* stores = nullptr;
    // Read at each use.
    LateNeighbour<PreloaderCampaigns> campaigns;
    std::shared_ptr<PreloaderRootServices> root;

    // The neighbours missing, as "preloader neighbours: <name>".
    std::vector<std::string> missingSlots() const {
        std::vector<std::string> missing;
        const auto need = [&](const char* name, bool set) {
            if (!set) missing.push_back(std::string("preloader neighbours: ") + name);
        };
        need("loop", loop != nullptr);
        need("container", container != nullptr);
        need("login", login != nullptr);
        need("files", files != nullptr);
        need("rooms", rooms != nullptr);
        need("http", http != nullptr);
        need("stores", stores != nullptr);
        need("campaigns", campaigns.get() != nullptr);
        need("root", root != nullptr);
        return missing;
    }
};

} // namespace bingo
