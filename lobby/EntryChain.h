#pragma once
// The lobby's entry popups: one pass (`doAnimations`) walks a fixed list -
// the refund notice, the tutorial, the inbox, completed collections, the
// guest registration, the VIP popup, the starter pack, What's New, the server-configured
// popup, the auto-mode explanations, the rescue-room story, the wheel
// introduction and the store promotion - and stops at the first step that
// shows or queues a popup. That popup starts the next pass when it closes,
// which skips what was shown. Besides the list: the offer popups the CRM
// client and the top bar ask for, and the push-notification gift.
//
// Every flag that keeps a popup to once per lobby, per run or per player is
// kept here, in EntryChainFlags and the player attributes it names, so no
// step can run twice in a pass or be let through by a reset from elsewhere.
// Each popup belongs to its own owner; the chain reaches it through one hook
// (EntryChainHooks), filled by the app. An unset opener logs one line.
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/core/Lifetime.h"
#include "runtime/core/Wiring.h"
#include "runtime/tween/Tweener.h"

namespace lobby {

// What keeps each entry popup from showing again.
struct EntryChainFlags {
    // Of one lobby instance: a new lobby (after each room) starts them again.
    struct Lobby {
        // A step has shown or queued a popup since the last pass that reached the end.
        bool popupsShowed = false;
        // The latest pass ran the list to its end: nothing of the list is
        // on show or on its way until something starts a pass again.
        bool listEnded = false;
        // The first arrival at the interstitial step is still to come.
        bool showChartboost = true;
        bool showRegister = true;
        bool showStarterPack = true;
        bool showPromotion = true;
    } lobby;
    int lobbyInstance = -1;

    // Of the run.
    std::optional<std::string> refundNotice;
    bool shouldRetryShowTutorial = false;
    bool shouldResetWhatsNewCRMPopUp = false;
    bool shouldResetPromotionPopup = false;
    bool shouldResetStarterPackPromotionPopup = false;
    // An offer popup (starter pack or promotion) was shown in this run.
    bool popupStarterShowed = false;
    bool popupTutorialShowed = false;
    bool showFirstPlayhaven = true;
    bool showWhatsNew = true;
    bool whatsNewAlreadyShowed = false;
    bool rescueRoomPopupShowed = false;
    // The server-configured popup, the short rescue story, the promotion's,
    // the What's New campaign's and the starter pack's popups of this run.
    bool serverPopupShown = false;
    bool storyShortShown = false;
    bool promotionPopupShown = false;
    bool whatsNewCrmShown = false;
    bool starterPopupShown = false;
    // The auto-mode panels queued in this run.
    std::set<std::string> autoModePanels;
};

// The once-per-player attributes of the player object.
namespace entry_attr {
inline constexpr const char* kSeenAutoMode = "seenAutoModePopup";
inline constexpr const char* kSeenAutoModeFree = "seenAutoModeFreePopup";
inline constexpr const char* kSeenRescueStories = "seenRescueRoomStories";
inline constexpr const char* kShowedWheelIntro = "showedWheelIntroductionPopup";
inline constexpr const char* kGotFreeSpins = "gotFreeSpins";
inline constexpr const char* kAmazonPromotion = "amazonPromotion";
inline constexpr const char* kAmazonPromotionActivated = "amazonPromotionActivated";
} // namespace entry_attr

// An offer the chain may show: the starter pack or the promotion pack.
struct EntryOffer {
    // Has a pack and is active (the promotion: and is to be shown).
    std::function<bool()> available;
    std::function<void()> open;
    // The starter pack only: its own "closed in this run" mark, which a pack
    // opened from the top bar sets too, and its reset after a return from the
    // background. The promotion keeps its mark in the chain's flags.
    std::function<bool()> shown;
    std::function<void()> forgetShown;
};

struct EntryChainHooks {
    bool mobile = false;
    bool amazon = false;
    bool standaloneWeb = false;

    // Hands an action to the deferred loader's queue, run once it has loaded.
    std::function<void(std::function<void()> action, const std::string& id)> queue;
    // The screen manager's popup list: exists and is empty / holds nothing.
    std::function<bool()> popupListIdle;
    std::function<bool()> noPopupOpen;
    std::function<bool()> storeOpen;
    std::function<bool()> lobbyCurrent;
    std::function<bool()> inRoom;
    // A number for the lobby on show, new with each lobby built.
    std::function<int()> lobbyInstance;
    // The player object: loaded, and its attributes (null when unset).
    std::function<bool()> saveLoaded;
    std::function<nlohmann::json(const std::string& key)> attribute;
    std::function<void(const std::string& key, const nlohmann::json& value)> setAttribute;
    std::function<double()> nowMs;

    // The pass.
    std::function<void(const std::string& text, std::function<void()> closed)> showRefundNotice;
    std::function<void()> showTopBar;
    std::function<bool()> hasTeamBoard;
    std::function<void()> collapseTeamBoard;
    std::function<bool()> roomTutorialShowing;
    std::function<bool()> tutorialShowing;
    std::function<bool()> guestFirstTime;
    std::function<bool()> webGuest;
    std::function<void()> checkNotificationsArray;
    std::function<bool()> giftRecordsLoaded;
    std::function<bool()> giftWaiting;
    // The next waiting gift, left waiting; its popup (false when it could not
    // be built); and the gift taken from the queue once its popup stands.
    std::function<std::optional<nlohmann::json>()> nextGift;
    std::function<bool(const nlohmann::json& gift)> openGiftPopup;
    std::function<void()> takeGift;
    std::function<bool()> inboxHasNew;
    std::function<void()> openInbox;
    std::function<bool()> interstitialEnabled;
    std::function<void(const std::string& placement)> requestPlacement;

