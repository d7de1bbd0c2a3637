// A whole round's summary against the embedded game service: a player at
// 80 XP wins the first bingo of a round in the Gold Room; the summary
// credits it in its twenty steps, exactly once. A variant kills the client
// between crediting and the save: the next start ends with the round
// credited once, and its refund markers give nothing back.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

#include "SummaryFixture.h"
#include "economy/summary/RankRewards.h"
#include "round/controls/Compensation.h"
#include "round/controls/Winners.h"
#include "round/engine/Refunds.h"
#include "runtime/store/LocalStores.h"
#include "service/PlayerioDataBackUp.h"
#include "service/SavePlayerIO.h"
#include "service/SaveValues.h"
#include "service/Session.h"
#include "service/StoredCounter.h"
#include "standins/gameservice/service/EmbeddedConnector.h"
#include "standins/gameservice/service/Service.h"

namespace eco::summary {
namespace {

using nlohmann::json;

constexpr const char* kUser = "mbsummary";
constexpr std::int64_t kStartCoins = 1000;
// Just below level 2, which starts at 15 * 4 + 15 * 2 = 90 XP, so a win worth 10 XP or more must
// raise the level.
constexpr std::uint32_t kStartXp = 80;

rt::XmlDocumentPtr load(const char* path) {
    auto doc = rt::XmlDocument::parseFile(std::string(BINGO_DATA_DIR) + "/" + path);
    EXPECT_TRUE(doc.ok()) << path;
    return doc.document;
}

// The save of a run that dies the moment the service confirms a write.
class DyingSave : public svc::SavePlayerIO {
public:
    using svc::SavePlayerIO::SavePlayerIO;
    using svc::Save::save;
    void save(SaveCallback success, ErrorCallback error) override {
        // The success callback given by the caller is dropped and replaced by the kill. At that
        // moment the service has the data, but no code of this client has heard of it. SIGKILL
        // runs no destructors and cannot be caught, so just what is already on disk is left.
        svc::SavePlayerIO::save([] { std::raise(SIGKILL); }, std::move(error));
        (void)success;
    }
};

// One start of the client: the service on the shared database, the player
// record, the journal, the session, the managers and the refund markers.
struct ClientRun {
    // Everything that must survive a restart lives under folder: the local stores and the
    // service's database. Two runs on one folder are two starts of the same client, so the first
    // must be gone before the second is built.
    ClientRun(const std::filesystem::path& folder, const std::string& secret, bool dying)
        : stores(folder / "stores"), service(loop, settings(folder)), connector(service, loop),
          ticketRefund(stores.store(bingo::round::TicketRefunder::STORE)),
          powerUpRefund(stores.store(bingo::round::PowerUpRefunder::STORE), true),
          levels(load("content/levelProgression.xml")) {
        // The connection arrives through the loop, not from this call, so the constructor has to
        // turn the loop before it can go on.
        connector.connect(life, "bingo-test", "public", kUser, secret, [this](gs::ClientPtr c) { client = c; }, {});
        loop.runUntil([this] { return client != nullptr; }, 200);
        // Without a connection the managers stay null; callers look at client before they touch
        // them.
        if (!client) return;
        svc::SaveContext ctx;
        ctx.localData = &stores.store("localdata");
        // Both kinds of run share the rest of the setup, so a killed run differs from a normal one
        // just in its save and in the coin confirmation below.
        save = dying ? std::make_unique<DyingSave>(loop, ctx, svc::SaveParams{}, client)
                     : std::make_unique<svc::SavePlayerIO>(loop, ctx, svc::SaveParams{}, client);
        bool loaded = false;
        save->load([&](const svc::SaveResult&) { loaded = true; });
        // The stored record must have arrived before the managers are made, or they would start
        // from empty values.
        loop.runUntil([&] { return loaded; }, 200);
        svc::BackupSettings on;
        on.enabled = true;
        on.loadingTimeoutS = 30;
        svc::BackupHooks hooks;
        // coins does not exist yet at this point. The lambda reads the member when it is called,
        // so nothing may be recovered from the journal before the constructor is through.
        hooks.resendCoins = [this](std::int64_t amount, const std::string& reason, std::int64_t stamp,
                                   std::function<void(bool)> done) { coins->resend(amount, reason, stamp, done); };
        // The journal sits in a store on disk, which is how the next start finds credits whose
        // confirmation was not seen.
        journal = std::make_unique<svc::PlayerioDataBackUp>(loop, stores.store("PlayerioBackUp"), kUser, *save, on, hooks);
        EconomyServices s;
        s.loop = &loop;
        s.save = save.get();
        s.journal = journal.get();
        s.indicator = &indicator;
        s.popups = &savingErrors;
        kit = std::make_unique<EconomyKit>(s);
        CoinServices c;
        // Stamps follow the loop's clock on a fixed base, the same one the service uses, so
        // results do not depend on the real time.
        c.nowMs = [this] { return 1'700'000'000'000.0 + loop.nowMs(); };
        c.send = [this](std::int32_t amount, const std::string& reason, double stamp, const std::string& text) {
            session->changeCoins(amount, reason, stamp, text);
        };
        // Coins is built before the session; until then this answers false and does not follow a
        // null pointer.
        c.sessionConnected = [this] { return session && session->connected(); };
        coins = std::make_unique<Coins>(*kit, c);
        xp = std::make_unique<XP>(*kit);
        xp->init(levels->root());
        tickets = std::make_unique<Tickets>(*kit, *xp);
        powerUps = std::make_unique<PowerUps>(*kit, PowerUpSources{});
        svc::SessionHooks h;
        h.coins = [this] { return coins->coins(); };
        h.addCoins = [this](std::int64_t delta, const std::string&) { coins->correct(delta); };
        h.serverUpdated = [this](std::int64_t b) { coins->serverUpdated(b); };
        h.executeBackUpCallback = [this, dying](const std::string& stamp) {
            // A dying run ignores the service's confirmation of a coin change, as if it had been
            // killed before hearing it.
            if (!dying) coins->executeBackUpCallback(stamp);
        };
        svc::SessionIdentity id;
        id.udid = "summary";
        // Created last, because its hooks and its callback call into coins.
        session = std::make_unique<svc::Session>(loop, client, id, svc::SessionConfig{}, h,
                                                 [this] { coins->resendPending(); }, false);
        // Waits for the session, so a test body starts with the way to the service open.
        loop.runUntil([&] { return session->connected(); }, 200);
    }
    ~ClientRun() {
        // The session goes first, while the managers its hooks call are still alive. The state
        // that sessions share across the process is reset after it, since the next ClientRun may
        // live in the same process.
        session.reset();
        svc::Session::resetRun();
    }
    // Static, so that firstStart can open the same game and database before any ClientRun exists.
    static gs::ServiceSettings settings(const std::filesystem::path& folder) {
        gs::ServiceSettings s;
        s.gameId = "bingo-test";
        s.databasePath = (folder / "gs.sqlite").string();
        s.contentBase = "file:///data";
        // The service's time stands still, however far the loop is moved on.
        s.nowMs = [] { return std::int64_t{1'700'000'000'000}; };
        return s;
    }

