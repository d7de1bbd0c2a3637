#pragma once
// What the lobby's upsell checks need of the other features, one small
// interface per feature (the start-up and the economy), each a small class
// in its owner's folder that reads the owner's module slot at each use; the
// rest is `UpsellRootServices`, the lobby module's own side
// (app/lobby/LobbyModuleUpsell.cpp). The lobby's module fills
// the checks' steps from them (`fillUpsellFeatures`); the steps hold the set,
// and with it its check ("upsell neighbours: <name>"), for as long as one of
// them lives.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace bingo {

class EconomyModule;
class PlatformModule;
class StartupModule;
struct UpsellSteps;

// The start-up (StartupModule) and the platform's local stores under it: the
// launch store's flag, the player's record, the login's profile, requests,
// likes and private record, and the device guest's first merge.
class UpsellStartUp {
public:
    virtual ~UpsellStartUp() = default;
    // The "launch" store's `upsellDone`.
    virtual bool upsellDone() = 0;
    virtual void setUpsellDone() = 0;
    // "needs_exporting" in the player's record, and the record saved.
    virtual void markNeedsExporting() = 0;
    virtual void saveRecord() = 0;
    // The new web player's mailing-list record, by the service's clock.
    virtual void addMailingRecord() = 0;
    virtual bool fbConnected() = 0;
    // The social-network profile is known (its name is no longer the
    // loading placeholder), and its six keys.
    virtual bool profileReady() = 0;
    virtual nlohmann::json profile() = 0;
    // The private record started over the profile's keys (it compares field
    // by field and writes only a change).
    virtual void writePrivateRecord(const nlohmann::json& info) = 0;
    // Pending invites and nudges used up (the requests themselves are not read).
    virtual void consumeRequests() = 0;
    // The likes asked of the social network, page by page; each answer
    // reaches `answer` while this neighbour lives.
    virtual void requestLikes(std::function<void(const nlohmann::json&)> answer) = 0;
    virtual void requestNextPage(const nlohmann::json& page, std::function<void(const nlohmann::json&)> answer) = 0;
    // A device guest's first merge closed in this run, and its close.
    virtual bool mergePending() = 0;
    virtual void markMergeDone() = 0;
};

// The economy (its module): the like reward's pack of 3, whose kinds are the
// service's draw; false without an economy, `done` once it is credited.
class UpsellEconomy {
public:
    virtual ~UpsellEconomy() = default;
    virtual bool claimLikeReward(std::function<void()> done) = 0;
};

// What the lobby's module provides itself: the top bar's counter of a kind,
// whether the lobby is clear (current, no popup, no overlay), the saving
// indicator on top of the stage, and the loading screen's end.
class UpsellRootServices {
public:
    virtual ~UpsellRootServices() = default;
    virtual void refreshTopBar(const std::string& kind) = 0;
    virtual bool lobbyClear() = 0;
    virtual void addSavingIcon() = 0;
    virtual void hideLoading() = 0;
};

struct UpsellFeatures {
    std::shared_ptr<UpsellStartUp> startup;
    std::shared_ptr<UpsellEconomy> economy;
    std::shared_ptr<UpsellRootServices> root;

    // The neighbours missing, as "upsell neighbours: <name>".
    std::vector<std::string> missingSlots() const;
};

// What the lobby keeps of the checks itself: what this run last handed the
// private record, and the way a like answer reaches its check.
struct UpsellLobbySide {
    std::function<nlohmann::json()> readPrivateUserInfo;
    std::function<void(const nlohmann::json&)> keepPrivateUserInfo;
    std::function<void(const nlohmann::json&)> likeAnswer;
};

// Fills the checks' steps from the neighbours and the lobby's side
// (app/lobby/UpsellFeatures.cpp).
void fillUpsellFeatures(UpsellSteps& steps, UpsellFeatures neighbours, UpsellLobbySide lobby);

// Where they come from, each over its owner's module slot:
// app/startup/StartupUpsell.cpp
std::shared_ptr<UpsellStartUp> upsellStartUp(StartupModule& startup, PlatformModule& platform);
// app/economy/EconomyUpsell.cpp
std::shared_ptr<UpsellEconomy> upsellEconomy(EconomyModule& economy);

} // namespace bingo
