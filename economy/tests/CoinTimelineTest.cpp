// Coin timelines against the embedded game service, headless on the virtual
// clock: the session room confirms each change by its stamp, corrects the
// mirror, refuses a debit below 0, and applies a resent stamp once.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "EconomyWorld.h"
#include "economy/Coins.h"
#include "service/Session.h"
#include "standins/gameservice/service/EmbeddedConnector.h"
#include "standins/gameservice/service/Service.h"

namespace eco {
namespace {

using nlohmann::json;

// Fixture joining the real service, its connector, one session and one Coins mirror on the loop of
// w. Member order matters: service and connector are built from w.loop, so w comes first and is
// destroyed last. settings() already runs while service is being initialised, so it may read w but
// no member declared after it.
struct CoinWorld : ::testing::Test {
    testing::EconomyWorld w;
    gs::Service service{w.loop, settings()};
    gs::EmbeddedConnector connector{service, w.loop};
    rt::Lifetime life;
    std::string secret;
    gs::ClientPtr client;
    std::unique_ptr<svc::Session> session;
    std::unique_ptr<Coins> coins;
    int joins = 0;
    int views = 0;
    std::int64_t shown = -1; // what the coin displays were last drawn with
    std::vector<std::string> tracked;

    gs::ServiceSettings settings() {
        gs::ServiceSettings s;
        s.gameId = "bingo-test";
        s.databasePath = (w.folder.path / "gs.sqlite").string();
        // The game data bounds the paying coin causes these credits name.
        s.gameDocumentPath = std::string(BINGO_DATA_DIR) + "/content/game.xml";
        s.contentBase = "file:///data";
        // The service's clock stands still at this moment, while c.nowMs in the constructor adds
        // the loop's virtual time to the same base.
        s.nowMs = [] { return std::int64_t{1'700'000'000'000}; };
        return s;
    }

    // The order of these steps matters. The client must exist before a session can be built on it,
    // and coins must exist before openSession, because the join callback and the session hooks
    // dereference it without a check. The closing frames let the mirror and the vault agree before
    // a test body starts.
    CoinWorld() {
        client = connect();
        service.vault().credit("mbcoins", 1000, "first_time", 0);
        CoinServices c;
        c.nowMs = [this] { return 1'700'000'000'000.0 + w.loop.nowMs(); };
        // A change made while no session object exists is dropped here; Coins has to keep it
        // journalled and send it again at the next join.
        c.send = [this](std::int32_t amount, const std::string& reason, double stamp, const std::string& text) {
            if (session) session->changeCoins(amount, reason, stamp, text);
        };
        c.sessionConnected = [this] { return session && session->connected(); };
        // The balance is copied at the moment of the redraw. A later change without a redraw
        // leaves shown behind coins(), and that difference is what the CoinDisplays cases measure.
        c.refreshViews = [this] {
            ++views;
            shown = coins->coins();
        };
        c.creditTracked = [this](std::int64_t amount, const std::string& reason) {
            tracked.push_back(reason + " " + std::to_string(amount));
        };
        coins = std::make_unique<Coins>(*w.kit, std::move(c));
        openSession();
        coins->setClient(client);
        w.loop.advanceFrames(4);
    }
    // The session goes first because its hooks reach into coins. Left to the member order, coins
    // would be destroyed while the session was still alive, as coins is declared after it.
    // resetRun is a static call, so it is made for the class and not for this one session.
    ~CoinWorld() override {
        session.reset();
        svc::Session::resetRun();
    }

    // Runs the loop until the connector hands over a client or the limit of 200 is reached, in
    // which case it returns null. A secret issued on the first connection is kept and presented on
    // later ones, so a reconnect comes back as the same user; an empty one never overwrites it.
    gs::ClientPtr connect() {
        gs::ClientPtr out;
        connector.connect(life, "bingo-test", "public", "mbcoins", secret, [&](gs::ClientPtr c) { out = c; }, {});
        w.loop.runUntil([&] { return out != nullptr; }, 200);
        if (out && !out->issuedAuthSecret().empty()) secret = out->issuedAuthSecret();
        return out;
    }

