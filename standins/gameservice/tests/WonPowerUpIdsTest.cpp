// A power-up the service drew itself (a slot machine line, a prize wheel
// turn, a gift box's gift) or the level table names, or one a left round
// owes back, is paid for its own id only: the client's
// save that writes it in as another id is refused, the save that writes the
// id it was told is paid, once. And a level whose table differs by player
// pays the one branch the player's client takes.
#include <map>
#include <set>
#include <stdexcept>

#include "bonus/draws/WheelDraw.h"
#include "standins/gameservice/tests/LedgerFixture.h"

namespace gs::test {
namespace {

ServiceSettings seededDraws() {
    ServiceSettings s = ledgerSettings();
    s.bonusDrawSeed = 4242;
    s.spinIntervalMs = 0; // the clock stands still between spins
    return s;
}

class WonPowerUpIds : public LedgerFlow {
protected:
    WonPowerUpIds() : LedgerFlow(seededDraws()) {}

    // A guest whose first load is done: that load pays no power-up (the
    // welcome packs are paid by id when they are claimed), so only what is
    // paid by id is left.
    ClientPtr playerWithoutAnyIdAllowance(const std::string& userId) {
        ClientPtr c = guest(userId);
        if (!c || !loadMine(*c)) return nullptr;
        EXPECT_EQ(service.ledger().allowance(userId, Ledger::kPowerUps), 0) << "the first load pays no power-up";
        EXPECT_TRUE(refusedAsStale(raise(*c, "randomizer", 1))) << "nor one of any id";
        return c;
    }

    // The saves a client may make after it was paid one power-up of `won`:
    // another id is refused whatever it is, the won id is paid once.
    void expectOnlyTheWonIdPaid(Client& c, const std::string& userId, const std::string& won) {
        ASSERT_FALSE(won.empty());
        const std::string dearer = won == "instant_win" ? "double_payout" : "instant_win";
        const struct {
            const char* what;
            std::string id;
            bool accepted;
        } saves[] = {
            {"the won power-up written in as a dearer one", dearer, false},
            {"as any other id", won == "single_cover" ? "gift_box" : "single_cover", false},
            {"as the id the service paid", won, true},
            {"the same id again", won, false},
        };
        for (const auto& s : saves) {
            SCOPED_TRACE(std::string(s.what) + ": " + s.id);
            const double before = stored(userId, s.id);
            const std::optional<Error> e = raise(c, s.id, 1);
            if (s.accepted) {
                EXPECT_FALSE(e) << e->message;
                EXPECT_EQ(stored(userId, s.id), std::max(0.0, before) + 1);
            } else {
                EXPECT_TRUE(refusedAsStale(e));
                EXPECT_EQ(stored(userId, s.id), before) << "the refused save changed nothing";
            }
        }
        EXPECT_EQ(service.ledger().allowance(userId, Ledger::kPowerUps), 0) << "nothing of the prize is left";
    }

