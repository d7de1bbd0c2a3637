#pragma once
// The platform of this machine all together: the host of a profile with its
// stand-ins (device extension, store, social network, web page) and the
// device id stores, wired into the facade. The program makes one at start;
// tests make one per case.
#include <filesystem>
#include <memory>

#include "platform/PlatformServices.h"
#include "platform/RuntimeDeviceIdStorage.h"
#include "standins/device/SimulatedDeviceExtension.h"
#include "standins/hostfacts/SimulatedHost.h"
#include "standins/iapstore/SimulatedStore.h"
#include "standins/iapstore/StoreSheet.h"
#include "standins/social/MemorySocialNetwork.h"
#include "standins/social/SimulatedSocialExtension.h"
#include "standins/webpage/ScriptedPage.h"

namespace bingo {

struct LocalPlatformOptions {
    standin::HostProfile profile = standin::defaultHostProfile();
    // Where the purchase queue, the social network and the stores live.
    std::filesystem::path dataFolder;
    std::string receiptKey;          // shared with the game service
    bool autoGrantPurchases = false; // developer setting
    std::vector<standin::StoreProduct> products;
    PlatformSettings settings;
};

class LocalPlatform {
public:
    // hooks: the service connection's and image cache's parts of the services.
    explicit LocalPlatform(LocalPlatformOptions options, PlatformServices hooks = {});
    ~LocalPlatform(); // saves the social network and unwires the facade
    LocalPlatform(const LocalPlatform&) = delete;
    // The player's data folder (stores, the event log).
    const std::filesystem::path& dataFolder() const { return m_options.dataFolder; }
    LocalPlatform& operator=(const LocalPlatform&) = delete;

    standin::SimulatedHost& host() { return m_host; }
    standin::SimulatedDeviceExtension* device() { return m_device.get(); }
    standin::SimulatedStore& store() { return *m_store; }
    standin::StoreSheet& paySheet() { return m_paySheet; }
    standin::MemorySocialNetwork& socialNetwork() { return m_network; }
    standin::SimulatedSocialExtension& socialExtension() { return m_socialExtension; }
    standin::ScriptedPage& page() { return m_page; }
    // The process's one set of local stores and its secure store.
    rt::LocalStores& localStores() { return m_localStores; }
    rt::SecureStore& secureStore() { return m_secureStore; }

private:
    LocalPlatformOptions m_options;
    standin::SimulatedHost m_host;
    std::unique_ptr<standin::SimulatedDeviceExtension> m_device;
    // The store's payment sheet, over the game's popups (the store, made
    // after it, goes first).
    standin::StoreSheet m_paySheet;
    std::unique_ptr<standin::SimulatedStore> m_store;
    standin::MemorySocialNetwork m_network;
    standin::SimulatedSocialExtension m_socialExtension{m_network};
    standin::ScriptedPage m_page;
    rt::LocalStores m_localStores;
    rt::SecureStore m_secureStore;
    RuntimeDeviceIdStorage m_deviceIds{m_localStores, m_secureStore};
};

} // namespace bingo