    // Builds a session over the current client, so after a drop connect() must run first. The old
    // session is reset before the new one is made, so two are never alive together. The same coins
    // object is used throughout, which is how changes it still holds survive a reconnect.
    void openSession() {
        svc::SessionHooks h;
        h.coins = [this] { return coins->coins(); };
        // The session's delta goes to correct and not to Coins::addCoins, which would send it out
        // again as a new change of the player's.
        h.addCoins = [this](std::int64_t delta, const std::string&) { coins->correct(delta); };
        h.serverUpdated = [this](std::int64_t balance) { coins->serverUpdated(balance); };
        h.executeBackUpCallback = [this](const std::string& stamp) { coins->executeBackUpCallback(stamp); };
        h.showNetworkError = [this](const std::string&, const std::string& text, std::function<void()> retry) {
            w.kit->openSavingError("coins", text, std::move(retry));
        };
        h.showCoinError = [this](const std::string&, const std::string&, const std::string&) { ++coinErrors; };
        svc::SessionIdentity id;
        id.udid = "coins";
        session.reset();
        session = std::make_unique<svc::Session>(w.loop, client, id, svc::SessionConfig{}, h,
                                                 [this] {
                                                     ++joins;
                                                     // Runs at every join, so a change made while the
                                                     // connection was down goes out as soon as a session
                                                     // is up again.
                                                     coins->resendPending();
                                                 },
                                                 false);
        w.loop.advanceFrames(6);
    }

