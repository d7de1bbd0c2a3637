#pragma once
// The main game object: loads the game data, creates the locale, the screen
// and popup manager and the sound manager, passes the device guest gate,
// starts the lobby loading and carries the start-up progress from 45 to 100.
// It is also the run's notice board of once-per-run flags, and owns the
// loading overlay that every subsystem shows and hides through it.
#include "runtime/core/Wiring.h"
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/LoadingOverlay.h"
#include "framework/sound/SfxMgr.h"
#include "runtime/core/Lifetime.h"
#include "runtime/core/Loop.h"

namespace rt {
class LocalStores;
}
namespace content {
class FilesManager;
}
namespace svc {
class FBManager;
}

namespace bingo {

// What the main object needs of the screens that come later: the device
// guest choice (the identity service's popup), the lobby chain and the
// service layer's popups (the lobby's). Unset entries are skipped.
struct BingoNeighbours {
    // Asks a new device player to choose; `chosen` runs once connected.
    std::function<void(std::function<void()> chosen)> guestChoice;
    // The lobby chain after the save: ends in the switch to the main menu.
    std::function<void()> lobbyChain;
    std::function<void()> openWaitingServer;
    std::function<void()> closeWaitingServer;
    std::function<void(const std::optional<std::string>&)> openErrorPopup;
    // The tutorial's hold on the overlay.
    LoadingOverlayRules overlayRules;
    // The process's local stores (the first-start time); none: not kept.
    rt::LocalStores* stores = nullptr;

    // The hooks still unset, as "main object: <name>" (the wiring report).
    std::vector<std::string> missingSlots() const;
};

struct BingoSound {
    const char* id;
    bool multiplay;
    double volume;
};

class Bingo : public Game {
public:
    static constexpr std::array<std::uint32_t, 11> kLoadingPercentages = {45, 50, 55, 60, 65, 70, 75, 80, 85, 90, 100};
    // The main object's sounds, in the library "sounds".
    static const std::vector<BingoSound>& soundTable();
    static constexpr const char* kInGameUI = "ingameUI";
    static constexpr const char* kInGameSounds = "inGameSounds";
    static fw::SfxParams soundParams(bool soundEnabled = false, bool musicEnabled = false);

    // overlayLayer: where the loading overlay goes (above every layer).
    // files: where the two in-room libraries load from (none: not loaded).
    Bingo(rt::Loop& loop, svc::FBManager& login, std::shared_ptr<rt::DisplayObjectContainer> overlayLayer,
          BingoNeighbours neighbours = {}, content::FilesManager* files = nullptr);
    ~Bingo() override;
    // Starts the load of the in-room sound library (once; a room entry
    // before it has landed loads it with the room).
    void loadInRoomSounds();

    // First call: the game data step and everything after it; later calls
    // (after a guest choice) go on from the guest gate. False, with the
    // reason logged, when the game data is missing.
    bool init();
    void printNextPercentage(const std::optional<std::string>& text = std::nullopt);
    int percentagePointer() const { return m_percentagePointer; }

    void showLoading(const std::string& msg = "", bool special = false) { m_overlay.showLoading(msg, special); }
    void hideLoading(bool special = false) { m_overlay.hideLoading(special); }
    void setMsgLoading(const std::string& text) { m_overlay.setMsgLoading(text); }
    LoadingOverlayHost& loadingOverlay() { return m_overlay; }
    void openWaitingServer();
    void closeWaitingServer();
    void openErrorPopup(const std::optional<std::string>& text = std::nullopt);

    // Run-wide flags, never stored.
    std::string currentMusic;
    std::string currentPage;
    bool popupSpinShowed = false;
    // The lobby's entry popups keep their own once-per-run flags (lobby::EntryChainFlags).
    bool localSessionOpenned = false;
    bool isForcedFirstTimeChartboost = false;
    bool active = true;

    bool guestLogged() const { return m_guestLogged; }
    bool guestPlayShowed() const { return m_guestPlayShowed; }
    bool started() const { return m_started; }

private:
    void initOnGameDataLoaded();
    void initialize();
    void startMobile();
    void initLobbyLoading();
    void start();
    void createSounds();
    void interstitialHoneymoon();

    rt::Loop& m_loop;
    svc::FBManager& m_login;
    content::FilesManager* m_files = nullptr;
    bool m_soundsRequested = false;
    BingoNeighbours m_neighbours;
    rt::Wiring::Holder m_wiring = rt::Wiring::addHolder([this] { return m_neighbours.missingSlots(); });
    LoadingOverlayHost m_overlay;
    bool m_init = false;
    bool m_guestLogged = false;
    bool m_guestPlayShowed = false;
    bool m_started = false;
    int m_percentagePointer = 0;
    rt::Lifetime m_life;
};

} // namespace bingo
