/*
 * Runs the basic tutorial as a chain of popups, each opened with this object so that it can call
 * back for the next move. The full flow goes from the welcome into the tutorial room, offline or
 * on the server, and both ways meet in onGameStart(), which opens the first play step. The game is
 * reached through optional hooks, tested before use. The flags in TutorialState say what is
 * showing, while the ticket counters let an early exit pay what is still owed without paying
 * twice.
 */
#include "tutorial/BasicTutorial.h"

#include <algorithm>

#include "framework/dev/Dev.h"
#include "round/engine/FakeServer.h"
#include "round/engine/Room.h"
#include "round/world/BingoWorld.h"
#include "tutorial/Steps.h"
#include "tutorial/TutorialTracking.h"

namespace tutorial {

namespace {
// Calling an empty std::function throws, so a hook that was not set is skipped here.
void run(const std::function<void()>& fn) {
    if (fn) fn();
}
} // namespace

BasicTutorial::BasicTutorial(rt::Loop& loop, TutorialState& state, TutorialHooks hooks)
    : m_loop(loop), m_state(state), m_hooks(std::move(hooks)) {}

// `m_life` is the last member and so the first destroyed: callbacks wrapped by its guard are cut
// off before the other members go.
BasicTutorial::~BasicTutorial() = default;

void BasicTutorial::log(const std::string& line) const { fw::Dev::log("tutorial: " + line); }

void BasicTutorial::track(const std::string& name, const std::string& sub2) {
    if (!m_hooks.track) return;
    const TrackedEvent e = tutorialEvent(m_hooks.mobile, m_hooks.userId ? m_hooks.userId() : "", name, sub2);
    m_hooks.track(e.event, e.fields);
}

void BasicTutorial::sendStep(int step) {
    if (!m_hooks.track) return;
    const TrackedEvent e = stepEvent(step);
    m_hooks.track(e.event, e.fields);
}

// Without a lobbyCurrent hook nothing plays, whereas startIfDue() takes the same gap as no
// obstacle.
void BasicTutorial::lobbyAnimationsIfCurrent() {
    if (m_hooks.lobbyCurrent && m_hooks.lobbyCurrent() && m_hooks.lobbyAnimations) m_hooks.lobbyAnimations();
}

bool BasicTutorial::startIfDue(bool playerLoaded) {
    const RuntimeFlags& f = m_state.flags;
    if (!playerLoaded) return false;
    // A run's tutorial, once done, does not hold back the next one: a
    // replaced player object that has not taken it starts it again.
    if (m_started && !f.isShowingTutorial && m_state.hasDoneBasicTutorial()) m_started = false;
    // `m_started` also stops a retry after a failed step: stepFailed() lowers the flags but leaves
    // it set, and with the tutorial not done the line above does not reset it.
    if (m_started || f.isShowingTutorial || m_state.hasDoneBasicTutorial()) return false;
    if (m_hooks.lobbyCurrent && !m_hooks.lobbyCurrent()) return false;
    if (m_hooks.popupOpen && m_hooks.popupOpen()) return false;
    start();
    return true;
}

// The flags go up before any popup opens, so each exit, including a failed first step, has to
// lower them again.
void BasicTutorial::start() {
    m_started = true;
    RuntimeFlags& f = m_state.flags;
    f.canDisplaySwipeTutorial = false;
    f.isShowingTutorial = true;
    f.isShowingBasicTutorial = true;
    track("tutorial_start");
    // The A/B event and the welcome belong to the full flow only; the short one leaves here.
    if (!f.newTutorial) return startShortFlow();
    if (m_hooks.mobile && m_state.config().mobileAbTestEnabled && m_hooks.track) {
        const TrackedEvent e = abTestEvent(m_state.config().abTest);
        m_hooks.track(e.event, e.fields);
    }
    const std::string symbol = m_state.displayServerTutorial() ? "tutorial_1_old" : "tutorial_1";
    auto welcome = TutorialPopup::open<TWelcome>(*this, symbol);
    if (!welcome) return stepFailed();
    setCurrentStep(welcome);
}

void BasicTutorial::startShortFlow() {
    // Done at once: the short flow is a reminder, not the tutorial itself.
    m_state.setHasDoneBasicTutorial(true);
    auto daily = m_hooks.openDailyTickets ? m_hooks.openDailyTickets() : nullptr;
    if (!daily) {
        log("the short flow has no daily tickets popup to open over");
        // Nothing has gone wrong in a room here, so the flags are lowered without stepFailed() and
        // its notice. The tutorial stays marked as done.
        m_state.flags.isShowingTutorial = m_state.flags.isShowingBasicTutorial = false;
        return lobbyAnimationsIfCurrent();
    }
    auto step = TutorialPopup::open<TDailyResume>(*this, TDailyResume::kSymbol, daily);
    if (!step) return stepFailed();
    setCurrentStep(step);
}

bool BasicTutorial::roomLeft() {
    RuntimeFlags& f = m_state.flags;
    if (!f.isShowingTutorial) return false;
    // Read before the flags are cleared, because it decides below whether anything is paid.
    const bool basic = f.isShowingBasicTutorial;
    f.isShowingTutorial = false;
    f.isShowingBasicTutorial = false;
    f.forceLoading = false;
    run(m_hooks.closeAllPopups);
    if (basic) {
        // Left before its end, the tutorial still leaves the player what it
        // gives (not a skip: nothing was refused). The after-tutorial
        // package when no step paid yet, as the welcome's skip gives it;
        // after the offline play step's package, the tickets it kept back
        // for the bonus step. The first free spin comes as after its end.
        if (m_hooks.firstTimeSpin) m_hooks.firstTimeSpin();
        // Example: with nothing paid, the skip grants the whole package. If the play step paid 15
        // of 20 tickets and kept back 5, only those 5 are added. Tickets paid without a package
        // leave nothing held back, and adding 0 does nothing.
        if (!m_packageGranted && m_ticketsGranted == 0) grantSkip("tutorial_start");
        else addTickets(m_ticketsHeldBack);
        m_ticketsHeldBack = 0;
        m_state.setHasDoneBasicTutorial(true);
    }
    return true;
}

void BasicTutorial::stepFailed() {
    RuntimeFlags& f = m_state.flags;
    // Nothing of the tutorial is left on screen to lower them later.
    f.isShowingTutorial = false;
    f.isShowingBasicTutorial = false;
    f.forceLoading = false;
    if (m_hooks.assetFail) m_hooks.assetFail(TutorialPopup::kFailText, TutorialPopup::kFailMs);
    run(m_hooks.hideLoading);
    run(m_hooks.pauseToLobby);
}

void BasicTutorial::continueRoomConnection() {
    // Stays raised while the room connects; onGameStart() lowers it, as do stepFailed() and
    // roomLeft().
    m_state.flags.forceLoading = true;
    run(m_hooks.hideSettingsButton);
    if (!m_state.displayServerTutorial()) {
        if (m_hooks.showLoading)
            m_hooks.showLoading(m_hooks.text ? m_hooks.text("IDS_TAVI_LOADING_TUTORIAL") : "IDS_TAVI_LOADING_TUTORIAL");
        if (!m_hooks.playFakeRoom) return log("no offline room entry");
        m_hooks.playFakeRoom(kTutorialRoom, m_life.guard([this] { onFakeRoomConnect(); }));
        return;
    }
    if (m_hooks.showLoading) m_hooks.showLoading("");
    if (!m_hooks.playRoom) return log("no room entry");
    m_hooks.playRoom(kTutorialRoom, m_life.guard([this] {
        if (m_hooks.showLoading) m_hooks.showLoading("");
        bingo::round::BingoWorld* world = m_hooks.world ? m_hooks.world() : nullptr;
        if (!world) return log("the tutorial room has no play world");
        if (auto panel = world->layer(bingo::round::BingoWorld::BUY_CARDS)) panel->setVisible(false);
        // On the server the world's own start signal begins the tutorial, while the offline room
        // waits for its join event in onFakeRoomConnect().
        world->startCallBack = m_life.guard([this] { onGameStart(); });
    }));
}

void BasicTutorial::onFakeRoomConnect() {
    bingo::round::BingoWorld* world = m_hooks.world ? m_hooks.world() : nullptr;
    if (!world) return log("the tutorial room has no play world");
    if (auto panel = world->layer(bingo::round::BingoWorld::BUY_CARDS)) panel->setVisible(false);
    // The listener stays registered, so this shared flag keeps a repeated join event from starting
    // the game twice.
    auto joined = std::make_shared<bool>(false);
    world->room().addEventListener(m_life.guard([this, joined](const std::string& event) {
        if (*joined || event != bingo::round::Room::EVENT_USER_JOINED_ROOM) return;
        *joined = true;
        onGameStart();
    }));
    // Connects only after the listener is in place; a join raised during this call would otherwise
    // be missed.
    world->room().fakeServer().connectRoom();
}

void BasicTutorial::onGameStart() {
    RuntimeFlags& f = m_state.flags;
    f.forceLoading = false;
    run(m_hooks.hideLoading);
    track("step_done", "buy_cards");
    bingo::round::BingoWorld* world = m_hooks.world ? m_hooks.world() : nullptr;
    // Only the offline room has to be asked for these figures, through its substitute server.
    // Without a world the requests are skipped and the first step still opens.
    if (!m_state.displayServerTutorial() && world) {
        auto& fake = world->room().fakeServer();
        fake.requestBingosLeft();
        fake.requestPlayersOnline();
        fake.requestMsgCardsCount();
    }
    // Marked as done when the game starts, not at the bonus step, so a player who leaves mid-round
    // is not sent through the welcome again. The showing flags stay up, and roomLeft() goes by
    // those.
    m_state.setHasDoneBasicTutorial(true);
    openFirstStep();
}

void BasicTutorial::openFirstStep() {
    std::shared_ptr<TutorialPopup> step;
    if (m_state.patternsFirst()) step = TutorialPopup::open<TPatterns>(*this, "tutorial_4");
    else step = openPlayGame();
    if (!step) return stepFailed();
    setCurrentStep(step);
}

std::shared_ptr<TutorialPopup> BasicTutorial::openPlayGame() {
    std::shared_ptr<TutorialPopup> step;
    if (m_hooks.tablet) step = TutorialPopup::open<TPlayGame>(*this, m_hooks.forceRetina ? "tutorial_5Retina" : "tutorial_5_ipadSd");
    // Serves phones as well as tablets whose own art failed; the result is null only when this one
    // fails too.
    if (!step) step = TutorialPopup::open<TPlayGame>(*this, "tutorial_5");
    return step;
}

void BasicTutorial::openBonus() {
    auto bonus = TutorialPopup::open<TBonus>(*this, "tutorial_11");
    if (!bonus) {
        // No fallback: the tutorial ends here, with nothing left showing.
        log("the bonus step cannot open; the tutorial ends");
        RuntimeFlags& f = m_state.flags;
        f.isShowingTutorial = f.isShowingBasicTutorial = false;
        // With this off, a later start() takes the short flow.
        f.newTutorial = false;
        return;
    }
    setCurrentStep(bonus);
}

// Does nothing, without a log line, for a null summary or outside the server variant of the new
// flow.
void BasicTutorial::openGameResume(eco::summary::GameResume* summary) {
    if (!summary || !m_state.newFlowShowing() || !m_state.displayServerTutorial()) return;
    auto step = TutorialPopup::open<TGameResume>(*this, TGameResume::kSymbol, summary);
    if (!step) return stepFailed();
    setCurrentStep(step);
}

void BasicTutorial::afterTurn(std::function<void()> fn) { m_loop.setTimeout(0, m_life.guard(std::move(fn))); }

// The offer is not passed to setCurrentStep(), so currentStep() still gives the step from before
// it.
bool BasicTutorial::openPowerUpOffer() {
    // No fallback: without its symbol the offer does not open.
    return TutorialPopup::open<TOfferPowerUps>(*this, "tutorial_12") != nullptr;
}

// Like the offer, the question does not become the current step. Null means it could not open, and
// `yes` will then not run.
std::shared_ptr<TutorialPopup> BasicTutorial::openSkip(const std::string& placement, int step, std::function<void()> yes) {
    auto question = TutorialPopup::open<SkipTutorial>(*this, "confirmation_screen", std::move(yes), placement, step);
    if (!question) log("the skip confirmation cannot open");
    return question;
}

void BasicTutorial::addTickets(int tickets) {
    if (tickets == 0) return;
    // Counted even when there is no wallet hook, because roomLeft() uses the total to tell whether
    // a step has paid.
    m_ticketsGranted += tickets;
    if (m_hooks.addTickets) m_hooks.addTickets(tickets);
    else log("no wallet: " + std::to_string(tickets) + " tickets not added");
}

void BasicTutorial::addAfterTutorialCoins() {
    const int coins = m_hooks.afterTutorialCoins ? m_hooks.afterTutorialCoins() : 0;
    if (coins > 0 && m_hooks.changeCoins) m_hooks.changeCoins(coins, "Initial tutorial");
}

// Splits the package's tickets into a part paid now and a part held back. With 20 tickets and
// `lessTickets` 5, 15 are added and 5 kept; with 3 and 5, none are added and 3 kept. The two parts
// make up the package, and neither goes below zero.
void BasicTutorial::grantPackage(int lessTickets) {
    const int tickets = m_hooks.afterTutorialTickets ? m_hooks.afterTutorialTickets() : 0;
    addTickets(std::max(0, tickets - lessTickets));
    m_packageGranted = true;
    m_ticketsHeldBack = std::min(std::max(0, tickets), lessTickets);
    addAfterTutorialCoins();
    const int pack = m_hooks.afterTutorialPowerUps ? m_hooks.afterTutorialPowerUps() : 0;
    if (pack > 0 && m_hooks.addPowerUpPack) m_hooks.addPowerUpPack(pack);
    run(m_hooks.addTutorialRoomItem);
}

void BasicTutorial::grantSkip(const std::string& placement) {
    const SkipOutcome o = skipOutcome(placement, m_state.displayServerTutorial());
    // grantPackage(0) also sets the held-back tickets to 0, so leaving the room in the same skip
    // adds none on top.
    if (o.package) grantPackage(0);
    addTickets(o.tickets);
    // Leaving the room before the bonus step, the player still gets the
    // tickets the play step's package kept back for it, as any other way out
    // of the tutorial room gives them: without them a skip left a new player
    // no ticket to buy a first card with.
    if (o.leavesRoom) {
        addTickets(m_ticketsHeldBack);
        // Cleared once paid, so that a later way out does not pay them again.
        m_ticketsHeldBack = 0;
    }
    if (o.coins == SkipCoins::Add) addAfterTutorialCoins();
    if (o.coins == SkipCoins::TopUp && m_hooks.coins && m_hooks.changeCoins) {
        // To exactly the after-tutorial coins: down when the player has more.
        const std::int64_t target = m_hooks.afterTutorialCoins ? m_hooks.afterTutorialCoins() : 0;
        // With a target of 500, a player holding 200 gets +300 and one holding 800 gets -300; an
        // equal amount makes no call.
        const std::int64_t have = m_hooks.coins();
        if (target != have) m_hooks.changeCoins(target - have, "Initial tutorial");
    }
    if (o.basicDone) m_state.setHasDoneBasicTutorial(true);
    if (o.newTutorialOff) m_state.flags.newTutorial = false;
    if (o.swipeDone) m_state.setSwipeTutorial(true);
}

// The game is torn down before the switch. `shown` is handed to the switchToLobby hook, so without
// that hook it does not run.
void BasicTutorial::leaveRoom(bool forget, std::function<void()> shown) {
    run(forget ? m_hooks.destroyGameToNull : m_hooks.destroyGame);
    if (m_hooks.switchToLobby) m_hooks.switchToLobby(std::move(shown));
}

void BasicTutorial::firstGameInRoomOne() {
    run(m_hooks.closeAllPopups);
    bingo::round::BingoWorld* world = m_hooks.world ? m_hooks.world() : nullptr;
    if (!world) return log("room 1 has no play world");
    // Same guard as in onFakeRoomConnect(): the free card and the hint come with the first join
    // only.
    auto once = std::make_shared<bool>(false);
    world->room().addEventListener(m_life.guard([this, once](const std::string& event) {
        if (*once || event != bingo::round::Room::EVENT_USER_JOINED_ROOM) return;
        *once = true;
        // Asked for again at the join, since the world found earlier may have been replaced by
        // then.
        bingo::round::BingoWorld* w = m_hooks.world ? m_hooks.world() : nullptr;
        if (!w) return;
        // The card is made free before the hint that sends the player to buy it opens.
        w->options().makeOptionCard1Free();
        if (auto hint = TutorialPopup::open<TBuyCards>(*this, "tutorial_3")) setCurrentStep(hint);
        else stepFailed();
    }));
    // Runs when the bingo animation ends, not at the join: until then `avoidUpsellFbPopup` keeps
    // its value and the swipe hint is not yet allowed.
    world->bingoAniEndCallBack = m_life.guard([this] {
        m_state.flags.avoidUpsellFbPopup = false;
        if (m_hooks.enableSwipeAtSummaryEnd) m_hooks.enableSwipeAtSummaryEnd();
    });
}

} // namespace tutorial