    std::int64_t vault() { return service.vault().coins("mbcoins"); }
    // Six frames are enough in these tests for a sent change to reach the service and for its echo
    // to come back.
    void settle() { w.loop.advanceFrames(6); }
    int coinErrors = 0;
};

TEST_F(CoinWorld, TwoCreditsInFlightEndOnTheServersBalanceWithBothCallbacksRun) {
    ASSERT_TRUE(session->connected());
    const std::int64_t start = vault();
    EXPECT_EQ(coins->coins(), start);
    std::vector<std::string> confirmed;
    // Two redeemed notification gifts pay the credits.
    service.ledger().record("mbcoins", "notification gifts", gs::Ledger::kNotificationCoins, 30);
    // The callbacks append to one list, so the check after settle() proves both that each ran once
    // and that they ran in sending order.
    coins->addCoins(10, "push_notification", true, [&] { confirmed.push_back("10"); });
    coins->addCoins(20, "push_notification", true, [&] { confirmed.push_back("20"); });
    // The mirror moves inside the call, before any answer: 10 and 20 make start + 30 while the
    // vault still holds start. The balance must be the same after the echoes, so a confirmation
    // may not add the amount a second time.
    EXPECT_EQ(coins->coins(), start + 30);
    EXPECT_EQ(w.entries("coins").size(), 2u);
    EXPECT_TRUE(w.indicator.has(FLAG_COINS));
    settle();
    EXPECT_EQ(confirmed, (std::vector<std::string>{"10", "20"})) << "each callback waits on its own stamp";
    EXPECT_EQ(coins->coins(), start + 30);
    EXPECT_EQ(vault(), start + 30);
    EXPECT_EQ(w.journal->length(), 0);
    EXPECT_FALSE(w.indicator.has(FLAG_COINS));
    EXPECT_EQ(coins->inFlight(), 0u);
}

// Analytics hear of credits only, and never of purchases or corrections.
TEST_F(CoinWorld, OnlyPlainCreditsAreReportedToAnalytics) {
    struct Case {
        std::int64_t amount;
        const char* reason;
        bool reported;
    };
    // The first case alone gives an entry, "weekly 25". The next three are credits of the same
    // size held back by their reason, and the last two are held back by their amount, one negative
    // and one 0. The report is made inside addCoins, so it can be checked before settle().
    for (const Case& c : {Case{25, "weekly", true}, Case{25, "server_error", false}, Case{25, "buy_coins", false},
                          Case{25, "buy_coins_web", false}, Case{-5, "buy_smileys", false}, Case{0, "weekly", false}}) {
        // Cleared for each case, so the size counts this case's report alone.
        tracked.clear();
        coins->addCoins(c.amount, c.reason, true);
        EXPECT_EQ(tracked.size(), c.reported ? 1u : 0u) << c.reason << " " << c.amount;
    }
    settle();
}

TEST_F(CoinWorld, AChangeOfZeroIsSentWithoutFlagOrEntryAndDebitsAreJournalledToo) {
    const std::int64_t start = vault();
    bool zero = false;
    // There is nothing to save for a change of 0, but its callback still waits for an echo, so it
    // must be sent like the others.
    coins->addCoins(0, "weekly", true, [&] { zero = true; });
    EXPECT_FALSE(w.indicator.has(FLAG_COINS));
    EXPECT_EQ(w.journal->length(), 0);
    coins->addCoins(-5, "buy_smileys", true);
    EXPECT_EQ(w.entries("coins").size(), 1u) << "a debit is journalled until its stamp comes back";
    EXPECT_EQ(w.entries("coins")[0]["reason"], "buy_smileys");
    settle();
    EXPECT_TRUE(zero) << "the change of 0 was sent and echoed";
    EXPECT_EQ(vault(), start - 5);
    EXPECT_EQ(w.journal->length(), 0);
}

TEST_F(CoinWorld, ADebitBelowZeroGetsCoinsErrorAndItsRetryTakesTheServersBalance) {
    const std::int64_t start = vault();
    // One coin more than the vault holds: with a start of 1000 this is -1001, which would leave
    // -1. The service refuses the whole debit and takes no part of it.
    coins->addCoins(-(start + 1), "buy_smileys", true);
    settle();
    ASSERT_EQ(w.popups.opened.size(), 1u);
    EXPECT_EQ(w.popups.opened[0].title, "Saving Data Error");
    EXPECT_EQ(vault(), start) << "the vault never goes below 0";
    EXPECT_EQ(w.entries("coins").size(), 1u) << "until the player answers, the change stays journalled";
    // This retry does not send the debit again, since it would be refused again. It drops the
    // journal entry and puts the mirror back to the vault's balance, all inside the call, which is
    // why no settle() follows.
    w.popups.retryLast();
    EXPECT_EQ(coins->coins(), start);
    EXPECT_EQ(w.journal->length(), 0);
}

TEST_F(CoinWorld, AFailedVaultRefreshShowsThePopupWhoseRetryRefreshesAgain) {
    const std::int64_t start = vault();
    // Moves the mirror 999 away from the vault, so the final comparison with start can hold only
    // if a refresh really replaced the balance.
    coins->incrementCoins(999);
    // Just one call fails, so the refresh made by the popup's retry gets through.
    service.faults().failNextCalls["vault.refresh"] = 1;
    bool failed = false;
    coins->update({}, [&] { failed = true; });
    settle();
    EXPECT_TRUE(failed);
    EXPECT_TRUE(w.indicator.has(FLAG_ERROR));
    ASSERT_EQ(w.popups.opened.size(), 1u);
    EXPECT_EQ(w.popups.opened[0].message, savingErrorMessage("coins"));
    w.popups.retryLast();
    settle();
    EXPECT_FALSE(w.indicator.has(FLAG_ERROR));
    EXPECT_EQ(coins->coins(), start);
}

TEST_F(CoinWorld, SpendingWhileTheSessionIsDownReachesTheVaultOnceAfterTheReconnect) {
    const std::int64_t start = vault();
    service.dropConnections("mbcoins");
    settle();
    ASSERT_FALSE(session->connected());
    bool done = false;
    // The mirror is lowered at once although nothing can be sent. The journal entry holds the
    // debit until the next join resends it, and done stays false until that echo.
    coins->addCoins(-30, "buy_smileys", true, [&] { done = true; });
    EXPECT_EQ(coinErrors, 1) << "the session says it cannot send";
    EXPECT_EQ(coins->coins(), start - 30);
    EXPECT_EQ(w.entries("coins").size(), 1u);

    client = connect();
    openSession();
    settle();
    ASSERT_TRUE(session->connected());
    EXPECT_TRUE(done);
    EXPECT_EQ(vault(), start - 30);
    EXPECT_EQ(w.journal->length(), 0);

    // The same stamp sent again (a reply lost on the way): applied once.
    bool again = false;
    // No other change was made since the debit, so lastTimeSent() is still its stamp. A second
    // application would leave start - 60; the service answers, which runs the callback, but the
    // vault stays at start - 30.
    coins->resend(-30, "buy_smileys", coins->lastTimeSent(), [&](bool) { again = true; });
    settle();
    EXPECT_TRUE(again);
    EXPECT_EQ(vault(), start - 30);
    EXPECT_EQ(coins->coins(), start - 30);
}

TEST_F(CoinWorld, StampsRiseStrictlyAndWinBingoWaitsForTheCallerToRefreshTheViews) {
    // Redraws made while the fixture was set up are left out of the count.
    views = 0;
    // This reason holds the redraw back even though the call asks for one; the forced
    // updateView(true) below then shows it.
    coins->addCoins(5, Coins::COMPENSATION, true);
    EXPECT_EQ(views, 0);
    coins->updateView(true);
    EXPECT_EQ(views, 1);
    coins->addCoins(5, "weekly", false);
    coins->updateView();
    EXPECT_EQ(views, 1) << "a change made without a view update is not shown by a plain refresh";
    const std::int64_t first = coins->lastTimeSent();
    // The loop has not moved since the previous change, so the clock reads the same millisecond
    // and the stamp has to be raised past the last one. Equal stamps would make the service take
    // the second change for a resend.
    coins->addCoins(1, "weekly", true);
    EXPECT_EQ(views, 2);
    EXPECT_GT(coins->lastTimeSent(), first) << "two changes in one millisecond still get their own stamps";
    // While this flag is set, even a change that asks for a view update draws nothing, so views
    // stays at 2.
    coins->isExternalSharingCall = true;
    coins->addCoins(1, "weekly", true);
    EXPECT_EQ(views, 2);
    settle();
}

// What the coin displays show after a sequence of changes: the balance
// the refresh hook read when it last ran, against the balance the client
// holds once every answer is in.
enum class CoinStep {
    DebitShown,   // a debit that asks for a redraw
    DebitUnshown, // a debit whose caller shows it (a fly-in, a count-up)
    CallerRedraw, // that caller's redraw at the end of its show
    PlainRedraw,  // a redraw that keeps to the latest change's wish
    VaultPays,    // the service pays coins into the vault (a coin pack)
    Refresh,      // the balance refreshed from the vault
    NamedBalance, // an answer names the vault's balance
    AskSpin,      // the daily spinner's spin is asked; its answer names the balance
    TakeSpin,     // the spin's answer is taken (the wheel stopped, later than it came)
    Settle,       // every answer in flight arrives
};
struct CoinDisplayCase {
    // Becomes part of the test's name, so it must be unique in the suite and made of letters and
    // digits.
    const char* name;
    // The number is an amount of coins and is positive for debits too, as the test negates it.
    // Steps that need no amount carry 0.
    std::vector<std::pair<CoinStep, std::int64_t>> steps;
    bool showsHeld; // the displays show the held balance at the end
    std::int64_t held; // the held balance at the end, less the start
};
// Makes gtest print the case's name on a failure where it would otherwise dump the bytes of the
// struct.
void PrintTo(const CoinDisplayCase& c, std::ostream* os) { *os << c.name; }

struct CoinDisplays : CoinWorld, ::testing::WithParamInterface<CoinDisplayCase> {};

TEST_P(CoinDisplays, ShowTheHeldBalanceOnceTheServiceSettledIt) {
    const CoinDisplayCase& c = GetParam();
    ASSERT_TRUE(session->connected());
    const std::int64_t start = coins->coins();
    // Forces a first redraw, so shown starts from the balance and not from whatever the setup left
    // there.
    coins->updateView(true);
    ASSERT_EQ(shown, start);

    std::optional<std::int64_t> spinBalance;
    std::uint64_t spinMark = 0;
    std::int64_t spinCoins = 0;
    for (const auto& [step, amount] : c.steps) {
        switch (step) {
        case CoinStep::DebitShown: coins->addCoins(-amount, Coins::BUY_SMILEYS, true); break;
        case CoinStep::DebitUnshown: coins->addCoins(-amount, Coins::BUY_SMILEYS, false); break;
        case CoinStep::CallerRedraw: coins->updateView(true); break;
        case CoinStep::PlainRedraw: coins->updateView(); break;
        // Pays the vault behind the client's back: the mirror learns of it only through a later
        // refresh, a reply's correction or a named balance.
        case CoinStep::VaultPays: service.vault().credit("mbcoins", amount, Coins::BUY_COINS, 0); break;
        case CoinStep::Refresh: coins->update(); break;
        case CoinStep::NamedBalance: coins->takeServiceBalance(vault()); break;
        case CoinStep::AskSpin:
            ASSERT_TRUE(session->ask(gs::Message("spinDailySpinner").addString("coin-spin"), "dailySpinnerSpun",
                                     "coin-spin", [&](const gs::Message& m) {
                                         spinCoins = m.intAt(3).value_or(0);
                                         spinBalance = m.intAt(4);
                                         // The mark is read when the answer arrives, not when it
                                         // is taken. Passed on with the balance, it tells coins
                                         // which debits were settled after that balance was named;
                                         // otherwise a debit of 500 echoed in between would be
                                         // undone by the older, higher balance.
                                         spinMark = coins->settledMark();
                                     }));
            break;
        case CoinStep::TakeSpin:
            ASSERT_TRUE(spinBalance) << "the spin was answered";
            coins->takeServiceBalance(*spinBalance, spinMark);
            break;
        case CoinStep::Settle: settle(); break;
        }
    }
    // Several sequences end with a change still in flight; its echo has to arrive before mirror
    // and vault can be compared.
    settle();
    EXPECT_EQ(coins->coins(), vault()) << "the mirror holds what the vault holds";
    // The spin's prize is not known beforehand, so it is taken out. With a debit of 500 and a
    // prize of 50 the balance moves by -450, and less the 50 that gives the -500 of the case.
    EXPECT_EQ(coins->coins() - start - spinCoins, c.held);
    if (c.showsHeld) EXPECT_EQ(shown, coins->coins()) << "the displays show " << shown - start << " from the start";
    else EXPECT_EQ(shown, start) << "the caller still shows the change";
}

using S = CoinStep;
// The last number of a case is the sum of its payments and debits: 200 paid and debits of 30 and
// 10 give 160. In the cases where the vault pays first and a debit follows, the mirror stands 200
// too low until the reply's correction makes it up, and that correction must also redraw the
// displays.
INSTANTIATE_TEST_SUITE_P(
    Sequences, CoinDisplays,
    ::testing::Values(
        CoinDisplayCase{"ADebitThatAsksShowsAtOnce", {{S::DebitShown, 30}}, true, -30},
        CoinDisplayCase{"ADebitThatDoesNotAskIsLeftToItsCaller", {{S::DebitUnshown, 30}}, false, -30},
        CoinDisplayCase{"TheCallersRedrawShowsIt", {{S::DebitUnshown, 30}, {S::CallerRedraw, 0}}, true, -30},
        CoinDisplayCase{"APlainRedrawKeepsToTheLatestWish", {{S::DebitUnshown, 30}, {S::PlainRedraw, 0}}, false, -30},
        CoinDisplayCase{"TheVaultsAnswerAfterAChangeThatDidNotAsk",
                        {{S::DebitUnshown, 30}, {S::Settle, 0}, {S::Refresh, 0}}, true, -30},
        CoinDisplayCase{"ACoinPackAfterTheCallerShowedItsChange",
                        {{S::DebitUnshown, 30}, {S::Settle, 0}, {S::CallerRedraw, 0}, {S::VaultPays, 200}, {S::Refresh, 0}},
                        true, 170},
        CoinDisplayCase{"AReplysCorrectionForCoinsPaidMeanwhile", {{S::VaultPays, 200}, {S::DebitShown, 30}}, true, 170},
        CoinDisplayCase{"AReplysCorrectionAfterAChangeThatDidNotAsk",
                        {{S::DebitUnshown, 30}, {S::Settle, 0}, {S::CallerRedraw, 0}, {S::VaultPays, 200},
                         {S::DebitUnshown, 10}},
                        true, 160},
        CoinDisplayCase{"ABalanceAnAnswerNames", {{S::VaultPays, 500}, {S::NamedBalance, 0}}, true, 500},
        CoinDisplayCase{"ABalanceAnAnswerNamesAfterAChangeThatDidNotAsk",
                        {{S::DebitUnshown, 30}, {S::Settle, 0}, {S::VaultPays, 500}, {S::NamedBalance, 0}}, true, 470},
        // An answer's balance taken later than it came, around a debit of
        // the player's (the spin's prize counts beside the held change).
        CoinDisplayCase{"ASpinAskedAfterADebit", {{S::DebitShown, 500}, {S::AskSpin, 0}, {S::Settle, 0}, {S::TakeSpin, 0}},
                        true, -500},
        CoinDisplayCase{"ASpinTakenWhileADebitWaitsForItsEcho",
                        {{S::AskSpin, 0}, {S::Settle, 0}, {S::DebitShown, 500}, {S::TakeSpin, 0}}, true, -500},
        CoinDisplayCase{"ASpinTakenAfterADebitsEcho",
                        {{S::AskSpin, 0}, {S::Settle, 0}, {S::DebitShown, 500}, {S::Settle, 0}, {S::TakeSpin, 0}},
                        true, -500},
        CoinDisplayCase{"ASpinAnsweredBeforeADebitSentMeanwhile",
                        {{S::AskSpin, 0}, {S::DebitShown, 500}, {S::Settle, 0}, {S::TakeSpin, 0}}, true, -500}),
    [](const ::testing::TestParamInfo<CoinDisplayCase>& p) { return std::string(p.param.name); });

} // namespace
} // namespace eco
