#pragma once
// The start-up subtask mask of the login: which steps are done and which
// failed. A social login is complete when the done mask equals the target of
// its kind of player; bits are only ever added.
#include <bit>
#include <cstdint>

namespace svc {

inline constexpr std::uint32_t SUBTASK_2A_CONNECT = 1;
inline constexpr std::uint32_t SUBTASK_2B_APP_TOKEN = 2;
inline constexpr std::uint32_t SUBTASK_2C_APP_REQUESTS = 4;
inline constexpr std::uint32_t SUBTASK_2D_TIMESTAMP = 8;
inline constexpr std::uint32_t SUBTASK_2E_USER_DATA = 16;
inline constexpr std::uint32_t SUBTASK_2F_USER_PROFILE = 32;
inline constexpr std::uint32_t SUBTASK_2G_FRIEND_IDS = 64;
inline constexpr std::uint32_t SUBTASK_2H_FRIEND_PROFILES = 128;

inline constexpr std::uint32_t SUBTASK_ALL = 15;
inline constexpr std::uint32_t SUBTASK_ALL_GUEST = 9;
inline constexpr std::uint32_t SUBTASK_ALL_MB_FB_NO_FRIENDS = 63;
inline constexpr std::uint32_t SUBTASK_ALL_MB_FB_FRIENDS = 255;
inline constexpr int SUBTASK_COUNT = std::popcount(SUBTASK_ALL);
inline constexpr int SUBTASK_COUNT_GUEST = std::popcount(SUBTASK_ALL_GUEST);
inline constexpr int SUBTASK_COUNT_MB_FB_NO_FRIENDS = std::popcount(SUBTASK_ALL_MB_FB_NO_FRIENDS);
inline constexpr int SUBTASK_COUNT_MB_FB_FRIENDS = std::popcount(SUBTASK_ALL_MB_FB_FRIENDS);

struct SubtaskMask {
    std::uint32_t completed = 0;
    std::uint32_t failed = 0;

    void update(std::uint32_t subtask, bool success = true, bool proceedOnFailure = false) {
        if (success || proceedOnFailure) completed |= subtask;
        if (!success) failed |= subtask;
    }
};

struct CompletionRule {
    bool device = false;
    bool friendsReadThisRun = false; // firstLoadFriends
    bool guestUpgradeRunning = false; // Guest.upSell
};

inline bool loginComplete(const SubtaskMask& m, const CompletionRule& r) {
    if (!r.device) return m.completed == SUBTASK_ALL;
    if (r.friendsReadThisRun && m.completed == SUBTASK_ALL_MB_FB_FRIENDS) return true;
    if (!r.friendsReadThisRun && m.completed == SUBTASK_ALL_MB_FB_NO_FRIENDS) return true;
    return m.completed == SUBTASK_ALL_GUEST && !r.guestUpgradeRunning;
}

} // namespace svc
