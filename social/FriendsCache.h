#pragma once
// The web build's cache of the player's two friend lists, one local store
// per player ("friends" + the player's id, its name kept to a safe set of
// characters): "currentFriends", the social network's friends, and
// "playerioFriends", the team's stored records. The lobby shows them at
// once, before the social network and the session room have answered. Only
// used when the bootstrap switches it on; off, reads are empty and writes do
// nothing. Cached entries are only added or replaced, never dropped.
#include <string>
#include <vector>

#include "service/FriendLists.h"
#include "social/SocialClock.h"

namespace rt {
class LocalStores;
}
namespace svc {
class Save;
}

namespace social {

class FriendsCache {
public:
    FriendsCache(rt::LocalStores& stores, const std::string& userId, bool enabled)
        : m_stores(stores), m_name(storeName(userId)), m_enabled(enabled) {}

    static std::string storeName(const std::string& userId);

    void saveFriends(const std::vector<svc::FbFriend>& entries);
    void saveIOFriends(const std::vector<svc::Friend>& friends);
    // The cached lists, last stored first.
    std::vector<svc::FbFriend> getFriends();
    std::vector<svc::Friend> getIOFriends();

private:
    nlohmann::json list(const char* key);
    rt::LocalStores& m_stores;
    std::string m_name;
    bool m_enabled;
};

// The save's "friends"."lastFriendAsked": when the friends were last asked for.
class FriendsAsked {
public:
    FriendsAsked(svc::Save& save, SocialClock clock) : m_save(save), m_clock(std::move(clock)) {}
    void saveLastFriendAsked();
    double getLastFriendAsked();
    bool haveToAskFriends(double hours);

private:
    svc::Save& m_save;
    SocialClock m_clock;
};

} // namespace social
