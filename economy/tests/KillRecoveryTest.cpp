// A client killed with changes in its journal: once before the service got
// anything, once after the service applied them and before the client heard
// back. Each next start replays the journal and ends with every balance in
// the service right, exactly once.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

#include "EconomyWorld.h"
#include "economy/BingoMedal.h"
#include "economy/Coins.h"
#include "economy/PowerUps.h"
#include "economy/Tickets.h"
#include "economy/XP.h"
#include "runtime/data/XmlDocument.h"
#include "service/PlayerioDataBackUp.h"
#include "service/SavePlayerIO.h"
#include "service/SaveValues.h"
#include "service/Session.h"
#include "service/StoredCounter.h"
#include "standins/gameservice/service/EmbeddedConnector.h"
#include "standins/gameservice/service/Service.h"
#include "standins/gameservice/service/DailyBonusClaims.h"
#include "standins/gameservice/service/WeeklyBingos.h"

namespace eco {
namespace {

// The game data's weekly bar coins: the service pays exactly them, once a week.
constexpr std::int32_t kKillWeeklyCoins = 500;

using nlohmann::json;

constexpr const char* kUser = "mbkill";
constexpr std::int64_t kStartCoins = 1000;

enum class KillAt { BeforeTheServiceGotAnything, AfterTheServiceAppliedThem };

// The save of a run that dies the moment the service confirms a write.
class DyingSave : public svc::SavePlayerIO {
public:
    using svc::SavePlayerIO::SavePlayerIO;
    using svc::Save::save;
    void save(SaveCallback success, ErrorCallback error) override {
        svc::SavePlayerIO::save([] { std::raise(SIGKILL); }, std::move(error));
        (void)success;
    }
};

// One start of the client: the service on the shared database, the player
// record, the journal, the session and the managers.
struct ClientRun {
    ClientRun(const std::filesystem::path& folder, const std::string& secret, bool dying)
        : stores(folder / "stores"), service(loop, settings(folder)), connector(service, loop) {
        connector.connect(life, "bingo-test", "public", kUser, secret, [this](gs::ClientPtr c) { client = c; }, {});
        loop.runUntil([this] { return client != nullptr; }, 200);
        if (!client) return;
        svc::SaveContext ctx;
        ctx.localData = &stores.store("localdata");
        save = dying ? std::make_unique<DyingSave>(loop, ctx, svc::SaveParams{}, client)
                     : std::make_unique<svc::SavePlayerIO>(loop, ctx, svc::SaveParams{}, client);
        bool loaded = false;
        save->load([&](const svc::SaveResult&) { loaded = true; });
        loop.runUntil([&] { return loaded; }, 200);
        svc::BackupSettings on;
        on.enabled = true;
        on.loadingTimeoutS = 30;
        svc::BackupHooks hooks;
        hooks.resendCoins = [this](std::int64_t amount, const std::string& reason, std::int64_t stamp,
                                   std::function<void(bool)> done) { coins->resend(amount, reason, stamp, done); };
        journal = std::make_unique<svc::PlayerioDataBackUp>(loop, stores.store("PlayerioBackUp"), kUser, *save, on, hooks);
        EconomyServices s;
        s.loop = &loop;
        s.save = save.get();
        s.journal = journal.get();
        s.indicator = &indicator;
        s.popups = &popups;
        kit = std::make_unique<EconomyKit>(s);
        CoinServices c;
        c.nowMs = [this] { return 1'700'000'000'000.0 + loop.nowMs(); };
        c.send = [this](std::int32_t amount, const std::string& reason, double stamp, const std::string& text) {
            session->changeCoins(amount, reason, stamp, text);
        };
        c.sessionConnected = [this] { return session && session->connected(); };
        coins = std::make_unique<Coins>(*kit, c);
        xp = std::make_unique<XP>(*kit);
        levels = rt::XmlDocument::parse("<levels><level/><level/><level/><level/></levels>").document;
        xp->init(levels->root());
        tickets = std::make_unique<Tickets>(*kit, *xp);
        powerUps = std::make_unique<PowerUps>(*kit, PowerUpSources{});
        medals = std::make_unique<BingoMedal>(*kit);
        svc::SessionHooks h;
        h.coins = [this] { return coins->coins(); };
        h.addCoins = [this](std::int64_t delta, const std::string&) { coins->correct(delta); };
        h.serverUpdated = [this](std::int64_t b) { coins->serverUpdated(b); };
        // A dying run never hears the echo: it is killed before its reply.
        h.executeBackUpCallback = [this, dying](const std::string& stamp) {
            if (!dying) coins->executeBackUpCallback(stamp);
        };
        svc::SessionIdentity id;
        id.udid = "kill";
        session = std::make_unique<svc::Session>(loop, client, id, svc::SessionConfig{}, h,
                                                 [this] { coins->resendPending(); }, false);
    }
    ~ClientRun() {
        session.reset();
        svc::Session::resetRun();
    }
    static gs::ServiceSettings settings(const std::filesystem::path& folder) {
        gs::ServiceSettings s;
        s.gameId = "bingo-test";
        s.databasePath = (folder / "gs.sqlite").string();
        // The game data bounds the paying coin causes these credits name.
        s.gameDocumentPath = std::string(BINGO_DATA_DIR) + "/content/game.xml";
        s.contentBase = "file:///data";
        s.nowMs = [] { return std::int64_t{1'700'000'000'000}; };
        return s;
    }
    void credit() {
        tickets->addTickets(5);
        xp->addXP(40);
        powerUps->add("double_xp", 2);
        medals->addBingoMedals(3);
        // The team's week, as the service's rounds judged it, reached the weekly bar's coins.
        gs::recordRoundStarted(service.ledger().database(), kUser, service.nowMs());
        for (int n = 0; n < 2; ++n) gs::recordWeekBingo(service.ledger().database(), kUser, service.nowMs());
        coins->addCoins(kKillWeeklyCoins, "weekly");
    }

