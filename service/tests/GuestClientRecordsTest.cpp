#include <gtest/gtest.h>

#include "runtime/store/SecureStore.h"
#include "service/Guest.h"
#include "service/GuestClientRecords.h"
#include "service/GuestCredentials.h"
#include "service/GuestMerge.h"
#include "service/SaveMergeTarget.h"
#include "service/StoredCounter.h"
#include "SaveWorld.h"
#include "standins/gameservice/client/HashHexa.h"

namespace svc {
namespace {

// A device guest that played and saved, then the player it becomes (here
// another player the stand-in connects simply): the merge reads the guest's
// record over the guest's own connection and writes into the player's real
// save.
struct RealMerge : ::testing::Test {
    testing::SaveWorld world{"svc_real_merge"};
    rt::SecureStore secrets{world.folder.path / "secure.json"};
    std::unique_ptr<SavePlayerIO> guestSave, playerSave;
    gs::ClientPtr accountClient; // the connection of the player the guest becomes

    void SetUp() override {
        Guest::init(world.stores);
        guestSave = world.loadedSave("mbdevice1");
        GuestCredentials(secrets).keep("mbdevice1", world.secrets["mbdevice1"]);
        world.service.ledger().record("mbdevice1", "rounds", gs::Ledger::kXp, 40); // the experience the guest played for
        world.service.ledger().record("mbdevice1", "a pack", gs::Ledger::powerUp("daub"), 3); // and its power-ups
        guestSave->setAttribute("xp", storedCounter(40));
        guestSave->setAttribute("tickets", nlohmann::json{{"tickets", storedCounter(25)}});
        guestSave->setAttribute("powerUps", nlohmann::json{{"daub", 3}});
        guestSave->save();
        world.advanceMs(3000);
        ASSERT_EQ(world.stored("mbdevice1")["powerUps"]["daub"], 3) << "the guest's record is stored";
        guestSave.reset();
        // The coins the guest holds in its vault, as the device keeps them.
        world.service.vault().credit("mbdevice1", 300, "played", 0);
        Guest::setMoney(300);
        Guest::setUpSell(true);
        playerSave = world.loadedSave("GW176670000001234530");
        accountClient = world.client;
    }
    void TearDown() override {
        playerSave.reset();
        accountClient.reset();
        Guest::close();
        UpSell::setMerging(false);
    }

