// The platform's hooks over its typed neighbours: the web build's login
// popup, the device's image cache and its content placements.
#include "app/WiredNeighbours.h"
#include "app/platform/PlatformNeighbours.h"

namespace bingo {

namespace {

// The neighbours the hooks share, with their check, while one of them lives.
using PlatformSet = WiredNeighbours<PlatformNeighbours>;

} // namespace

PlatformServices platformHooksOf(PlatformNeighbours neighbours) {
    const auto n = std::make_shared<const PlatformSet>(std::move(neighbours));
    PlatformServices hooks;
    // The web build logs in to the social network through the service's
    // popup on the root's stage.
    hooks.webLoginPopup = [n](const std::string& gameId, const std::string&, const std::vector<std::string>& perms,
                              const std::string& partnerId, ConnectSuccess success,
                              std::function<void(std::string)> failure) {
        if (n->login) n->login->open(gameId, perms, partnerId, std::move(success), std::move(failure));
    };
    // The device's image cache lives with the room content's caches.
    hooks.initImageCache = [n] {
        if (n->images) n->images->initImageCache();
    };
    hooks.imageByUrl = [n](const std::string& url) { return n->images ? n->images->imageByUrl(url) : url; };
    // A device's content requests show on its ads SDK, once the ads exist.
    hooks.showContent = [n](const std::string& placement) {
        if (n->ads) n->ads->showContent(placement);
    };
    return hooks;
}

} // namespace bingo
