// What a message row shows for each kind of message, which gift kinds the
// message centre keeps, and its unread-count text.
#include <gtest/gtest.h>

#include "social/screens/Inbox.h"
#include "social/screens/InboxEntry.h"

namespace {

// Builds a message whose uid and sender never vary, so a case differs only in type, kind and read
// flag. The kind travels in data.
social::WrpMessage message(const std::string& type, const std::string& kind, bool read = false) {
    social::WrpMessage m;
    m.uid = "r1";
    m.type = type;
    m.from = "8002";
    m.data = kind;
    m.read = read;
    return m;
}

TEST(InboxRow, EachKindOfMessageShowsItsTextIconAndButtons) {
    struct Case {
        social::WrpMessage m;
        std::int64_t owned;
        social::RowLook look;
    };
    // The number between message and look is how many copies the player owns. It decides the look
    // only for a collection help request: with 5 copies the item can go back, with 1 the row falls
    // back to tickets. A read gift swaps the first two flags, and send_ten_coins has its own text
    // but shares the coins icon.
    const std::vector<Case> cases = {
        {message("gift", "tickets"), 0, {"IDS_TAVI_MESSAGES_RECEIVED_TICKETS", true, false, false, false, "Send Gift Back", "tickets"}},
        {message("gift", "tickets", true), 0, {"IDS_TAVI_MESSAGES_RECEIVED_TICKETS", false, true, false, false, "Send Gift Back", "tickets"}},
        {message("gift", "power_ups"), 0, {"IDS_TAVI_MESSAGES_RECEIVED_POWER_UPS", true, false, false, false, "Send Power Up", "power_ups"}},
        {message("gift", "send_ten_coins"), 0,
         {"IDS_TAVI_MESSAGES_RECEIVED_SEND_TEN_COINS", true, false, false, false, "Send Gift Back", "coins"}},
        {message("gift", "collection_shell"), 0, {"IDS_TAVI_MESSAGES_RECEIVED_COLLECTION", true, false, false, false, "Send Gift Back", "item"}},
        {message("help", "power_ups"), 0,
         {"IDS_TAVI_MESSAGES_RECEIVED_REQUEST_POWER_UPS", false, false, true, true, "Send Power Up", "power_ups"}},
        {message("help", "collection_shell"), 5,
         {"IDS_TAVI_MESSAGES_RECEIVED_REQUEST_COLLECTION", false, false, true, true, "Send Gift Back", "item"}},
        // Owned once: the player cannot spare it, tickets go back instead, and it cannot be deleted.
        {message("help", "collection_shell"), 1,
         {"IDS_TAVI_MESSAGES_RECEIVED_REQUEST_COLLECTION_TICKET", false, true, false, false, "Send Tickets Back", "tickets"}},
    };
    for (const auto& c : cases) EXPECT_EQ(social::rowLook(c.m, c.owned), c.look) << c.m.type << " " << c.m.data;
}

TEST(InboxRow, OnlyKindsThisClientCanCollectAreKept) {
    // The lookup gets the key without its collection_ prefix, so collection_shell asks for "shell"
    // and is kept, while collection_pearl asks for "pearl" and is dropped.
    const auto known = [](const std::string& key) { return key == "shell"; };
    for (const char* kind : {"tickets", "power_ups", "coins", "send_ten_coins", "collection_shell"})
        EXPECT_TRUE(social::handledKind(kind, known)) << kind;
    for (const char* kind : {"collection_pearl", "diamonds", ""}) EXPECT_FALSE(social::handledKind(kind, known)) << kind;
    // Zero has a text id of its own, so it takes neither the id for one message nor the plural.
    EXPECT_EQ(social::unreadTextId(0), "IDS_TAVI_NO_UNREAD_MESSAGES_SINGULAR");
    EXPECT_EQ(social::unreadTextId(1), "IDS_TAVI_UNREAD_MESSAGES_SINGULAR");
    EXPECT_EQ(social::unreadTextId(7), "IDS_TAVI_UNREAD_MESSAGES_PLURAL");
}

} // namespace
