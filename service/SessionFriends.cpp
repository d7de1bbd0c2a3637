// The session room's friends' data: the weekly data of the friends who play
// and the player's own week, as the service counts them, for the team board.
//
// The friend list may be read again after the join (the web reads the
// social network's list once more when the social features start, over
// the cached one): the friends a later read adds are asked for then, so a
// board never waits for an answer nobody asked for.
#include "service/Session.h"

#include <algorithm>

#include "runtime/data/TextSplit.h"
#include "service/FriendIds.h"
#include "standins/gameservice/client/HashHexa.h"

namespace svc {

void Session::startFriends() {
    if (m_askFriends) {
        if (!m_hooks.friendsCompleted || m_hooks.friendsCompleted()) requestFriends();
        // Every later read of the list asks for the friends it adds; the
        // first one, when the list was not read yet, asks for them all.
        if (m_hooks.onFriendsLoaded) m_hooks.onFriendsLoaded(m_life.guard([this] { requestFriends(); }));
    }
    askOwnWeek();
}

void Session::requestFriends() {
    std::vector<std::string> ids;
    for (const std::string& uid : m_hooks.friendUids ? m_hooks.friendUids() : std::vector<std::string>{})
        if (m_friendsAskedFor.insert(uid).second)
            if (auto h = decimalIdToHex(uid)) ids.push_back(*h);
    const bool first = !m_friendsRequested;
    if (!first && ids.empty()) return;
    m_friendsRequested = true;
    track("friendsRequested");
    if (first) {
        // The completion runs after the fallback in any case, even once
        // this object is gone.
        auto completion = m_hooks.friendsCompletion;
        m_loop.setTimeout(FRIENDS_FALLBACK_MS, [completion] {
            if (completion) completion();
        });
        if (ids.empty()) {
            if (completion) completion();
            return;
        }
    }
    if (!m_room) return;
    for (std::size_t i = 0; i < ids.size(); i += FRIENDS_PER_MESSAGE) {
        std::vector<std::string> group(ids.begin() + static_cast<std::ptrdiff_t>(i),
                                       ids.begin() + static_cast<std::ptrdiff_t>(std::min(ids.size(), i + FRIENDS_PER_MESSAGE)));
        m_room->send(gs::Message("getFriendsData").addString(rt::joinText(group, ",")));
        m_friendsAsksOwn.push_back(false);
        ++m_friendsOutstanding;
    }
}

void Session::askOwnWeek() {
    if (!connected() || !m_id.fbConnected) return;
    const auto own = decimalIdToHex(m_id.userId);
    if (!own) return;
    m_room->send(gs::Message("getFriendsData").addString(*own));
    m_friendsAsksOwn.push_back(true);
}

void Session::friendsReply(const gs::Message& m) {
    // An answer nobody here asked for is read as a friends' one.
    const bool ownAsk = !m_friendsAsksOwn.empty() && m_friendsAsksOwn.front();
    if (!m_friendsAsksOwn.empty()) m_friendsAsksOwn.pop_front();
    const auto split = [](const std::string& text, const char* sep) {
        return text.empty() ? std::vector<std::string>{} : rt::splitText(text, sep);
    };
    std::vector<std::string> records = split(m.stringAt(0).value_or(""), "|");
    std::vector<std::string> xps = split(m.stringAt(1).value_or(""), ",");
    bool useXp = m.size() > 1 && xps.size() == records.size();
    std::set<std::string> known;
    if (m_hooks.friendUids)
        for (const std::string& uid : m_hooks.friendUids()) known.insert(uid);
    const std::string self = m_id.fbConnected ? m_id.userId : std::string();
    for (std::size_t i = 0; i < records.size(); ++i) {
        std::vector<std::string> parts = split(records[i], ",");
        if (parts.size() < 2) continue;
        auto uid = gs::parseHex(parts[0]);
        auto weekly = gs::parseHex(parts[1]);
        if (!uid || !weekly) continue;
        FriendWeekData d;
        d.uid = std::to_string(*uid);
        const bool own = !self.empty() && d.uid == self;
        if (!own && !known.count(d.uid)) continue;
        d.weeklyTime = *weekly;
        if (useXp) {
            try {
                d.xp = std::stoll(xps[i]);
            } catch (const std::exception&) {
                d.xp.reset();
            }
        }
        for (std::size_t p = 2; p < parts.size(); ++p) {
            std::vector<std::string> pair = split(parts[p], "&");
            if (pair.size() != 2) continue;
            auto week = gs::parseHex(pair[0]);
            auto count = gs::parseHex(pair[1]);
            if (week && count) d.weeks["w_" + std::to_string(*week)] = *count;
        }
        if (own) {
            if (m_hooks.applyOwnWeekData) m_hooks.applyOwnWeekData(d);
        } else if (m_hooks.applyFriendData) {
            m_hooks.applyFriendData(d);
        }
    }
    if (ownAsk) return;
    track("friendsArrived");
    if (m_friendsOutstanding > 0 && --m_friendsOutstanding == 0 && m_hooks.friendsCompletion)
        m_hooks.friendsCompletion();
}

} // namespace svc
