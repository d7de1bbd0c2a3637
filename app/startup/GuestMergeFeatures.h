#pragma once
// What the guests' merges (the device guest's record merged into the social
// player's, the web guest's into a site account's, and a web guest's fresh
// visit in the lobby chain) need of the other features, one small interface
// per feature, each a small class in its owner's folder that reads the
// owner's module slot at each use; what the root still provides is
// `GuestMergeRootServices`. The start-up's module fills the merges'
// contexts and the chain's web guest steps from them
// (app/startup/StartupGuestMerges.cpp); the contexts and steps hold the set,
// and with it its check ("guest merge neighbours: <name>"), for as long as
// one of them lives.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/LateNeighbour.h"
#include "economy/collections/CollectionSource.h"

namespace svc {
class MergeTarget;
}

namespace bingo {

class LobbyModule;
class ShellBonus;
class ShellEconomy;
class TrackingModule;
class TutorialModule;

// The economy (ShellEconomy): the record the merge writes into (null before
// the economy is made), the coins and tickets a web guest's visit resets,
// and its progress.
class GuestMergeEconomy {
public:
    virtual ~GuestMergeEconomy() = default;
    virtual svc::MergeTarget* mergeTarget() = 0;
    virtual std::int64_t coins() = 0;
    virtual void addCoins(std::int64_t amount, const std::string& reason) = 0;
    virtual void setTickets(std::int64_t tickets) = 0;
    // No XP and no power-ups.
    virtual void resetProgress() = 0;
};

// The bonuses (ShellBonus): what the merged record already received (false
// without the bonuses), and the daily tickets' and free spin's clocks,
// which a merged record's welcome starts.
class GuestMergeBonus {
public:
    virtual ~GuestMergeBonus() = default;
    virtual bool hasReceivedTodayBonus() = 0;
    // "PowerUps", "Tickets", "Coins", "Collections": this week's bonus of that kind.
    virtual bool hasReceivedWeekly(const std::string& kind) = 0;
    virtual void startDailyClock() = 0;
};

// The tutorial (TutorialModule): whether the basic tutorial is done (true
// without its record), a web guest's visit forgetting it, and a merged
// record's welcome: owed while the tutorial is neither done nor on show,
// started when due (false when it did not start).
class GuestMergeTutorial {
public:
    virtual ~GuestMergeTutorial() = default;
    virtual bool basicTutorialDone() = 0;
    virtual void forgetBasicTutorial() = 0;
    virtual bool welcomeOwed() = 0;
    virtual bool startWelcome(bool playerLoaded) = 0;
};

// Tracking (TrackingModule): the once-a-day report a web guest's fresh visit sends again.
class GuestMergeTracking {
public:
    virtual ~GuestMergeTracking() = default;
    virtual void dailyUserReport() = 0;
};

// The lobby (LobbyModule): the upsell check after a device guest's first
// merge, and the merged record's music switch (the lobby's and the rooms'
// music, the top bar's switches).
class GuestMergeLobby {
public:
    virtual ~GuestMergeLobby() = default;
    virtual void checkInfoUpsell() = 0;
    virtual void soundSwitched(bool music) = 0;
};

// The start-up module's side over the lobby's updates: the top bar's
// counters, and the lobby's entry popups again over the lobby on show
// (app/startup/StartupFeatureSets.cpp).
class GuestMergeRootServices {
public:
    virtual ~GuestMergeRootServices() = default;
    virtual void refreshTopBar(const std::string& kind) = 0;
    virtual void continueLobbyPopups() = 0;
};

struct GuestMergeFeatures {
    std::shared_ptr<GuestMergeEconomy> economy;
    std::shared_ptr<GuestMergeBonus> bonus;
    std::shared_ptr<GuestMergeTutorial> tutorial;
    std::shared_ptr<GuestMergeTracking> tracking;
    std::shared_ptr<GuestMergeLobby> lobby;
    // The round summary (ShellSummary): the catalogue's collection items, read
    // at each use (the summary is made after the merges are handed theirs).
    LateNeighbour<eco::CollectionSource> collections;
    std::shared_ptr<GuestMergeRootServices> root;

    // The neighbours missing, as "guest merge neighbours: <name>".
    std::vector<std::string> missingSlots() const {
        std::vector<std::string> missing;
        const auto need = [&](const char* name, bool set) {
            if (!set) missing.push_back(std::string("guest merge neighbours: ") + name);
        };
        need("economy", economy != nullptr);
        need("bonus", bonus != nullptr);
        need("tutorial", tutorial != nullptr);
        need("tracking", tracking != nullptr);
        need("lobby", lobby != nullptr);
        need("collections", collections.bound());
        need("root", root != nullptr);
        return missing;
    }
};

// Where they come from, each over its owner's module slot:
// app/economy/EconomyGuestMerge.cpp
std::shared_ptr<GuestMergeEconomy> guestMergeEconomy(const std::unique_ptr<ShellEconomy>& economy);
// app/bonus/BonusGuestMerge.cpp
std::shared_ptr<GuestMergeBonus> guestMergeBonus(const std::unique_ptr<ShellBonus>& bonus);
// app/tutorial/TutorialGuestMerge.cpp
std::shared_ptr<GuestMergeTutorial> guestMergeTutorial(TutorialModule& tutorial);
// app/tracking/TrackingGuestMerge.cpp
std::shared_ptr<GuestMergeTracking> guestMergeTracking(TrackingModule& tracking);
// app/lobby/LobbyGuestMerge.cpp
std::shared_ptr<GuestMergeLobby> guestMergeLobby(LobbyModule& lobby);

} // namespace bingo