    std::optional<Message> spin(RoomConnection& session, int n, std::int32_t bet) {
        return askSession(session, Message("spinSlotMachine").addString("spin-" + std::to_string(n)).addInt(bet),
                          "slotMachineSpun");
    }
};

TEST_F(WonPowerUpIds, ASlotMachinePowerUpIsPaidForTheIdTheServiceDrew) {
    ClientPtr c = playerWithoutAnyIdAllowance("mbslotids");
    ASSERT_TRUE(c);
    RoomPtr session = joinSession(*c, "ss_slotids");
    ASSERT_TRUE(session);
    service.vault().credit("mbslotids", 20000, "start", 0);
    std::string won;
    for (int n = 0; n < 300 && won.empty(); ++n) {
        const auto answer = spin(*session, n, 25);
        ASSERT_TRUE(answer);
        ASSERT_EQ(answer->stringAt(9).value_or("?"), "") << "spin " << n << " refused";
        if (answer->stringAt(5).value_or("") == "powerUp") won = answer->stringAt(7).value_or("");
    }
    ASSERT_FALSE(won.empty()) << "three hundred spins won a power-up";
    EXPECT_EQ(service.ledger().allowance("mbslotids", Ledger::powerUp(won)), 1);
    expectOnlyTheWonIdPaid(*c, "mbslotids", won);
}

TEST_F(WonPowerUpIds, APrizeWheelPowerUpIsPaidForItsRewardItem) {
    ASSERT_TRUE(service.grants().wheelPrizes);
    const bonus::WheelRewards& rewards = *service.grants().wheelPrizes;
    ClientPtr c = playerWithoutAnyIdAllowance("mbwheelids");
    ASSERT_TRUE(c);
    RoomPtr session = joinSession(*c, "ss_wheelids");
    ASSERT_TRUE(session);
    service.ledger().record("mbwheelids", "spin pack", Ledger::kSpins, 60);
    std::string won;
    for (int n = 0; n < 60 && won.empty(); ++n) {
        const auto answer = askSession(*session, Message("turnWheel").addString("turn" + std::to_string(n)), "wheelTurned");
        ASSERT_TRUE(answer);
        ASSERT_EQ(answer->stringAt(1).value_or(""), "paid") << "turn " << n;
        const auto draw = bonus::WheelDraw::parse(answer->stringAt(2).value_or(""), rewards);
        ASSERT_TRUE(draw);
        const bonus::WheelPrize& prize = rewards.prizes[draw->drawn()];
        if (prize.type == "powerUps") won = prize.rewardItem;
    }
    ASSERT_FALSE(won.empty()) << "sixty turns drew a power-up";
    EXPECT_EQ(service.ledger().allowance("mbwheelids", Ledger::powerUp(won)), 1);
    expectOnlyTheWonIdPaid(*c, "mbwheelids", won);
}

TEST_F(WonPowerUpIds, ALevelsPowerUpIsPaidForTheIdItsTableNames) {
    // The shipped table's level 2 rewards one Single Daub; the tutorial's
    // top-up, its one cause, reaches it.
    ClientPtr c = playerWithoutAnyIdAllowance("mblevelids");
    ASSERT_TRUE(c);
    service.ledger().record("mblevelids", "tutorial top-up", Ledger::kXp, service.grants().tutorialXp());
    ASSERT_FALSE(saveData(*c, "xp", Value(Ledger::kCounterBias + service.grants().tutorialXp())));
    EXPECT_EQ(service.ledger().allowance("mblevelids", Ledger::powerUp("single_cover")), 1);
    expectOnlyTheWonIdPaid(*c, "mblevelids", "single_cover");
}

// A gift box's cells open into the summary's gift boxes, the room's to
// draw; the power-ups among them are at most the room's giftPowerUp a
// round: each is told to the player and paid for its id alone.
TEST_F(WonPowerUpIds, AGiftBoxsPowerUpIsPaidForTheIdTheRoomDrewAndNoMore) {
    BingoClient ann = usesPowerUp("mbgiftids", "gift_box", "1", 4);
    daubWhenCalled(ann, markedCells(ann));
    const auto told = ann.of("giftBoxPowerUp");
    ASSERT_EQ(told.size(), 4u) << "four gift cells, four boxes";
    std::vector<std::string> won;
    std::int64_t coins = 0;
    for (const Message& box : told) {
        if (const std::string id = box.stringAt(0).value_or(""); !id.empty()) won.push_back(id);
        if (box.stringAt(1) == "coins") coins += box.intAt(2).value_or(0);
    }
    ASSERT_LE(won.size(), 1u) << "the room's boxes give one power-up";
    EXPECT_EQ(service.ledger().allowance("mbgiftids", Ledger::kPowerUps), static_cast<std::int64_t>(won.size()))
        << "nothing of any id";
    EXPECT_EQ(service.ledger().allowance("mbgiftids", Ledger::kGiftCoins), coins) << "the boxes' coins, no ceiling";
    if (won.empty()) {
        EXPECT_TRUE(refusedAsStale(raise(*ann.client, "single_cover", 1)));
        return;
    }
    EXPECT_NE(won[0], "randomizer");
    EXPECT_EQ(service.ledger().allowance("mbgiftids", Ledger::powerUp(won[0])), 1);
    expectOnlyTheWonIdPaid(*ann.client, "mbgiftids", won[0]);
}

TEST_F(WonPowerUpIds, AGiftBoxInARoomWhoseBoxesGiveNoPowerUpPaysNone) {
    BingoClient bo = usesPowerUp("mbgiftnone", "gift_box", "2", 1);
    daubWhenCalled(bo, markedCells(bo));
    const auto told = bo.of("giftBoxPowerUp");
    ASSERT_EQ(told.size(), 1u) << "one gift cell, one box";
    EXPECT_EQ(told[0].stringAt(0), "") << "a box that is no power-up names no id";
    EXPECT_NE(told[0].stringAt(1), "powerup");
    EXPECT_EQ(service.ledger().allowance("mbgiftnone", Ledger::kPowerUps), 0);
    EXPECT_TRUE(refusedAsStale(raise(*bo.client, "single_cover", 1)));
}

// A player who leaves a running round after using a power-up is owed that
// power-up back, of its id: the client's pay-back of another id is refused.
TEST_F(WonPowerUpIds, ALeftRoundsCompensationPaysBackTheIdsUsed) {
    BingoClient cy = usesPowerUp("mbleftids", "double_cover", "1", 1);
    EXPECT_EQ(service.ledger().allowance("mbleftids", Ledger::kPowerUps), 0) << "used, and not owed yet";
    cy.room->disconnect();
    run(50);
    EXPECT_EQ(service.ledger().allowance("mbleftids", Ledger::powerUp("double_cover")), 1);
    expectOnlyTheWonIdPaid(*cy.client, "mbleftids", "double_cover");
}

// A power-up pack bought with coins (the store's, and the room panel's in a
// round) pays the ids the service drew and named in the consume's answer:
// the client's save of each told id is paid, a kind it was not told of is
// refused, and nothing of any id is left over.
TEST_F(WonPowerUpIds, ACoinPacksPowerUpsArePaidForTheIdsTheServiceDrewAndNoOthers) {
    const struct {
        const char* what;
        const char* pack;
        std::size_t amount;
        bool inRound;
    } buys[] = {
        {"the store's pack of five", "powerup_pack_5", 5, false},
        {"the room panel's pack of five, in a round", "powerup_pack_5", 5, true},
        {"the store's pack of thirty", "powerup_pack_30", 30, false},
        {"a pack of thirty in a round", "powerup_pack_30", 30, true},
    };
    const std::set<std::string> oncePerGame{"instant_win", "double_payout", "double_xp"};
    int n = 0;
    for (const auto& b : buys) {
        SCOPED_TRACE(b.what);
        const std::string user = "mbpack" + std::to_string(n++);
        ClientPtr c = playerWithoutAnyIdAllowance(user);
        ASSERT_TRUE(c);
        service.vault().credit(user, 5000, "start", 0);
        Done bought;
        c->vault().buy(life, {BuyItemInfo{b.pack, {}}}, bought.ok(), bought.failed());
        await(bought);
        ASSERT_FALSE(bought.error) << bought.error->message;
        const VaultItem* unit = c->vault().first(b.pack);
        ASSERT_TRUE(unit);
        Done consumed;
        c->vault().consume(life, {unit->id}, consumed.ok(), consumed.failed(), b.inRound);
        await(consumed);
        ASSERT_FALSE(consumed.error) << consumed.error->message;

        const std::vector<std::string> told = c->vault().consumedPowerUps();
        ASSERT_EQ(told.size(), b.amount) << "the answer names every power-up of the pack";
        std::map<std::string, int> counts;
        for (const std::string& id : told) ++counts[id];
        EXPECT_EQ(service.ledger().allowance(user, Ledger::kPowerUps), static_cast<std::int64_t>(b.amount));
        for (const auto& [id, count] : counts) {
            EXPECT_EQ(service.ledger().allowance(user, Ledger::powerUp(id)), count) << id;
            if (b.inRound && oncePerGame.contains(id)) {
                EXPECT_EQ(count, 1) << id << " is once per game";
            }
        }
        std::string untold;
        for (const char* id : {"single_cover", "double_cover", "extra_color", "randomizer", "instant_win",
                                      "gift_box", "double_payout", "coins_reward", "double_xp"})
            if (!counts.contains(id)) untold = id;
        // A pack of five leaves four kinds untold at least; a large one may
        // draw every kind.
        if (b.amount < 9) {
            ASSERT_FALSE(untold.empty());
        }
        if (!untold.empty()) {
            EXPECT_TRUE(refusedAsStale(raise(*c, untold, 1))) << "a kind the client was not told of";
        }
        for (const auto& [id, count] : counts) {
            const double before = std::max(0.0, stored(user, id));
            EXPECT_FALSE(raise(*c, id, count)) << "the told " << id;
            EXPECT_EQ(stored(user, id), before + count);
        }
        EXPECT_EQ(service.ledger().allowance(user, Ledger::kPowerUps), 0) << "nothing of any id is left";
        EXPECT_TRUE(refusedAsStale(raise(*c, told.front(), 1))) << "one more than told";
    }
}

// A power-up gift's power-ups are the service's draw at the first claim:
// the answer names them, a claim asked again names the same ones, and only
// those are paid.
TEST_F(WonPowerUpIds, AGiftsPowerUpIsPaidForTheIdTheServiceToldAtItsClaim) {
    verifier.friends.insert({"2001", "2002"});
    ClientPtr ann = socialPlayer("2001");
    ClientPtr bob = socialPlayer("2002");
    ASSERT_TRUE(ann && bob && loadMine(*bob));
    const std::int64_t welcome = service.ledger().allowance("fb2002", Ledger::kPowerUps);
    ASSERT_FALSE(raise(*bob, "randomizer", static_cast<int>(welcome))) << "the welcome power-ups written in";
    RoomPtr annRoom = joinSession(*ann, "ss_2001");
    RoomPtr bobRoom = joinSession(*bob, "ss_2002");
    ASSERT_TRUE(annRoom && bobRoom);
    annRoom->send(Message("giftSent").addString("g1").addString("power_ups").addString("2002"));
    run(50);
    const auto first = askSession(*bobRoom, Message("claimGift").addString("g1"), "giftClaimed");
    ASSERT_TRUE(first);
    ASSERT_EQ(first->stringAt(1).value_or(""), "paid");
    const std::string told = first->stringAt(4).value_or("");
    ASSERT_FALSE(told.empty()) << "the claim names the gift's power-up";
    EXPECT_EQ(told.find(','), std::string::npos) << "the game data's gift is one power-up";
    EXPECT_EQ(service.ledger().allowance("fb2002", Ledger::powerUp(told)), 1);
    const auto again = askSession(*bobRoom, Message("claimGift").addString("g1"), "giftClaimed");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->stringAt(1).value_or(""), "again");
    EXPECT_EQ(again->stringAt(4).value_or(""), told) << "asked again, the same power-up";
    EXPECT_EQ(service.ledger().allowance("fb2002", Ledger::kPowerUps), 1) << "paid once";
    expectOnlyTheWonIdPaid(*bob, "fb2002", told);
}

// Every cause pays power-ups of its ids: a rise of an id takes that id's
// allowance and nothing else, and no cause may pay the stock without ids
// (a programming error, not a record).
TEST_F(WonPowerUpIds, AnIdIsPaidByItsOwnAllowanceAlone) {
    ClientPtr c = playerWithoutAnyIdAllowance("mbmixed");
    ASSERT_TRUE(c);
    service.ledger().record("mbmixed", "wheel turn", Ledger::powerUp("instant_win"), 1);
    service.ledger().record("mbmixed", "gift box", Ledger::powerUp("double_xp"), 2);
    EXPECT_THROW(service.ledger().record("mbmixed", "buy_powerups", Ledger::kPowerUps, 2), std::logic_error);
    EXPECT_EQ(service.ledger().allowance("mbmixed", Ledger::kPowerUps), 3) << "the ids' allowances together";
    EXPECT_TRUE(refusedAsStale(raise(*c, "instant_win", 2))) << "another id's allowance pays no instant_win";
    EXPECT_FALSE(raise(*c, "instant_win", 1)) << "the won one";
    EXPECT_EQ(service.ledger().allowance("mbmixed", Ledger::powerUp("instant_win")), 0);
    EXPECT_EQ(service.ledger().allowance("mbmixed", Ledger::powerUp("double_xp")), 2) << "left as it was";
    EXPECT_TRUE(refusedAsStale(raise(*c, "double_xp", 3)));
    EXPECT_FALSE(raise(*c, "double_xp", 2));
    EXPECT_EQ(service.ledger().allowance("mbmixed", Ledger::kPowerUps), 0);
}

// Level 7 of the shipped table pays 2,000 coins to a player whose number is
// even and 6 tickets to one whose number is odd: the social-network id, or
// a device guest's four hexadecimal digits after the device id's first
// character. Each player is paid its own branch and not the other.
TEST_F(WonPowerUpIds, LevelSevenPaysTheBranchOfThePlayersNumberOnly) {
    const GrantRules& rules = service.grants();
    ASSERT_GE(rules.levelStartXp.size(), 8u);
    const std::int64_t level6 = rules.levelStartXp[5], level7 = rules.levelStartXp[6];
    const struct {
        const char* what;
        std::string socialId;  // empty: the device guest below
        std::string guestId;
        bool coins;            // else tickets
    } players[] = {
        {"an even social id", "1002", "", true},
        {"an odd social id", "1003", "", false},
        {"a device guest whose digits read 0x00a2", "", "mbd00a2levels", true},
        {"a device guest whose digits read 0x00a3", "", "mbd00a3levels", false},
        {"a device guest whose digits read 0xfff1", "", "mbeFFF1-2", false},
    };
    std::int64_t stamp = 31000;
    for (const auto& p : players) {
        SCOPED_TRACE(p.what);
        ClientPtr c = p.socialId.empty() ? guest(p.guestId) : socialPlayer(p.socialId);
        ASSERT_TRUE(c);
        const std::string userId = p.socialId.empty() ? p.guestId : "fb" + p.socialId;
        ASSERT_TRUE(loadMine(*c));
        RoomPtr session = joinSession(*c, "ss_" + userId);
        ASSERT_TRUE(session);
        service.ledger().record(userId, "rounds played", Ledger::kXp, level7);
        ASSERT_FALSE(saveData(*c, "xp", Value(Ledger::kCounterBias + level6)));
        const std::int64_t tickets = service.ledger().allowance(userId, Ledger::kTickets);
        ASSERT_FALSE(saveData(*c, "xp", Value(Ledger::kCounterBias + level7)));
        EXPECT_EQ(service.ledger().allowance(userId, Ledger::kTickets) - tickets, p.coins ? 0 : 6)
            << "level 7's tickets";
        const std::int64_t coins = service.vault().coins(userId);
        changeCoins(*session, 2000, "levelup", ++stamp);
        EXPECT_EQ(service.vault().coins(userId) - coins, p.coins ? 2000 : 0) << "level 7's coins";
        EXPECT_EQ(service.ledger().allowance(userId, Ledger::powerUp("double_cover")), 1)
            << "both branches' Double Daub";
    }
}

// A web guest tests the table with a number it draws at each connection,
// so its level 7 may pay either branch: the first the player takes (the
// coins credited, or tickets written in beyond every other cause), and
// then never the other. What both branches pay (the Double Daub) is paid at
// once.
TEST_F(WonPowerUpIds, AWebGuestsLevelSevenPaysTheBranchItTakesFirstOnly) {
    const GrantRules& rules = service.grants();
    ASSERT_GE(rules.levelStartXp.size(), 8u);
    const std::int64_t level7 = rules.levelStartXp[6];
    const auto ticketCount = [](std::int64_t n) {
        DbObject held;
        held.set("tickets", Value(Ledger::kCounterBias + n));
        return Value(held);
    };
    std::int64_t stamp = 41000;
    for (const bool coinsFirst : {true, false}) {
        SCOPED_TRACE(coinsFirst ? "the coins taken first" : "the tickets taken first");
        const std::string userId = coinsFirst ? "GWlevelcoins" : "GWleveltickets";
        ClientPtr c = guest(userId);
        ASSERT_TRUE(c && loadMine(*c));
        RoomPtr session = joinSession(*c, "ss_" + userId);
        ASSERT_TRUE(session);
        service.ledger().record(userId, "rounds played", Ledger::kXp, level7);
        ASSERT_FALSE(saveData(*c, "xp", Value(Ledger::kCounterBias + level7)));
        EXPECT_EQ(service.ledger().allowance(userId, Ledger::powerUp("double_cover")), 1) << "both branches pay it";
        // Every ticket another cause pays is written in first.
        const std::int64_t pool = service.ledger().allowance(userId, Ledger::kTickets);
        ASSERT_FALSE(saveData(*c, "tickets", ticketCount(pool)));
        const auto creditLevelCoins = [&] {
            const std::int64_t before = service.vault().coins(userId);
            changeCoins(*session, 2000, "levelup", ++stamp);
            return service.vault().coins(userId) - before;
        };
        if (coinsFirst) {
            EXPECT_EQ(creditLevelCoins(), 2000) << "the coins' branch";
            EXPECT_TRUE(refusedAsStale(saveData(*c, "tickets", ticketCount(pool + 6)))) << "and not the tickets'";
        } else {
            EXPECT_FALSE(saveData(*c, "tickets", ticketCount(pool + 6))) << "the tickets' branch";
            EXPECT_EQ(creditLevelCoins(), 0) << "and not the coins'";
            EXPECT_TRUE(refusedAsStale(saveData(*c, "tickets", ticketCount(pool + 12)))) << "once";
        }
    }
}

} // namespace
} // namespace gs::test
