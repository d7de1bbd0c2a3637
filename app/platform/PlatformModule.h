#pragma once
// The machine under the game, as a feature of the game: the game service
// (the embedded one with its token check, or a connector to a standalone
// one), the host profile's platform, the sound backend, the HTTP client, the
// loaded items and the content transports, the loading screen's display
// object and the host's input. Made first; what is made over it goes before
// it. Its platform's hooks reach the features made over it through typed
// neighbours (app/platform/PlatformNeighbours.h).
#include <filesystem>
#include <memory>

#include "app/platform/HostInput.h"
#include "app/platform/LocalPlatform.h"
#include "platform/DisplayScreenObject.h"
#include "runtime/core/Wiring.h"
#include "runtime/http/HttpClient.h"
#include "runtime/loader/LoadTransport.h"
#include "runtime/loader/LoadedItems.h"
#include "runtime/sound/AudioBackend.h"
#include "standins/gameservice/client/GameClient.h"

namespace gs {
class Service;
class TokenVerifier;
} // namespace gs
namespace rt {
class Loop;
class Sprite;
class Stage;
} // namespace rt

namespace bingo {

class CampaignsModule;
class RoomModule;
class StartupModule;
struct BuildInputs;
struct ShellOptions;

class PlatformModule {
public:
    PlatformModule() = default;
    PlatformModule(const PlatformModule&) = delete;
    PlatformModule& operator=(const PlatformModule&) = delete;

    // The host profile's platform, first of all. Its hooks reach the game
    // service's token connection (filled once the connector exists) and,
    // read through their slots at each use, the start-up's login popup, the
    // room content's image cache and the ads, which are made after it.
    void createPlatform(LocalPlatformOptions options, StartupModule& startup, RoomModule& room,
                        CampaignsModule& campaigns);
    // The same from the run's options: the host profile, the data folder,
    // the store's products and the stand-ins' keys, which it keeps in `in`
    // for the service that shares them (app/platform/PlatformService.cpp).
    void createPlatform(const ShellOptions& options, BuildInputs& in, StartupModule& startup, RoomModule& room,
                        CampaignsModule& campaigns);
    // The game service: a standalone one at the run's address, the one this
    // process already runs, or an embedded one over the platform's social
    // network; then the token connection and the page's parameters.
    void connectService(rt::Loop& loop, const ShellOptions& options, const BuildInputs& in);
    // Beside the service, after the store's payment desk and the campaigns'
    // ad network: the sound backend, silent when headless
    // (app/platform/PlatformHost.cpp).
    void createSound(rt::Loop& loop, const ShellOptions& options);
    // With the stage: the loading screen's display object over the root's
    // preloader sprite, and the host's input over it.
    void createHostInput(const std::shared_ptr<rt::Sprite>& preloaderRoot, rt::Stage& stage);
    // The HTTP client and the content transports over the content folder,
    // the storage folder in the data home (kept in `in`) and the social
    // network's pictures.
    void createTransports(rt::Loop& loop, const std::filesystem::path& dataHome, BuildInputs& in);
    // Last of the start-up: the device profile and the platform's screen.
    void startPlatform(const BuildInputs& in);
    // With the main object: Back while a room loads gives the entry up (the
    // room link is read at each press), over a popup it is the popup's.
    void watchBackKey(RoomModule& room);
    // The teardown's first phase: the platform's pay dialog lets go of the
    // payment provider, which the store's payment desk is.
    void release();

    // In the order they are made; they go in the reverse one.
    // The embedded service asks the platform's social network who a token
    // belongs to; it outlives the service that holds it.
    std::unique_ptr<gs::TokenVerifier> tokenVerifier;
    // The embedded game service; null against a standalone one.
    std::unique_ptr<gs::Service> service;
    std::unique_ptr<gs::ServiceConnector> connector;
    // The platform's token connection, made once the connector exists; the
    // wiring report lists it while it is empty.
    decltype(PlatformServices::connectWithToken) tokenConnection;
    rt::Wiring::Holder tokenWiring =
        rt::Wiring::addHolder([this] { return rt::unsetSlots("platform module", {RT_SLOT(*this, tokenConnection)}); });
    std::unique_ptr<LocalPlatform> platform;
    std::shared_ptr<rt::AudioBackend> audio;
    std::unique_ptr<rt::HttpClient> http;
    rt::LoadedItems loaded;
    std::unique_ptr<rt::LoadTransport> files;
    std::unique_ptr<rt::LoadTransport> transport;
    std::unique_ptr<DisplayScreenObject> screen;
    std::unique_ptr<HostInput> hostInput;
};

} // namespace bingo
