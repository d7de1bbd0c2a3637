#pragma once
// What stands around the purchase panel's card options: the room's hostess
// in the frame "hostessMc" (a library clip, or a downloaded picture on
// phones), the power-up store button, the slot-machine button with the
// biggest prize it can pay at the player's level, the help button of the
// puppies and panda rooms, the two banners, the page's rewarded ad while
// it has one, and the phone's content placement for players low on tickets.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/ui/BingoButton.h"
#include "runtime/core/Lifetime.h"
#include "runtime/core/Loop.h"
#include "runtime/data/XmlDocument.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/MovieClip.h"

namespace bingo::round {

// The room the panel stands in, read at the build and at every reset.
struct HostessRoom {
    int roomId = 0;
    std::string type;
    std::string artId;
    bool downloaded = false;
    bool standAlone = false;
    bool disco = false;      // the disco room
    std::string discoDayKind; // "saturday" or "week"
    bool panda = false;      // the panda room
    bool rareCollectibles = false;
};

struct PanelHostessHooks {
    bool mobile = false;
    bool amazon = false;
    std::function<HostessRoom()> room;
    std::function<bool()> tutorialShowing;
    std::function<bool()> pandaTutorialShowing;
    std::function<void()> disableAutoMode;
    std::function<void(const std::string& line)> log; // the developer log
    // Loads a downloaded picture (a content path) into the holder, fitted
    // inside width by height; the returned loader is dropped to cancel it.
    std::function<std::shared_ptr<void>(const std::string& path, const std::shared_ptr<rt::DisplayObjectContainer>& holder,
                                        double width, double height)>
        loadImage;
    std::function<int()> level;
    std::function<long long()> tickets;
    // The slot-machine pay table ("paytables", conditional blocks expanded);
    // none: the default prize.
    std::function<rt::XmlDocumentPtr()> payTable;
    // The level of the slot-machine room (id 400).
    std::function<int()> slotRoomLevel;
    std::function<void()> openPowerUpStore, openSlotMachine, openPuppiesHelp, openPandaTutorial;
    // The panel's one-shot store callback.
    std::function<void()> storeCallback;  // optional: the store button only opens the power-up store
    // The hosting page has a rewarded ad to show, and asking it for one
    // (the top bar's request, which the lobby's button makes too).
    std::function<bool()> adAvailable;
    std::function<void()> showIncentiveAd;
    std::function<void(const std::string& placement)> contentRequest;
};

class PanelHostess {
public:
    static constexpr const char* FRAME = "hostessMc";
    static constexpr const char* LOG_MISSING = "Error creating hostess: ";
    static constexpr int DEFAULT_PRIZE = 1000;
    static constexpr double STORE_BUTTON_AFTER_MS = 3000;
    static constexpr const char* STORE_TOOLTIP = "IDS_TAVI_BUY_POWER_UPS_TOOLTIP";

    PanelHostess(rt::DisplayObjectContainer& panel, rt::Loop& loop, PanelHostessHooks hooks,
                 std::string library = "ingameUI");
    ~PanelHostess();
    PanelHostess(const PanelHostess&) = delete;
    PanelHostess& operator=(const PanelHostess&) = delete;

    // The panel's reset.
    void reset();
    // The options are shown (true) or hidden.
    void optionsShown(bool shown);
    // The incentive-ad button "incentiveAd": on show with the options while
    // the page has an ad. The page's announcements call this again.
    void checkConditionsForAdIcon();
    bool adButtonShown() const;

    // Phones: the downloaded hostess picture of the room, variant 2 or 3 after
    // a panda round's win or loss, 1 when the summary closes.
    void swapHostessMobile(int variant);
    // Web: the hostess clip in the holder, none when the holder is empty.
    std::shared_ptr<rt::MovieClip> getHostessWeb() const;
    void hostessVisibility(bool visible);

    // The hostess in the holder, none when empty.
    std::shared_ptr<rt::DisplayObject> hostess() const;
    // The class name of the hostess last made ("" for a picture).
    const std::string& hostessClass() const { return m_className; }
    const std::string& hostessPicture() const { return m_picturePath; }
    bool frameShown() const;
    int slotPrize() const { return m_prize; }
    // The slot machine's button, none when the art lacks it.
    const std::shared_ptr<fw::BingoButton>& slotsButton() const { return m_slots; }
    const std::string& slotPrizeText() const { return m_prizeText; }

    // The biggest slot-machine prize at a level, from the pay table.
    static int prizeFor(int level, const std::array<int, 5>& thresholds, const rt::XmlDocument* payTable);
    // A comma before the last three digits of four or more.
    static std::string prizeText(int prize);
    // The five thresholds of the pay table's `levels` element (0 when absent).
    static std::array<int, 5> thresholdsOf(const rt::XmlDocument* payTable);

private:
    void fill();
    void takeFrameOff();
    void putFrameBack();
    void updatePrize();
    void setVisible(const char* name, bool visible) const;

    rt::DisplayObjectContainer& m_panel;
    rt::Loop& m_loop;
    PanelHostessHooks m_hooks;
    std::string m_library;
    std::shared_ptr<rt::DisplayObjectContainer> m_frame, m_holder;
    std::shared_ptr<void> m_loader;
    std::string m_className, m_picturePath;
    std::shared_ptr<fw::BingoButton> m_store, m_slots, m_help, m_ad;
    std::array<int, 5> m_thresholds{};
    int m_prize = DEFAULT_PRIZE;
    std::string m_prizeText;
    std::optional<int> m_lastRoomId;
    bool m_storeReady = false;   // its delay after the build has passed
    bool m_optionsShown = true;
    rt::Lifetime m_life;
};

} // namespace bingo::round
