#pragma once
// Pages through the social network's friend list of one player, 50 friends
// a page on devices and 70 on the web, until a page comes back empty. The
// graph bridge calls back only on success, so a page whose answer does not
// come is asked again every 16 s. Answers of an abandoned read are ignored.
#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "runtime/core/Lifetime.h"
#include "runtime/core/Loop.h"
#include "service/FriendLists.h"

namespace svc {

// The social-network bridge: a graph GET of a path with parameters; the
// answer comes only when the request succeeded.
using GraphRequest =
    std::function<void(const std::string& path, const nlohmann::json& params, std::function<void(nlohmann::json)>)>;

class GetFriendsFB {
public:
    static constexpr int FRIENDS_LIMIT_MB = 50;
    static constexpr int FRIENDS_LIMIT = 70;
    static constexpr double TIME_NEXT_CALL = 16000;

    GetFriendsFB(rt::Loop& loop, GraphRequest graph, FriendLists& lists, bool device, std::function<void()> eachCall,
                  std::function<void()> endCall);
    ~GetFriendsFB();
    GetFriendsFB(const GetFriendsFB&) = delete;
    GetFriendsFB& operator=(const GetFriendsFB&) = delete;

    void setUid(std::string uid) { m_uid = std::move(uid); }
    // Runs as each read starts (the friends' load time is measured from it).
    void setOnStart(std::function<void()> started) { m_onStart = std::move(started); }
    void startCallFriends();
    bool reading() const { return m_reading; }

private:
    void requestPage();
    void answered(std::uint64_t read, const nlohmann::json& answer);

    rt::Loop& m_loop;
    GraphRequest m_graph;
    FriendLists& m_lists;
    bool m_device;
    std::function<void()> m_eachCall;
    std::function<void()> m_endCall;
    std::function<void()> m_onStart;
    std::string m_uid;
    int m_offset = 0;
    std::uint64_t m_read = 0;
    bool m_reading = false;
    rt::TimerId m_retry = 0;
    rt::Lifetime m_life;
};

} // namespace svc
