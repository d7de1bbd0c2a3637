#pragma once
// The player's two friend lists: the social network's friends, and a record
// of each friend who plays, wrapping the friend's stored player object. A
// read of the social network's list builds both anew from the pages and
// replaces them whole at its end, so friends who stay keep their entry and
// record with all they carry, and those who left drop out.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/core/Lifetime.h"
#include "service/Dispatcher.h"
#include "standins/gameservice/client/GameClient.h"

namespace svc {

inline constexpr const char* FB_FRIENDS_LOADED = "FB_FRIENDS_LOADED";
inline constexpr const char* PLAYERIO_FRIENDS_LOADED = "playerio_friends_loaded";
inline constexpr const char* LOCAL_FRIENDS_LOADED = "local_friends_loaded";
inline constexpr const char* FB_FRIENDS_FILE = "friends";
inline constexpr const char* FB_FRIENDSIO_FILE = "friendsplayerio";

struct FbFriend {
    std::string uid;
    std::string name;
    bool installed = false;
    bool invited = false;
    bool verified = false;
};

// A friend who plays: key "fb" + the social id, and the stored object.
class Friend {
public:
    Friend(std::string key, gs::DbObject object) : m_key(std::move(key)), m_object(std::move(object)) {}
    // A record made on the client for a friend whose object was not read.
    static Friend made(const std::string& uid, const std::string& name);
    static Friend fromObject(const gs::DatabaseObject& object) { return Friend(object.key(), object.props()); }

    const std::string& key() const { return m_key; }
    std::string uid() const { return m_key.size() > 2 ? m_key.substr(2) : std::string(); }
    const gs::DbObject& object() const { return m_object; }
    gs::DbObject& object() { return m_object; }
    std::int64_t xp() const;
    std::string name() const;
    std::string firstName() const;
    bool hasName() const;
    // The stored picture (portal friend lists only), when the record has a name.
    std::string pic() const;
    // Lifetime bingos and a week's bingos ("w_" + the week start), the
    // stored counter bias taken off; 0 when absent.
    std::int64_t bingos() const;
    std::int64_t weeklyBingos(const std::string& weekKey) const;
    double weeklyTime() const;
    // The counts of a stored map ("powerUps", "collections", "smilies").
    std::map<std::string, std::int64_t> counts(const std::string& map) const;
    // The request ids of "sentRequests" or "receivedRequests".
    std::vector<std::string> requestIds(const std::string& list) const;
    // A record with data, a uid and a name of at least two characters.
    bool isOk() const;
    // More xp first; names unit by unit (capitals first). -1, 0 or 1.
    static int xpCompare(const Friend& a, const Friend& b);
    static int nameCompare(const Friend& a, const Friend& b);

private:
    std::string m_key;
    gs::DbObject m_object;
};

// Where device builds keep the friend lists between starts (two files of
// the friends cache folder); absent hooks keep nothing.
struct FriendCaches {
    std::function<std::optional<std::vector<FbFriend>>()> readFriends;
    std::function<std::optional<std::vector<Friend>>()> readRecords;
    std::function<void(const std::vector<FbFriend>&, const std::vector<Friend>&)> write;
};

// A player's week as the session room tells it: when the player last
// played a round of the service's (seconds) and its bingos per week
// ("w_" + the week start -> the count with the stored counter bias).
struct ServiceWeek {
    double weeklyTime = 0;
    std::map<std::string, double> weeks;
};

class FriendLists {
public:
    std::vector<FbFriend> fbFriends;
    std::vector<Friend> friends;
    // The player's own week as the service counts it, the way its friends
    // are told it; none until the session room has told it.
    std::optional<ServiceWeek> ownWeek;
    bool fbFriendsCompleted = false;
    bool playerIOFriendsCompleted = false;
    bool m_canInitTeamBoard = false;
    bool firstLoadFriends = false;

    Dispatcher fbFriendsDispatcher;
    Dispatcher playerIOFriendsDispatcher;
    Dispatcher localFriendsDispatcher;

    // The team member with that uid, searched from the last; null when none.
    const Friend* getFriend(const std::string& uid) const;

    void clearLists() {
        fbFriends.clear();
        friends.clear();
        ownWeek.reset();
    }

    // One read of the social network's list: begin, one call per page
    // (entries with "id", "name" and "installed"), then finish.
    void beginRead();
    void addPage(const nlohmann::json& page, bool device);
    void finishRead();

    // The friends completion: keeps the caches and announces it.
    void doPlayerIOFriendsLoaded(bool device, const FriendCaches& caches);
    void doLocalFriendsLoaded();
    // Fills both lists from the cache files (devices).
    void fillFromCaches(const FriendCaches& caches);

    // Reads a friend's stored object again and puts it in place of the
    // friend's record; a second call before the answer replaces the callback.
    void callPlayerIOData(gs::Client& client, const std::string& key, std::function<void()> callback,
                          std::function<void(const gs::Error&)> callbackError);

    // The Portava page's friends: {"users":[{uid,name,is_app_user,pic_square}]}.
    // Entries before a parse error stay.
    void readPortavaFriends(const std::string& jsonText);

private:
    // Devices list the friends who play by xp, the most first (stable).
    static void sortByXp(std::vector<Friend>& records);

    std::vector<FbFriend> m_newFbFriends;
    std::vector<Friend> m_newFriends;
    bool m_reading = false;
    bool m_readOnDevice = false;
    std::function<void()> m_profileCallback;
    rt::Lifetime m_life;
};

} // namespace svc
