#pragma once
// The player's profile as the social network reports it.
#include <string>

namespace svc {

inline constexpr const char* LOADING_NAME = "Loading name...";

struct Profile {
    std::string name = LOADING_NAME;
    std::string firstName = LOADING_NAME;
    std::string email;
    std::string gender = "M";
    std::string birthday;
    std::string locationName;
    std::string locationId;
};

} // namespace svc
