// The backup journal: slot reuse, the replay after a simulated crash (and no
// double credit when the save had reached the service), the overlay's
// time-out, the test journal of the bootstrap, per-player journals and a
// damaged store. One start is one SavePlayerIO over the same folder.
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "SaveWorld.h"
#include "runtime/data/XmlDocument.h"
#include "service/PlayerioDataBackUp.h"
#include "service/StoredCounter.h"

namespace svc {
namespace {

using nlohmann::json;
using testing::SaveWorld;

BackupSettings on(double timeoutS = 5, bool oneTimeOnly = false) {
    BackupSettings s;
    s.enabled = true;
    s.loadingTimeoutS = timeoutS;
    s.oneTimeOnly = oneTimeOnly;
    return s;
}

struct Overlay {
    int shown = 0, hidden = 0;
    BackupHooks hooks() {
        BackupHooks h;
        h.showLoading = [this](const std::string&) { ++shown; };
        h.hideLoading = [this] { ++hidden; };
        return h;
    }
};

// A manager's increment of the tickets: journal, change, ask for a save.
int addTickets(PlayerioDataBackUp& journal, Save& save, int add, std::function<void()> saved = {}) {
    int slot = journal.backupData("tickets", add);
    json& t = save.getAttribute("tickets", json::object());
    t["tickets"] = storedCounter(counterValue(t.value("tickets", json(kStoredCounterBias))) + add);
    save.save(
        [&journal, slot, saved] {
            journal.deleteSavedData("tickets", slot);
            if (saved) saved();
        },
        {});
    return slot;
}

std::int64_t storedTickets(SaveWorld& world) {
    json s = world.stored();
    return s.contains("tickets") ? counterValue(s["tickets"]["tickets"]) : 0;
}

TEST(BackupJournalTest, SlotsAreReusedAndTheLastDeletionAnnouncesTheRestore) {
    SaveWorld world;
    auto save = world.loadedSave();
    PlayerioDataBackUp journal(world.loop, world.stores.store("PlayerioBackUp"), "mbdevice1", *save, on());
    int restored = 0;
    journal.onRestored([&] { ++restored; });
    EXPECT_EQ(journal.backupData("tickets", 1), 0);
    EXPECT_EQ(journal.backupData("tickets", 2), 1);
    EXPECT_EQ(journal.backupData("tickets", 3), 2);
    journal.deleteSavedData("tickets", 1);
    EXPECT_EQ(journal.backupData("tickets", 4), 1) << "the lowest free slot is reused";
    EXPECT_EQ(journal.slotValue("tickets", 1), json(4));
    journal.deleteSavedData("tickets", 2);
    EXPECT_EQ(world.stores.store("PlayerioBackUp").data()["mbdevice1"]["tickets"]["highestIndex"], 1);
    EXPECT_EQ(journal.length(), 1);
    journal.deleteSavedData("tickets", 0);
    EXPECT_EQ(restored, 0);
    journal.deleteSavedData("tickets", 1);
    EXPECT_EQ(restored, 1);
    EXPECT_EQ(journal.length(), 0);
    EXPECT_FALSE(journal.mustSynchronize());

    PlayerioDataBackUp off(world.loop, world.stores.store("PlayerioBackUp"), "mbdevice1", *save, BackupSettings{});
    EXPECT_EQ(off.backupData("tickets", 1), -1);
    EXPECT_EQ(off.length(), 0);
}

TEST(BackupJournalTest, ACrashBeforeTheSaveIsReplayedOnceAndASavedChangeIsNotCreditedTwice) {
    SaveWorld world;
    {
        // First start: the save of +5 never leaves the client.
        auto save = world.loadedSave();
        PlayerioDataBackUp journal(world.loop, world.stores.store("PlayerioBackUp"), "mbdevice1", *save, on());
        addTickets(journal, *save, 5);
        world.stores.flush();
    }
    EXPECT_EQ(storedTickets(world), 0);
    {
        // Second start: +3 reaches the service, the client ends before it
        // deletes the slot.
        auto save = world.loadedSave();
        PlayerioDataBackUp journal(world.loop, world.stores.store("PlayerioBackUp"), "mbdevice1", *save, on());
        Overlay overlay;
        PlayerioDataBackUp replay(world.loop, world.stores.store("PlayerioBackUp"), "mbdevice1", *save, on(),
                                  overlay.hooks());
        replay.recoverBackUps();
        world.advanceMs(1500);
        EXPECT_EQ(storedTickets(world), 5) << "the lost increment is applied at the next start";
        EXPECT_FALSE(replay.mustSynchronize());
        EXPECT_EQ(overlay.hidden, 1);

        int slot = replay.backupData("tickets", 3);
        json& t = save->getAttribute("tickets", json::object());
        t["tickets"] = storedCounter(counterValue(t["tickets"]) + 3);
        save->save();
        world.advanceMs(1500);
        EXPECT_EQ(storedTickets(world), 8);
        EXPECT_TRUE(replay.slotValue("tickets", slot));
    }
    {
        auto save = world.loadedSave();
        PlayerioDataBackUp journal(world.loop, world.stores.store("PlayerioBackUp"), "mbdevice1", *save, on());
        ASSERT_TRUE(journal.mustSynchronize());
        journal.recoverBackUps();
        world.advanceMs(1500);
        EXPECT_EQ(storedTickets(world), 8) << "the saved increment is not credited a second time";
        EXPECT_FALSE(journal.mustSynchronize());
    }
}

TEST(BackupJournalTest, PropertiesWithoutARestoreStayUntilTheTimeOutOrAreWipedOnce) {
    for (bool oneTimeOnly : {false, true}) {
        SaveWorld world;
        auto save = world.loadedSave();
        Overlay overlay;
        PlayerioDataBackUp journal(world.loop, world.stores.store("PlayerioBackUp"), "mbdevice1", *save,
                                   on(4, oneTimeOnly), overlay.hooks());
        journal.backupData("bingoMedals", 2);
        journal.recoverBackUps();
        EXPECT_GE(overlay.shown, 1);
        world.advanceMs(3900);
        EXPECT_EQ(overlay.hidden, 0) << "the overlay waits for the time-out";
        world.advanceMs(200);
        EXPECT_EQ(overlay.hidden, 1);
        EXPECT_EQ(journal.slots("bingoMedals").size(), oneTimeOnly ? 0u : 1u);
    }
}

TEST(BackupJournalTest, ItemsNullKeysAndCoinsRestoreThroughTheirOperations) {
    SaveWorld world;
    auto save = world.loadedSave();
    std::vector<std::string> resent;
    BackupHooks hooks;
    hooks.resendCoins = [&](std::int64_t amount, const std::string& reason, std::int64_t stamp,
                            std::function<void(bool)> done) {
        resent.push_back(std::to_string(amount) + " " + reason + " " + std::to_string(stamp));
        done(true);
    };
    PlayerioDataBackUp journal(world.loop, world.stores.store("PlayerioBackUp"), "mbdevice1", *save, on(), hooks);
    save->commonProperties()["powerUps"] = json{{"single_cover", 1}};
    save->commonProperties()["collections"] = json{{"shell", 2}};
    // Slots written by an earlier run (their ids are not in the record).
    auto& rec = world.stores.store("PlayerioBackUp").data()["mbdevice1"];
    rec["powerUps"] = json{{"highestIndex", 0}, {"0", {{"id", "a"}, {"value", {{"key", "single_cover"}, {"single_cover", 2}}}}}};
    rec["collections"] = json{{"highestIndex", 1},
                              {"0", {{"id", "b"}, {"value", {{"key", "null"}, {"null", 1}}}}},
                              {"1", {{"id", "c"}, {"value", {{"key", "shell"}, {"shell", 1}}}}}};
    // Coin changes go out by their stamps, whatever their slots; one with no
    // stamp is kept rather than credited a second time.
    rec["coins"] = json{{"highestIndex", 2},
                        {"0", {{"id", "d"}, {"value", {{"coins", -20}, {"reason", "cards"}, {"stamp", 9}}}}},
                        {"1", {{"id", "e"}, {"value", {{"coins", 50}, {"reason", "gift"}, {"stamp", 4}}}}},
                        {"2", {{"id", "f"}, {"value", 30}}}};
    rec["bingoMedals"] = json{{"highestIndex", 0}, {"0", {{"id", "g"}, {"value", 3}}}};
    rec["length"] = 4;
    // The journalled medals are ones the service paid, and so are the
    // three single covers (a pack it drew of that kind).
    world.service.ledger().record("mbdevice1", "prize", gs::Ledger::kMedals, 3);
    world.service.ledger().record("mbdevice1", "a pack", gs::Ledger::powerUp("single_cover"), 3);
    journal.recoverBackUps();
    world.advanceMs(1500);
    EXPECT_EQ(world.stored()["powerUps"]["single_cover"], 3);
    EXPECT_EQ(world.stored()["collections"]["shell"], 3) << "the null key changes no count";
    EXPECT_EQ(resent, (std::vector<std::string>{"50 gift 4", "-20 cards 9"}));
    EXPECT_EQ(world.stored()["bingoMedals"]["bingoMedals"], 3) << "medals are replayed like tickets";
    EXPECT_EQ(journal.slots("coins"), std::vector<int>{2});
    EXPECT_EQ(journal.length(), 1);
}

TEST(BackupJournalTest, TheTestJournalAndCollectionBalancesAndOnePlayersJournal) {
    SaveWorld world;
    auto save = world.loadedSave();
    auto doc = rt::XmlDocument::parse(
        "<backupData><enabled>true</enabled><enableTestCase>true</enableTestCase><testCase><xp>50</xp>"
        "<powerUps><item><name>single_cover</name><quantity>2</quantity></item></powerUps></testCase></backupData>");
    ASSERT_TRUE(doc.ok());
    BackupSettings settings = BackupSettings::read(doc.document->root());
    BackupHooks hooks;
    hooks.nowMs = [] { return std::int64_t{1'700'000'000'000}; };
    PlayerioDataBackUp journal(world.loop, world.stores.store("PlayerioBackUp"), "mbdevice1", *save, settings, hooks);
    journal.backupData("tickets", 9);
    journal.generateTestCases();
    EXPECT_EQ(journal.length(), 2) << "the test journal replaces what was there";
    EXPECT_EQ(journal.slotValue("xp", 0), json(50));
    EXPECT_EQ(journal.slotValue("powerUps", 0), (json{{"key", "single_cover"}, {"single_cover", 2}}));
    world.service.ledger().record("mbdevice1", "rounds", gs::Ledger::kXp, 50); // the journalled experience was earned
    // and the journalled power-ups were paid (a pack the service drew of that kind)
    world.service.ledger().record("mbdevice1", "a pack", gs::Ledger::powerUp("single_cover"), 2);
    journal.recoverBackUps();
    world.advanceMs(1500);
    EXPECT_EQ(counterValue(world.stored()["xp"]), 50) << "the test journal is replayed like a real one";
    EXPECT_EQ(world.stored()["powerUps"]["single_cover"], 2);
    EXPECT_EQ(journal.length(), 0);

    PlayerioDataBackUp::backupOnCollectionComplete("7", 100);
    PlayerioDataBackUp::backupOnCollectionComplete("7", -1, 140);
    EXPECT_EQ(save->attribute("completedCollections")["room7"],
              (json{{"startingBalance", 100}, {"endingBalance", 140}, {"timestamp", jsonDate(1'700'000'000'000)}}));

    PlayerioDataBackUp other(world.loop, world.stores.store("PlayerioBackUp"), "mbdevice2", *save, on());
    EXPECT_EQ(other.length(), 0) << "another player's journal is their own";
}

TEST(BackupJournalTest, ADamagedJournalIsReportedKeptAndNeverReplayed) {
    SaveWorld world;
    auto save = world.loadedSave();
    auto& store = world.stores.store("PlayerioBackUp");
    store.data()["mbdevice1"] = json{{"length", "many"},
                                     {"tickets", {{"highestIndex", "x"}}},
                                     {"xp", {{"highestIndex", 0}, {"0", 12}}},
                                     {"bingos", {{"highestIndex", 0}, {"0", {{"id", "e"}, {"value", 1}}}}}};
    PlayerioDataBackUp journal(world.loop, store, "mbdevice1", *save, on());
    EXPECT_EQ(journal.damaged(), (std::vector<std::string>{"tickets", "xp"}));
    EXPECT_EQ(journal.length(), 3);
    EXPECT_EQ(journal.backupData("tickets", 1), -1);
    // The journalled bingo is one the service confirmed.
    world.service.ledger().record("mbdevice1", "claim", gs::Ledger::kBingos, 1);
    journal.recoverBackUps();
    world.advanceMs(1500);
    EXPECT_EQ(counterValue(world.stored()["bingos"]), 1);
    EXPECT_TRUE(store.data()["mbdevice1"].contains("tickets")) << "damaged data is never thrown away";
    EXPECT_EQ(PlayerioDataBackUp::check(json::array()), std::vector<std::string>{"(the journal)"});

    store.data()["mbdevice3"] = "not a record";
    PlayerioDataBackUp third(world.loop, store, "mbdevice3", *save, on());
    EXPECT_EQ(third.length(), 0);
    EXPECT_EQ(store.data()["mbdevice3.damaged"], "not a record");
}

// The pause button replays while a change of this run is still on its way to
// the service: that slot is its manager's to delete once saved. The replay
// neither credits it again nor drops it before the save.
TEST(BackupJournalTest, AReplayLeavesThisRunsUnsavedIncrementsToTheirSave) {
    SaveWorld world;
    auto save = world.loadedSave();
    PlayerioDataBackUp journal(world.loop, world.stores.store("PlayerioBackUp"), "mbdevice1", *save, on());
    int saved = 0;
    int slot = addTickets(journal, *save, 5, [&] { ++saved; });
    journal.recoverBackUps();
    EXPECT_EQ(journal.slots("tickets"), std::vector<int>{slot}) << "kept until its own save";
    world.advanceMs(1500);
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(storedTickets(world), 5);
    EXPECT_EQ(journal.length(), 0);
}

// A manager whose increment was refused (-1) still deletes its slot after the
// save; on a damaged property that must neither throw nor touch the stored
// data. A large stored "highestIndex" must not make journalling or deleting
// walk every number below it.
TEST(BackupJournalTest, StoredSlotNumbersOfAnyShapeNeitherStopNorStallTheJournal) {
    struct Case {
        const char* what;
        json tickets;
        bool damaged;
        int nextSlot;
    };
    const Case cases[] = {
        {"a text highest index", {{"highestIndex", "3"}}, true, -1},
        {"a highest index below -1", {{"highestIndex", -7}}, true, -1},
        {"a highest index past nine digits", {{"highestIndex", 5'000'000'000}}, true, -1},
        {"one slot at a large number",
         {{"highestIndex", 999'999'998}, {"999999998", {{"id", "a"}, {"value", 1}}}}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaveWorld world;
        auto save = world.loadedSave();
        auto& store = world.stores.store("PlayerioBackUp");
        store.data()["mbdevice1"] = json{{"length", 1}, {"tickets", c.tickets}};
        PlayerioDataBackUp journal(world.loop, store, "mbdevice1", *save, on());
        EXPECT_EQ(!journal.damaged().empty(), c.damaged);
        int slot = journal.backupData("tickets", 2);
        EXPECT_EQ(slot, c.nextSlot);
        journal.deleteSavedData("tickets", slot);
        journal.deleteSavedData("tickets", -1);
        if (c.damaged) {
            EXPECT_EQ(store.data()["mbdevice1"]["tickets"], c.tickets) << "damaged data is kept as it is";
            continue;
        }
        journal.deleteSavedData("tickets", 999'999'998);
        EXPECT_FALSE(store.data()["mbdevice1"].contains("tickets"));
        EXPECT_EQ(journal.length(), 0);
    }
}

// A child process journals an increment and is killed before (or after) its
// save; the next start, in this process, replays the journal exactly once.
TEST(BackupJournalTest, AProcessKilledDuringTheSaveLosesNothingAndCreditsOnce) {
    struct Case { bool savedBeforeKill; std::int64_t expected; };
    for (Case c : {Case{false, 5}, Case{true, 5}}) {
        testing::FreshFolder folder("journal-kill");
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            struct { rt::Loop loop{true}; } child;
            rt::LocalStores stores(folder.path / "localstores");
            gs::Service service(child.loop, SaveWorld::settings(folder.path));
            gs::EmbeddedConnector connector(service, child.loop);
            gs::ClientPtr client;
            rt::Lifetime life;
            connector.connect(life, "bingo-test", "public", "mbkill", "", [&](gs::ClientPtr cl) { client = cl; }, {});
            child.loop.runUntil([&] { return client != nullptr; }, 200);
            SaveContext ctx;
            SavePlayerIO save(child.loop, ctx, SaveParams{}, client);
            bool loaded = false;
            save.load([&](const SaveResult&) { loaded = true; });
            child.loop.runUntil([&] { return loaded; }, 200);
            PlayerioDataBackUp journal(child.loop, stores.store("PlayerioBackUp"), "mbkill", save, on());
            bool saved = false;
            journal.backupData("tickets", 5);
            save.getAttribute("tickets", json::object())["tickets"] = storedCounter(5);
            save.save([&] { saved = true; }, {});
            if (c.savedBeforeKill) child.loop.runUntil([&] { return saved; }, 200);
            std::fflush(nullptr);
            // The secret of the guest stays with the child; the next start
            // connects with it, as a real next start would.
            std::FILE* f = std::fopen((folder.path / "secret").c_str(), "w");
            if (f) {
                std::fputs(client->issuedAuthSecret().c_str(), f);
                std::fclose(f);
            }
            raise(SIGKILL);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        std::string secret;
        if (std::FILE* f = std::fopen((folder.path / "secret").c_str(), "r")) {
            char buf[256] = {};
            if (std::fgets(buf, sizeof buf, f)) secret = buf;
            std::fclose(f);
        }
        rt::Loop loop(true);
        rt::LocalStores stores(folder.path / "localstores");
        gs::Service service(loop, SaveWorld::settings(folder.path));
        gs::EmbeddedConnector connector(service, loop);
        gs::ClientPtr client;
        rt::Lifetime life;
        connector.connect(life, "bingo-test", "public", "mbkill", secret, [&](gs::ClientPtr cl) { client = cl; }, {});
        loop.runUntil([&] { return client != nullptr; }, 200);
        ASSERT_TRUE(client);
        SavePlayerIO save(loop, SaveContext{}, SaveParams{}, client);
        bool loaded = false;
        save.load([&](const SaveResult&) { loaded = true; });
        loop.runUntil([&] { return loaded; }, 200);
        PlayerioDataBackUp journal(loop, stores.store("PlayerioBackUp"), "mbkill", save, on());
        ASSERT_TRUE(journal.mustSynchronize());
        journal.recoverBackUps();
        loop.advanceMs(1500);
        EXPECT_FALSE(journal.mustSynchronize());
        auto stored = service.objects().load("PlayerObjects", "mbkill");
        ASSERT_TRUE(stored);
        EXPECT_EQ(counterValue(toJson(*stored->props.getObject("data"))["tickets"]["tickets"]), c.expected)
            << (c.savedBeforeKill ? "killed after the save" : "killed before the save");
    }
}

// A guest who goes on as another player in the same run: the new player's
// entries are the ones counted from then on, while a slot of the guest still
// waiting for its save is deleted under the guest's key when it is confirmed,
// and its number is not handed to the new player meanwhile.
TEST(BackupJournalTest, AfterASwitchTheNewPlayersEntriesCountAndTheGuestsWaitingSlotIsDeletedAsItsOwn) {
    SaveWorld world;
    auto save = world.loadedSave();
    rt::LocalStore& store = world.stores.store("PlayerioBackUp");
    store.data()["fb7001"] = json{{"length", 1}, {"xp", {{"highestIndex", 0}, {"0", {{"id", "earlier"}, {"value", 5}}}}}};
    PlayerioDataBackUp journal(world.loop, store, "mbdevice1", *save, on());
    EXPECT_FALSE(journal.mustSynchronize()) << "the guest has no entries";
    const int waiting = journal.backupData("tickets", 2);
    ASSERT_EQ(waiting, 0);

    journal.switchPlayer("fb7001");
    EXPECT_TRUE(journal.mustSynchronize()) << "the new player's earlier entry";
    EXPECT_EQ(journal.slots("xp"), std::vector<int>{0});
    EXPECT_TRUE(journal.slots("tickets").empty());
    EXPECT_EQ(journal.backupData("tickets", 3), 1) << "the guest's waiting slot number is not given again";

    journal.deleteSavedData("tickets", waiting);
    EXPECT_FALSE(store.data()["mbdevice1"].contains("tickets")) << "deleted under the guest's key";
    EXPECT_EQ(store.data()["mbdevice1"]["length"], 0);
    EXPECT_EQ(journal.slots("tickets"), std::vector<int>{1}) << "the new player's own slot stays";
    EXPECT_EQ(journal.length(), 2);
    EXPECT_EQ(journal.backupData("tickets", 4), 0) << "a free number again";
}

// A restore of the guest's earlier entry still waiting for its save at the
// switch: its confirmation deletes the guest's slot, not the new player's of
// the same number.
TEST(BackupJournalTest, ARestoreUnderWayAtASwitchIsDeletedUnderTheGuestsKey) {
    SaveWorld world;
    auto save = world.loadedSave();
    rt::LocalStore& store = world.stores.store("PlayerioBackUp");
    store.data()["mbdevice1"] = json{{"length", 1}, {"tickets", {{"highestIndex", 0}, {"0", {{"id", "earlier"}, {"value", 5}}}}}};
    PlayerioDataBackUp journal(world.loop, store, "mbdevice1", *save, on());
    journal.recoverBackUps();
    journal.switchPlayer("fb7001");
    EXPECT_EQ(journal.backupData("tickets", 3), 1) << "the number the restore holds is not given again";
    world.advanceMs(1500);
    EXPECT_EQ(storedTickets(world), 5) << "the restore was saved";
    EXPECT_FALSE(store.data()["mbdevice1"].contains("tickets")) << "and deleted under the guest's key";
    EXPECT_EQ(journal.slots("tickets"), std::vector<int>{1});
}

} // namespace
} // namespace svc