    // The tutorial step.
    std::function<bool()> basicTutorialDone;
    std::function<void()> showLoading;
    std::function<void()> hideLoading;
    std::function<void()> refundAtNextLoad;
    std::function<void()> resetXp;
    std::function<bool()> upsellShowing;
    std::function<void(double nowS)> stampDailyTimes;
    std::function<void()> startTutorial;

    // The chain steps.
    std::function<void()> acceptDoorMoves;
    std::function<bool()> friendsLoaded;
    std::function<void()> checkWeeklyBonus;
    std::function<void()> syncQuests;
    std::function<bool()> collectionCompleted;
    std::function<void()> showCollectionComplete;
    std::function<void(const std::string& frame)> openAccountCreation;
    std::function<bool()> merging;
    std::function<bool()> whatsNewActive;
    // Shows What's New; false when it had no content (and was dropped).
    std::function<bool()> openWhatsNew;
    // The game data's first `popup` element's "id" and "show", when it has both.
    std::function<std::optional<std::pair<std::string, std::string>>()> serverPopup;
    std::function<bool(const std::string& id, const std::string& show)> serverPopupShouldOpen;
    std::function<void()> openServerPopup;
    std::function<std::optional<double>()> autoModeFreeEndMs;
    std::function<void(const std::string& panels)> openAutoMode;
    // The catalogue's enabled rescue room, if any.
    std::function<std::optional<std::int32_t>()> rescueRoom;
    std::function<void(std::int32_t roomId, int startPage, bool pageButtons)> openStory;
    std::function<void()> openWheelIntro;
    std::function<void(int spins)> addSpins;
    std::function<bool()> amazonPromotionWindow;
    std::function<void(const std::string& text, int coins)> openStorePromotion;

    // The VIP popup the service's level made due (asking the service for it
    // once per lobby), and its opener; the popup's close starts the next pass.
    std::function<bool()> vipPopupDue;
    std::function<void()> openVipPopup;

    // The offers.
    std::function<bool()> sessionConnected;
    std::function<bool()> paymentsReady;
    EntryOffer starterPack;
    EntryOffer promotion;
    std::function<void()> resetPromotionSessions;
    std::function<void()> openWhatsNewCampaign;

    std::vector<std::string> missingSlots() const;
};

class EntryChain {
public:
    static constexpr double kRefundCloseMs = 4500;
    static constexpr double kTopBarRebuildS = 1;
    static constexpr int kFreeSpins = 5;

    EntryChain(rt::Tweener& tweener, EntryChainHooks hooks);
    EntryChain(const EntryChain&) = delete;
    EntryChain& operator=(const EntryChain&) = delete;

    // One pass.
    void doAnimations();
    // The tutorial step: true when it has queued the tutorial's start.
    bool showTutorial();
    bool popupsShowed();
    // Whether this lobby's latest pass reached the end of the list.
    bool listEnded();
    void showNotificationGiftPopup();
    void showStarterPackManagerPopup();
    void showPromotionPopup();
    void onPromotionsInit();
    void showWhatsNewCRMPopUp();
    void resetWhatsNewCRMPopUp();
    void resetShowPromotionPopup();
    void resetShowStarterPackPromotionPopup();
    // The refund the next pass shows.
    void setRefundNotice(const std::string& text) { m_flags.refundNotice = text; }

    EntryChainFlags& flags() { return m_flags; }
    EntryChainHooks& hooks() { return m_hooks; }
    // The steps the passes stopped at, in order ("refund", "inbox", ...).
    const std::vector<std::string>& journal() const { return m_journal; }

private:
    void continueDoAnimations();
    bool chainStep();
    void endOfList();
    void rescueStory(std::int32_t roomId);
    void amazonPromotion();
    void tutorialStart();
    void whatsNewAction();
    void mark() { m_flags.lobby.popupsShowed = true; }
    void syncLobby();
    void queue(const std::string& id, std::function<void()> action);
    void stopAt(const std::string& step) { m_journal.push_back(step); }
    bool attrTrue(const char* key) const;
    bool starterPackShown() const;
    std::int64_t attrInt(const char* key) const;
    std::string attrText(const char* key) const;
    void store(const char* key, const nlohmann::json& value);
    static bool ask(const std::function<bool()>& query, bool otherwise) { return query ? query() : otherwise; }
    static void open(const std::function<void()>& opener, const char* what);

    rt::Tweener& m_tweener;
    EntryChainHooks m_hooks;
    EntryChainFlags m_flags;
    std::vector<std::string> m_journal;
    rt::Wiring::Holder m_wiring = rt::Wiring::addHolder([this] { return m_hooks.missingSlots(); });
    rt::Lifetime m_life;
};

// The ids in "seenRescueRoomStories" (joined by commas, empty entries skipped).
std::vector<std::string> seenStories(const std::string& text);

} // namespace lobby
