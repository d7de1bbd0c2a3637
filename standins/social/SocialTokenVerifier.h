#pragma once
// The game service's token check, answered by the social network: a token
// counts only while the network knows it, it has not expired, and it was
// issued to the game's own app id. Over a data file another process keeps,
// the file is read again when it changed before each answer.
#include "standins/gameservice/service/TokenVerifier.h"
#include "standins/social/SocialFile.h"
#include "standins/social/SocialGraph.h"

namespace standin {

class SocialTokenVerifier final : public gs::TokenVerifier {
public:
    // An empty appId accepts a token of any app (developer set-ups only).
    SocialTokenVerifier(const SocialGraph& network, std::string appId)
        : m_network(network), m_appId(std::move(appId)) {}
    SocialTokenVerifier(SocialFile& file, std::string appId)
        : m_network(file.network()), m_file(&file), m_appId(std::move(appId)) {}

    std::optional<std::string> verify(const std::string& accessToken) const override {
        refresh();
        const auto token = m_network.verifyToken(accessToken);
        if (!token || (!m_appId.empty() && token->appId != m_appId)) return std::nullopt;
        return token->userId;
    }
    bool areFriends(const std::string& a, const std::string& b) const override {
        refresh();
        return m_network.areFriends(a, b);
    }
    bool subscribed(const std::string& socialUserId) const override {
        refresh();
        return m_network.subscribed(socialUserId);
    }

private:
    void refresh() const {
        if (m_file) m_file->refresh();
    }

    const SocialGraph& m_network;
    SocialFile* m_file = nullptr;
    std::string m_appId;
};

} // namespace standin
