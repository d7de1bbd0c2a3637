#pragma once
// The server side of the per-player session room "Session_V2": coin changes,
// friends' data, switched-on rooms, gift records, promotion purchases, the
// incentive-ad handshake, the slot machine's spins, the prize wheel's turns, the daily spinner's spins, the daily and weekly bonuses, the gift boxes left unopened and the takeover of a session by another device.
#include <set>

#include "standins/gameservice/service/RoomLogic.h"
#include "standins/gameservice/service/ServiceContext.h"

namespace gs {

constexpr const char* kSessionRoomType = "Session_V2";

class SessionRoom : public RoomLogic {
public:
    SessionRoom(RoomHost& host, ServiceContext& context) : m_host(host), m_context(context) {}

    // Only the player the session is named after may join it.
    std::optional<std::string> refuseJoin(const std::string& userId, const TextMap& joinData) override;
    void onMessage(const RoomMember& member, const Message& message) override;
    void onLeave(const RoomMember& member) override;

private:
    void changeCoins(const RoomMember& member, const Message& message);
    void checkCoinCause(const std::string& userId, const std::string& reason, std::int64_t amount, std::int64_t stampMs);
    void friendsData(const RoomMember& member, const Message& message);
    void roomsData(const RoomMember& member, const Message& message);
    void initHalvex(const RoomMember& member);
    void halvexReward(const RoomMember& member, const Message& message);
    void confirmCustomGift(const RoomMember& member, const Message& message);
    void redeemGiftNotification(const RoomMember& member, const Message& message);
    void claimStorePromotion(const RoomMember& member);
    void giftSent(const RoomMember& member, const Message& message);
    void claimGift(const RoomMember& member, const Message& message);
    void spinSlotMachine(const RoomMember& member, const Message& message);
    void slotMachineFreeSpins(const RoomMember& member, const Message& message);
    void turnWheel(const RoomMember& member, const Message& message);
    void spinDailySpinner(const RoomMember& member, const Message& message);
    void collectDailyBonus(const RoomMember& member, const Message& message);
    void collectWeeklyReward(const RoomMember& member, const Message& message);
    void claimWelcomePowerUps(const RoomMember& member, const Message& message);
    void claimSharePowerUps(const RoomMember& member, const Message& message);
    void claimCampaignReward(const RoomMember& member, const Message& message);
    void openGiftBoxes(const RoomMember& member, const Message& message);
    void sessionRemove(const RoomMember& member);
    void reject(const RoomMember& member, const Message& message, const std::string& why);

    RoomHost& m_host;
    ServiceContext& m_context;
    // Members whose incentive ad was started and not yet rewarded.
    std::set<std::uint64_t> m_adsStarted;
    // Members that made their one incentive-ad handshake.
    std::set<std::uint64_t> m_adsHandshaken;
};

} // namespace gs
