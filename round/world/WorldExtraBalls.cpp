// The extra-balls offer over the play world: its view of the round's cards
// and called balls, the wallet, and its hand-over to the summary.
#include "round/world/BingoWorld.h"

namespace bingo::round {

namespace {

// Draws nothing and takes no time beyond the offer's own, for worlds whose
// panels are drawn by their tests.
struct QuietLotteryView final : LotteryView {
    static constexpr double NEEDLE_MS = 10000;
    static constexpr double ROLL_MS = 500;
    static constexpr double DAUB_MS = 375;
    static constexpr double NO_BINGOS_MS = 1500;
    void open(int, int) override {}
    double needleMs() const override { return NEEDLE_MS; }
    void needle(bool) override {}
    void hidePanel() override {}
    void showBall(int, const std::string&, int) override {}
    double playBalls() override { return ROLL_MS; }
    double playDaubing() override { return DAUB_MS; }
    double playNoBingos() override { return NO_BINGOS_MS; }
};

} // namespace

// Each world callback looks the card up when it is called, since m_fourCards can be replaced or
// gone by then. The callbacks hold the bare world, so the offer built from them must not outlive
// it.
LotteryHooks BingoWorld::lotteryHooks() {
    LotteryHooks h;
    LotteryWorld& w = h.world;
    w.boughtCards = [this] { return m_fourCards ? static_cast<int>(m_fourCards->cards().size()) : 0; };
    w.hasCard = [this](int card) { return hasCard(card); };
    // hasCard comes first because the index is then used without a further check; a card it denies
    // counts as not pressed.
    w.bingoPressed = [this](int card) { return hasCard(card) && m_fourCards->cards()[static_cast<std::size_t>(card)]->bingoPressed(); };
    w.calledBalls = [this] { return m_lineBalls.allBalls(); };
    w.select = [this](int card, int number) {
        if (hasCard(card)) m_fourCards->cards()[static_cast<std::size_t>(card)]->selectNumber(number, true, true);
    };
    // The room type is read at the call: a blackout room is judged by its own check, any other by
    // checkBingo.
    w.recheck = [this](int card) { return m_room.type == Room::TYPE_BLACKOUT ? checkBingoBlackout(card) : checkBingo(card); };
    w.addCollectible = [this](int card) { addCollectible(card); };
    w.usedExtraBalls = [this](bool used) { usedExtraBalls(used); };
    w.resetOptions = [this] { optionsReset(); };
    w.showSummary = [this] { showSummary(); };
    h.balance = m_services.wallet.balance;
    h.addTickets = m_services.wallet.addTickets;
    h.ticketsChanged = m_services.wallet.ticketsChanged;
    if (m_services.noTickets) {
        h.noMoney = m_services.noTickets;
    } else {
        // Used when the shell gives no noTickets: the text is ignored and `closed` runs at once,
        // whatever noMoney did. `closed` is called untested, so it must not be empty.
        h.noMoney = [this](const std::string&, std::function<void()> closed) {
            if (m_services.wallet.noMoney) m_services.wallet.noMoney();
            closed();
        };
    }
    h.autoModeChecked = m_services.autoModeChecked;
    h.playSound = m_services.playSound;
    h.track = m_services.track;
    // Removed after the hand-over, outside the offer's own call.
    h.removed = [this] { m_loop.setTimeout(0, m_life.guard([this] { dropLottery(); })); };
    // The service draws the balls, and judges the cards' bingos with them.
    h.askBalls = [this](int count) { return m_room.sendExtraBalls(count); };
    return h;
}

// An offer still standing is dropped before the new one is built. The layer comes before the art
// that draws in it, and the view before the Lottery that takes it. In a special tutorial nothing
// changes, not even an earlier offer.
void BingoWorld::showLottery() {
    if (specialTutorial()) return;
    dropLottery();
    remove(ROUND_OVER);
    Lottery::Setup setup;
    setup.balls = Lottery::ballsFor(m_services.extraBallsSwitch ? m_services.extraBallsSwitch() : "");
    setup.cost = m_room.lotteryCost;
    setup.roomType = m_room.type;
    setup.roomId = m_room.roomId;
    setup.roomInstanceId = m_room.roomInstanceTrack;
    // The previous round's id wins when there is one: with prevRoundID 41 and roundID 42 the offer
    // carries 41, and without a prevRoundID it carries 42.
    setup.roundId = m_room.prevRoundID.value_or(m_room.roundID);
    setup.level = m_services.playerLevel;
    setup.web = !m_services.mobile;
    setup.tutorial = m_room.type == Room::TYPE_TUTORIAL || (m_services.tutorialShowing && m_services.tutorialShowing());
    setup.cardsPrice = m_options.boughtPrice();

    if (!layer(LOTTERY)) makeLayer(LOTTERY);
    add(LOTTERY);
    raise(LOTTERY);
    LotteryView* view = nullptr;
    if (m_services.drawsPanels) {
        m_lotteryArt = std::make_unique<LotteryArt>(m_loop, *layer(LOTTERY), m_services.stageWidth, m_services.stageHeight);
        // Without its art no offer is made: m_lottery stays null and the player is taken out of
        // the room.
        if (!m_lotteryArt->ok()) {
            log("lottery: " + m_lotteryArt->error());
            m_lotteryArt.reset();
            if (m_services.assetFail) m_services.assetFail("Error loading Lottery", 5000);
            if (m_services.leaveRoom) m_services.leaveRoom();
            return;
        }
        // Missing no-bingos art is reported but does not stop the offer.
        if (!m_lotteryArt->noBingosError().empty()) {
            log("lottery: " + m_lotteryArt->noBingosError());
            if (m_services.assetFail) m_services.assetFail("Error loading PreGame", 5000);
        }
        view = m_lotteryArt.get();
    } else {
        m_lotteryQuietView = std::make_unique<QuietLotteryView>();
        view = m_lotteryQuietView.get();
    }
    // `setup` is moved from here. The view is passed by reference and stays owned by m_lotteryArt
    // or m_lotteryQuietView.
    m_lottery = std::make_unique<Lottery>(m_loop, std::move(setup), lotteryHooks(), *view, m_random);
    // m_life spans more than one offer, so each press checks that m_lottery is still there.
    if (m_lotteryArt)
        m_lotteryArt->onButtons(m_life.guard([this] { if (m_lottery) m_lottery->buy(); }),
                                m_life.guard([this] { if (m_lottery) m_lottery->close(); }));
    notify();
}

// Works with no offer standing too. The Lottery goes before the views, since it was built on one
// of them.
void BingoWorld::dropLottery() {
    if (m_lottery) m_lottery->destroy();
    m_lottery.reset();
    m_lotteryArt.reset();
    m_lotteryQuietView.reset();
    remove(LOTTERY);
}

} // namespace bingo::round
