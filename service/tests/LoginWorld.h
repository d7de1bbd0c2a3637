#pragma once
// One start of the client against the embedded game service, headless on
// the virtual clock: the host of a profile, the social-network stand-in, the
// page, the stores of a data folder, the service (its database in the same
// folder, so a second start finds the first one's players) and the login hub.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/config/Config.h"
#include "framework/dev/BuildFlags.h"
#include "platform/Platform.h"
#include "platform/RuntimeDeviceIdStorage.h"
#include "runtime/core/EpochClock.h"
#include "runtime/core/Loop.h"
#include "runtime/http/CurlHttpClient.h"
#include "runtime/store/LocalStores.h"
#include "runtime/store/SecureStore.h"
#include "service/FBManager.h"
#include "service/Guest.h"
#include "service/GuestWeb.h"
#include "service/PlatformConnection.h"
#include "service/SocialGraphBridge.h"
#include "standins/device/SimulatedDeviceExtension.h"
#include "standins/gameservice/service/EmbeddedConnector.h"
#include "standins/gameservice/service/Service.h"
#include "standins/hostfacts/SimulatedHost.h"
#include "standins/social/MemorySocialNetwork.h"
#include "standins/social/SimulatedSocialExtension.h"
#include "standins/social/SocialTokenVerifier.h"
#include "standins/webpage/ScriptedPage.h"

namespace svc::testing {

inline LoginSettings testLoginSettings() {
    LoginSettings s;
    s.clientUrl = "https://cdn.glimmo.local/bingo/game._v2041.swf";
    return s;
}

inline constexpr const char* kSiteLoginSecret = "site-login-secret-of-the-tests";

// The service connector with a switch that swallows connection attempts, as
// a network that never answers.
struct StallableConnector : gs::ServiceConnector {
    explicit StallableConnector(gs::ServiceConnector& real) : real(real) {}
    std::string contentUrl(const std::string& gameId, const std::string& path) const override {
        return real.contentUrl(gameId, path);
    }
    gs::ServiceConnector& real;
    int stalled = 0;  // how many of the next connects never answer
    int attempts = 0;
    std::vector<std::function<void(gs::ClientPtr)>> held;

protected:
    // The callbacks arrive tied to the caller's owner; what is handed on is
    // this connector's too.
    void connectUnowned(const std::string& gameId, const std::string& connectionId, const std::string& userId,
                        const std::string& auth, ClientCallback done, gs::ErrorCallback failed) override {
        ++attempts;
        if (stalled > 0) {
            --stalled;
            held.push_back(std::move(done));
            return;
        }
        real.setUseSecureApiRequests(useSecureApiRequests());
        real.connect(life, gameId, connectionId, userId, auth, std::move(done), std::move(failed));
    }
    void authenticateUnowned(const std::string& gameId, const std::string& token, SocialClientCallback done,
                             gs::ErrorCallback failed) override {
        ++attempts;
        real.setUseSecureApiRequests(useSecureApiRequests());
        real.authenticate(life, gameId, token, std::move(done), std::move(failed));
    }

private:
    rt::Lifetime life;
};

struct LoginWorld {
    // The social network outlives the starts: it is the outside world.
    struct Outside {
        standin::MemorySocialNetwork network{rt::EpochClock::source()};
    };

    LoginWorld(const std::filesystem::path& folder, const std::string& profile, Outside& outside,
               std::map<std::string, std::string> params = {}, LoginSettings settings = testLoginSettings())
        : host(*standin::findHostProfile(profile)),
          page(host.facts().hostKind == "PlugIn"),
          social(outside.network),
          stores(folder / "localstores"),
          secrets(folder / "secure.json"),
          ids(stores, secrets),
          verifier(outside.network, testLoginSettings().production.appId),
          service(loop, serviceSettings(folder), &verifier),
          connector(service, loop),
          front(connector),
          http(loop) {
        fw::BuildFlags::current().isDev = false;
        fw::BuildFlags::current().isQA = false;
        for (const auto& [k, v] : params) page.setParameter(k, v);
        if (host.facts().extension) device = std::make_unique<standin::SimulatedDeviceExtension>(deviceSettings());
        bingo::PlatformServices services;
        services.host = &host;
        services.deviceExtension = device.get();
        services.social = &social;
        services.page = page.available() ? &page : nullptr;
        services.deviceIdStorage = &ids;
        services.connectWithToken = tokenConnection(connector);
        bingo::Platform::configure(std::move(services));
        Guest::init(stores);
        LoginContext context{loop, front, http, stores, secrets, std::move(settings), {}, {}, {}, {}, "", &hound};
        context.graph = [this, bridge = socialGraphBridge(outside.network, [this] { return hub ? hub->accessToken() : ""; })](
                            const std::string& path, const nlohmann::json& query,
                            std::function<void(nlohmann::json)> answer) {
            graphPaths.push_back(path);
            bridge(path, query, std::move(answer));
        };
        context.track = [this](const std::string& event, const nlohmann::json&) { tracked.push_back(event); };
        context.showLoading = [this](const std::string& text) { loading.push_back(text); };
        hub = std::make_unique<FBManager>(std::move(context));
    }
    ~LoginWorld() {
        hub.reset();
        Guest::close();
        GuestWeb::close();
        bingo::Platform::reset();
        fw::Config::instance().init(nlohmann::json::object());
        fw::BuildFlags::current() = fw::BuildFlags{};
    }

    static gs::ServiceSettings serviceSettings(const std::filesystem::path& folder) {
        gs::ServiceSettings s;
        s.databasePath = (folder / "gameservice.sqlite").string();
        s.contentBase = std::string("file://") + BINGO_DATA_DIR;
        s.nowMs = rt::EpochClock::source();
        s.siteLoginSecret = kSiteLoginSecret;
        return s;
    }
    standin::SimulatedDeviceExtension::Settings deviceSettings() const {
        standin::SimulatedDeviceExtension::Settings s;
        s.tablet = host.facts().tablet;
        return s;
    }

    // Logs in and runs frames until the login called back; "ok", or the error.
    std::string login(const std::string& guestName = "") {
        std::string outcome;
        hub->connect(screen, [&outcome] { outcome = "ok"; },
                     [&outcome](const std::string& type) { outcome = "error:" + type; }, guestName,
                     [&outcome] { outcome = "bootstrap failed"; });
        loop.runUntil([&] { return !outcome.empty(); }, 2000);
        return outcome;
    }
    // Runs frames until the predicate holds (false after many frames).
    bool runUntil(const std::function<bool()>& pred) { return loop.runUntil(pred, 4000); }

    rt::Loop loop{true};
    standin::SimulatedHost host;
    std::unique_ptr<standin::SimulatedDeviceExtension> device;
    standin::ScriptedPage page;
    standin::SimulatedSocialExtension social;
    rt::LocalStores stores;
    rt::SecureStore secrets;
    bingo::RuntimeDeviceIdStorage ids;
    standin::SocialTokenVerifier verifier;
    gs::Service service;
    gs::EmbeddedConnector connector;
    StallableConnector front;
    rt::CurlHttpClient http;
    TaskHound hound{loop};
    std::unique_ptr<FBManager> hub;
    std::vector<std::string> tracked;
    std::vector<std::string> loading;
    // Every graph path the login asked for, in order.
    std::vector<std::string> graphPaths;
    rt::Lifetime screen; // the screen that asks for the login
};

} // namespace svc::testing