    UpSellContext context(SaveMergeTarget& target, GuestRecordSource& records, int& checks) {
        UpSellContext c;
        c.player = &target;
        c.records = &records;
        c.rules.powerUpIds = {"daub"};
        c.device = true;
        c.udid = "device1";
        c.checkInfoUpsell = [&checks](bool) { ++checks; };
        return c;
    }
    std::int64_t coins() { return world.client->vault().coins(); }
};

TEST_F(RealMerge, TheGuestsRecordReachesThePlayersStoredSaveOnce) {
    // The guest's coins reach the vault as the game's coin manager sends
    // them: a stamped change through the player's session room (setting the
    // save's balance credits nothing).
    gs::RoomPtr session;
    world.client->multiplayer().createJoinRoom(world.life, "ss_GW176670000001234530", "Session_V2", false, {},
                                               {{"enviroment", "WEB"}}, [&](gs::RoomPtr r) { session = std::move(r); },
                                               [](const gs::Error& e) { ADD_FAILURE() << e.message; });
    ASSERT_TRUE(world.loop.runUntil([&] { return session != nullptr; }, 200));
    std::int64_t stamp = 1'700'000'000'000;
    SaveMergeTarget::Hooks hooks;
    hooks.addCoins = [&](std::int64_t amount, const std::string& reason) {
        ++stamp;
        session->send(gs::Message("changeCoins")
                          .addString(gs::encodeHashHexa(static_cast<std::int32_t>(amount), static_cast<double>(stamp)))
                          .addString(reason)
                          .addString(std::to_string(stamp)));
    };
    SaveMergeTarget target(*playerSave, hooks);
    // The account's connection takes the guest's counts, as the game wires it.
    GuestClientRecords records(world.connector, "bingo-test", secrets, [this] { return accountClient; });
    int checks = 0;
    UpSell upsell(context(target, records, checks));
    const auto coinsBefore = coins();
    upsell.init();
    ASSERT_TRUE(world.loop.runUntil([&] { return checks == 1; }, 200));
    world.advanceMs(3000);
    EXPECT_EQ(world.service.vault().coins("GW176670000001234530"), coinsBefore + 300);
    EXPECT_EQ(target.xp(), 40);
    EXPECT_EQ(target.tickets(), 25);
    const nlohmann::json stored = world.stored("GW176670000001234530");
    EXPECT_EQ(stored["powerUps"]["daub"], 3);
    EXPECT_EQ(stored["xp"], storedCounter(40));
    EXPECT_EQ(stored["upsell"]["firstTime"], false);
    EXPECT_EQ(stored["upsell"]["udid"], "device1");

    // The merge closed the switch: a later call in this launch does nothing.
    EXPECT_FALSE(Guest::upSell());
    upsell.init();
    world.advanceMs(3000);
    EXPECT_EQ(checks, 1);
    // Even a switch marked again merges nothing twice.
    Guest::setUpSell(true);
    upsell.init();
    ASSERT_TRUE(world.loop.runUntil([&] { return checks == 2; }, 200));
    world.advanceMs(3000);
    EXPECT_EQ(world.service.vault().coins("GW176670000001234530"), coinsBefore + 300);
    EXPECT_EQ(world.stored("GW176670000001234530")["powerUps"]["daub"], 3) << "the record's power-ups are not added twice";
}

TEST_F(RealMerge, AGuestWithoutItsCredentialOrWithAWrongOneIsNeverReadNorMadeAgain) {
    struct Case {
        const char* what;
        std::optional<std::string> secret;
        bool answered; // an answer (no object) rather than a failed load
    };
    const Case cases[] = {{"no credential on the device", std::nullopt, true},
                          {"a credential the service does not know", "not-the-secret", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        rt::SecureStore store{world.folder.path / (std::string(c.answered ? "none" : "wrong") + ".json")};
        if (c.secret) GuestCredentials(store).keep("mbdevice1", *c.secret);
        GuestClientRecords records(world.connector, "bingo-test", store);
        std::optional<std::optional<nlohmann::json>> answer;
        bool failed = false;
        records.load("mbdevice1", [&](std::optional<nlohmann::json> d) { answer = d; }, [&] { failed = true; });
        ASSERT_TRUE(world.loop.runUntil([&] { return answer.has_value() || failed; }, 200));
        EXPECT_EQ(answer.has_value(), c.answered);
        if (answer) {
            EXPECT_FALSE(answer->has_value());
        }
        EXPECT_EQ(world.stored("mbdevice1")["powerUps"]["daub"], 3) << "the guest's record is untouched";
    }
}

// A guest that bought and won more than every player's one-time grants: the
// account it merges into takes its counts with the guest's secret, so the
// account's save carrying them is the service's to accept; neither the guest
// nor the account takes part in another hand-over.
TEST_F(RealMerge, AGuestsWholeStockAndBingosReachTheAccountItMergesInto) {
    const std::string account = "GW176670000001234530";
    // What the guest's stock was paid by, id by id.
    world.service.ledger().record("mbdevice1", "buy_powerups", gs::Ledger::powerUp("daub"), 20);
    world.service.ledger().record("mbdevice1", "buy_powerups", gs::Ledger::powerUp("mark"), 10);
    world.service.ledger().record("mbdevice1", "claim", gs::Ledger::kBingos, 4);
    {
        auto again = world.loadedSave("mbdevice1");
        again->setAttribute("powerUps", nlohmann::json{{"daub", 12}, {"mark", 5}});
        again->setAttribute("bingos", storedCounter(4));
        again->save();
        world.advanceMs(3000);
    }
    ASSERT_EQ(world.stored("mbdevice1")["powerUps"]["daub"], 12) << "the guest's own ledger paid for its stock";
    SaveMergeTarget target(*playerSave, {});
    GuestClientRecords records(world.connector, "bingo-test", secrets, [this] { return accountClient; });
    int checks = 0;
    UpSellContext c = context(target, records, checks);
    c.rules.powerUpIds = {"daub", "mark"};
    UpSell upsell(std::move(c));
    upsell.init();
    ASSERT_TRUE(world.loop.runUntil([&] { return checks == 1; }, 200));
    world.advanceMs(3000);
    const nlohmann::json stored = world.stored(account);
    EXPECT_EQ(stored["powerUps"]["daub"], 12);
    EXPECT_EQ(stored["powerUps"]["mark"], 5);
    EXPECT_EQ(stored["bingos"], storedCounter(4));

    // A second hand-over of either is refused, and pays nothing.
    const std::int64_t left = world.service.ledger().allowance(account, gs::Ledger::kPowerUps);
    EXPECT_FALSE(world.service.ledger().handOverGuest("mbdevice1", "GWother", nullptr, nullptr, world.service.grants()));
    EXPECT_FALSE(world.service.ledger().handOverGuest("mbdevice2", account, nullptr, nullptr, world.service.grants()));
    EXPECT_FALSE(world.service.ledger().handOverGuest(account, "GWother", nullptr, nullptr, world.service.grants()))
        << "no chain of hand-overs";
    EXPECT_EQ(world.service.ledger().allowance(account, gs::Ledger::kPowerUps), left);
    EXPECT_EQ(world.service.ledger().allowance("GWother", gs::Ledger::kPowerUps), 0);
}

} // namespace
} // namespace svc
