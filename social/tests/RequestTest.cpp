/*
 * Checks the clean-up of the player's open requests against the friends' own records. Request
 * keeps sent and received entries in the save and finds a friend through the lookup it is given.
 * An entry is dropped only when the friend's record shows it as settled; without a record nothing
 * can be told, so it stays.
 */
#include <gtest/gtest.h>

#include "SocialWorld.h"
#include "service/FriendLists.h"
#include "service/SaveValues.h"
#include "social/Request.h"

namespace social {
namespace {

// Builds a record whose two lists hold objects with an "id".
svc::Friend friendWith(const std::string& uid, const std::vector<std::string>& sent,
                       const std::vector<std::string>& received) {
    auto list = [](const std::vector<std::string>& ids) {
        nlohmann::json out = nlohmann::json::array();
        for (const auto& id : ids) out.push_back({{"id", id}});
        return out;
    };
    return svc::Friend("fb" + uid, svc::toDbObject({{"data", {{"sentRequests", list(sent)}, {"receivedRequests", list(received)}}}}));
}

TEST(Request, StartUpPrunesWhatTheFriendsRecordsShowAsDone) {
    testing::ScriptedSave save;
    svc::FriendLists team;
    team.friends.push_back(friendWith("5", {"r9"}, {"s1"}));
    // getFriend returns null for uid 8, which is how the book learns that a friend is not in the
    // team.
    Request book(save, [&](const std::string& uid) { return team.getFriend(uid); });
    book.saveSentRequest("5", "s1", "gift");   // received by the friend: done
    book.saveSentRequest("5", "s2", "gift");   // not yet received
    book.saveSentRequest("8", "s3", "help");   // not in the team: kept
    book.saveReceivedRequest("5", "r9", "gift"); // still listed as sent by the friend
    book.saveReceivedRequest("5", "r8", "gift"); // no longer listed: done
    book.saveReceivedRequest("8", "r7", "gift"); // not in the team: kept
    book.checkRequests();
    std::vector<std::string> sent, received;
    for (const auto& e : save.getAttribute("sentRequests")) sent.push_back(e["id"]);
    for (const auto& e : save.getAttribute("receivedRequests")) received.push_back(e["id"]);
    EXPECT_EQ(sent, (std::vector<std::string>{"s2", "s3"}));
    EXPECT_EQ(received, (std::vector<std::string>{"r9", "r7"}));
    EXPECT_TRUE(book.hasSentRequest("8", "help"));
    EXPECT_FALSE(book.hasSentRequest("8", "gift"));
    // Friend and type must both match: friend 5 still has s2 open, but as a gift.
    EXPECT_FALSE(book.hasSentRequest("5", "help"));
}

} // namespace
} // namespace social
