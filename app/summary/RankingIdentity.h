#pragma once
// Who a tournament day score is filed under on the portal rankings, and the
// name shown with it. The summary sends the score; the tournament's boards
// find the player's own row by the same id.
#include <string>

namespace svc {
class FBManager;
}

namespace bingo {

struct RankingIdentity {
    std::string id;
    std::string name;

    // "fb" + the social id when connected, else "mb" + the device id; on the
    // stand-alone site a web guest's user id as it is, and a site account
    // name in place of either.
    static std::string idOf(bool socialConnected, const std::string& userId, const std::string& udid, bool standaloneWeb,
                            bool webGuest, const std::string& siteAccount);
    // The first word of the player's name, then the second word's initial
    // and "." when there is one ("Ann Bell" gives "Ann B.").
    static std::string nameOf(const std::string& fullName);
    static RankingIdentity of(const svc::FBManager& login);
};

} // namespace bingo