    rt::Loop loop{true};
    rt::Lifetime life;
    rt::LocalStores stores;
    gs::Service service;
    gs::EmbeddedConnector connector;
    gs::ClientPtr client;
    std::unique_ptr<svc::SavePlayerIO> save;
    std::unique_ptr<svc::PlayerioDataBackUp> journal;
    testing::RecordedIndicator indicator;
    testing::RecordedPopups popups;
    std::unique_ptr<EconomyKit> kit;
    std::unique_ptr<Coins> coins;
    rt::XmlDocumentPtr levels;
    std::unique_ptr<XP> xp;
    std::unique_ptr<Tickets> tickets;
    std::unique_ptr<PowerUps> powerUps;
    std::unique_ptr<BingoMedal> medals;
    std::unique_ptr<svc::Session> session;
};

// The first start makes the player and gives it its coins; it returns the
// player's secret for the later starts.
std::string firstStart(const std::filesystem::path& folder) {
    rt::Loop loop{true};
    rt::Lifetime life;
    gs::Service service(loop, ClientRun::settings(folder));
    gs::EmbeddedConnector connector(service, loop);
    gs::ClientPtr client;
    connector.connect(life, "bingo-test", "public", kUser, "", [&](gs::ClientPtr c) { client = c; }, {});
    loop.runUntil([&] { return client != nullptr; }, 200);
    EXPECT_TRUE(client);
    if (!client) return "";
    service.vault().credit(kUser, kStartCoins, "first_time", 0);
    // The medals, the experience and the power-ups (a pack drawn of one
    // kind) the run earns, as causes the service recorded (the service
    // keeps their ledger).
    service.ledger().record(kUser, "prize", gs::Ledger::kMedals, 3);
    service.ledger().record(kUser, "rounds", gs::Ledger::kXp, 40);
    service.ledger().record(kUser, "a pack", gs::Ledger::powerUp("double_xp"), 2);
    return client->issuedAuthSecret();
}

void dyingStart(const std::filesystem::path& folder, const std::string& secret, KillAt at) {
    ClientRun run(folder, secret, true);
    if (!run.client) _exit(2);
    if (at == KillAt::BeforeTheServiceGotAnything) {
        // The session has not joined yet: the coin change waits, and the
        // record's save waits for its second.
        run.credit();
        std::raise(SIGKILL);
    }
    run.loop.runUntil([&] { return run.session->connected(); }, 200);
    run.credit();
    // The coin change is applied at once; the save's confirmation kills the run.
    run.loop.advanceMs(30'000);
    _exit(3);  // never reached: the save's success kills first
}

class KillRecoveryTest : public ::testing::TestWithParam<KillAt> {};

TEST_P(KillRecoveryTest, TheNextStartEndsWithEveryBalanceRightExactlyOnce) {
    testing::FreshFolder folder("kill");
    const std::string secret = firstStart(folder.path);
    ASSERT_FALSE(secret.empty());

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        dyingStart(folder.path, secret, GetParam());
        _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the run ended with " << status;

    ClientRun next(folder.path, secret, false);
    ASSERT_TRUE(next.client);
    const std::int64_t vaultBefore = next.service.vault().coins(kUser);
    EXPECT_EQ(vaultBefore, GetParam() == KillAt::BeforeTheServiceGotAnything ? kStartCoins : kStartCoins + kKillWeeklyCoins);
    EXPECT_EQ(next.journal->length(), 5) << "every change was journalled before the kill";
    next.loop.runUntil([&] { return next.session->connected(); }, 200);
    next.journal->recoverBackUps();
    next.loop.advanceMs(5000);

    EXPECT_EQ(next.service.vault().coins(kUser), kStartCoins + kKillWeeklyCoins);
    auto record = next.service.objects().load("PlayerObjects", kUser);
    ASSERT_TRUE(record);
    const gs::DbObject* data = record->props.getObject("data");
    ASSERT_TRUE(data);
    json stored = svc::toJson(*data);
    EXPECT_EQ(svc::counterValue(stored["tickets"]["tickets"]), 5);
    EXPECT_EQ(svc::counterValue(stored["xp"]), 40);
    EXPECT_EQ(stored["powerUps"]["double_xp"], 2);
    EXPECT_EQ(stored["bingoMedals"]["bingoMedals"], 3);
    EXPECT_EQ(next.journal->length(), 0);
}

INSTANTIATE_TEST_SUITE_P(Kills, KillRecoveryTest,
                         ::testing::Values(KillAt::BeforeTheServiceGotAnything, KillAt::AfterTheServiceAppliedThem),
                         [](const auto& param) {
                             return param.param == KillAt::BeforeTheServiceGotAnything ? std::string("BeforeTheService")
                                                                                      : std::string("AfterItApplied");
                         });

} // namespace
} // namespace eco
