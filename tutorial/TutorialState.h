#pragma once
// Everything the tutorials share: the done flags kept in the player object's
// "tutorial" record (and, for the basic tutorial, a local mark on this
// device), the runtime flags that change other subsystems while a tutorial
// shows, the bootstrap's configuration, and the rule that counts room
// entries for the power-up offer.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/data/XmlNode.h"

namespace rt {
class LocalStores;
class LocalStore;
} // namespace rt

namespace tutorial {

// The bootstrap's "tutorial" element.
struct TutorialConfig {
    int abTest = 0;                   // 1: the server variant
    int displayPatternsAnimation = 0; // 1: the offline variant opens with the pattern demonstration
    bool mobileAbTestEnabled = false;
    bool hidePatternsHostess = false, hidePuppiesHostess = false, hideSwipeHostess = false;
    // Missing or unreadable children keep their defaults.
    static TutorialConfig read(const rt::XmlNode& element);
};

// Runtime values, never stored; a restart resets them.
struct RuntimeFlags {
    bool isShowingTutorial = false;
    bool isShowingBasicTutorial = false;
    bool newTutorial = true;
    bool isShowingSwipeTutorial = false;
    bool canDisplaySwipeTutorial = true;
    bool isShowingPatternTutorial = false, isShowingPuppiesTutorial = false, isShowingPandaTutorial = false;
    bool isShowingCaterpillarTutorial = false, isShowingSpecialTutorial = false;
    bool forceLoading = false;
    bool avoidUpsellFbPopup = false;
};

// Where the flags are kept: the player object's "tutorial" record (null
// while the player object is not loaded: reads give defaults, writes wait),
// its save, and the local stores with the id the local mark is named by.
struct TutorialStorage {
    std::function<nlohmann::json*()> record;
    std::function<void()> save;
    rt::LocalStores* stores = nullptr;
    std::function<std::string()> markId;
};

class TutorialState {
public:
    static constexpr int kTutorialRoom = 200;
    static constexpr const char* kDoubleCover = "double_cover";
    static constexpr const char* kSingleCover = "single_cover";

    explicit TutorialState(TutorialStorage storage);

    // The local mark's store: "tutorial" followed by the id, kept to letters,
    // digits, "_", "-" and "." (anything else becomes "_"), at most 64
    // characters of id; an empty id reads "unknown".
    static std::string localStoreName(const std::string& id);

    // ---- persisted flags ----
    bool hasDoneBasicTutorial() const;
    // Sets the local mark and flushes it at once, then "basic" (and, when
    // true, "mainmenu") in the player object, which is asked to save.
    void setHasDoneBasicTutorial(bool done);
    bool hasDoneBasicTutorialDB() const { return flag("basic"); }
    bool hasDoneMenuTutorial() const { return flag("mainmenu"); }
    bool hasSkipTutorial() const { return flag("skip"); }
    void setHasSkipTutorial(bool v) { setFlag("skip", v); }
    bool swipeTutorial() const { return flag("swipeskip"); }
    void setSwipeTutorial(bool v) { setFlag("swipeskip", v); }
    bool profileTutorial() const { return flag("profileskip"); }
    bool slotMachineTutorial() const { return flag("slotMachine"); }
    bool patternTutorial() const { return flag("patternTutorial"); }
    bool puppiesAndKittensTutorial() const { return flag("puppiesAndKittensTutorial"); }
    bool pandaTutorial() const { return flag("pandaTutorial"); }
    // Always true, whatever is stored.
    bool pandaTutorialProfile() const { return true; }
    bool hasPlayedTournament() const { return flag("tournament"); }
    bool hasPlayedMegaCard() const { return flag("megacard"); }
    unsigned plays() const;
    void setPlays(unsigned plays);
    // Any stored boolean of the record by key (a missing one records false).
    bool flag(const std::string& key) const;
    void setFlag(const std::string& key, bool value);
    // Empties the local store (the developer console's clear-data command).
    void clearData();

    // ---- configuration and queries ----
    void setData(const TutorialConfig& config) { m_config = config; }
    const TutorialConfig& config() const { return m_config; }
    bool displayServerTutorial() const { return m_config.abTest == 1; }
    // The offline substitute scripts only the new flow's round: the short
    // flow joins the tutorial room of the service in either variant.
    bool useFakeServer() const { return flags.isShowingTutorial && flags.newTutorial && !displayServerTutorial(); }
    // The pattern demonstration comes first: always in the server variant,
    // in the offline one when "displayPatternsAnimation" is 1.
    bool patternsFirst() const { return displayServerTutorial() || m_config.displayPatternsAnimation == 1; }
    bool displayHostess(const std::string& name) const;
    std::string getFakePowerUp() const { return displayServerTutorial() ? kSingleCover : kDoubleCover; }
    // The tutorial's special tiles as (cell index, kind) with the index
    // column * 5 + row, both from 0.
    std::vector<std::pair<int, std::string>> thundersOnBoard() const;
    // The new flow with a tutorial on screen: joining buys a free card.
    bool newFlowShowing() const { return flags.isShowingTutorial && flags.newTutorial; }
    bool anyRoomTutorialShowing() const {
        return flags.isShowingPatternTutorial || flags.isShowingPuppiesTutorial || flags.isShowingPandaTutorial ||
               flags.isShowingCaterpillarTutorial;
    }

    RuntimeFlags flags;

private:
    rt::LocalStore* localMark() const;
    nlohmann::json* record() const { return m_storage.record ? m_storage.record() : nullptr; }

    TutorialStorage m_storage;
    TutorialConfig m_config;
    mutable rt::LocalStore* m_mark = nullptr;
};

} // namespace tutorial
