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

#include <nlohmann/json.hpp>

#include "framework/ui/Button.h"
#include "lobby/ImageButtons.h"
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
    std::function<void(bool)> canAddCallbacks;  // the deferred loader
    std::function<std::int32_t()> roomId;
    std::function<void()> closeAllPopups;
    // Switches to the lobby; the argument runs when the switch has ended.
    std::function<void(std::function<void()> completed)> switchToLobby;
    std::function<void(const std::string& event, const std::map<std::string, std::string>& fields)> track;
};

// The offer button's pack: the starter pack while it is active, else the
// promotion pack. Filled by the app from the offers' owners; unset, the bar
// has no offer.
struct TopBarOffer {
    std::function<bool()> exists;             // a starter pack or a promotion pack
    std::function<bool()> shown;              // active, or the promotion is to be shown now
    std::function<std::string()> label;       // the pack's button text
    std::function<bool()> timed;              // the promotion shows its countdown
    std::function<double()> timeLeft;         // seconds (withdraws an expired one)
    std::function<std::string()> picture;     // the promotion's button picture, a content path without ending; "" none
    std::function<void()> open;               // the starter-pack popup, else the promotion's campaign
};

// What the room-type buttons read of the catalogue, the lobby and the
// platform. Unset hooks: no such room, nothing downloaded, nothing new.
struct TopBarRooms {
    // The art library of the room buttons.
    std::function<std::string()> library;
    std::function<std::int32_t()> seasonalRoom;    // the catalogue's limited room (0: none)
    std::function<std::int32_t()> currentSeasonal; // the room handle's current limited room
    std::function<std::int32_t()> secondSeasonal;  // the second limited room when enabled (0: none)
    std::function<std::int32_t()> newSpecialRoom;  // the newest special room when enabled (0: none)
    std::function<bool(std::int32_t)> standAlone;
    std::function<bool(std::int32_t)> downloaded;  // its content is a downloaded package
    std::function<int(std::int32_t)> daysLeft;
    std::function<std::string(std::int32_t)> roomName;
    std::function<std::string(const std::string&)> text;  // a locale text
    // The rooms data marks the tab ("jewelRooms", "specialRooms") new and
    // the new-flag store still calls it new (recording it the first time).
    std::function<bool(const std::string& key)> tabNew;
    std::function<void(const std::string& which)> showRooms;  // the lobby's list: "jewel" or "special"
    // True when the room is on its way in; false when it was refused (a
    // level lock, which told the player): the bar keeps its buttons then.
    std::function<bool(std::int32_t)> playRoom;
    // The seasonal reminder.
    std::function<bool()> sessionConnected;
    std::function<double()> connectionTime;  // seconds
    std::function<double()> deviceNowMs;
    std::function<nlohmann::json(const std::string&)> attribute;
    std::function<void(const std::string&, const nlohmann::json&)> setAttribute;
    std::function<void(double atMs, const std::string& text, const std::string& type)> sendNotification;
};

// The incentive-ad button: the page offers a rewarded ad; a click asks the
// page to show it. Unset hooks: no ad, no room, no collection text.
struct TopBarAd {
    std::function<bool()> available;            // the page has reported an ad
    std::function<bool()> playing;              // a play world exists
    std::function<void()> show;                 // ask the page for the ad
    // The wheel collection's room: seconds since its start and before its end.
    std::function<std::int64_t()> sinceStart;
    std::function<std::int64_t()> timeLeft;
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
    TopBarOffer offer;
    TopBarAd ad;
    TopBarRooms rooms;
    std::function<bool()> webGuest;     // a guest of the standalone web page
    std::function<bool()> storeOpen;
    std::function<bool()> noPopupOpen;
    // The player may play the slot machine (its button is on the bar only then).
    std::function<bool()> slotMachineAllowed;
    // The lobby has a team board with art: show or hide it with the room buttons.
    std::function<void(bool visible)> teamBoardVisible;
    // The CRM client's "GAME_LOAD" campaign as a top-bar request (the app
    // always fills it; an empty one is reported once as a wiring fault).
    std::function<void(const std::string& campaign)> crmRequest;
    // The message badge: the number of inbox entries once the player has
    // loaded and the inbox list exists (none: not yet), and whether the
    // player is connected to the social network (else the badge shows none).
    std::function<std::optional<int>()> inboxCount;
    std::function<bool()> socialConnected;
    // Build-dependent enabling of the mail, daily-bonus, daily-spin and
    // surprise-room buttons and the medal "+": always off on the standalone
    // web page; elsewhere off until the post-loader is done.
    std::function<bool()> standaloneWeb;
    std::function<bool()> postLoaderDone;
    std::function<void(std::function<void()>)> whenPostLoaded;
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
    void updateMessages();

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

    // The incentive-ad button ("incentiveAd"): shown while the page offers
    // an ad and no round is on; a click hides it and asks for the ad.
    void checkConditionsForAdIcon();
    void showIAButton();
    void hideIAButton();
    void showIncentivicedAd();
    bool adButtonShown() const;
    // After a rebuild over the lobby: the page announces its ad once, so the
    // new art's button shows again while the ad is there, unless the store
    // or a screen that took the room buttons away holds the bar.
    void recheckAdButton();
    // The bingo-medal counter, hidden while the team board is open.
    void showBingoMedalHud();
    void hideBingoMedalHud();

