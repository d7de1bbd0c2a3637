// A round's start: the numbers and seed from the room, the purchase panel
// giving way to the cards, and the cards shown.
#include "round/world/BingoWorld.h"

#include <algorithm>

#include "round/cards/PatternDescription.h"
#include "runtime/data/TextSplit.h"
#include "round/cards/SpecialPoints.h"

namespace bingo::round {

// Takes a round from the purchase to cards on screen. preStartGame clears the last answers, raises
// m_awaitingNumbers and asks the room for each bought card's numbers. setNumbers or setRandomSeed,
// whichever completes cardsCanShow, lowers the flag and calls startGame. That clears the round's
// state and leads, at once or after the panel's fade, to removeOptions, which builds the cards,
// and showFourCards, which marks the round started. Items and thunder cells must arrive while the
// flag is up, since they are dropped afterwards.
void BingoWorld::preStartGame() {
    if (outsideTutorials()) trackGamePage();
    if (swipeTutorialShowing()) {
        // The demo cards stand in for this round: the tickets go back and
        // the player leaves the round before it is played.
        m_room.sendUserEnds();
        const int paid = m_options.paidPrice();
        if (paid > 0 && m_services.wallet.addTickets) m_services.wallet.addTickets(paid);
        // Given back now, so the next start must not pay it a second time,
        // nor a leave give back a carried-over count's share of it again.
        if (m_services.wallet.clearRefund) m_services.wallet.clearRefund();
        // The refund is paid and cleared before the waiting cards and the round's state are
        // dropped.
        m_options.setWaitCards(0);
        if (m_services.wallet.ticketsChanged) m_services.wallet.ticketsChanged();
        reset();
        return;
    }
    const int cards = m_options.boughtCards();
    if (m_room.type == Room::TYPE_CATERPILLAR) m_room.sendRandomSeed();
    // Emptied before the requests go out: numbers left from the last round would let cardsCanShow
    // pass before the new ones arrive.
    m_numbers = {};
    m_cardItems = {};
    m_cardThunders = {};
    // With no cards bought the flag stays down, so late or stray answers cannot start a round.
    m_awaitingNumbers = cards > 0;
    for (int c = 0; c < cards; ++c) m_room.sendCardNumbers(c);
    trackRoundStart(m_options.boughtPrice(), cards);
    m_options.gameStart();
    if (m_services.roundFlow.roundPlayed) m_services.roundFlow.roundPlayed();
}

// With no cards the loops check nothing, so callers must test m_awaitingNumbers first. The bound
// of 4 matches the card slots 0 to 3.
bool BingoWorld::cardsCanShow() const {
    const int cards = m_options.boughtCards();
    for (int c = 0; c < cards && c < 4; ++c)
        if (m_numbers[static_cast<std::size_t>(c)].empty()) return false;
    // A seed of zero stands for one that has not come yet.
    if (m_room.type == Room::TYPE_CATERPILLAR && m_randomSeed == 0) return false;
    // A panda card is laid out from its board as it is built: the boards
    // come right after the numbers, or a refusal stands for one.
    if (m_room.type == Room::TYPE_PANDA_JAM)
        for (int c = 0; c < cards && c < 4; ++c)
            if (!m_pandaBoardIn[static_cast<std::size_t>(c)]) return false;
    return true;
}

// The text is checked before it is stored, so a refused answer leaves the slot as it was. With
// three cards bought, the answers for two of them are only stored; the third starts the round,
// unless a seed or board is still due.
void BingoWorld::setNumbers(int card, const std::string& numbers) {
    if (card < 0 || card > 3) return log("cards: numbers for card " + std::to_string(card) + " skipped");
    if (!m_awaitingNumbers) return log("cards: numbers for card " + std::to_string(card) + " outside a start skipped");
    if (!readCardNumbers(numbers)) return log("cards: unreadable numbers for card " + std::to_string(card));
    m_numbers[static_cast<std::size_t>(card)] = numbers;
    if (!cardsCanShow()) return;
    // The cards are made once per start: a repeated answer changes nothing.
    m_awaitingNumbers = false;
    startGame();
}

// Storing an item never starts the round, and a late one is dropped without a log line.
void BingoWorld::setCardItem(int card, const std::string& item) {
    if (card < 0 || card > 3 || !m_awaitingNumbers) return;
    m_cardItems[static_cast<std::size_t>(card)] = item;
}

// Turns two lists of two-digit cell codes into (cell index, kind) pairs, the double ones first. A
// bad code is skipped alone; the rest of its list still counts.
void BingoWorld::setCardThunders(int card, const std::string& thunder, const std::string& doubleThunder) {
    if (card < 0 || card > 3 || !m_awaitingNumbers) return;
    std::vector<std::pair<int, std::string>> cells;
    const auto read = [&](const std::string& codes, const std::string& kind) {
        for (const std::string& code : rt::splitText(codes, ",")) {
            if (code.size() != 2 || code[0] < '1' || code[0] > '5' || code[1] < '1' || code[1] > '5') {
                if (!code.empty()) log("cards: thunder cell \"" + code + "\" skipped");
                continue;
            }
            // The first digit is the column and the second the row, both from 1: "11" gives 0,
            // "34" gives 2 * 5 + 3 = 13 and "55" gives 24.
            cells.emplace_back((code[0] - '1') * 5 + (code[1] - '1'), kind);
        }
    };
    read(doubleThunder, CardNumber::DOUBLE_THUNDER);
    read(thunder, CardNumber::THUNDER);
    // Stored even when empty: an answer with no cells differs from std::nullopt, which means no
    // answer came.
    m_cardThunders[static_cast<std::size_t>(card)] = std::move(cells);
}

// The seed is kept even outside a start. Checking here as well as in setNumbers lets the seed and
// the numbers arrive in either order.
void BingoWorld::setRandomSeed(unsigned seed) {
    m_randomSeed = seed;
    if (m_awaitingNumbers && cardsCanShow()) {
        m_awaitingNumbers = false;
        startGame();
    }
}

// The reset above the boughtCards test also serves a round without cards, which then stops: no
// cards are built and m_gameStarted is not raised here.
void BingoWorld::startGame() {
    if (m_room.type == Room::TYPE_PATTERN) m_patternIdsWon.clear();
    m_bingoItems.clear();
    m_roundItemsTold.reset();
    m_compensation.reset();
    resetPowerUps();
    m_helpBingoLeft = false;
    add(POWER_UP_PANEL);
    add(WINNERS);
    resetWinnersBoard();
    // Left raised, the last round's server end would make showSummary choose the full reset for
    // this round too.
    m_endsByServer = false;
    // addCollectible fills this list during the round and showSummary hands it to the summary, so
    // it must start empty.
    m_collections.clear();
    m_usedExtraBalls = false;
    m_wasLastBingoWithExtraBall = false;
    if (m_options.boughtCards() <= 0) return;
    if (m_services.roundFlow.cardsShown) m_services.roundFlow.cardsShown();
    if (m_room.type == Room::TYPE_TOURNAMENT) tournamentRoundStarts();
    // Earlier start steps are dropped before new ones are scheduled, so that two starts do not
    // both build cards.
    cancelStartSteps();
    // These rounds skip the panel's fade and build the cards within this call.
    if (m_room.type == Room::TYPE_TUTORIAL || m_services.mobile) {
        content()->setAlpha(1);
        removeOptions();
        // Phones keep the cards over everything the start left above them.
        if (m_services.mobile && m_fourCards) raise(FOUR_CARDS);
        return;
    }
    // The purchase panel fades out; the cards follow.
    m_panelFade = fadeLayer(layer(BUY_CARDS), 0, PANEL_FADE_MS / 1000);
    m_panelRemoval = m_loop.setTimeout(CARDS_AFTER_MS, m_roundSteps.guard([this] { removeOptions(); }));
}

// Besides taking the purchase panel away, this builds the new cards: it fills a FourCardsSetup,
// hands it to FourCards and brings up the holder.
void BingoWorld::removeOptions() {
    stopLayerFade(m_panelFade);
    remove(BUY_CARDS);
    if (m_hostess) m_hostess->optionsShown(false);
    // The fade may have left the layer transparent; without this the panel would come back
    // invisible.
    if (auto l = layer(BUY_CARDS)) l->setAlpha(1);
    removeFourCards();

    const int count = m_options.boughtCards();
    FourCardsSetup s;
    s.device = m_services.device;
    s.room.cell.type = m_room.type;
    s.room.cell.roomId = m_room.roomId;
    s.room.cell.cardsBought = count;
    // The scripted rounds of the pattern and puppies rooms daub for the player.
    const auto showing = [](const std::function<bool()>& f) { return f && f(); };
    s.room.cell.patternTutorial = m_room.type == Room::TYPE_PATTERN && showing(m_services.special.patternTutorial);
    s.room.cell.puppiesTutorial = m_room.type == Room::TYPE_PUPPIES && showing(m_services.special.puppiesTutorial);
    s.room.minDoubleThunder = m_room.minDoubleThunder;
    s.room.minThunderTile = m_room.minThunderTile;
    if (m_room.type == Room::TYPE_TUTORIAL && m_services.tutorialThunders)
        s.room.tutorialThunders = m_services.tutorialThunders();
    // The first tutorial's round: no collectibles, no bingo message.
    s.firstPlayTutorial = s.room.firstPlayTutorial = m_room.type == Room::TYPE_TUTORIAL &&
                                                      m_services.tutorialShowing && m_services.tutorialShowing();
    // A pattern room plays the round's first pattern: the cards mark and check that one.
    if (m_room.type == Room::TYPE_PATTERN && !m_patternIds.empty()) s.room.patternIndex = m_patternIds.front();
    // The lookup runs when the card asks, and an index outside 0 to 3 gives an empty item.
    s.cardItem = [this](int card) { return card >= 0 && card < 4 ? m_cardItems[static_cast<std::size_t>(card)] : ""; };
    s.cardThunders = [this](int card) {
        return card >= 0 && card < 4 ? m_cardThunders[static_cast<std::size_t>(card)] : std::nullopt;
    };
    const std::string description = m_services.patternDescription ? m_services.patternDescription() : "";
    s.patterns = PatternDescription::parse(description);
    // The hook itself is passed on beside the parsed patterns, so later checks can read the text
    // as it is then.
    s.checkDescription = m_services.patternDescription;
    s.lottery = [this] { return m_room.lottery(); };
    s.puppyAnimation = [this] { return runningPetEndings(); };
    s.playSound = m_services.playSound;
    // The delayed call is wrapped by m_life, so it is tied to the world's lifetime rather than to
    // this setup.
    s.later = [this](double ms, std::function<void()> f) { m_loop.setTimeout(ms, m_life.guard(std::move(f))); };
    CardHooks& h = s.hooks;
    h.later = s.later;
    h.cell.sendSelect = [this](int card, int number, const std::string& special) {
        m_room.sendCardNumberSelect(card, number, special);
    };
    h.cell.sendCover = [this](int card, int number) { m_room.sendCardNumberCover(card, number); };
    h.cell.sendChange = [this](int card, int column, int row, int number) {
        m_room.sendChangeCardNumber(card, column, row, number);
    };
    // Until a resume exists, every number counts as not called.
    h.cell.numberCalled = [this](int n) { return m_resume ? m_resume->called(n) : false; };
    h.cell.lottery = [this] { return m_room.lottery(); };
    h.cell.playSound = m_services.playSound;
    h.cell.track = m_services.track;
    h.cell.recheckSparkles = [this] { updateSparkleAnim(); };
    h.cell.megaCardDaub = [this](int number) {
        if (m_services.megaCardDaub && m_services.megaCardDaub(number) && m_megaCardAlert) m_megaCardAlert->show();
    };
    // Either route must book the reward, and only one may run, or the amounts would be counted
    // twice or not at all.
    h.cell.showReward = [this](const std::string& special, int card, int cell) {
        // Drawn rooms show the pop-up, which books as it is made; a world
        // without the cards' art books the same amounts without it.
        if (m_cardsView && m_cardsView->content()) {
            const auto [x, y] = cellPlace(card, cell);
            // The animation is given the card counted from 1, so card 0 is passed as 1.
            return specialAnimation(special, card + 1, x, y);
        }
        DaubContext ctx;
        ctx.roomType = m_room.type;
        ctx.xpPerNumber = m_room.xpPerNumber;
        ctx.coinsPerNumber = m_room.coinsPerNumber;
        ctx.doubleXp = m_doubleXp;
        ctx.playSound = m_services.playSound;
        ctx.countInstantWin = [this] {
            if (m_services.claims.instantWin) m_services.claims.instantWin(m_room.roomId);
        };
        ctx.addCharges = [this](int n) { m_countRelease += n; };
        ctx.addEnergy = [this] {
            if (m_powerUpPanel) m_powerUpPanel->addEnergy();
        };
        // Books into m_compensation, which startGame reset, so the amounts add up over this round
        // only.
        SpecialPoints::book(special, ctx, m_compensation);
    };
    h.sendBingo = [this](int card) { m_room.sendBingo(card); };
    h.checkEndGame = [this] { checkEndGame(); };
    // endRoundWithCards reads this count to decide whether the newbie tracker hears of a bingo.
    h.countBingo = [this] { ++m_currentBingos; };
    h.lotterySpecialWin = [this](int c) { lotterySpecialWin(c); };
    h.gameStarted = [this] { return m_gameStarted; };
    h.now = [this] { return m_loop.nowMs(); };
    // One release adds one to the counter and also one step of energy when the panel exists.
    h.release = [this] {
        m_countRelease += 1;
        if (m_powerUpPanel) m_powerUpPanel->addEnergy();
    };
    s.makeSpecialCard = m_services.special.makeCard;
    wirePowerUps(s);

    std::vector<std::string> texts;
    for (int c = 0; c < count; ++c) texts.push_back(m_numbers[static_cast<std::size_t>(c)]);
    // The setup is moved away here, so each hook, including those from wirePowerUps, must be in
    // place before this line; h refers into s and must not be used after it.
    m_fourCards = std::make_unique<FourCards>(count, texts, std::move(s), m_roundCollectibles, m_random);

    // The holder goes directly below the world's top-most child.
    auto holderLayer = layer(FOUR_CARDS);
    // With 6 children the index is 5, which pushes the top one up; max keeps the index at 0 when
    // there are none.
    content()->addChildAt(holderLayer, std::max(0, content()->numChildren() - 1));
    if (m_room.type == Room::TYPE_PANDA_JAM) handPandaBoards();
    giveCardsToAutoMode();
    if (m_services.drawsPanels) makeCardsView(*holderLayer);
    loadCollectiblePictures();
    if (holderMade) holderMade(*m_fourCards, *holderLayer);
    // The tutorial room shows its cards without a fade, and showFourCards does the notify.
    if (m_room.type == Room::TYPE_TUTORIAL) return showFourCards();
    holderLayer->setAlpha(0);
    stopLayerFade(m_holderFade);
    // fadeLayer takes seconds while setTimeout takes milliseconds, hence the division.
    m_holderFade = fadeLayer(holderLayer, 1, PANEL_FADE_MS / 1000);
    // The timer, not the fade, decides when play begins: it stops the fade and sets full alpha, so
    // the cards are opaque even if the fade had not finished. The captured pointer keeps the layer
    // alive until then.
    m_showCards = m_loop.setTimeout(CARDS_AFTER_MS, m_roundSteps.guard([this, holderLayer] {
        stopLayerFade(m_holderFade);
        holderLayer->setAlpha(1);
        showFourCards();
    }));
    notify();
}

// From here the round counts as started, which endGame needs before it will show the round-over
// overlay.
void BingoWorld::showFourCards() {
    m_gameStarted = true;
    if (!m_services.mobile) {
        add(READY_GO);
        m_readyGo->show();
    }
    showHideBlackOut();
    if (m_services.achievements)
        m_services.achievements->cardsShown(m_room.roomId, m_options.boughtCards(), m_room.roomId == m_room.discoRoomId);
    checkDepth();
    if (!m_services.mobile && m_room.type != Room::TYPE_TUTORIAL) raise(READY_GO);
    // Runs once: the callback is moved out and the member emptied before the call, so a new
    // callback set from inside it is kept for the next start.
    if (startCallBack) {
        auto cb = std::move(startCallBack);
        startCallBack = nullptr;
        cb();
    }
    notify();
}

} // namespace bingo::round
