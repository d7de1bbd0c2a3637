#pragma once
// The requests the player sent and received, kept in the save's top-level
// lists "sentRequests" ({to, id, type, data}) and "receivedRequests"
// ({from, id, type}). At start both are pruned against the friends' stored
// objects: a sent entry the friend has received, and a received entry the
// friend no longer lists as sent, are done with.
#include <functional>
#include <string>

namespace svc {
class Friend;
class Save;
} // namespace svc

namespace social {

class Request {
public:
    // findFriend: the team member with that uid, last match first; null when none.
    Request(svc::Save& save, std::function<const svc::Friend*(const std::string& uid)> findFriend)
        : m_save(save), m_findFriend(std::move(findFriend)) {}

    void checkRequests();
    void saveSentRequest(const std::string& to, const std::string& id, const std::string& type,
                         const std::string& data = "");
    void saveReceivedRequest(const std::string& from, const std::string& id, const std::string& type);
    bool hasSentRequest(const std::string& to, const std::string& type);

private:
    svc::Save& m_save;
    std::function<const svc::Friend*(const std::string&)> m_findFriend;
};

} // namespace social
