// The service-backed save against the embedded game service on the virtual
// clock: the 1 s debounce, the 10 s cycle, ten tries 1 s apart, a request
// that arrives while a write is in flight, a record changed elsewhere, the
// attributes only the service writes, and the vault's money.
#include <gtest/gtest.h>

#include "SaveWorld.h"
#include "service/StoredCounter.h"

namespace svc {
namespace {

using nlohmann::json;
using testing::SaveWorld;

struct Answers {
    std::vector<std::string> log;
    Save::SaveCallback ok(const std::string& name) {
        return [this, name] { log.push_back("ok " + name); };
    }
    Save::ErrorCallback failed(const std::string& name) {
        return [this, name](const std::optional<SaveResult>& r) { log.push_back("error " + name + (r ? " " + r->error : "")); };
    }
};

TEST(SavePlayerIOTest, TenRequestsInABurstCostOneWriteAnsweredNewestFirst) {
    for (double spacing : {100.0, 500.0}) {
        SCOPED_TRACE(spacing);
        SaveWorld world;
        auto save = world.loadedSave();
        world.service.ledger().record("mbdevice1", "rounds", gs::Ledger::kXp, 9); // experience rounds earned
        Answers answers;
        for (int i = 0; i < 10; ++i) {
            save->setAttribute("xp", storedCounter(i));
            save->save(answers.ok(std::to_string(i)), answers.failed(std::to_string(i)));
            if (i < 9) world.advanceMs(spacing);
        }
        world.advanceMs(950);
        EXPECT_EQ(save->writesSent(), 0) << "the write waits 1 s after the latest request";
        world.advanceMs(300);
        EXPECT_EQ(save->writesSent(), 1);
        ASSERT_EQ(answers.log.size(), 10u);
        for (int i = 0; i < 10; ++i) EXPECT_EQ(answers.log[i], "ok " + std::to_string(9 - i));
        EXPECT_FALSE(save->unsaved());
        EXPECT_FALSE(save->repeatArmed());
        EXPECT_EQ(counterValue(world.stored()["xp"]), 9);
        // A request without callbacks is not queued but still leads to a write.
        save->save();
        world.advanceMs(1300);
        EXPECT_EQ(save->writesSent(), 2);
        EXPECT_FALSE(save->unsaved());
    }
}

TEST(SavePlayerIOTest, AFailingServiceIsTriedTenTimesThenANewCycleAnswersTheSameRequests) {
    SaveWorld world;
    auto save = world.loadedSave();
    world.service.faults().failNextCalls["db.save"] = 1000;
    world.service.ledger().record("mbdevice1", "rounds", gs::Ledger::kXp, 5); // experience rounds earned
    Answers answers;
    save->setAttribute("xp", storedCounter(5));
    save->save(answers.ok("a"), answers.failed("a"));
    world.advanceMs(1000);
    world.advanceMs(10);
    ASSERT_EQ(save->writesSent(), 1);
    world.advanceMs(8500);
    EXPECT_TRUE(answers.log.empty()) << "the error waits for the tenth try";
    EXPECT_LT(save->writesSent(), 10);
    world.advanceMs(1000);  // 9.5 s after the first write: ten tries, each 1 s after the last failure
    EXPECT_EQ(save->writesSent(), 10);
    EXPECT_EQ(answers.log, std::vector<std::string>{"error a"});
    EXPECT_TRUE(save->unsaved());
    EXPECT_TRUE(save->repeatArmed());
    // The service recovers; the repeat timer's cycle (10 s after the first
    // write) writes again and answers the same request.
    world.service.faults().failNextCalls.clear();
    world.advanceMs(700);
    EXPECT_EQ(answers.log, (std::vector<std::string>{"error a", "ok a"}));
    EXPECT_FALSE(save->unsaved());
    EXPECT_EQ(counterValue(world.stored()["xp"]), 5);
}

TEST(SavePlayerIOTest, ARequestDuringAWriteInFlightIsAnsweredByTheWriteThatCarriesIt) {
    SaveWorld world;
    auto save = world.loadedSave();
    world.service.faults().answerDelayMs = 3000;
    world.service.ledger().record("mbdevice1", "rounds", gs::Ledger::kXp, 1); // experience rounds earned
    Answers answers;
    save->setAttribute("xp", storedCounter(1));
    save->save(answers.ok("first"), answers.failed("first"));
    world.advanceMs(1100);  // the first write is sent and in flight until ~4.1 s
    ASSERT_EQ(save->writesSent(), 1);
    world.service.ledger().record("mbdevice1", "claim", gs::Ledger::kBingos, 2); // two confirmed claims
    save->setAttribute("bingos", storedCounter(2));
    save->save(answers.ok("second"), answers.failed("second"));
    world.advanceMs(3100);
    EXPECT_EQ(answers.log, std::vector<std::string>{"ok first"});
    EXPECT_TRUE(save->unsaved()) << "the later change is not written yet";
    world.advanceMs(3200);
    EXPECT_EQ(answers.log, (std::vector<std::string>{"ok first", "ok second"}));
    EXPECT_FALSE(save->unsaved());
    EXPECT_EQ(counterValue(world.stored()["bingos"]), 2);
}

TEST(SavePlayerIOTest, AConflictReloadsAndKeepsBothSidesChanges) {
    SaveWorld world;
    auto save = world.loadedSave();
    // Another writer changes the record after this client loaded it.
    world.service.objects().update(
        "PlayerObjects", "mbdevice1", std::nullopt,
        [](gs::DbObject& props) {
            gs::DbObject data = props.getObject("data") ? *props.getObject("data") : gs::DbObject{};
            data.set("whatsNewXML", gs::Value("news"));
            props.set("data", gs::Value(data));
        },
        [](const gs::DbObject&, const gs::DbObject&) {});
    world.service.ledger().record("mbdevice1", "rounds", gs::Ledger::kXp, 77); // experience rounds earned
    Answers answers;
    save->setAttribute("xp", storedCounter(77));
    save->save(answers.ok("x"), answers.failed("x"));
    world.advanceMs(1500);
    EXPECT_EQ(answers.log, std::vector<std::string>{"ok x"});
    json stored = world.stored();
    EXPECT_EQ(counterValue(stored["xp"]), 77);
    EXPECT_EQ(stored["whatsNewXML"], "news");
    EXPECT_EQ(save->attribute("whatsNewXML"), "news");
}

TEST(SavePlayerIOTest, ServerOwnedAttributesSurviveAClearAndLaterSavesSucceed) {
    SaveWorld world;
    world.service.objects().loadOrCreate("PlayerObjects", "mbdevice1");
    world.service.objects().update(
        "PlayerObjects", "mbdevice1", std::nullopt,
        [](gs::DbObject& props) {
            gs::DbObject data;
            data.set("tester", gs::Value(true));
            data.set("xp", gs::Value(std::int64_t{storedCounter(3)}));
            props.set("data", gs::Value(data));
        },
        [](const gs::DbObject&, const gs::DbObject&) {});
    auto save = world.loadedSave();
    EXPECT_EQ(save->attribute("tester"), true);
    Answers answers;
    save->setCommonProperties(json::object());  // the console's clear-data
    save->save(answers.ok("clear"), answers.failed("clear"));
    world.advanceMs(1300);
    save->setAttribute("tester", false);  // the client may not change it
    world.service.ledger().record("mbdevice1", "rounds", gs::Ledger::kXp, 1); // experience rounds earned
    save->setAttribute("xp", storedCounter(1));
    save->save(answers.ok("later"), answers.failed("later"));
    world.advanceMs(1300);
    EXPECT_EQ(answers.log, (std::vector<std::string>{"ok clear", "ok later"}));
    EXPECT_EQ(world.stored()["tester"], true);
    EXPECT_EQ(counterValue(world.stored()["xp"]), 1);
}

TEST(SavePlayerIOTest, NoClientForcedIdAndNoRecordNeverLoseARequestSilently) {
    SaveWorld world;
    Answers answers;
    SavePlayerIO offline(world.loop, SaveContext{}, SaveParams{});
    offline.save(answers.ok("n"), answers.failed("n"));
    std::optional<SaveResult> loadResult;
    offline.load([&](const SaveResult& r) { loadResult = r; });
    EXPECT_EQ(answers.log, std::vector<std::string>{"error n Error_NotConnected"});
    ASSERT_TRUE(loadResult);
    EXPECT_EQ(loadResult->error, SaveResult::Error_NotConnected);

    // Before the first load nothing is written; the cycle writes after it.
    auto client = world.connect("mbdevice2");
    SavePlayerIO early(world.loop, SaveContext{}, SaveParams{}, client);
    early.save(answers.ok("early"), answers.failed("early"));
    world.advanceMs(1500);
    EXPECT_EQ(early.writesSent(), 0);
    early.load([](const SaveResult&) {});
    world.advanceMs(9800);
    EXPECT_EQ(early.writesSent(), 1);
    EXPECT_EQ(answers.log.back(), "ok early");
    early.forceSave();  // nothing requested: nothing sent, the timer stops
    EXPECT_EQ(early.writesSent(), 1);
    EXPECT_FALSE(early.repeatArmed());

    SavePlayerIO::setForceFBID("123");
    early.save(answers.ok("view"), answers.failed("view"));
    EXPECT_EQ(answers.log.back(), "error view Error_Failed") << "a viewed record refuses saves visibly";
}

TEST(SavePlayerIOTest, MoneyIsTheVaultBalance) {
    SaveWorld world;
    world.service.vault().credit("mbdevice1", 10000, "first_time", 0);
    auto save = world.loadedSave();
    world.advanceMs(100);
    const std::int64_t start = save->money();
    ASSERT_EQ(start, 10000);
    save->setMoney(start);
    world.advanceMs(100);
    EXPECT_EQ(world.service.vault().coins("mbdevice1"), start) << "the same balance sends nothing";
    // Raising the balance is no way to credit coins: nothing is sent.
    save->setMoney(start + 10000);
    world.advanceMs(200);
    EXPECT_EQ(world.service.vault().coins("mbdevice1"), start);
    EXPECT_EQ(save->money(), start);
    save->setMoney(start - 2500);
    world.advanceMs(200);
    EXPECT_EQ(world.service.vault().coins("mbdevice1"), start - 2500);
    EXPECT_EQ(save->money(), start - 2500);
    EXPECT_FALSE(save->commonProperties().contains("inventory"));

    // A client handle refreshes the vault first, then the login callback runs.
    int logins = 0;
    SaveParams params;
    params.loginCallBack = [&] {
        EXPECT_EQ(save->money(), start - 2500);
        ++logins;
    };
    SavePlayerIO second(world.loop, SaveContext{}, std::move(params));
    EXPECT_FALSE(second.isLoggedIn());
    second.setClient(world.connect("mbdevice1"));
    EXPECT_EQ(logins, 0) << "the callback waits for the refresh";
    world.advanceMs(200);
    EXPECT_EQ(logins, 1);
    EXPECT_EQ(second.money(), start - 2500);
}

TEST(SavePlayerIOTest, TheServicesPowerUpStockStandsAgainstARaisedSaveAndAnHonestSaveStillLands) {
    SaveWorld world;
    auto save = world.loadedSave();
    Answers answers;
    // Two single covers a pack the service drew of that kind paid.
    world.service.ledger().record("mbdevice1", "a pack", gs::Ledger::powerUp("single_cover"), 2);
    save->setAttribute("powerUps", nlohmann::json{{"single_cover", 2}});
    save->save(answers.ok("grant"), answers.failed("grant"));
    world.advanceMs(1100);
    ASSERT_EQ(answers.log, std::vector<std::string>{"ok grant"});

    // A power-up used in a room leaves the stored stock at once.
    world.service.objects().update("PlayerObjects", "mbdevice1", std::nullopt,
                                   [](gs::DbObject& o) { o.getObject("data")->getObject("powerUps")->set("single_cover", 1); },
                                   [](const gs::DbObject&, const gs::DbObject&) {});
    // The client counts it off too; its save finds a newer version, loads it
    // again and lands.
    save->setAttribute("powerUps", nlohmann::json{{"single_cover", 1}});
    save->setAttribute("coinsShown", 10);
    save->save(answers.ok("used"), answers.failed("used"));
    world.advanceMs(1100);
    EXPECT_EQ(answers.log.back(), "ok used");
    EXPECT_EQ(world.stored()["powerUps"]["single_cover"], 1);
    EXPECT_EQ(world.stored()["coinsShown"], 10);

    // A raised stock no cause pays for is never written: refused again
    // after the reload, the save takes the service's stock, and the rest of
    // the record lands with it.
    save->setAttribute("powerUps", nlohmann::json{{"single_cover", 50}});
    save->setAttribute("coinsShown", 20);
    save->save(answers.ok("raised"), answers.failed("raised"));
    world.advanceMs(30'000);
    EXPECT_EQ(answers.log.back(), "ok raised");
    EXPECT_EQ(world.stored()["powerUps"]["single_cover"], 1);
    EXPECT_EQ(save->getAttribute("powerUps")["single_cover"], 1) << "the client's stock follows the service's";
    EXPECT_EQ(world.stored()["coinsShown"], 20);
}

} // namespace
} // namespace svc
