#pragma once
// The heads-up bar over the lobby (and the web rooms): the balances, the XP
// level, the daily-bonus countdown, the lobby's button bar and the settings
// box. One per run; its art ("topBar" of "topBar_0") is rebuilt by every
// lobby. The counters are pushed by whoever changes a balance.
//
// onPause is the one way back to the lobby: it settles the round being left
// (cards bought for a round that has not started are refunded), ends the
// play world and switches to a new lobby behind the loading overlay.
#include "runtime/core/Wiring.h"
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/Button.h"
#include "lobby/LobbyServices.h"
#include "runtime/core/Lifetime.h"
#include "runtime/core/Loop.h"
#include "runtime/display/Event.h"
#include "runtime/display/MovieClip.h"

namespace lobby {

// What leaving a room needs of the round and the shell.
struct RoomExit {
    std::function<bool()> hasWorld;
    std::function<bool()> roundStarted;
    std::function<bool()> tournament;
    std::function<std::int64_t()> boughtPrice;  // tickets paid for the coming round
    std::function<void(std::int64_t)> refundTickets;
    std::function<void()> saveTournamentZero;
    std::function<void()> destroyWorld;
    std::function<void()> clearPendingRefunds;
    std::function<bool()> journalPending;
    std::function<void()> replayJournal;
    std::function<void(bool)> canAddCallbacks;  // the deferred loader
    std::function<std::int32_t()> roomId;
    std::function<void()> closeAllPopups;
    // Switches to the lobby; the argument runs when the switch has ended.
    std::function<void(std::function<void()> completed)> switchToLobby;
    std::function<void(const std::string& event, const std::map<std::string, std::string>& fields)> track;
};

struct TopBarServices {
    const PlayerCounters* counters = nullptr;
    std::vector<std::int64_t> levelStarts;  // XP at which each level begins
    LobbyOpeners openers;
    RoomExit exit;
    std::function<double()> now;                // seconds, server time
    std::function<double()> lastReceivedBonus;  // seconds; none: never taken
    // The wheel's daily free spin: when the last one was paid out (seconds;
    // none: never) and whether one is credited and not yet spun.
    std::function<double()> lastReceivedSpin;
    std::function<bool()> freeSpinPaidOut;
    std::function<bool()> preloaderExists;
    std::function<void(const std::string& url)> openUrl;  // only http(s) reaches it
    std::function<void(bool on)> setSound, setMusic;
    std::function<bool()> soundOn, musicOn;
    std::function<void(const std::string& message, bool special)> showLoading;
    std::function<void(bool special)> hideLoading;
    std::function<void(std::function<void()>)> onMenuRendered;
    // The hint arrows at the coin and ticket "+" run only on web builds,
    // while the lobby is the current screen and the tutorial allows them
    // (none showing, the basic one done; without a tutorial: allowed).
    bool mobile = false;
    std::function<bool()> inLobby;
    std::function<bool()> hintsAllowed;
    // Seconds left of the running offer (withdraws an expired one); none:
    // no offer countdown.
    std::function<double()> offerTimeLeft;
    // The CRM client's "GAME_LOAD" campaign as a top-bar request; none:
    // one log line for the run.
    std::function<void(const std::string& campaign)> crmRequest;
};

class TopBar {
public:
    static constexpr double BONUS_TIME = 82800;
    static constexpr double BONUS_DAILY_FREE_SPIN = 86400;
    static inline std::string supportUrl, privacyUrl;

    TopBar(rt::Loop& loop, std::shared_ptr<rt::DisplayObjectContainer> parent, TopBarServices services);
    ~TopBar();
    TopBar(const TopBar&) = delete;
    TopBar& operator=(const TopBar&) = delete;

    void changeRoom(std::int32_t room = 0);
    void startTimers();
    void makeVisible();

    void updateMoney();
    void updateTickets();
    void updateXP();
    void updatePowerUps();
    void updateSpins();
    void updateBingoMedals();

    void openSettings();
    void closeSettings();
    // A click elsewhere on the stage closes the open box.
    void onStageClick(rt::Event& event);
    void showHideSoundButtons();
    void showPause();
    void hidePause();
    void hideButtonSetting();
    void onPause();
    bool switchComplete() const { return m_completeSwitch; }
    // The daily-spin button's glow and the wheel arrow above it.
    void showWheelAndGlow();
    void hideWheelAndGlow();
    void showWheelArrow();
    void hideWheelArrow();
    // The wheel credited the daily free spin: the offer ends until the next is due.
    void takeDailyFreeSpin();
    bool dailyFreeSpinAvailable() const { return m_dailyFreeSpinAvailable; }
    bool dailySpinGlowPlaying() const { return m_dailySpinGlowPlaying; }
    int coinArrowCounter() const { return m_coinArrowCounter; }

    const std::shared_ptr<rt::MovieClip>& content() const { return m_art; }
    // A part of the art by path ("bingoBar.textTimer"), null when missing.
    std::shared_ptr<rt::DisplayObject> part(const std::string& path) const;
    std::string text(const std::string& path) const;
    bool settingsOpen() const;

private:
    void wire();
    void onFrame();
    void promotionStep();
    void hintArrows();
    void hintArrow(const char* name, bool below, int& counter);
    void offerCountdown();
    void freeSpinCountdown();
    void resetGlows();
    void setText(const std::string& path, const std::string& value);
    std::shared_ptr<fw::Button> button(const std::string& path, std::function<void()> onClick);
    void clearButtons();

    rt::Loop& m_loop;
    std::shared_ptr<rt::DisplayObjectContainer> m_parent;
    TopBarServices m_services;
    rt::Wiring::Holder m_wiring = rt::Wiring::addHolder([this] { return m_services.openers.missingSlots("top bar"); });
    std::shared_ptr<rt::MovieClip> m_art;
    std::shared_ptr<rt::DisplayObject> m_settingsBox;
    std::vector<std::shared_ptr<fw::Button>> m_buttons;
    std::shared_ptr<fw::Button> m_homeBtn, m_settingsOn, m_settingsOff, m_dailySpinBtn;
    bool m_dailyFreeSpinAvailable = false, m_dailySpinGlowPlaying = false;
    bool m_canBeDisplayed = false;
    bool m_completeSwitch = true;
    int m_promotionCounter = 60;
    int m_offerCounter = 0;
    // Lobby frames spent below the threshold; -1 once the arrow has gone for the run.
    int m_coinArrowCounter = 0, m_ticketArrowCounter = 0;
    bool m_crmLogged = false;
    rt::HandlerId m_frameHandler = 0;
    rt::Lifetime m_lifetime;
    rt::Lifetime m_stageListener;  // renewed at each rebuild
};

} // namespace lobby
