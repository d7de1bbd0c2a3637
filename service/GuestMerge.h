#pragma once
// The two merges of a guest's progress into a full player: the web merge of
// the standalone web page (a site account new to this browser takes over the
// web guest's stored coins, tickets and XP and its stored record) and the
// device merge (a device guest that connected through the social network).
// Each grants the guest's stored amounts once: only after the record's load
// answered, in the one save that also marks the merge done, and the stored
// amounts are forgotten with it, so a later start, another player on the same
// device or a failed load never grants them again.
#include <functional>
#include <optional>
#include <string>

#include "runtime/core/Lifetime.h"
#include "service/MergeTarget.h"

namespace svc {

struct GuestMergeContext {
    MergeTarget* player = nullptr;
    MergeRules rules;
    GuestRecordSource* records = nullptr;
    // Restarts the lobby's animation and popup sequence when the lobby is current.
    std::function<void()> restartLobby;
};

class GuestWebMerge {
public:
    explicit GuestWebMerge(GuestMergeContext context);

    // Merges the web guest of this browser into the current player, for the
    // site account `id` new to the browser. `id` must be the one the service
    // authenticated in this run; any other is refused.
    void guestToRegistered(const std::string& id, const std::string& authenticatedId);
    // The player's XP, tickets and coins into the browser's store.
    static void saveGuest(std::int64_t xp, std::int64_t tickets, std::int64_t coins);
    static void removeGuest(const std::string& id, const std::function<void()>& callback);

private:
    void onRecord(const std::optional<nlohmann::json>& data);
    GuestMergeContext m_ctx;
    rt::Lifetime m_life;
};

struct UpSellContext : GuestMergeContext {
    bool device = false;
    std::string udid;
    // The guest record's key: the id the device guest connected with ("mb" +
    // udid unless a lost credential replaced it); "mb" + udid when empty.
    std::string guestKey;
    // The start-up's upsell check; firstMerge says whether this run closed the first merge.
    std::function<void(bool firstMerge)> checkInfoUpsell;
};

class UpSell {
public:
    explicit UpSell(UpSellContext context);

    // The device merge: acts only on a device while "upsell" is set.
    // `done` runs once it has ended, merged or not.
    void init(std::function<void()> done = {});
    static void saveGuest(std::int64_t xp, std::int64_t tickets, std::int64_t coins);
    static bool isMerging() { return s_isMerging; }
    static void setMerging(bool on) { s_isMerging = on; }

    // The save's "upsell" attribute.
    std::string name() const;
    std::string gender() const;
    bool firstTime() const;
    void setFirstTime(bool on);

private:
    void onRecord(const std::optional<nlohmann::json>& data);
    nlohmann::json& attribute() const;
    void finish();
    UpSellContext m_ctx;
    std::function<void()> m_done;
    rt::Lifetime m_life;
    static inline bool s_isMerging = false;
};

} // namespace svc
