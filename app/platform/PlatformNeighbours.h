#pragma once
// What the host's platform needs of the features made over it, one small
// interface per feature, from which its hooks (platform/PlatformServices.h)
// are filled: the platform is made first, so each is a small class in its
// owner's folder that reads the owner's slot at each use. The set's check
// lists each neighbour left out ("platform neighbours: <name>") while the
// hooks live.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/PlatformServices.h"
#include "platform/PlatformTypes.h"

namespace bingo {

class RoomContent;
class ServiceLoginPopup;
class ShellAds;

// The start-up: the web build's social-network login popup on the stage.
class PlatformLoginPopup {
public:
    virtual ~PlatformLoginPopup() = default;
    virtual void open(const std::string& gameId, const std::vector<std::string>& perms, const std::string& partnerId,
                      ConnectSuccess success, std::function<void(std::string)> failure) = 0;
};

// The room content: the device's image cache, kept with the room caches.
class PlatformImageCache {
public:
    virtual ~PlatformImageCache() = default;
    virtual void initImageCache() = 0;
    // The cached copy of a picture (the address itself when none).
    virtual std::string imageByUrl(const std::string& url) = 0;
};

// The ads: a device's content placements on its ads SDK.
class PlatformContentAds {
public:
    virtual ~PlatformContentAds() = default;
    virtual void showContent(const std::string& placement) = 0;
};

struct PlatformNeighbours {
    std::shared_ptr<PlatformLoginPopup> login;
    std::shared_ptr<PlatformImageCache> images;
    std::shared_ptr<PlatformContentAds> ads;

    // The neighbours missing, as "platform neighbours: <name>".
    std::vector<std::string> missingSlots() const {
        std::vector<std::string> missing;
        const auto need = [&](const char* name, bool set) {
            if (!set) missing.push_back(std::string("platform neighbours: ") + name);
        };
        need("login", login != nullptr);
        need("images", images != nullptr);
        need("ads", ads != nullptr);
        return missing;
    }
};

// The platform's hooks filled over the neighbours, which they hold, with
// their check, while one of them lives (app/platform/PlatformHookFill.cpp);
// the token connection is the connector's, set by the platform module.
PlatformServices platformHooksOf(PlatformNeighbours neighbours);

// Each made by the feature that owns it, over the owner's slot.
// app/startup/StartupPlatformLogin.cpp
std::shared_ptr<PlatformLoginPopup> platformLoginPopup(const std::unique_ptr<ServiceLoginPopup>& popup);
// app/room/RoomImageCache.cpp
std::shared_ptr<PlatformImageCache> platformImageCache(const std::unique_ptr<RoomContent>& content);
// app/campaigns/CampaignsContentAds.cpp
std::shared_ptr<PlatformContentAds> platformContentAds(const std::unique_ptr<ShellAds>& ads);

} // namespace bingo
