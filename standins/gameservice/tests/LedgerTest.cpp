// The service's ledger of the counters it owns in a player's record: a save
// raises the power-up stock or the bingo count only as far as a recorded
// cause pays for it; a used power-up leaves the stored stock.
#include "standins/gameservice/client/HashHexa.h"
#include "standins/gameservice/tests/LedgerFixture.h"
#include "standins/iapstore/Receipt.h"

namespace gs::test {
namespace {

Value medals(int count) {
    DbObject holder;
    holder.set("bingoMedals", Value(count));
    return Value(holder);
}

// The premium power-up pack of the game data, as the device store sells it.
constexpr const char* kPremiumProduct = "com.bingo.client.powerup_pack_premium";
constexpr int kPremiumPowerUps = 80;

nlohmann::json storeReport(const std::string& product, const std::string& transaction,
                           const std::string& key = ledgerSettings().purchaseReceiptKey) {
    return {{"productId", product}, {"transactionId", transaction}, {"purchaseDate", 1000},
            {"receipt", standin::signReceipt(key, product, transaction, 1000)}};
}

TEST_F(LedgerFlow, PowerUpsRiseOnlyAsFarAsAPurchaseOrAGrantPays) {
    ClientPtr c = guest("mbpat");
    // The first load pays no power-up: the welcome packs are paid by id
    // when they are claimed.
    EXPECT_TRUE(refusedAsStale(saveData(*c, "powerUps", powerUps(1, 0))));
    ASSERT_FALSE(giveStock(*c, "mbpat", 4));
    EXPECT_TRUE(refusedAsStale(saveData(*c, "powerUps", powerUps(5, 0))));
    EXPECT_EQ(stored("mbpat", "single_cover"), 4);

    // Falling is always accepted, and a fall pays for no later rise.
    EXPECT_FALSE(saveData(*c, "powerUps", powerUps(0, 0)));
    EXPECT_TRUE(refusedAsStale(saveData(*c, "powerUps", powerUps(1, 0))));

    service.vault().credit("mbpat", 5000, "bonus", 0);
    RoomPtr session = joinSession(*c, "ss_pat");
    ASSERT_TRUE(session);
    changeCoins(*session, -400, "buy_powerups", 2000); // no package costs 400
    changeCoins(*session, -500, "buy_smileys", 2001);   // another reason
    EXPECT_TRUE(refusedAsStale(saveData(*c, "powerUps", powerUps(1, 0))));
    changeCoins(*session, -500, "buy_powerups", 2002);  // a package's price: the charge pays none either
    EXPECT_TRUE(refusedAsStale(saveData(*c, "powerUps", powerUps(1, 0))));
    EXPECT_TRUE(refusedAsStale(saveData(*c, "powerUps", powerUps(0, 1))));
    EXPECT_EQ(service.vault().coins("mbpat"), 3600);
}

// A charge resent with its stamp (the client's journal after a reconnect)
// is taken once, and a pack's price charged as a coin change pays no
// power-up (a pack's are drawn when its unit is consumed).
TEST_F(LedgerFlow, AResentPackChargeIsTakenOnceAndPaysNoPowerUp) {
    ClientPtr c = guest("mbresend");
    ASSERT_TRUE(loadMine(*c));
    service.vault().credit("mbresend", 2000, "bonus", 0);
    RoomPtr session = joinSession(*c, "ss_resend");
    ASSERT_TRUE(session);
    for (int i = 0; i < 3; ++i) changeCoins(*session, -500, "buy_powerups", 7000);
    EXPECT_EQ(service.vault().coins("mbresend"), 1500);
    EXPECT_EQ(service.ledger().allowance("mbresend", Ledger::kPowerUps), 0);
}

// The game data's first-time coins (5000) bound the first-time credit.
TEST_F(LedgerFlow, TheFirstTimeCoinsAreAtMostWhatTheGameDataGives) {
    ClientPtr c = guest("mbfirst");
    RoomPtr session = joinSession(*c, "ss_first");
    ASSERT_TRUE(session);
    changeCoins(*session, 6000, "first_time", 7100);
    EXPECT_EQ(service.vault().coins("mbfirst"), 0);
    changeCoins(*session, 5000, "first_time", 7101);
    EXPECT_EQ(service.vault().coins("mbfirst"), 5000);
}

TEST_F(LedgerFlow, TheWelcomeGrantIsPaidOncePerPlayerEvenWhenTheRecordIsMadeAgain) {
    ClientPtr c = guest("mbre");
    ASSERT_TRUE(loadMine(*c));
    RoomPtr session = joinSession(*c, "ss_re");
    ASSERT_TRUE(session);
    const auto claim = [&](const char* request) {
        const auto told = askSession(*session, Message("claimWelcomePowerUps").addString(request).addString("afterTutorial"),
                                     "welcomePowerUps");
        return told ? told->stringAt(2).value_or("") : std::string();
    };
    const std::string first = claim("w1");
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(service.ledger().allowance("mbre", Ledger::kPowerUps), 3);
    Done d;
    c->objectDatabase().deleteKeys(life, "PlayerObjects", {"mbre"}, d.ok(), d.failed());
    await(d);
    EXPECT_TRUE(d.error) << "the player's record is the service's to delete";
    ASSERT_TRUE(loadMine(*c));
    // The record stays; the welcome pack, claimed again, pays no second time.
    EXPECT_EQ(claim("w2"), first);
    EXPECT_EQ(service.ledger().allowance("mbre", Ledger::kPowerUps), 3);
}

TEST_F(LedgerFlow, BingosRiseByTheClaimsTheRoomConfirmed) {
    BingoClient ann = join("mbann", "Ann");
    const std::int64_t none = Ledger::kCounterBias;
    EXPECT_FALSE(saveData(*ann.client, "bingos", Value(none)));
    EXPECT_TRUE(refusedAsStale(saveData(*ann.client, "bingos", Value(none + 1))));

    buyAndStart({&ann});
    runBalls(15); // column B is complete
    select(ann, 0, ann.numbersAt(0, column(1)));
    ann.send(Message("bingo").addUInt(0));
    run(50);
    ASSERT_EQ(ann.lastBool("bingoConfirm", 1), true);
    EXPECT_FALSE(saveData(*ann.client, "bingos", Value(none + 1)));
    EXPECT_TRUE(refusedAsStale(saveData(*ann.client, "bingos", Value(none + 2))));
}

TEST_F(LedgerFlow, AUsedPowerUpLeavesTheStoredStockAndLeavingTheRoundPaysItBack) {
    BingoClient ann = join("mbann", "Ann");
    ASSERT_FALSE(giveStock(*ann.client, "mbann", 6));
    buyAndStart({&ann});
    runBalls(1);
    ann.send(Message("requestPowerUp").addInt(1));
    run(50);
    const std::string id = ann.lastText("requestPowerUp", 0);
    ASSERT_EQ(id, "single_cover");
    ann.send(Message("activePowerUp").addString(id).addInt(0).addInt(2));
    run(50);
    ASSERT_EQ(ann.lastBool("activePowerUp", 2), true);
    EXPECT_EQ(stored("mbann", id), 5);

    // A client that keeps the used one in its count is refused.
    EXPECT_TRUE(refusedAsStale(saveData(*ann.client, "powerUps", powerUps(6))));
    // Leaving the running round owes the player what it used there.
    ann.room->disconnect();
    run(50);
    EXPECT_FALSE(saveData(*ann.client, "powerUps", powerUps(6)));
    EXPECT_TRUE(refusedAsStale(saveData(*ann.client, "powerUps", powerUps(7))));
}

// Leaving the round the player won, right after its bingo, gives nothing
// back: the power-up played and the win was paid.
TEST_F(LedgerFlow, APowerUpUsedInARoundThePlayerWonStaysSpentWhenItLeaves) {
    BingoClient ann = join("mbann", "Ann");
    ASSERT_FALSE(giveStock(*ann.client, "mbann", 6));
    buyAndStart({&ann});
    runBalls(1);
    ann.send(Message("requestPowerUp").addInt(1));
    run(50);
    const std::string id = ann.lastText("requestPowerUp", 0);
    ASSERT_EQ(id, "single_cover");
    ann.send(Message("activePowerUp").addString(id).addInt(0).addInt(2));
    run(50);
    ASSERT_EQ(ann.lastBool("activePowerUp", 2), true);
    runBalls(14); // column B is complete
    select(ann, 0, ann.numbersAt(0, column(1)));
    ann.send(Message("bingo").addUInt(0));
    run(50);
    ASSERT_EQ(ann.lastBool("bingoConfirm", 1), true);
    ann.room->disconnect(); // before the round's end
    run(50);
    EXPECT_TRUE(refusedAsStale(saveData(*ann.client, "powerUps", powerUps(6))));
    EXPECT_FALSE(saveData(*ann.client, "powerUps", powerUps(5)));
}

TEST_F(LedgerFlow, EachLevelReachedPaysItsPowerUpRewardOnce) {
    ClientPtr c = guest("mblv");
    auto xp = [](std::int64_t points) { return Value(Ledger::kCounterBias + points); };
    ASSERT_FALSE(giveStock(*c, "mblv", 6)); // a start stock, its cause used
    service.ledger().record("mblv", "tutorial top-up", Ledger::kXp, 90);
    ASSERT_FALSE(saveData(*c, "xp", xp(89)));             // still level 1
    EXPECT_TRUE(refusedAsStale(saveData(*c, "powerUps", powerUps(7))));
    ASSERT_FALSE(saveData(*c, "xp", xp(90))); // level 2: a single cover
    EXPECT_FALSE(saveData(*c, "powerUps", powerUps(7)));
    EXPECT_TRUE(refusedAsStale(saveData(*c, "powerUps", powerUps(8))));
    // Falling back and reaching the level again pays nothing more.
    ASSERT_FALSE(saveData(*c, "xp", xp(0)));
    service.ledger().record("mblv", "rounds played", Ledger::kXp, 90);
    ASSERT_FALSE(saveData(*c, "xp", xp(90)));
    EXPECT_TRUE(refusedAsStale(saveData(*c, "powerUps", powerUps(8))));
    // Levels 3 to 6 pay coins, tickets and rooms; level 7 a double cover.
    service.ledger().record("mblv", "rounds played", Ledger::kXp, 750);
    ASSERT_FALSE(saveData(*c, "xp", xp(840)));
    EXPECT_FALSE(saveData(*c, "powerUps", powerUps(7, 1)));
    EXPECT_TRUE(refusedAsStale(saveData(*c, "powerUps", powerUps(7, 2))));
}

// A refused create of the player's own record leaves nothing recorded: the
// levels its experience names are not paid before the player reaches them,
// whether the record already exists or was deleted first.
TEST_F(LedgerFlow, ARefusedCreateOfTheOwnRecordPaysNoLevelReward) {
    ClientPtr c = guest("mbmade");
    ASSERT_FALSE(giveStock(*c, "mbmade", 6)); // a start stock, its cause used
    DbObject data;
    data.set("xp", Value(Ledger::kCounterBias + 1'000'000));
    DbObject props;
    props.set("data", Value(data));
    for (bool deleteFirst : {false, true}) {
        if (deleteFirst) {
            Done gone;
            c->objectDatabase().deleteKeys(life, "PlayerObjects", {"mbmade"}, gone.ok(), gone.failed());
            await(gone);
            ASSERT_TRUE(gone.error) << "the player's record is the service's to delete";
        }
        Result<ObjectPtr> made;
        c->objectDatabase().createObject(life, "PlayerObjects", "mbmade", props, made.ok(), made.failed());
        await(made);
        EXPECT_TRUE(made.error) << "create after delete: " << deleteFirst;
        EXPECT_TRUE(refusedAsStale(saveData(*c, "powerUps", powerUps(7)))) << "create after delete: " << deleteFirst;
    }
}

TEST_F(LedgerFlow, MedalsNeverRiseByTheClientsOwnSaveAndFallFreely) {
    ClientPtr c = guest("mbmedal");
    EXPECT_TRUE(refusedAsStale(saveData(*c, "bingoMedals", medals(5))));
    EXPECT_EQ(service.ledger().allowance("mbmedal", Ledger::kMedals), 0);
    // Medals a recorded cause paid (a round's) may arrive.
    service.ledger().record("mbmedal", "round medals", Ledger::kMedals, 4);
    EXPECT_FALSE(saveData(*c, "bingoMedals", medals(4)));
    EXPECT_TRUE(refusedAsStale(saveData(*c, "bingoMedals", medals(5))));
    EXPECT_FALSE(saveData(*c, "bingoMedals", medals(1))); // spent on a collection item
    EXPECT_TRUE(refusedAsStale(saveData(*c, "bingoMedals", medals(2))));
}

// A device store's receipt of the premium pack pays its power-ups once per
// transaction, whoever reports it again.
TEST_F(LedgerFlow, ADeviceReceiptOfThePremiumPackPaysItsPowerUpsOncePerTransaction) {
    ClientPtr c = guest("mbprem");
    ClientPtr other = guest("mbother");
    ASSERT_TRUE(loadMine(*c) && loadMine(*other));
    auto verify = [&](Client& who, const nlohmann::json& report) {
        Done d;
        who.vault().verifyPurchase(life, report, d.ok(), d.failed());
        await(d);
        return d.error;
    };
    nlohmann::json forged = storeReport(kPremiumProduct, "p-0", "not-the-stores-key");
    auto refused = verify(*c, forged);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->code, ErrorCode::AccessDenied);
    EXPECT_EQ(service.ledger().allowance("mbprem", Ledger::kPowerUps), 0);

