/*
 * Provides the scoped set-up and the small fakes that platform tests share. PlatformOnHost builds
 * a simulated host from a named profile, adds a device extension if the profile has one, and
 * configures the static Platform with pointers to its own members. Its destructor resets Platform,
 * so the object must live as long as the test uses Platform, and two must not overlap.
 */
#pragma once
// A platform wired to simulated host facts and extensions for one host
// profile, on the virtual clock.
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/Platform.h"
#include "platform/ScreenObject.h"
#include "runtime/core/Loop.h"
#include "standins/device/SimulatedDeviceExtension.h"
#include "standins/hostfacts/SimulatedHost.h"

namespace bingo::testing {

struct FakeScreenObject : ScreenObject {
    bool parented = true;
    // Starting at -1 lets a test tell an untouched value from one set to 0.
    double x = -1, y = -1, sx = -1, sy = -1;
    bool hasParent() const override { return parented; }
    void setPosition(double px, double py) override { x = px; y = py; }
    void setScale(double px, double py) override { sx = px; sy = py; }
};

// A game service client handle that only knows whose it is: the platform
// hands handles on and never uses their services.
struct NamedClient final : gs::Client {
    explicit NamedClient(std::string user) : userId(std::move(user)) {}
    const std::string& connectUserId() const override { return userId; }
    const std::string& issuedAuthSecret() const override { return secret; }
    bool connected() const override { return true; }
    gs::ObjectDatabase& objectDatabase() override { throw std::logic_error("not a service"); }
    gs::GoodsVault& vault() override { throw std::logic_error("not a service"); }
    gs::Multiplayer& multiplayer() override { throw std::logic_error("not a service"); }
    gs::GameFS& gameFS() override { throw std::logic_error("not a service"); }
    gs::ErrorLog& errorLog() override { throw std::logic_error("not a service"); }
    std::string userId, secret;
};

// Both ids start absent, and the public fields let a test preset them or read what was written.
struct MemoryDeviceIdStorage : DeviceIdStorage {
    std::optional<std::string> local, secure;
    std::optional<std::string> localId() override { return local; }
    void writeLocalId(const std::string& id) override { local = id; }
    std::optional<std::string> secureId() override { return secure; }
    void writeSecureId(const std::string& id) override { secure = id; }
};

class PlatformOnHost {
public:
    // The profile name must be a known one, because the lookup result is dereferenced at once.
    explicit PlatformOnHost(const std::string& profileName, PlatformServices extra = {})
        : host(*standin::findHostProfile(profileName)) {
        const auto& p = host.facts();
        if (p.extension) {
            standin::SimulatedDeviceExtension::Settings s;
            s.tablet = p.tablet;
            device = std::make_unique<standin::SimulatedDeviceExtension>(s);
        }
        PlatformServices services = std::move(extra);
        // Host and extension replace whatever the caller passed in, while a caller's own id
        // storage is kept. The extension pointer is null for a profile without one.
        services.host = &host;
        services.deviceExtension = device.get();
        if (!services.deviceIdStorage) services.deviceIdStorage = &ids;
        Platform::configure(std::move(services));
    }
    // Runs before the members are destroyed, so Platform is reset while the host, extension and id
    // store it was given still exist.
    ~PlatformOnHost() { Platform::reset(); }

    // Declared first, so it is built before the host and the extension and destroyed after them.
    rt::Loop loop{true};
    standin::SimulatedHost host;
    std::unique_ptr<standin::SimulatedDeviceExtension> device;
    MemoryDeviceIdStorage ids;
};

} // namespace bingo::testing
