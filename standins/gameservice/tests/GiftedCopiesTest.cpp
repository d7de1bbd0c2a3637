// A collection item's gift costs its sender a copy for each recipient, over
// the session room's protocol: the send takes the copies from the sender's
// stored record in the transaction that records it, a sender short of copies
// sends nothing (its friends' claims find no gift), and an item given freely
// costs none.
#include <filesystem>
#include <fstream>

#include "standins/gameservice/service/CollectionItems.h"
#include "standins/gameservice/tests/LedgerFixture.h"

namespace gs::test {
namespace {

constexpr const char* kGiftedItems = R"(<data><collections>
    <item key="g_cup" roomId="1" price="100" rarity="common"/>
    <item key="g_card" roomId="300" price="0" freeGift="1"/>
  </collections></data>)";

ServiceSettings copiesSettings() {
    ServiceSettings s = ledgerSettings();
    const std::filesystem::path folder = caseFolder("GiftedCopies") / "content";
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(s.gameDocumentPath, folder / "game.xml", std::filesystem::copy_options::overwrite_existing);
    std::ofstream(folder / "collections.xml") << kGiftedItems;
    s.gameDocumentPath = (folder / "game.xml").string();
    return s;
}

class GiftedCopies : public LedgerFlow {
protected:
    GiftedCopies() : LedgerFlow(copiesSettings()) {}

    // The copies of an item the player's stored record holds.
    std::int64_t storedCopies(Client& c, const std::string& item) {
        ObjectPtr mine = loadMine(c);
        const DbObject* data = mine ? mine->props().getObject("data") : nullptr;
        const DbObject* held = data ? data->getObject("collections") : nullptr;
        return held ? held->getInt(item) : -1;
    }
};

TEST_F(GiftedCopies, EachRecipientTakesOneOfTheSendersCopiesAndAShortSenderSendsNothing) {
    struct Send {
        const char* request;
        const char* to; // the recipients' numbers after the case's sender, comma-separated
    };
    struct Case {
        const char* what;
        const char* item;
        int held;
        std::vector<Send> sends;
        int paidClaims; // the recipients' claims that pay, over every send
        int left;       // the sender's copies after
    };
    const Case cases[] = {
        {"one copy to one friend", "g_cup", 1, {{"a", "1"}}, 1, 0},
        {"one copy to two friends at once", "g_cup", 1, {{"a", "1,2"}}, 0, 1},
        {"one copy sent twice", "g_cup", 1, {{"a", "1"}, {"b", "2"}}, 1, 0},
        {"three copies to two friends", "g_cup", 3, {{"a", "1,2"}}, 2, 1},
        {"a send repeated under its request", "g_cup", 2, {{"a", "1"}, {"a", "1"}}, 1, 1},
        {"no copy", "g_cup", 0, {{"a", "1"}}, 0, 0},
        {"an item given freely, to three friends", "g_card", 1, {{"a", "1,2,3"}}, 3, 1},
        {"an item given freely, by a player without it", "g_card", 0, {{"a", "1"}}, 0, 0},
    };
    int n = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const std::string base = std::to_string(4000 + 10 * n++);
        const std::string sender = base + "0";
        for (int f = 1; f <= 3; ++f) verifier.friends.insert({sender, base + std::to_string(f)});
        ClientPtr c = socialPlayer(sender);
        ASSERT_TRUE(c && loadMine(*c));
        DbObject held;
        held.set(k.item, Value(k.held));
        // The copies causes before the case gave, written in by the save.
        allowCollectionItems(service.ledger().database(), c->connectUserId(), k.item, k.held);
        ASSERT_FALSE(saveData(*c, "collections", Value(held)));
        RoomPtr session = joinSession(*c, "ss_" + sender);
        ASSERT_TRUE(session);
        for (const Send& s : k.sends) {
            std::string to;
            for (char digit : std::string(s.to)) to += digit == ',' ? std::string(",") : base + digit;
            session->send(Message("giftSent").addString(base + s.request).addString(std::string("collection_") + k.item).addString(to));
            loop.advanceFrames(3);
        }
        int paid = 0;
        for (int f = 1; f <= 3; ++f) {
            ClientPtr r = socialPlayer(base + std::to_string(f));
            ASSERT_TRUE(r);
            RoomPtr room = joinSession(*r, "ss_" + base + std::to_string(f));
            ASSERT_TRUE(room);
            for (const char* request : {"a", "b"}) {
                const auto answer = askSession(*room, Message("claimGift").addString(base + request), "giftClaimed");
                ASSERT_TRUE(answer);
                if (answer->stringAt(1) == std::optional<std::string>("paid")) ++paid;
            }
        }
        EXPECT_EQ(paid, k.paidClaims) << "the friends' claims that give the item";
        EXPECT_EQ(storedCopies(*c, k.item), k.left) << "the sender's copies in its stored record";
    }
}

} // namespace
} // namespace gs::test
