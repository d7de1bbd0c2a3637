#pragma once
// What the service needs of the social network: who an access token belongs
// to, and whether two of its users are friends.
#include <optional>
#include <string>

namespace gs {

class TokenVerifier {
public:
    virtual ~TokenVerifier() = default;
    // The social user id of a valid token; nullopt for any other token.
    virtual std::optional<std::string> verify(const std::string& accessToken) const = 0;
    virtual bool areFriends(const std::string& socialUserId, const std::string& otherSocialUserId) const = 0;
    // Whether the user holds an active subscription of the game (its premium
    // features): the network that sold it says; a verifier of a network
    // that sells none answers false.
    virtual bool subscribed(const std::string& /*socialUserId*/) const { return false; }
};

} // namespace gs
