#pragma once
// The catalogue of the game's story posts: one operation per game event
// that tells the player's friends about it. Each picks its verb, builds the
// object the action refers to, sends it and reports the post; on the portal
// page, where the player has no social-network connection, three events are
// posted as a portal activity through the page script instead.
#include <functional>
#include <string>

#include "social/Action.h"

namespace social {

inline constexpr int MYSTERY_ROOM_ID = 330;

struct GameActionContext {
    Action* action = nullptr;
    // The room catalogue's `name` of a room id; empty for an unknown room.
    std::function<std::string(int roomId)> roomName;
    // A content path as its public address.
    std::function<std::string(const std::string& path)> ogUrl;
    std::function<std::string()> coinsAmount;   // the sharing configuration's
    std::function<std::string()> ticketsAmount;
    std::function<std::string()> firstName;
    // The web page of the product (or a portal) without a social-network connection.
    std::function<bool()> offSocialWeb;
    std::function<bool()> portava;
    std::function<void(const std::string& text, const std::string& image)> postActivity;
};

// The room key: the room's name cut before its first " Room".
std::string roomKey(const std::string& roomName);
// "{amount}" replaced once; with an amount of "1" the first occurrence of
// the plural word (none: no word) loses its "s".
std::string fillAmount(std::string text, const std::string& amount, const std::string& plural);

class GameAction {
public:
    explicit GameAction(GameActionContext context) : m_ctx(std::move(context)) {}

    void playRoom(int roomNumber);
    void unlockRoom(int roomNumber, bool explicitlyShared = false);
    void wonBingo(int roomNumber);
    void reachLevel(int level, bool explicitlyShared = false);
    void collectDailyTickets(int total, bool explicitlyShared = false);
    void startInvestigation(int roomId, bool explicitlyShared = false);
    void discoverClue(int roomId, const std::string& clueName, bool explicitlyShared = false);
    void interrogateSuspect(int roomId, bool explicitlyShared = false);
    void solveMistery(int roomId, bool explicitlyShared = false);
    void shareCoins(double time, long long earned, bool explicitlyShared = false);
    void firstPlaceBingo(double time, bool explicitlyShared = false);
    void requestPowerUp(double time);
    void inviteAFriend();
    void winTournament(double time);
    void masteredRoom(int roomId, bool explicitlyShared = false);
    void collectDailyGold(long long gold);
    void shareDailyTickets(double time);
    void earnedAchievement(int roomId, const std::string& itemName, const std::string& pictureFile);

    // The generic objects of the catalogue, as they are posted.
    ObjectDescription shareCoinsObject(long long earned, bool explicitlyShared) const;
    ObjectDescription masteredRoomObject(int roomId) const;

private:
    // The portal test of the three events that post an activity there:
    // true when the operation is done (posted to the portal, or nothing to post).
    bool offSocial(const std::string& text, const std::string& image);
    std::string name(int roomId) const { return m_ctx.roomName ? m_ctx.roomName(roomId) : std::string(); }
    std::string url(const std::string& path) const { return m_ctx.ogUrl ? m_ctx.ogUrl(path) : path; }
    ObjectDescription mystery(const std::string& og, int roomId) const;
    ObjectDescription generic(const std::string& title, const std::string& description, const std::string& image) const;
    void track(const std::string& caller, const std::string& object);

    GameActionContext m_ctx;
};

} // namespace social