    // The round of the Gold Room as the round controls book it: the
    // shipped rank rows and payout table, and the player's bingo in first
    // place among 12 players.
    SummaryRound playRound(bingo::round::Compensation& compensation) {
        auto rooms = load("content/rooms.xml");
        auto game = load("content/game.xml");
        rt::XmlNode gold;
        for (const auto& room : rooms->root().descendants("room"))
            if (room.attribute("id") == "1") gold = room;
        const auto rows = readRankRewards(gold.child("rewards"));
        const auto payout = readPayoutRows(game->root().child("payoutPercent"));
        constexpr int players = 12;
        bingo::round::CompensationRules rules;
        // The rules are stored in the caller's compensation, which outlives this function, so the
        // rows and the payout table are captured by value.
        rules.rewardFor = [rows](int position) {
            const RankRewardData r = getRewards(rows, position);
            return bingo::round::RankReward{r.coins, r.xp, r.tickets};
        };
        rules.payoutFraction = [payout] { return getPercent("classic", players, payout); };
        // The rules have to be in place before addWinner below, since that call is what books the
        // reward.
        compensation.setRules(rules);
        bingo::round::WinnersHooks hooks;
        hooks.isPlayer = [](const std::string& id) { return id == kUser; };
        bingo::round::Winners winners(compensation, hooks);
        // One entry with the player's own id; the isPlayer hook recognises it and the compensation
        // then holds the reward that is copied into the round.
        winners.addWinner({std::string(kUser) + "&Me&1&0"});
        SummaryRound r;
        r.roomType = "classic";
        r.roomId = r.roomIdTrack = 1;
        r.playersCount = players;
        r.coinsPerLosing = static_cast<int>(gold.child("rewards").attributeInt("coinsPerLosing"));
        r.money = compensation.money;
        r.xp = compensation.xp;
        r.tickets = compensation.tickets;
        r.myPos = winners.myPos();
        r.winners = winners.winners();
        r.endsByServer = true;
        return r;
    }

