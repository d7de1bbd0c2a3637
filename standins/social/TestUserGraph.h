#pragma once
// The developer tools' graph calls for test users, answered by the
// social-network stand-in: create ("/APP/accounts/test-users", method
// "post"), list (the same path, with a limit) and delete ("/ID", method
// "delete"). Every call must carry the application's access token, which
// is a setting of the stand-in, never part of the client. Replies arrive
// on the program loop; a refused call answers an "error" record.
#include <string>

#include "framework/devtools/GraphApi.h"
#include "standins/social/MemorySocialNetwork.h"

namespace standin {

class TestUserGraph final : public fw::GraphApi {
public:
    TestUserGraph(MemorySocialNetwork& network, std::string appId, std::string appAccessToken)
        : m_network(network), m_appId(std::move(appId)), m_appAccessToken(std::move(appAccessToken)) {}

    void call(const std::string& path, Reply done, const nlohmann::json& params) override;

    static std::string loginUrl(const std::string& userId);

private:
    nlohmann::json answer(const std::string& path, const nlohmann::json& params);

    MemorySocialNetwork& m_network;
    std::string m_appId;
    std::string m_appAccessToken;
    int m_created = 0;
};

} // namespace standin