    const nlohmann::json report = storeReport(kPremiumProduct, "p-1");
    EXPECT_FALSE(verify(*c, report));
    EXPECT_EQ(service.ledger().allowance("mbprem", Ledger::kPowerUps), kPremiumPowerUps);
    EXPECT_FALSE(verify(*c, report)) << "a repeated report verifies, and pays nothing more";
    EXPECT_EQ(service.ledger().allowance("mbprem", Ledger::kPowerUps), kPremiumPowerUps);
    auto stolen = verify(*other, report);
    ASSERT_TRUE(stolen);
    EXPECT_EQ(stolen->code, ErrorCode::AccessDenied);
    EXPECT_EQ(service.ledger().allowance("mbother", Ledger::kPowerUps), 0);

    // The pack's power-ups are the ids the service drew and told.
    DbObject told;
    for (const std::string& id : c->vault().consumedPowerUps())
        told.set(id, Value(static_cast<int>(told.find(id) ? told.find(id)->asNumber().value_or(0) : 0) + 1));
    ASSERT_EQ(c->vault().consumedPowerUps().size(), static_cast<std::size_t>(kPremiumPowerUps));
    EXPECT_FALSE(saveData(*c, "powerUps", Value(told)));
    told.set("single_cover", Value(static_cast<int>(told.find("single_cover") ? told.find("single_cover")->asNumber().value_or(0) : 0) + 1));
    EXPECT_TRUE(refusedAsStale(saveData(*c, "powerUps", Value(told))));
    // A ticket pack's receipt verifies but pays no power-ups.
    EXPECT_FALSE(verify(*c, storeReport("com.bingo.client.tickets_pack_1", "p-2")));
    EXPECT_EQ(service.ledger().allowance("mbprem", Ledger::kPowerUps), 0);
}

TEST(LedgerLevelRules, BranchesOfTheLevelTableCountTheirLargerRewardLevelByLevel) {
    GrantRules rules;
    addLevelRules(rules, R"(<levelProgression><levels><level/>
        <if cond="userId % 2 == 0"><level reward2="DoubleDaub,1"/><level reward1="Coins,5"/>
        <else/><level reward1="Tickets,6" reward2="SingleDaub,2"/></if>
        <level reward1="Room,3" reward2="GiftBox,x"/><level reward1="Coins,9" reward2="DoubleXP,4"/></levels></levelProgression>)");
    EXPECT_EQ(rules.levelPowerUps, (std::vector<std::int64_t>{0, 2, 0, 0, 4}));
    EXPECT_EQ(rules.levelStartXp, (std::vector<std::int64_t>{0, 90, 180, 300, 450}));
    EXPECT_EQ(rules.levelAt(0), 1u);
    EXPECT_EQ(rules.levelAt(89), 1u);
    EXPECT_EQ(rules.levelAt(90), 2u);
    EXPECT_EQ(rules.levelAt(1'000'000), 5u);
    addLevelRules(rules, "<levelProgression><levels>");
    EXPECT_EQ(rules.levelPowerUps.size(), 5u) << "an unreadable table changes nothing";
}

TEST_F(LedgerFlow, AGiftBoxPutOnACardPaysThePowerUpItsGiftMayHold) {
    BingoClient ann = join("mbgift", "Ann");
    ASSERT_FALSE(giveStock(*ann.client, "mbgift", 6, "gift_box"));
    DbObject onlyGifts;
    onlyGifts.set("gift_box", Value(6));
    buyAndStart({&ann});
    runBalls(1);
    ann.send(Message("requestPowerUp").addInt(1));
    run(50);
    ASSERT_EQ(ann.lastText("requestPowerUp", 0), "gift_box");
    ann.send(Message("activePowerUp").addString("gift_box").addInt(0).addInt(2));
    run(50);
    ASSERT_EQ(ann.lastBool("activePowerUp", 2), true);
    daubWhenCalled(ann, markedCells(ann));
    // One card, one gift cell, one box: a power-up only where the room drew
    // one, and then the one it told.
    const auto told = ann.of("giftBoxPowerUp");
    ASSERT_EQ(told.size(), 1u);
    const std::string drawn = told[0].stringAt(0).value_or("");
    EXPECT_EQ(drawn.empty(), told[0].stringAt(1) != "powerup");
    EXPECT_EQ(service.ledger().allowance("mbgift", Ledger::kPowerUps), drawn.empty() ? 0 : 1);
    onlyGifts.set("gift_box", Value(drawn == "gift_box" ? 6 : 5));
    if (!drawn.empty() && drawn != "gift_box") onlyGifts.set(drawn, Value(1));
    EXPECT_FALSE(saveData(*ann.client, "powerUps", Value(onlyGifts))) << "the used gift box off, the drawn one in";
    onlyGifts.set("double_xp", Value(drawn == "double_xp" ? 2 : 1));
    EXPECT_TRUE(refusedAsStale(saveData(*ann.client, "powerUps", Value(onlyGifts))));
}

// Spins a save writes away pay no prize, and a slot machine bet the client
// charges itself pays no power-up: the service pays the turns and spins it
// draws.
TEST_F(LedgerFlow, ASpinWrittenAwayPaysNoPowerUpAndAClientsSlotBetNone) {
    ClientPtr c = guest("GWwheel");
    EXPECT_FALSE(giveStock(*c, "GWwheel", 6)); // a start stock, its cause used
    DbObject spins;
    spins.set("spins", Value(5));
    EXPECT_FALSE(saveData(*c, "spins", Value(spins)));
    EXPECT_TRUE(refusedAsStale(saveData(*c, "powerUps", powerUps(7))));
    // Two spins written away pay no prize, then or later.
    spins.set("spins", Value(3));
    EXPECT_FALSE(saveData(*c, "spins", Value(spins)));
    EXPECT_EQ(service.ledger().allowance("GWwheel", Ledger::kPowerUps), 0);
    EXPECT_TRUE(refusedAsStale(saveData(*c, "powerUps", powerUps(7)))) << "no power-up after them";

    service.vault().credit("GWwheel", 1000, "bonus", 0);
    RoomPtr session = joinSession(*c, "ss_GWwheel");
    ASSERT_TRUE(session);
    changeCoins(*session, 100, "Slot Machine Bet Amount", 3000); // a credit is no bet
    changeCoins(*session, -25, "Slot Machine Bet Amount", 3001);
    changeCoins(*session, -25, "Slot Machine Bet Amount", 3002);
    EXPECT_EQ(service.ledger().allowance("GWwheel", Ledger::kPowerUps), 0);
    EXPECT_TRUE(refusedAsStale(saveData(*c, "powerUps", powerUps(8))));
}

TEST(LedgerMiniGameRules, TheWheelAndTheSlotMachinePayPowerUpsOnlyWithAPowerUpPrize) {
    GrantRules rules;
    addMiniGameRules(rules, R"(<r><iaSpinner><prize type="coins"/><prize type="powerUps"/></iaSpinner></r>)",
                     R"(<paytable><icon symbol="coins1"/><icon symbol="pups1"/></paytable>)");
    EXPECT_EQ(rules.wheelPowerUpsPerSpin, 1);
    EXPECT_EQ(rules.slotPowerUpsPerBet, 1);
    addMiniGameRules(rules, R"(<r><iaSpinner><prize type="coins"/></iaSpinner></r>)", "not a document");
    EXPECT_EQ(rules.wheelPowerUpsPerSpin, 0);
    EXPECT_EQ(rules.slotPowerUpsPerBet, 0);
}

} // namespace
} // namespace gs::test
