#include "app/platform/LocalPlatform.h"

#include "framework/context/AppContext.h"
#include "framework/screens/UIManager.h"
#include "platform/Platform.h"
#include "runtime/display/Stage.h"
#include "runtime/core/DebugOut.h"
#include "runtime/core/Loop.h"
#include "runtime/data/Crypto.h"

namespace bingo {

namespace {

standin::SimulatedStore::Settings storeSettings(const LocalPlatformOptions& o) {
    standin::SimulatedStore::Settings s;
    s.queueFile = o.dataFolder / "iapstore" / "queue.json";
    s.receiptKey = o.receiptKey;
    s.products = o.products;
    // A case-sensitive substring test: "IOS 1,2" sets the flag, "AND 1,2" does not.
    s.productIdentifierField = o.profile.runtimeVersion.find("IOS") != std::string::npos;
    s.autoGrant = o.autoGrantPurchases;
    return s;
}

standin::SimulatedDeviceExtension::Settings deviceSettings(const standin::HostProfile& p) {
    standin::SimulatedDeviceExtension::Settings s;
    // Drawn anew for each platform and not stored here; it is left empty when no random bytes can
    // be had.
    const auto vendor = rt::secureRandomBytes(16);
    s.identifierForVendor = vendor ? rt::toHex(*vendor) : std::string{};
    s.deviceModel = p.os;
    s.tablet = p.tablet;
    return s;
}

// The sheet goes over the game's popups, covering the whole stage.
standin::StoreSheet::Layer sheetLayer() {
    // Without a context or its UI there is no container to cover, so the layer returned is empty.
    if (!fw::AppContext::exists() || !fw::AppContext::current().hasUi()) return {};
    const auto& layer = fw::UIManager::i()->overlayContainer;
    const rt::Stage& stage = fw::AppContext::current().stage();
    const rt::Point origin = layer->globalToLocal({0, 0});
    // Mapping both stage corners gives the size in the container's own units: under a container
    // scaled by 2, an 800 by 600 stage becomes 400 by 300.
    const rt::Point corner = layer->globalToLocal(
        {static_cast<double>(stage.stageWidth()), static_cast<double>(stage.stageHeight())});
    return {layer, origin.x, origin.y, corner.x - origin.x, corner.y - origin.y};
}

} // namespace

LocalPlatform::LocalPlatform(LocalPlatformOptions options, PlatformServices hooks)
    : m_options(std::move(options)),
      m_host(m_options.profile),
      m_paySheet(sheetLayer),
      m_store(std::make_unique<standin::SimulatedStore>(storeSettings(m_options))),
      m_page(m_options.profile.hostKind == "PlugIn"),
      m_localStores(m_options.dataFolder / "localstores"),
      m_secureStore(m_options.dataFolder / "secure.json") {
    if (!m_options.autoGrantPurchases) m_store->setPayDialog(&m_paySheet);
    if (m_options.profile.extension)
        m_device = std::make_unique<standin::SimulatedDeviceExtension>(deviceSettings(m_options.profile));
    m_network.load(m_options.dataFolder / "social.json");
    m_network.keepIn(m_options.dataFolder / "social.json");
    // The loop is looked up when the exit happens, so none has to exist yet at construction.
    m_host.setExitHandler([] {
        if (auto* loop = rt::Loop::current()) loop->quit();
    });

    // The caller's hooks are the base; the fields assigned below replace whatever it put in them.
    PlatformServices services = std::move(hooks);
    services.host = &m_host;
    services.deviceExtension = m_device.get();
    services.purchases = m_store.get();
    services.social = &m_socialExtension;
    services.page = m_page.available() ? &m_page : nullptr;
    services.deviceIdStorage = &m_deviceIds;
    services.settings = m_options.settings;
    Platform::configure(std::move(services));
}

LocalPlatform::~LocalPlatform() {
    Platform::reset();
    std::string error;
    if (!m_network.save(m_options.dataFolder / "social.json", &error)) rt::debugOut(error);
}

} // namespace bingo
