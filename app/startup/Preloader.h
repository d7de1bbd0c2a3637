#pragma once
// The start-up from the first frame: the loading screen, the library batch
// and the connection side by side, the version gate, the configuration
// batch with the minimal room list, and the per-frame gate that hands over
// to the root sprite once the data, the connection and a lobby door room
// are there. The loading screen stays until the lobby calls startup().
// What it needs of the other features is its neighbours
// (PreloaderNeighbours.h).
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/startup/PreloaderNeighbours.h"
#include "app/startup/PreloaderScreen.h"
#include "runtime/core/Lifetime.h"
#include "runtime/core/Loop.h"
#include "runtime/core/Wiring.h"
#include "runtime/display/DisplayObjectContainer.h"

namespace bingo {

class Preloader {
public:
    static constexpr double kFrameRate = 24;
    static constexpr const char* kLayoutLibrary = "preloader";
    static constexpr const char* kSettingsError = "The game's settings could not be read.\nPlease try again.";
    static constexpr const char* kRoomsError = "The rooms could not be loaded.\nPlease try again.";

    explicit Preloader(PreloaderNeighbours neighbours);
    ~Preloader();
    Preloader(const Preloader&) = delete;
    Preloader& operator=(const Preloader&) = delete;
    // The teardown's first phase: the gate stops, no answer owed to it runs
    // (its lifetime ends), and it lets go of the campaigns and the root; it
    // keeps the loop, the login, the content and the stores, which outlive it.
    void release();

    // The live preloader while the loading screen is up, else null.
    static Preloader* s_instance;
    // A guest name or a social link was stored at start.
    static bool userAlreadyExists;

    // The init step; the platform calls it back when the stage is ready.
    void initStep();
    // Runs again on every retry of a connection error.
    void handleStatus();
    void setMsg(const std::optional<std::string>& text);
    // Nothing while no preloader is up; -1 keeps the percentage.
    static void updateProgressText(int value = -1, const std::optional<std::string>& text = std::nullopt);
    // The lobby is built: the loading screen goes.
    void startup();

    // The identity hub's error popup hook.
    void errorConnection();
    void onConnectError(const std::string& type);
    void onConnectSuccess();
    void onClientSet();

    PreloaderScreen* screen() const { return m_screen.get(); }
    bool connected() const { return m_isConnected; }
    bool assetsLoaded() const { return m_assetsLoaded; }
    bool isLoadedAll() const { return m_isLoadedAll; }
    int configurationStarts() const { return m_configurationStarts; }
    bool updateRequired() const { return m_updateRequired; }
    bool mainCreated() const { return m_mainCreated; }
    const PreloaderNeighbours& neighbours() const { return m_n; }

private:
    void loadAssets();
    void onAssetsLoadComplete();
    void fetchBootstrap();
    void onBootstrapComplete(const std::string& text);
    void sendAnalyticsSessionData();
    void tryToDownloadAkamaiData();
    void downloadAkamaiData();
    void onLoadComplete();
    void startGate();
    void stopGate();
    void checkFrame();
    void gateTimedOut();
    void connectSocial();
    void connectGuest(const std::string& name);
    void track(const std::string& event, const nlohmann::json& fields);

    PreloaderNeighbours m_n;
    std::unique_ptr<PreloaderScreen> m_screen;
    bool m_isConnected = false;
    bool m_loadingAssets = false;
    bool m_assetsLoaded = false;
    bool m_isLoadedAll = false;
    bool m_updateRequired = false;
    bool m_mainCreated = false;
    bool m_configurationStarted = false;
    int m_configurationStarts = 0;
    rt::HandlerId m_gate = 0;
    bool m_gateTimedOut = false;
    double m_gateDeadlineMs = 0;
    // What the retry of the error popup does (the connection start unless an
    // error of a later step set another).
    std::function<void()> m_retry;
    rt::Lifetime m_life;
    rt::Wiring::Holder m_wiring = rt::Wiring::addHolder([this] { return m_n.missingSlots(); });
};

} // namespace bingo
