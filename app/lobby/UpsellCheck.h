#pragma once
// The last checks on the player once the lobby is ready: the social
// profile copied once per device, pending invite and nudge requests
// consumed, the like reward, the lobby sound library released, the upsell
// popup for a device guest who has just connected, the saving indicator.
// The profile's personal fields (email, birthday, location, gender) go to
// the player's private record, never into the player object friends read.
#include "runtime/core/Wiring.h"
#include <array>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/core/Lifetime.h"
#include "runtime/core/Loop.h"

namespace bingo {

struct UpsellSteps {
    bool web = false;
    std::function<bool()> upsellDone; // the "launch" store's `upsellDone`
    std::function<void()> setUpsellDone;
    std::function<bool()> isFirstTime;
    std::function<void()> clearFirstTime;
    std::function<void()> markNeedsExporting; // "needs_exporting" in the player object
    std::function<void()> save;
    // The profile, and whether it is known yet (the top bar exists and the
    // name is no longer the loading placeholder).
    std::function<bool()> profileReady;
    std::function<nlohmann::json()> profile; // the six keys
    std::function<nlohmann::json()> readPrivateUserInfo;
    std::function<void(const nlohmann::json&)> writePrivateUserInfo;
    std::function<void()> refreshTickets;
    std::function<void()> addMailingRecord;
    std::function<void()> consumeRequests; // first "invite", first "nudge"
    std::function<bool()> likeRewarded;
    std::function<void()> requestLikes; // answers through onSuccessLike
    // The like answer's pages, the game's page id (a setting; empty: no
    // page earns the reward), the reward (a pack of 3 power-ups, then the
    // likes flag) and the page script that asks for a like.
    std::string likePageId;
    std::function<bool(const nlohmann::json& answer)> hasNextPage;
    std::function<void(const nlohmann::json& answer)> requestNextPage; // answers through onSuccessLike
    std::function<void()> grantLikeReward;
    std::function<void()> showLikeUs;
    std::function<bool()> fbConnected;
    std::function<void()> disposeLobbySounds;
    std::function<void()> hideLoading;
    std::function<bool()> mergePending;      // `UpSell.firstTime` and `Guest.upSell`
    std::function<void()> markMergeDone;
    std::function<void()> clearGuestUpsell;
    std::function<bool()> lobbyClear;         // lobby current, no popup, no overlay, no tutorial
    std::function<bool()> openUpsellPopup;    // false: it could not be built
    std::function<void()> removeUpsellPopups;
    std::function<void()> addSavingIcon;

    // The hooks still unset, as "upsell check: <name>" (the wiring report).
    std::vector<std::string> missingSlots() const;
};

class UpsellCheck {
public:
    static constexpr std::array<const char*, 6> kUserInfoKeys = {"name",   "email",       "location_name",
                                                                 "location_id", "gender", "birthday"};
    static constexpr double kPopupRetryMs = 1000;

    UpsellCheck(rt::Loop& loop, UpsellSteps steps) : m_loop(loop), m_steps(std::move(steps)) {}
    ~UpsellCheck();
    UpsellCheck(const UpsellCheck&) = delete;
    UpsellCheck& operator=(const UpsellCheck&) = delete;

    // The teardown's first phase: the popup's retry and every answer owed stop.
    void release();
    void checkInfoUpsell();
    // True when the private record changed.
    bool saveUserInfo();
    void showUpsellFacebook();
    // The social network's answer to the likes request, page by page.
    void onSuccessLike(const nlohmann::json& result);
    int popupTries() const { return m_tries; }

private:
    void continueCheckInfoUpsell();
    static bool yes(const std::function<bool()>& fn) { return fn && fn(); }
    static void run(const std::function<void()>& fn) {
        if (fn) fn();
    }

    rt::Loop& m_loop;
    UpsellSteps m_steps;
    rt::Wiring::Holder m_wiring = rt::Wiring::addHolder([this] { return m_steps.missingSlots(); });
    rt::TimerId m_retry = 0;
    int m_tries = 0;
    rt::Lifetime m_life;
};

} // namespace bingo
