#pragma once
// The campaign glue: starts the campaign client at each start-up
// connection, picks once per fetch the campaign of each of the game's three
// triggers, decides when a campaign popup may show and which screen shows
// it, passes completions on, and fetches afresh after a long absence.
//
// What it reaches of the game comes through its hooks, filled by the app; a
// dispatch hook left unset logs one line instead of opening anything.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "crm/QORCRMManager.h"
#include "runtime/core/Wiring.h"

namespace crm {

struct CRMGlueHooks {
    // Start: the build's store and device, and who the player is.
    std::function<bool()> amazon;
    std::function<bool()> retinaTablet;
    std::function<bool()> socialConnected;
    std::function<std::string()> socialUserId;
    std::function<std::string()> deviceId;
    std::function<std::string()> roomsVersion;

    // The gates of a popup request.
    std::function<bool()> sessionConnected;
    std::function<bool()> starterPackOffered;
    std::function<bool()> tutorialShowing;
    std::function<int()> starterPackSessions;
    std::function<bool()> mainMenuCurrent;

    // Dispatch by kind. A sale from the main menu or the top bar goes to the
    // lobby; otherwise the sale pack is built and, when it is offered, the
    // campaign's popup opens. A room campaign opens the what's-new popup; a
    // cross-promotion loads itself.
    std::function<void()> onPromotionsInit;
    std::function<void()> showPromotionPopup;
    std::function<void(const std::string& trigger)> loadSalePack;
    std::function<bool()> salePackOffered;
    std::function<bool()> purchasesReady;
    std::function<void(const std::string& trigger)> loadCRMPopup;
    std::function<void()> showWhatsNewCRMPopUp;
    std::function<void(const std::string& trigger)> loadCrossPromotion;

    // A refetch after the first: the what's-new popup may show again.
    std::function<void()> resetWhatsNewPopup;
    // Completion and long absences.
    std::function<void()> dropSalePack;
    std::function<void(bool)> setHasCrossPromotion;
    std::function<double()> deviceNowSeconds;
    std::function<double()> reloadIntervalSeconds;
    std::function<void()> clearRefundMarkers;
    std::function<bool()> salePopupRendered;
    std::function<void()> clearSalePopup;
    std::function<void()> hideStarterPackButton;
    std::function<void()> resetStarterPackPopup;

    std::vector<std::string> missingSlots() const;
};

class QORCRMWrapperManager {
public:
    static constexpr const char* GAME_LOAD = "GAME_LOAD";
    static constexpr const char* GAME_LOAD_2 = "GAME_LOAD_2";
    static constexpr const char* OUT_OF_TICKETS = "OUT_OF_TICKETS";
    // Bootstrap settings (on when above 0).
    static inline double deletePromoAfterPurchase = 0;
    static inline double deletePromoAfterEnterForeground = 0;
    static inline double deleteStarterPackAfterEnterForeground = 0;
    static inline double showStarterPopupAlways = 0;

    QORCRMWrapperManager(QORCRMManager& client, CRMGlueHooks hooks);
    ~QORCRMWrapperManager();
    QORCRMWrapperManager(const QORCRMWrapperManager&) = delete;
    QORCRMWrapperManager& operator=(const QORCRMWrapperManager&) = delete;

    static QORCRMWrapperManager* getInstance();

    void init();
    bool isInitializated() const { return m_initialised; }
    Campaign getEventData(const std::string& trigger = "") const;
    void showCRMPopup(std::string trigger, bool fromMainMenu = false, bool fromTopBar = false,
                      bool fromStarterPack = false);
    void markEventCompletion(const std::string& trigger = GAME_LOAD);
    // Reports a showing of the trigger's campaign; the popup screen calls
    // it when the campaign's popup opens.
    void markEventShown(const std::string& trigger = GAME_LOAD);

    // The device's background notices (mobile builds).
    void handleDeactivate();
    void handleActivate();

    CRMGlueHooks& hooks() { return m_hooks; }

private:
    void onFetched(bool ok);
    void unlisten();
    void dispatch(const Campaign& campaign, const std::string& trigger, bool fromMainMenu, bool fromTopBar);

    QORCRMManager& m_client;
    CRMGlueHooks m_hooks;
    std::optional<std::map<std::string, Campaign>> m_eventDict;
    bool m_initialised = false;
    bool m_refresh = false;
    double m_deactivatedAt = 0;
    std::vector<rt::ListenerId> m_listeners;
    rt::Wiring::Holder m_wiring;
    rt::Lifetime m_life;
};

// The out-of-tickets popup of a room entry: once per room, and at most
// `timesPerDay` popups until 23 hours have passed since the limit was
// reached. The record lives in the player object under "crmTriggerRooms".
class CRMTrigger {
public:
    static constexpr double kWindowSeconds = 82800;
    static inline std::int64_t timesPerDay = 0;
    // True when the room's popup must not show; otherwise records it and
    // answers false. `record` is the stored object, changed in place;
    // `save` is asked after every change.
    static bool popupShowed(nlohmann::json& record, int roomId, double now, const std::function<void()>& save);
};

} // namespace crm
