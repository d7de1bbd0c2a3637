#pragma once
// The cross-promotion of the maker's other games: a campaign of type
// "CrossPromotion" asks the player to reach a goal in another game; the
// client asks the campaign's user-data address whether the goal is reached
// and shows the offer (within its display limits) or, once it is, the
// reward popup, which credits the reward and marks the campaign complete.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "crm/QORCRMManager.h"
#include "crm/goals/CompletionTest.h"
#include "runtime/core/Lifetime.h"
#include "runtime/core/Loop.h"

namespace crm {

// The campaign's "data" fields, read once when it is loaded. A text
// absent reads "undefined"; an integer absent is none; the amount and the
// two dates read -1 when absent or 0.
struct CrossPromotionFields {
    std::string id, rewardText, promotionImageURL, promotionIconURL, gameURL, ruleText, rewardImageURL,
        rewardAfterCompletionText, userDataURL, userDataFields, mainButtonTxt;
    std::optional<std::int64_t> rewardType, daysRequiredOnNewInstall, limitDisplayingPerDay, limitDisplayingEver;
    std::int64_t rewardAmount = -1;
    double startDate = -1, endDate = -1;
};
CrossPromotionFields readCrossPromotionFields(const nlohmann::json& data);

// The user-data address with its "[FBID]" and "[IDFV]" filled in (each
// once, percent-encoded).
std::string userDataAddress(const CrossPromotionFields& f, bool socialConnected, const std::string& userId,
                            const std::string& androidId);

// "Expires in D days H hours".
std::string expiryText(double seconds);

struct CrossPromotionHooks {
    std::function<bool()> glueReady;
    std::function<Campaign(const std::string& trigger)> getEventData;
    std::function<void(const std::string& trigger)> markEventCompletion;
    std::function<bool()> socialConnected;
    std::function<std::string()> userId;
    std::function<std::string()> androidId;
    // A GET of the user-data address: its body, or a failure.
    std::function<void(const std::string& url, std::function<void(const std::string& body)> done,
                       std::function<void(const std::string& error)> failed)>
        fetch;
    std::function<double()> now;
    // The player object's "crosspromo" record (null before it loads), and
    // its write, saved at once.
    std::function<std::optional<nlohmann::json>()> loadRecord;
    std::function<void(const nlohmann::json& record)> storeRecord;
    // The popups: the offer with its expiry in seconds, and the reward.
    std::function<void(double expirySeconds)> openOffer;
    std::function<void()> openReward;
    // Credits the reward of the campaign `id`: 0 tickets, 1 coins, 2 a
    // power-up pack (the service's draw for that campaign).
    std::function<void(const std::string& id, std::int64_t type, std::int64_t amount)> credit;
};

class CrossPromotionManager {
public:
    static constexpr const char* TYPE = "CrossPromotion";
    static constexpr const char* EVENT_CHECK_DATA_DONE = "checkDataDone";
    static constexpr int kGlueRetries = 5;
    static constexpr double kGlueRetryMs = 2000;

    CrossPromotionManager(rt::Loop& loop, CrossPromotionHooks hooks);
    ~CrossPromotionManager();
    static CrossPromotionManager* instance();

    // Waits for the glue (every 2 s, at most 5 times), then loadPack.
    void init();
    void loadPack(const std::string& trigger = "GAME_LOAD");
    bool hasCrossPromotion() const { return m_has; }
    void setHasCrossPromotion(bool has) { m_has = has; }
    void showPopUp(bool force = false);
    bool show();
    bool popUpShowed() const { return m_popUpShowed; }
    bool completed() const { return m_completed; }
    const CrossPromotionFields& fields() const { return m_fields; }
    // The reward popup's collect: marks the reward taken, credits and saves
    // it, and only then marks the campaign complete with the service, so a
    // quit before the popup's animation ends loses nothing.
    void collectReward();

    bool crossPromotionCompleted() const;
    double crossPromotionDayOfLastDisplay() const;

private:
    nlohmann::json record() const;
    void store(nlohmann::json record);
    std::int64_t dayStart(double now) const;
    void checked(const std::string& body);

    rt::Loop& m_loop;
    CrossPromotionHooks m_hooks;
    CrossPromotionFields m_fields;
    Campaign m_campaign;
    bool m_completed = false;
    bool m_popUpShowed = false;
    bool m_has = false;
    bool m_displayRegistered = false;
    int m_retries = 0;
    rt::Lifetime m_life;
};

} // namespace crm
