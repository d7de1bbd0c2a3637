/*
 * Builds the id and the shown name from the login's state, with the rules kept in pure functions
 * apart from the reads.
 */
#include "app/summary/RankingIdentity.h"

#include "platform/Platform.h"
#include "service/FBManager.h"

namespace bingo {

std::string RankingIdentity::idOf(bool socialConnected, const std::string& userId, const std::string& udid,
                                  bool standaloneWeb, bool webGuest, const std::string& siteAccount) {
    std::string id = socialConnected ? "fb" + userId : "mb" + udid;
    if (standaloneWeb) {
        // The order decides: a site account name overrides a guest's id, and off the stand-alone
        // site both are ignored.
        if (webGuest) id = userId;
        if (!siteAccount.empty()) id = siteAccount;
    }
    return id;
}

std::string RankingIdentity::nameOf(const std::string& fullName) {
    const auto blank = fullName.find(' ');
    if (blank == std::string::npos) return fullName;
    std::string name = fullName.substr(0, blank);
    // Words after the second are dropped: "Ann Bell Cole" gives "Ann B.". Two blanks in a row make
    // the second word empty, so "Ann" stands alone.
    const auto second = blank + 1;
    const auto end = fullName.find(' ', second);
    const std::string word = fullName.substr(second, end == std::string::npos ? std::string::npos : end - second);
    if (!word.empty()) name += " " + word.substr(0, 1) + ".";
    return name;
}

RankingIdentity RankingIdentity::of(const svc::FBManager& login) {
    return {idOf(login.fbConneted(), login.userId(), Platform::udid(), login.isStandaloneWeb(), login.isGuestWeb(),
                 login.qorWebName()),
            nameOf(login.name())};
}

} // namespace bingo
