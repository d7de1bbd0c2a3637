#pragma once
// What the platform implementations stand on: the host, the device's
// extensions, the web page, the stores of the device id, and hooks into the
// service connection and the image cache, which belong to later parts of
// the client. Pointers may be null: the device extension, the purchase and
// social extensions and the page bridge are then absent.
#include <functional>
#include <string>

#include "platform/DeviceId.h"
#include "platform/PlatformTypes.h"

namespace standin {
class Host;
class DeviceExtension;
class PurchaseExtension;
class SocialExtension;
class PageBridge;
} // namespace standin

namespace bingo {

struct PlatformSettings {
    // The store's public key (one Base64 line) handed to the purchase extension.
    std::string storePublicKey;
    // The application id of the product's own store build; "m" + version is
    // reported only for it.
    std::string productApplicationId;
};

struct PlatformServices {
    standin::Host* host = nullptr; // required
    standin::DeviceExtension* deviceExtension = nullptr;
    standin::PurchaseExtension* purchases = nullptr;
    standin::SocialExtension* social = nullptr;
    standin::PageBridge* page = nullptr;
    DeviceIdStorage* deviceIdStorage = nullptr;
    RandomBytesSource randomBytes; // optional: the system's secure source when absent
    PlatformSettings settings;

    // The game service's social-network connection of a device build:
    // (game id, access token, partner id, success(client), failure(error)).
    std::function<void(const std::string& gameId, const std::string& accessToken, const std::string& partnerId,
                       std::function<void(gs::ClientPtr client)> success,
                       std::function<void(std::string error)> failure)> connectWithToken;
    // The game service's social-network login popup of a web build:
    // (game id, window target, permissions, partner id, success, failure).
    std::function<void(const std::string& gameId, const std::string& target, const std::vector<std::string>& perms,
                       const std::string& partnerId, ConnectSuccess success,
                       std::function<void(std::string error)> failure)> webLoginPopup;
    // The on-disk image cache of devices.
    std::function<void()> initImageCache;
    std::function<std::string(const std::string& url)> imageByUrl;
    // The device's ads SDK, which shows a content placement at once; when
    // absent a device's content request is only noted.
    std::function<void(const std::string& placement)> showContent;
};

} // namespace bingo
