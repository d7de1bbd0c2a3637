// A room opens at its level, on the service as on the lobby's doors: a
// player the service has not seen reach the level is refused the join (and
// so every card of the room), with a reason; one that reached it, saved or
// not yet saved, plays. The rooms and levels are the shipped documents'.
#include "standins/gameservice/tests/LedgerFixture.h"

namespace gs::test {
namespace {

ServiceSettings shippedRooms() {
    ServiceSettings s = ledgerSettings();
    s.roomsDocumentPath = std::string(BINGO_DATA_DIR) + "/content/rooms.xml";
    return s;
}

class RoomLevelLocks : public LedgerFlow {
protected:
    RoomLevelLocks() : LedgerFlow(shippedRooms()) {}

    // The experience at which `level` starts, by the service's own table.
    std::int64_t experienceOf(std::int64_t level) {
        const auto& starts = service.grants().levelStartXp;
        EXPECT_GE(starts.size(), static_cast<std::size_t>(level)) << "the level document reaches level " << level;
        return level >= 1 && starts.size() >= static_cast<std::size_t>(level) ? starts[level - 1] : 0;
    }
    // A join of the room's shared instance; the refusal when there is one.
    std::optional<Error> tryJoin(Client& c, const std::string& roomId) {
        Result<RoomPtr> r;
        c.multiplayer().createJoinRoom(life, "$service-room$", "Bingo_R" + roomId + "_v4", false, {},
                                       {{"firstName", "Lee"}}, r.ok(), r.failed());
        loop.runUntil([&] { return r.done(); }, 200);
        if (r.value) {
            (*r.value)->disconnect();
            run(50);
            return std::nullopt;
        }
        return r.error ? r.error : Error{ErrorCode::GeneralError, "no answer"};
    }
};

// Each case: a fresh player, given the experience of `level` as rounds the
// service ran would have (`saved`: then written into its record), joins one
// room of the shipped catalogue.
TEST_F(RoomLevelLocks, AJoinIsRefusedBelowTheRoomsLevelAndTakenAtIt) {
    struct Case {
        const char* what;
        const char* room;
        std::int64_t level;
        bool saved;
        bool joins;
    };
    const Case cases[] = {
        {"room 1 opens at the first level", "1", 1, false, true},
        {"room 5 at level 1", "5", 1, false, false},
        {"room 5 a level short", "5", 19, false, false},
        {"room 5 at its level, not yet saved", "5", 20, false, true},
        {"room 5 at its level, saved", "5", 20, true, true},
        {"room 5 above its level", "5", 30, true, true},
        {"the mystery room at level 1", "38", 1, false, false},
        {"the mystery room at its level", "38", 25, false, true},
        {"the tournament at level 1", "101", 1, false, false},
        {"the tournament at its level", "101", 5, true, true},
        {"room 1's pro copy at the first level", "1001", 1, false, true},
        {"room 2's pro copy below its level", "1002", 4, false, false},
        {"room 6, listed by player, below its level", "6", 11, false, false},
        {"room 6, listed by player, at its level", "6", 12, false, true},
    };
    int n = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const std::string user = "GWlevel" + std::to_string(++n);
        ClientPtr c = guest(user);
        ASSERT_TRUE(c);
        ASSERT_TRUE(loadMine(*c));
        // What the first load already lets it rise by (the tutorial's) counts.
        const std::int64_t xp = experienceOf(k.level);
        const std::int64_t more = xp - service.ledger().allowance(user, Ledger::kXp);
        if (more > 0) service.ledger().record(user, "rounds before the case", Ledger::kXp, more);
        if (k.saved) {
            ASSERT_FALSE(saveData(*c, "xp", Value(Ledger::kCounterBias + xp))) << "the experience written in";
        }
        const std::optional<Error> refused = tryJoin(*c, k.room);
        if (k.joins) {
            EXPECT_FALSE(refused) << refused->message;
        } else {
            ASSERT_TRUE(refused);
            EXPECT_EQ(refused->code, ErrorCode::RoomJoinRefused);
            EXPECT_NE(refused->message.find("opens at level"), std::string::npos) << refused->message;
        }
    }
}

// Experience the client writes in without a cause the service recorded
// opens nothing: the save is refused and the room stays locked.
TEST_F(RoomLevelLocks, ExperienceWrittenWithoutACauseOpensNoRoom) {
    ClientPtr c = guest("GWlevelforged");
    ASSERT_TRUE(c);
    ASSERT_TRUE(loadMine(*c));
    EXPECT_TRUE(saveData(*c, "xp", Value(Ledger::kCounterBias + experienceOf(25)))) << "a rise without a cause";
    const std::optional<Error> refused = tryJoin(*c, "38");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->code, ErrorCode::RoomJoinRefused);
}

} // namespace
} // namespace gs::test