    // The groups the lobby, the store and the team board show and hide.
    void showTopBar();
    void hideTopBar();
    // The room buttons back on the bar, not while the store is open (unless
    // forced) and never over a room: the web's bar stays over the room, and
    // there they would cover its balls, its chat and its settings box.
    void showButtonRooms(bool force = false);
    void hideButtonRooms();
    void showNoTeamButton(bool force = false);
    void hideNoTeamButton(bool teamBoard = false);
    void showButtonSetting();
    void hiddenTopSettings();
    void showSlotStarterPackButton();
    void hideSlotStarterPackButton();
    // The offer button: the starter pack or the promotion pack.
    void showStarterPackButton();
    void hideStarterPackButton();
    void openOffer();
    bool starterPackHidden() const { return m_starterPackHidden; }
    // The room-type tabs: switch the lobby's carousel and move the arrow.
    void gotoJewelRooms();
    void gotoSpecialRooms();
    void gotoTournamentRoom();
    bool withBlackout() const { return m_withBlackout; }
    bool hasSecondBlackout() const { return m_hasSecondBlackout; }
    static constexpr double kSeasonalDelayMs = 2000;
    static constexpr double kGroupsRise = 130;
    // A group is on the bar (not taken off by the operations above).
    bool onBar(const std::string& name) const;

    const std::shared_ptr<rt::MovieClip>& content() const { return m_art; }
    // A part of the art by path ("bingoBar.textTimer"), null when missing.
    std::shared_ptr<rt::DisplayObject> part(const std::string& path) const;
    std::string text(const std::string& path) const;
    bool settingsOpen() const;

private:
    void enableByBuild();
    void setPostLoaderButtonsEnabled(bool enabled);
    void wire();
    void onFrame();
    void promotionStep();
    void hintArrows();
    void hintArrow(const char* name, bool below, int& counter);
    void offerCountdown();
    void wireGroups();
    void buildRoomButtons();
    bool seasonalButton(const std::string& group, std::int32_t room, std::int32_t plays, int offsetX);
    void roomTab(const char* group, std::int32_t room, bool special);
    void seasonalNotification();
    void moveArrow(bool special, bool tween);
    void setTab(const std::string& group, bool enabled);
    void putOnBar(const std::string& name);
    void takeOffBar(const std::string& name);
    void setVisible(const std::string& name, bool visible);
    bool storeOpen() const { return m_services.storeOpen && m_services.storeOpen(); }
    bool inLobby() const { return m_services.inLobby && m_services.inLobby(); }
    // A room's world over the bar. The room's own Lobby button ends the world
    // but the game keeps the object for the next entry: with the lobby on
    // show the player is in no room, whatever the game still holds.
    bool inRoom() const { return !inLobby() && m_services.exit.hasWorld && m_services.exit.hasWorld(); }
    void freeSpinCountdown();
    void wireAdButton();
    void adCollectionText();
    void resetGlows();
    void setText(const std::string& path, const std::string& value);
    std::shared_ptr<fw::Button> button(const std::string& path, std::function<void()> onClick);
    void clearButtons();

    rt::Loop& m_loop;
    std::shared_ptr<rt::DisplayObjectContainer> m_parent;
    // The team board is open over the bar: its buttons there make way.
    bool m_boardOpen = false;
    TopBarServices m_services;
    rt::Wiring::Holder m_wiring = rt::Wiring::addHolder([this] { return m_services.openers.missingSlots("top bar"); });
    std::shared_ptr<rt::MovieClip> m_art;
    std::shared_ptr<rt::DisplayObject> m_settingsBox;
    std::vector<std::shared_ptr<fw::Button>> m_buttons;
    std::shared_ptr<fw::Button> m_homeBtn, m_settingsOn, m_settingsOff, m_dailySpinBtn;
    // The five buttons enabled by build (see enableByBuild).
    std::vector<std::shared_ptr<fw::Button>> m_buildButtons;
    bool m_dailyFreeSpinAvailable = false, m_dailySpinGlowPlaying = false;
    bool m_canBeDisplayed = false;
    bool m_completeSwitch = true;
    int m_promotionCounter = 60;
    int m_offerCounter = 0;
    // Lobby frames spent below the threshold; -1 once the arrow has gone for the run.
    int m_coinArrowCounter = 0, m_ticketArrowCounter = 0;
    bool m_crmLogged = false;
    // A seasonal room button exists / a second seasonal room is configured.
    bool m_withBlackout = true, m_hasSecondBlackout = true;
    bool m_starterPackHidden = false, m_shouldEnablePromoBtnWhenClose = false;
    // Parts taken off the bar, with the place they had.
    struct OffBar {
        std::shared_ptr<rt::DisplayObject> part;
        std::weak_ptr<rt::DisplayObjectContainer> parent;
    };
    std::map<std::string, OffBar> m_offBar;
    double m_timeLeftScale = 1;
    std::shared_ptr<fw::Button> m_offerBtn;
    std::shared_ptr<PromoButton> m_promo;
    std::vector<std::unique_ptr<BlackOutButton>> m_roomButtons;
    std::map<std::string, std::shared_ptr<fw::Button>> m_tabs;
    double m_arrowJewelY = 0, m_arrowSpecialY = 0;
    rt::Lifetime m_roomLife;
    rt::HandlerId m_frameHandler = 0;
    rt::Lifetime m_lifetime;
    rt::Lifetime m_stageListener;  // renewed at each rebuild
};

} // namespace lobby