    // Collections, achievements, tournament and popups are left unset, so this is a summary with
    // just the managers and the save. The result may be null, which callers check.
    std::unique_ptr<GameResume> summarise(SummaryRound round) {
        SummaryServices s;
        s.loop = &loop;
        s.xp = xp.get();
        s.coins = coins.get();
        s.tickets = tickets.get();
        s.powerUps = powerUps.get();
        s.save = save.get();
        s.clearRefundMarkers = [this] {
            // Both markers are cleared together: one left behind would pay back part of the entry
            // to a player who already has the reward.
            ticketRefund.setVerifyRefund(0);
            powerUpRefund.clear();
        };
        return GameResume::open(std::move(round), {}, s);
    }

    // Reads the record from the service's own database and not from the client's copy, so it shows
    // what was really stored. A missing record gives an empty object.
    json stored() {
        auto record = service.objects().load("PlayerObjects", kUser);
        if (!record) return json::object();
        const gs::DbObject* data = record->props.getObject("data");
        return data ? svc::toJson(*data) : json::object();
    }

    // Declared first and so destroyed last: the service, the connector and the managers below all
    // work on this loop.
    rt::Loop loop{true};
    rt::Lifetime life;
    rt::LocalStores stores;
    gs::Service service;
    gs::EmbeddedConnector connector;
    gs::ClientPtr client;
    bingo::round::TicketRefunder ticketRefund;
    bingo::round::PowerUpRefunder powerUpRefund;
    rt::XmlDocumentPtr levels;
    std::unique_ptr<svc::SavePlayerIO> save;
    std::unique_ptr<svc::PlayerioDataBackUp> journal;
    testing::QuietIndicator indicator;
    testing::CountedPopups savingErrors;
    std::unique_ptr<EconomyKit> kit;
    std::unique_ptr<Coins> coins;
    std::unique_ptr<XP> xp;
    std::unique_ptr<Tickets> tickets;
    std::unique_ptr<PowerUps> powerUps;
    std::unique_ptr<svc::Session> session;
};

// The first start makes the player with its coins and 80 XP, and pays 4
// tickets and a power-up for the coming round; it returns the secret.
std::string firstStart(const std::filesystem::path& folder) {
    // Two steps share the folder. The first talks to the service directly to make the player and
    // ends with its block, which closes the database; the second opens it again as a normal
    // client.
    std::string secret;
    {
        rt::Loop loop{true};
        rt::Lifetime life;
        gs::Service service(loop, ClientRun::settings(folder));
        gs::EmbeddedConnector connector(service, loop);
        gs::ClientPtr client;
        // The empty secret is for a new player; the service issues one, and later starts have to
        // present it.
        connector.connect(life, "bingo-test", "public", kUser, "", [&](gs::ClientPtr c) { client = c; }, {});
        loop.runUntil([&] { return client != nullptr; }, 200);
        if (!client) return "";
        service.vault().credit(kUser, kStartCoins, "first_time", 0);
        // The same 80 XP are set twice: here in the service's ledger and below in the client's
        // record.
        service.ledger().record(kUser, "rounds", gs::Ledger::kXp, kStartXp); // the experience played for
        secret = client->issuedAuthSecret();
    }
    ClientRun run(folder, secret, false);
    if (!run.client) return "";
    bool saved = false;
    run.xp->setXP(kStartXp, [&] { saved = true; });
    // Leaving earlier could lose the write with the run; if it does not finish, the function
    // returns no secret and the test stops at its first assert.
    run.loop.runUntil([&] { return saved; }, 400);
    // The markers are kept in the folder's stores, so the next start finds 4 tickets and one
    // power-up waiting to be refunded.
    run.ticketRefund.setVerifyRefund(4);
    run.powerUpRefund.add("double_xp");
    return saved ? secret : "";
}

// Compared as a whole with the summary's trace, so a missing, repeated or moved step fails. The
// credits of steps 9, 11 and 12 lie between the start and end of the transaction. The refund
// markers go last: cleared before the credits, a kill in between would leave the player with
// neither reward nor refund.
const std::vector<std::string> kSteps = {
    "1 transaction",     "2 powerUpCount", "3 consolation",   "4 tutorialTopUp",    "5 achievements",
    "6 collectionCheck", "7 earned",       "8 roundEnd",      "9 xp",               "10 newTutorialTickets",
    "11 coins",          "12 tickets",     "13 baseScreen",   "14 display",         "15 tournament",
    "16 firstRound",     "17 cardOptions", "18 transactionEnd", "19 completedPuppies", "20 refundMarkers"};

// What the Gold Room's first place pays among 12 players.
struct Won {
    int coins, xp, tickets;
};
// Works out the expected reward from the shipped tables alone, without a summary, so the tests
// have something to compare with.
Won firstPlace() {
    auto rooms = load("content/rooms.xml");
    auto game = load("content/game.xml");
    rt::XmlNode gold;
    for (const auto& room : rooms->root().descendants("room"))
        if (room.attribute("id") == "1") gold = room;
    const RankRewardData row = getRewards(readRankRewards(gold.child("rewards")), 1);
    const double f = getPercent("classic", 12, readPayoutRows(game->root().child("payoutPercent")));
    // Coins and XP take the payout factor, tickets do not. With a factor of 1.1, 300 coins become
    // 330 while the tickets stay as the row has them.
    return {scaled(row.coins, f), scaled(row.xp, f), row.tickets};
}

TEST(SummaryService, AWonRoundIsCreditedInTwentyStepsExactlyOnce) {
    // Declared before the runs, so it is destroyed after them and the folder is not removed under
    // an open database.
    testing::FreshFolder folder("summary_service");
    const std::string secret = firstStart(folder.path);
    ASSERT_FALSE(secret.empty());
    const Won won = firstPlace();
    // A reward of 0 XP would let the checks below pass without any credit.
    ASSERT_GT(won.xp, 0);
    {
        ClientRun run(folder.path, secret, false);
        ASSERT_TRUE(run.client);
        // The service's room saw the round earn its experience and coins.
        run.service.ledger().record(kUser, "round", gs::Ledger::kXp, won.xp);
        run.service.ledger().record(kUser, "round", gs::Ledger::kRoundCoins, won.coins);
        ASSERT_EQ(run.xp->xp(), kStartXp);
        bingo::round::Compensation compensation;
        SummaryRound r = run.playRound(compensation);
        EXPECT_EQ(r.myPos, std::vector<int>{1});
        auto summary = run.summarise(r);
        // Opening the summary already runs all its steps, so the trace and the cleared markers can
        // be read before the loop moves.
        ASSERT_TRUE(summary);
        EXPECT_EQ(summary->trace(), kSteps);
        EXPECT_EQ(summary->coins(), won.coins) << "no consolation with a bingo";
        EXPECT_EQ(run.ticketRefund.verifyRefund(), 0);
        EXPECT_FALSE(run.powerUpRefund.verifyRefund());
        // Half a minute of virtual time lets the save and the coin messages reach the service and
        // their answers come back; the journal is empty just after that.
        run.loop.advanceMs(30'000);
        EXPECT_EQ(run.journal->length(), 0) << "every credit reached the service";
        EXPECT_GT(run.xp->level(), summary->levelBefore()) << "80 XP and a first place reach a new level";
    }
    // A new client on the same folder, after the first has closed. Recovering here must add
    // nothing, or the round would be credited twice.
    ClientRun next(folder.path, secret, false);
    next.journal->recoverBackUps();
    next.loop.advanceMs(5000);
    const json stored = next.stored();
    EXPECT_EQ(svc::counterValue(stored["xp"]), kStartXp + static_cast<std::uint32_t>(won.xp));
    // The player had no tickets stored before, so the total is the reward itself.
    EXPECT_EQ(svc::counterValue(stored["tickets"]["tickets"]), won.tickets);
    EXPECT_EQ(stored["firstRound"], 1);
    // The starting coins plus one reward: with 330 won, 1000 becomes 1330, and a second credit
    // would show as 1660.
    EXPECT_EQ(next.service.vault().coins(kUser), kStartCoins + won.coins);
}

// The two ends of the gap between crediting and confirmation: in one the service knows nothing of
// the round, in the other it has applied the save and the client has not heard.
enum class KillAt { BeforeTheServiceGotAnything, AfterTheServiceAppliedThem };

class SummaryKill : public ::testing::TestWithParam<KillAt> {};

TEST_P(SummaryKill, TheNextStartHasTheRoundCreditedOnceAndRefundsNothing) {
    testing::FreshFolder folder("summary_kill");
    const std::string secret = firstStart(folder.path);
    ASSERT_FALSE(secret.empty());
    const Won won = firstPlace();

    // The kill takes down a whole process, so the client runs in a child and the test itself lives
    // on. firstStart has closed its service by now, so no open database is carried over the fork.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ClientRun run(folder.path, secret, true);
        // _exit leaves at once, without destructors or the test framework's own exit work; a
        // normal return would remove the folder the parent still needs. The codes 2, 5 and 3 tell
        // which point was reached.
        if (!run.client) _exit(2);
        // The service's room saw the round earn its experience and coins.
        run.service.ledger().record(kUser, "round", gs::Ledger::kXp, won.xp);
        run.service.ledger().record(kUser, "round", gs::Ledger::kRoundCoins, won.coins);
        bingo::round::Compensation compensation;
        auto summary = run.summarise(run.playRound(compensation));
        if (!summary) _exit(5);
        // The loop has not turned since the summary was opened, so its credits exist just in the
        // local journal.
        if (GetParam() == KillAt::BeforeTheServiceGotAnything) std::raise(SIGKILL);
        run.loop.advanceMs(30'000);
        _exit(3); // never reached: the save's confirmation kills first
    }
    int status = 0;
    // Waits until the child is gone, so that just one process has the stores and the database
    // open.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Just a death by SIGKILL counts. The message prints the raw status, in which Linux keeps the
    // exit code in the second byte: code 3 shows as 768.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the run ended with " << status;

    ClientRun next(folder.path, secret, false);
    ASSERT_TRUE(next.client);
    EXPECT_GT(next.journal->length(), 0) << "the credits were journalled before the kill";
    int refundedTickets = 0, refundedPowerUps = 0;
    bingo::round::RefundPayment pay;
    // The payment hooks count and do not credit, so a wrong refund shows as a number without
    // changing the balances checked below.
    pay.addTickets = [&](int t) { refundedTickets += t; };
    pay.addPowerUps = [&](const std::string&, int n) { refundedPowerUps += n; };
    pay.text = [](const std::string& id) { return id; };
    pay.highestTicketPrice = 40;
    // The summary cleared the markers on disk before the kill. Had they survived, the 4 tickets
    // and the power-up of firstStart would be counted here.
    EXPECT_EQ(bingo::round::payAtStart(next.ticketRefund, next.powerUpRefund, pay), "");
    EXPECT_EQ(refundedTickets + refundedPowerUps, 0) << "a credited round is never refunded";
    // Replays the journalled credits. In one case this delivers them for the first time, in the
    // other the service has already applied some, and the totals below must still be the same.
    next.journal->recoverBackUps();
    next.loop.advanceMs(5000);

    const json stored = next.stored();
    EXPECT_EQ(svc::counterValue(stored["xp"]), kStartXp + static_cast<std::uint32_t>(won.xp));
    EXPECT_EQ(svc::counterValue(stored["tickets"]["tickets"]), won.tickets);
    EXPECT_EQ(next.service.vault().coins(kUser), kStartCoins + won.coins);
    // An emptied journal means a further start would have nothing left to replay.
    EXPECT_EQ(next.journal->length(), 0);
}

INSTANTIATE_TEST_SUITE_P(Kills, SummaryKill,
                         ::testing::Values(KillAt::BeforeTheServiceGotAnything, KillAt::AfterTheServiceAppliedThem),
                         [](const auto& param) {
                             // Gives each case a readable name. The full test name then has
                             // slashes, as in Kills/SummaryKill, which FreshFolder turns into
                             // underscores.
                             return param.param == KillAt::BeforeTheServiceGotAnything ? std::string("BeforeTheService")
                                                                                      : std::string("AfterItApplied");
                         });

} // namespace
} // namespace eco::summary
