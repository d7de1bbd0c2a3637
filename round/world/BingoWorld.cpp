#include "round/world/BingoWorld.h"

#include <algorithm>

#include "framework/assets/Assets.h"
#include "runtime/core/DebugOut.h"
#include "round/cards/PatternDescription.h"
#include "round/cards/SpecialPoints.h"
#include "runtime/data/TextSplit.h"
#include "runtime/display/Event.h"
#include "round/engine/RoomProtocol.h"

namespace bingo::round {

BingoWorld::BingoWorld(Room& room, rt::Loop& loop, WorldServices services)
    : fw::GameWorld(0, 0, loop.nowMs()),
      m_room(room),
      m_loop(loop),
      m_services(std::move(services)),
      m_compensation(m_services.rewards),
      m_options(room.allPrices, buyHooks(), m_services.chancesToEnterInGame),
      m_countdown(loop, countdownHooks(), m_services.chancesToEnterInGame),
      m_winners(m_compensation, winnersHooks(), m_services.ipad),
      m_roundOver(loop, m_services.playSound) {
    init();
}

BuyCardHooks BingoWorld::buyHooks() {
    BuyCardHooks hooks = m_services.wallet;
    hooks.sendBuy = [this](int cards) { m_room.buyCards(cards); };
    hooks.roomState = [this] { return m_room.state; };
    hooks.ballsCalled = [this] { return calledBallCount(); };
    hooks.handOver = [this] { preStartGame(); };
    hooks.tutorials = panelTutorials();
    hooks.playSound = m_services.playSound;
    hooks.firstPurchaseOfRound = m_services.cardsSelected;
    // After a refund the phone's swipe tutorial is offered, forced past the
    // tutorial flow's switch (it still needs a phone, not an iPad, and once).
    hooks.offerSwipeTutorial = [] { tryToDisplaySwipeTutorial(true); };
    wireSwipePurchase(hooks);
    return hooks;
}

CountdownHooks BingoWorld::countdownHooks() {
    CountdownHooks h;
    h.roomState = [this] { return m_room.state; };
    h.waitTimeLeft = [this] { return m_room.waitTimeLeft; };
    h.ballsCalled = [this] { return calledBallCount(); };
    h.bingosLeft = [this] { return m_room.bingosLeft; };
    h.sendCheckTimeLeft = [this] { m_room.sendCheckTimeLeft(); };
    h.onStage = [this] { return shown(BUY_CARDS); };
    h.roomReduce = [this] { return m_room.roomReduce; };
    h.lastPurchaseAdded = [this] { return m_options.lastBought(); };
    h.appActive = m_services.appActive;
    h.boughtPrice = [this] { return m_options.boughtPrice(); };
    h.popupOpen = m_services.popupOpen;
    h.slotsOrStoreOpen = m_services.slotsOrStoreOpen;
    h.closeAllPopups = m_services.closeAllPopups;
    h.openReminder = m_services.openReminder;
    h.giveBackInBackground = [this] {
        if (m_options.giveBackInBackground()) notify();
    };
    h.moveInstance = [this] {
        m_options.setCanBuy(false);
        // Not from inside the ball's own message: the room leaves its
        // connection on the next turn and chooses an instance again; the
        // reset at that instance's "join" lets the player buy again.
        m_loop.setTimeout(0, m_life.guard([this] {
            m_room.disconnect(false);
            m_room.connect(m_room.roomIdTrack, nullptr);
        }));
    };
    h.changed = [this] {
        if (m_panel) m_panel->showStatus(m_countdown);
    };
    h.mobile = m_services.mobile;
    h.tournament = [this] { return m_room.type == Room::TYPE_TOURNAMENT; };
    h.tutorialRoom = [this] { return m_room.roomId == Room::ID_TUTORIAL; };
    h.tutorialShows = [this] { return specialTutorial(); };
    return h;
}

void BingoWorld::resetTimer() {
    if (specialTutorial()) return;
    ++m_timerResets;
    m_countdown.resetTimer();
    m_countdown.resetTimerOps();
}

// The purchase panel's reset, with its status line.
void BingoWorld::resetOptions() {
    m_options.reset(m_room.roomId, m_room.allPrices);
    if (m_panel) {
        const auto& rounds = m_services.special.tournamentRoundsRemaining;
        m_panel->showTournamentRounds(m_room.type != Room::TYPE_TOURNAMENT ? std::nullopt
                                      : std::optional<int>(rounds ? std::max(0, rounds()) : 0));
    }
    if (m_profile) m_profile->reset();
    if (m_hostess) m_hostess->reset();
    offerAutoMode();
    m_countdown.setTitleText();
    if (m_room.state == Room::STATE_WAITING || m_room.state == Room::STATE_WAITING_ALONE) m_countdown.resetTimerOps();
}

WinnersHooks BingoWorld::winnersHooks() {
    WinnersHooks w;
    w.isPlayer = m_services.isPlayer;
    w.playSound = m_services.playSound;
    w.log = m_services.log;
    w.tutorialRoom = [this] { return m_room.type == Room::TYPE_TUTORIAL; };
    return w;
}

void BingoWorld::makeWinnersBoard() {
    WinnersViewHooks v;
    v.rewardFor = m_services.rewards.rewardFor;
    v.payoutFraction = m_services.rewards.payoutFraction;
    v.hasRankRewards = [this] { return !m_room.rankRewards().empty(); };
    v.rankRow = [this](int n) -> std::optional<RankReward> {
        const auto& rows = m_room.rankRewards();
        if (n < 1 || n > static_cast<int>(rows.size())) return std::nullopt;
        const RankRewardRow& row = rows[static_cast<std::size_t>(n - 1)];
        return RankReward{row.coins, row.xp, row.tickets};
    };
    v.tournamentRoom = [this] { return m_room.type == Room::TYPE_TOURNAMENT; };
    v.tutorialRoom = [this] { return m_room.type == Room::TYPE_TUTORIAL; };
    v.playSound = m_services.playSound;
    v.loadPicture = m_services.loadWinnerPicture;
    v.topLayer = [this] { return std::static_pointer_cast<rt::DisplayObjectContainer>(content()); };
    const WinnersLook look = !m_services.mobile ? WinnersLook::Web : m_services.ipad ? WinnersLook::IPad : WinnersLook::Phone;
    m_winnersView = std::make_unique<WinnersView>(m_winners, look, std::move(v));
    if (const auto& clip = m_winnersView->content()) layer(WINNERS)->addChild(clip);
    else m_winnersView.reset(); // the board's state still books the player's bingos
}

void BingoWorld::resetWinnersBoard() {
    if (m_winnersView) m_winnersView->reset();
    else m_winners.reset();
}

BingoWorld::~BingoWorld() {
    if (s_current == this) s_current = nullptr;
    stopCardSwipe();
    // The displays go before the layers that hold their clips.
    m_backGround.reset();
    m_megaCardAlert.reset();
    m_resumeView.reset();
    m_winnersView.reset();
    m_lineBallsView.reset();
    m_roundOver.hide();
    m_readyGo.reset();
    m_roundSteps.reset();
    m_life.reset();
    dropLottery();
    // Auto mode outlives the world: it lets go of these cards.
    if (m_services.autoDauber && m_autoCards) m_services.autoDauber->setCards(nullptr);
    if (m_fourCards) m_fourCards->destroy();
}

void BingoWorld::log(const std::string& line) const {
    if (m_services.log) m_services.log(line);
}

// ---- layers ----

std::shared_ptr<rt::Sprite> BingoWorld::makeLayer(const char* name) {
    auto layer = std::make_shared<rt::Sprite>();
    layer->setName(name);
    m_layers.emplace_back(name, layer);
    return layer;
}

std::shared_ptr<rt::Sprite> BingoWorld::layer(const std::string& name) const {
    for (const auto& [n, l] : m_layers)
        if (n == name) return l;
    return nullptr;
}

bool BingoWorld::shown(const std::string& name) const {
    auto l = layer(name);
    return l && content()->contains(*l) && l->parent() == content().get();
}

void BingoWorld::add(const char* name) {
    if (auto l = layer(name); l && !shown(name)) content()->addChild(l);
}

void BingoWorld::remove(const char* name) {
    if (auto l = layer(name); l && shown(name)) content()->removeChild(*l);
}

void BingoWorld::raise(const char* name) {
    if (!shown(name)) return;
    auto l = layer(name);
    content()->removeChild(*l);
    content()->addChild(l);
}

std::vector<std::string> BingoWorld::displayOrder() const {
    std::vector<std::string> out;
    for (int i = 0; i < content()->numChildren(); ++i) out.push_back(content()->getChildAt(i)->name());
    return out;
}

// ---- construction ----

void BingoWorld::init() {
    content()->setX(m_services.widePhone ? WIDE_PHONE_X : 0);
    content()->setVisible(false);
    makeLayer(BUY_CARDS);
    makeLayer(LINE_BALLS);
    makeLayer(ROOM_PANEL);
    makeLayer(READY_GO);
    if (!m_services.mobile) makeLayer(BLACKOUT_MSG);
    showHideBlackOut();
    makeLayer(ROUND_OVER);
    makeLayer(POWER_UP_PANEL);
    if (m_services.drawsPanels) makePowerUpPanel();
    makeLayer(WINNERS);
    makeWinnersBoard();
    makeLayer(RESUME);
    makeLayer(FOUR_CARDS);
    ReadyGoHooks readyGo;
    readyGo.mobile = m_services.mobile;
    readyGo.playSound = m_services.playSound;
    readyGo.tutorialShowing = [this] {
        return m_room.type == Room::TYPE_TUTORIAL || (m_services.tutorialShowing && m_services.tutorialShowing());
    };
    m_readyGo = std::make_unique<ReadyGo>(*layer(READY_GO), std::move(readyGo));
    if (m_services.drawsPanels) makePurchasePanel();
    makeBallDisplays();
    add(LINE_BALLS);
    add(ROOM_PANEL);
    add(POWER_UP_PANEL);
    add(WINNERS);
    if (m_services.mobile) {
        remove(POWER_UP_PANEL);
        remove(WINNERS);
        makeLayer(SETTINGS_BOX);
        add(SETTINGS_BOX);
    } else {
        makeLayer(CHAT);
        makeChat();
        add(CHAT);
        add(RESUME);
    }
    placePanels();
    makeRoomWidgets();
    makePanelWidgets();
    m_activeBingoLeft = m_helpBingoLeft = true;
    m_collections.clear();
    content()->setAlpha(m_room.type == Room::TYPE_TUTORIAL ? 1 : 0);
    s_current = this;
    if (m_services.mobile) installBackKey();
    reset();
}

// ---- chat ----

namespace {

std::shared_ptr<rt::DisplayObjectContainer> libraryArt(const char* library, const std::string& className) {
    try {
        auto found = fw::Assets::getLibraryClass(library, className, false);
        if (found) return std::dynamic_pointer_cast<rt::DisplayObjectContainer>(found.create());
    } catch (const fw::AssetsError&) {
    }
    return nullptr;
}

std::shared_ptr<rt::DisplayObjectContainer> inGameArt(const char* className) { return libraryArt("ingameUI", className); }

} // namespace

void BingoWorld::makeChat() {
    if (m_chat) {
        layer(CHAT)->addChild(m_chat->content());
        return;
    }
    ChatHost host = m_services.chat;
    host.roomType = [this] { return m_room.type; };
    host.roomId = [this] { return m_room.roomId; };
    host.roomName = [this] { return m_room.nameRoom; };
    host.sendChatMessage = [this](const std::string& text) { m_room.sendChatMessage(text); };
    if (!host.lineArt) host.lineArt = [] { return inGameArt("chatCell"); };
    // The smileys' pictures are the store's classes named by their keys.
    if (!host.smileyPicture) host.smileyPicture = [](const std::string& key) { return libraryArt("store", key); };
    if (!host.tooltipArt) host.tooltipArt = [] { return libraryArt("store", "SmileToolTip"); };
    if (!host.makeSmiley)
        host.makeSmiley = [picture = host.smileyPicture](const SmileyEntry& entry,
                                                         std::string_view mode) -> std::shared_ptr<rt::DisplayObject> {
            auto smile = std::make_shared<ChatSmile>(entry, std::string(mode), picture);
            // Without a picture a line shows the symbol as text.
            return smile->hasPicture() ? smile->content() : nullptr;
        };
    auto art = inGameArt("chat");
    if (!art) rt::debugOut("Chat: no clip \"chat\" in \"ingameUI\"; the box shows without its art");
    m_chat = std::make_unique<Chat>(m_loop, std::move(host), std::move(art));
    m_chat->onSmilePanelOpened = [this] { showSmileyPanel(); };
    layer(CHAT)->addChild(m_chat->content());
    if (m_services.webGuest) m_chat->enableChat(false);
}

void BingoWorld::updateMsgChat(const std::string& id, const std::string& name, const std::string& text,
                               const std::string& colour) {
    if (!m_chat || specialTutorial()) return;
    m_chat->updateMsgChat(id, name, text, colour);
}

// ---- ball displays and overlays ----

void BingoWorld::makeBallDisplays() {
    LineBallsViewHooks line;
    line.mobile = m_services.mobile;
    line.voice = ballVoice();
    line.assetFail = m_services.assetFail;
    m_lineBallsView = std::make_unique<LineBallsView>(m_loop, std::move(line));
    if (const auto& clip = m_lineBallsView->content()) {
        layer(LINE_BALLS)->addChild(clip);
        // Phones have no room for the board: a press on the strip shows or hides it.
        if (m_services.mobile) clip->addEventListener(rt::MouseEvent::CLICK, m_life, [this](rt::Event&) { toggleResume(); });
    }
    makeResume();

    MegaCardAlertHooks mega;
    mega.mobile = m_services.mobile;
    mega.playSound = m_services.playSound;
    mega.assetFail = m_services.assetFail;
    m_megaCardAlert = std::make_unique<MegaCardAlert>(*content(), std::move(mega));
    if (!m_services.mobile) m_blackOutMsg = std::make_unique<BlackOutMsg>(*layer(BLACKOUT_MSG));
    if (!m_services.mobile && m_room.discoRoomId != -1) {
        // Below every other panel, for as long as the world lives.
        auto bottom = makeLayer(BACKGROUND);
        content()->addChildAt(bottom, 0);
        BackGroundAnimationHooks disco;
        disco.discoRoomId = m_room.discoRoomId;
        disco.inDiscoRoom = [this] { return m_room.roomId == m_room.discoRoomId; };
        disco.showToday = m_services.discoShowToday;
        disco.libraryLoaded = m_services.libraryLoaded;
        disco.loadLibrary = m_services.loadLibrary;
        m_backGround = std::make_unique<BackGroundAnimation>(*bottom, std::move(disco));
    }
    m_roundOver.attachClip(*layer(ROUND_OVER), m_services.mobile);
    m_roundOver.newTutorial = m_services.newTutorial;
    m_roundOver.puppyAnimation = [this] { return runningPetEndings(); };
}

void BingoWorld::toggleResume() {
    if (m_room.type == Room::TYPE_TUTORIAL || (m_services.tutorialShowing && m_services.tutorialShowing())) return;
    // A world torn down and used again has no board to show.
    if (!m_resume) return;
    if (shown(RESUME)) remove(RESUME);
    else add(RESUME);
    notify();
}

void BingoWorld::makeResume() {
    m_resume = std::make_unique<Resume>();
    m_resumeView = std::make_unique<ResumeView>(m_services.mobile, [this] { return daubColour(); });
    auto board = layer(RESUME);
    board->removeChildren();
    if (const auto& clip = m_resumeView->content()) board->addChild(clip);
}

void BingoWorld::resetBallDisplays() {
    if (m_resume) m_resume->reset();
    if (m_resumeView) m_resumeView->reset();
    m_lineBalls.reset();
    if (m_lineBallsView) m_lineBallsView->reset();
}

BallVoice BingoWorld::ballVoice() {
    BallVoice voice;
    voice.allowed = [this] {
        if (!m_gameStarted) return false;
        const bool popup = m_services.popupOpen && m_services.popupOpen();
        return !popup || (m_services.talkingTutorial && m_services.talkingTutorial());
    };
    voice.playing = m_services.soundPlaying;
    voice.play = m_services.playSound;
    return voice;
}

// A lit board cell: the colour of the round's first pattern in pattern
// rooms, the room's daub colour elsewhere.
std::optional<std::uint32_t> BingoWorld::daubColour() const {
    if (m_room.type == Room::TYPE_PATTERN && !m_patternIds.empty()) {
        const int id = m_patternIds.front();
        if (id >= 0 && id < static_cast<int>(m_room.daubColors.size()))
            return static_cast<std::uint32_t>(m_room.daubColors[static_cast<std::size_t>(id)]);
    }
    return static_cast<std::uint32_t>(m_room.colorDaub);
}

// ---- display order ----

void BingoWorld::checkDepth() {
    const bool holder = m_fourCards != nullptr;
    raise(CHAT);
    raise(WINNERS);
    if (!m_services.mobile || !holder) raise(POWER_UP_PANEL);
    raise(FOUR_CARDS);
    if (m_services.mobile && holder) {
        raise(LINE_BALLS);
        raise(POWER_UP_PANEL);
        raise(ROOM_PANEL);
    }
    raise(SETTINGS_BOX);
    raise(BLACKOUT_MSG);
    if (m_services.ipad) raise(FOUR_CARDS);
    // The round-over overlay, while it plays, stays above everything.
    raise(ROUND_OVER);
}

void BingoWorld::showHideBlackOut() {
    if (!layer(BLACKOUT_MSG)) return;
    const bool show = m_room.type == Room::TYPE_BLACKOUT && m_room.roomId != 70 && m_lineBalls.allBalls().empty() &&
                      !m_gameStarted;
    if (show) add(BLACKOUT_MSG);
    else remove(BLACKOUT_MSG);
}

// ---- resets ----

bool BingoWorld::roundOverDefers(void (BingoWorld::*again)()) {
    if (!m_roundOver.showing) return false;
    m_loop.setTimeout(RESET_RETRY_MS, m_life.guard([this, again] { (this->*again)(); }));
    return true;
}

void BingoWorld::cardsAreVisible(bool visible) {
    m_options.cardsAreVisible(visible);
    if (m_hostess) m_hostess->optionsShown(visible);
}

void BingoWorld::putPanelBack() {
    if (m_services.mobile) {
        remove(POWER_UP_PANEL);
        remove(WINNERS);
    }
    add(BUY_CARDS);
    if (auto l = layer(BUY_CARDS)) l->setAlpha(1);
    if (m_hostess) m_hostess->optionsShown(true);
    if (m_services.mobile) {
        remove(SETTINGS_BOX);
        add(SETTINGS_BOX);
    }
}

void BingoWorld::removeFourCards() {
    stopCardSwipe();
    remove(FOUR_CARDS);
    if (auto l = layer(FOUR_CARDS)) l->removeChildren();
    m_specialCardsView.reset();
    m_cardsView.reset();
    if (m_fourCards) {
        m_fourCards->destroy();
        m_fourCards.reset();
    }
    giveCardsToAutoMode();
}

void BingoWorld::replayStartBalls() {
    const auto balls = m_room.startBingoBalls;
    for (auto it = balls.rbegin(); it != balls.rend(); ++it) {
        if (it->empty()) continue;
        if (auto n = parseWholeNumber(*it)) updateBingoBall(*n);
    }
}

void BingoWorld::cancelStartSteps() {
    m_roundSteps.reset();
    m_panelRemoval = m_showCards = 0;
    m_panelFade = m_holderFade = 0;
}

void BingoWorld::hideReadyGo() {
    if (m_readyGo) m_readyGo->hide();
    remove(READY_GO);
}

void BingoWorld::reset() {
    if (roundOverDefers(&BingoWorld::reset)) return;
    // A torn-down world is used again from the next room's "join" on, so
    // leaving that room tears it down again.
    m_destroyed = false;
    content()->setVisible(true);
    cancelStartSteps();
    m_room.puppyAnimation = 0;
    m_canChangeRounds = true;
    m_lotterySpecialWin = {};
    resetOptions();
    resetBallDisplays();
    if (m_services.mobile) remove(RESUME);
    hideReadyGo();
    putPanelBack();
    removeFourCards();
    m_gameStarted = false;
    showHideBlackOut();
    m_countRelease = 0;
    if (m_powerUpPanel) m_powerUpPanel->reset();
    replayStartBalls();
    m_numbers = {};
    m_pandaBoards = {};
    m_pandaBoardIn = {};
    m_awaitingNumbers = false;
    if (m_header) m_header->reset();
    if (m_settings) m_settings->lobbyVisible(true);
    if (m_chat) {
        m_chat->reset();
        // A web guest can neither read nor write in the chat.
        if (m_services.webGuest) m_chat->enableChat(false);
    }
    checkDepth();
    if (m_room.type != Room::TYPE_BLACKOUT) tryToDisplaySwipeTutorial();
    notify();
}

void BingoWorld::softReset() {
    content()->setVisible(true);
    cancelStartSteps();
    m_room.puppyAnimation = 0;
    m_canChangeRounds = true;
    resetOptions();
    hideReadyGo();
    showHideBlackOut();
    if (!shown(BUY_CARDS) || m_services.mobile) putPanelBack();
    removeFourCards();
    m_countRelease = 0;
    if (m_powerUpPanel) m_powerUpPanel->reset();
    notify();
}

void BingoWorld::resetWithoutOptions() {
    if (m_roundOver.showing) {
        m_loop.setTimeout(RESET_RETRY_MS, m_life.guard([this] { reset(); }));
        return;
    }
    content()->setVisible(true);
    resetBallDisplays();
    if (m_chat) m_chat->reset();
    hideReadyGo();
    showHideBlackOut();
    const bool patternRoom = m_room.type == Room::TYPE_PATTERN;
    if (!patternRoom && !m_patternAnimating && !shown(BUY_CARDS)) putPanelBack();
    if (!patternRoom) {
        removeFourCards();
    } else if (m_patternAnimating) {
        // The win animation plays over the cards: they go once it has had
        // its time; a reset before then takes them at once.
        m_loop.setTimeout(PATTERN_CARDS_GO_MS, m_roundSteps.guard([this] {
            removeFourCards();
            notify();
        }));
    }
    m_countRelease = 0;
    if (m_powerUpPanel) m_powerUpPanel->reset();
    replayStartBalls();
    checkDepth();
    notify();
}

void BingoWorld::optionsReset() {
    if (roundOverDefers(&BingoWorld::optionsReset)) return;
    m_canChangeRounds = true;
    resetOptions();
    notify();
}

// ---- fade-in ----

void BingoWorld::fadeIn() {
    showHideBlackOut();
    if (m_room.type == Room::TYPE_TUTORIAL) {
        content()->setAlpha(1);
        return;
    }
    const SpecialRoomHooks& sp = m_services.special;
    if (m_room.discoRoomId != -1 && m_room.roomId == m_room.discoRoomId && sp.discoFirstTime && sp.openWelcomeDisco &&
        sp.discoFirstTime() == 0)
        sp.openWelcomeDisco();
    if (m_backGround) m_backGround->checkActive();
    content()->setAlpha(0);
    const double delay = m_services.mobile ? FADE_IN_MOBILE_DELAY_S : 0;
    const double duration = m_services.mobile ? FADE_IN_MOBILE_S : FADE_IN_WEB_S;
    fadeTo(1, delay, duration);
}

// ---- teardown ----

void BingoWorld::destroy() {
    if (m_destroyed) return;
    // The room's popups go with it.
    if (m_services.closeAllPopups) m_services.closeAllPopups();
    dropLottery(); // leaving the room ends the offer without a summary
    m_room.puppyAnimation = 0;
    m_options.setWaitCards(0);
    stopFade();
    content()->setAlpha(0);
    m_roundOver.hide();
    remove(ROUND_OVER);
    reset();
    m_compensation.reset();
    m_doublePayout = false;
    m_room.queue().reset();
    m_winners.clearRecords();
    m_currentBingos = 0;
    m_activeBingoLeft = m_helpBingoLeft = true;
    m_numbers = {};
    m_resume.reset();
    m_resumeView.reset();
    if (auto board = layer(RESUME)) board->removeChildren();
    remove(RESUME);
    // The list keeps the welcome of the room left, so a return finds one line.
    if (m_chat) m_chat->clearRoom();
    m_destroyed = true;
    m_room.disconnect(false);
}

// ---- round flow ----

void BingoWorld::preStartGame() {
    if (outsideTutorials()) trackGamePage();
    if (swipeTutorialShowing()) {
        // The demo cards stand in for this round: the tickets go back and
        // the player leaves the round before it is played.
        m_room.sendUserEnds();
        const int paid = m_options.paidPrice();
        if (paid > 0 && m_services.wallet.addTickets) m_services.wallet.addTickets(paid);
        // Given back now, so the next start must not pay it a second time.
        if (m_services.wallet.clearRefund) m_services.wallet.clearRefund();
        if (m_services.wallet.ticketsChanged) m_services.wallet.ticketsChanged();
        reset();
        return;
    }
    const int cards = m_options.boughtCards();
    if (m_room.type == Room::TYPE_CATERPILLAR) m_room.sendRandomSeed();
    m_numbers = {};
    m_awaitingNumbers = cards > 0;
    for (int c = 0; c < cards; ++c) m_room.sendCardNumbers(c);
    trackRoundStart(m_options.boughtPrice(), cards);
    m_options.gameStart();
    if (m_services.roundFlow.roundPlayed) m_services.roundFlow.roundPlayed();
}

bool BingoWorld::cardsCanShow() const {
    const int cards = m_options.boughtCards();
    for (int c = 0; c < cards && c < 4; ++c)
        if (m_numbers[static_cast<std::size_t>(c)].empty()) return false;
    if (m_room.type == Room::TYPE_CATERPILLAR && m_randomSeed == 0) return false;
    // A panda card is laid out from its board as it is built: the boards
    // come right after the numbers, or a refusal stands for one.
    if (m_room.type == Room::TYPE_PANDA_JAM)
        for (int c = 0; c < cards && c < 4; ++c)
            if (!m_pandaBoardIn[static_cast<std::size_t>(c)]) return false;
    return true;
}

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

void BingoWorld::setRandomSeed(unsigned seed) {
    m_randomSeed = seed;
    if (m_awaitingNumbers && cardsCanShow()) {
        m_awaitingNumbers = false;
        startGame();
    }
}

void BingoWorld::startGame() {
    if (m_room.type == Room::TYPE_PATTERN) m_patternIdsWon.clear();
    m_compensation.reset();
    resetPowerUps();
    m_helpBingoLeft = false;
    add(POWER_UP_PANEL);
    add(WINNERS);
    resetWinnersBoard();
    m_endsByServer = false;
    m_collections.clear();
    m_usedExtraBalls = false;
    m_wasLastBingoWithExtraBall = false;
    if (m_options.boughtCards() <= 0) return;
    if (m_services.roundFlow.cardsShown) m_services.roundFlow.cardsShown();
    if (m_room.type == Room::TYPE_TOURNAMENT) tournamentRoundStarts();
    cancelStartSteps();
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

void BingoWorld::removeOptions() {
    stopLayerFade(m_panelFade);
    remove(BUY_CARDS);
    if (m_hostess) m_hostess->optionsShown(false);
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
    s.roomGivesCollectibles = m_room.achievementRarity;
    const std::string description = m_services.patternDescription ? m_services.patternDescription() : "";
    s.patterns = PatternDescription::parse(description);
    s.checkDescription = m_services.patternDescription;
    s.lottery = [this] { return m_room.lottery(); };
    s.puppyAnimation = [this] { return runningPetEndings(); };
    s.playSound = m_services.playSound;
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
    h.cell.numberCalled = [this](int n) { return m_resume ? m_resume->called(n) : false; };
    h.cell.lottery = [this] { return m_room.lottery(); };
    h.cell.playSound = m_services.playSound;
    h.cell.track = m_services.track;
    h.cell.recheckSparkles = [this] { updateSparkleAnim(); };
    h.cell.megaCardDaub = [this](int number) {
        if (m_services.megaCardDaub && m_services.megaCardDaub(number) && m_megaCardAlert) m_megaCardAlert->show();
    };
    h.cell.showReward = [this](const std::string& special, int card, int cell) {
        // Drawn rooms show the pop-up, which books as it is made; a world
        // without the cards' art books the same amounts without it.
        if (m_cardsView && m_cardsView->content()) {
            const auto [x, y] = cellPlace(card, cell);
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
        SpecialPoints::book(special, ctx, m_compensation);
    };
    h.sendBingo = [this](int card) { m_room.sendBingo(card); };
    h.checkEndGame = [this] { checkEndGame(); };
    h.countBingo = [this] { ++m_currentBingos; };
    h.lotterySpecialWin = [this](int c) { lotterySpecialWin(c); };
    h.gameStarted = [this] { return m_gameStarted; };
    h.now = [this] { return m_loop.nowMs(); };
    h.release = [this] {
        m_countRelease += 1;
        if (m_powerUpPanel) m_powerUpPanel->addEnergy();
    };
    s.makeSpecialCard = m_services.special.makeCard;
    wirePowerUps(s);

    std::vector<std::string> texts;
    for (int c = 0; c < count; ++c) texts.push_back(m_numbers[static_cast<std::size_t>(c)]);
    m_fourCards = std::make_unique<FourCards>(count, texts, std::move(s), m_roundCollectibles, m_random);

    // The holder goes directly below the world's top-most child.
    auto holderLayer = layer(FOUR_CARDS);
    content()->addChildAt(holderLayer, std::max(0, content()->numChildren() - 1));
    if (m_room.type == Room::TYPE_PANDA_JAM) handPandaBoards();
    giveCardsToAutoMode();
    if (m_services.drawsPanels) makeCardsView(*holderLayer);
    if (holderMade) holderMade(*m_fourCards, *holderLayer);
    if (m_room.type == Room::TYPE_TUTORIAL) return showFourCards();
    holderLayer->setAlpha(0);
    stopLayerFade(m_holderFade);
    m_holderFade = fadeLayer(holderLayer, 1, PANEL_FADE_MS / 1000);
    m_showCards = m_loop.setTimeout(CARDS_AFTER_MS, m_roundSteps.guard([this, holderLayer] {
        stopLayerFade(m_holderFade);
        holderLayer->setAlpha(1);
        showFourCards();
    }));
    notify();
}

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
    if (startCallBack) {
        auto cb = std::move(startCallBack);
        startCallBack = nullptr;
        cb();
    }
    notify();
}

void BingoWorld::updateBingoBall(int ball) {
    if (ball <= 0 || ball > 75) return;
    updateSparkleAnim();
    if (!m_services.mobile && (m_room.roomId == 13 || m_room.roomId == 14) && !m_resume) {
        makeResume();
        add(RESUME);
    }
    if (m_resume && m_resume->mark(ball) && m_resumeView) m_resumeView->setNumber(ball - 1);
    if (m_lineBalls.add(ball) && m_lineBallsView) m_lineBallsView->updateBingoBall(ball);
    if (m_options.boughtCards() == 0) m_countdown.updateBingoBall();
    showHideBlackOut();
    // Auto mode daubs the ball itself; otherwise cells marked ahead are checked.
    if (m_fourCards && !autoDaub(ball)) m_fourCards->checkPreviousCover(ball);
    notify();
    if (ballShown) ballShown(ball);
}

void BingoWorld::updateSparkleAnim() {
    // Panda cards are won by their pandas, never by a pattern of daubs.
    if (!m_fourCards || m_room.type == Room::TYPE_PANDA_JAM) return;
    for (const auto& card : m_fourCards->cards()) {
        if (card->ends()) continue;
        auto codes = m_fourCards->checkBingo(card->cardIndex());
        if (codes && !codes->empty() && !card->bingoReady()) {
            card->setBingoReady(true);
            // Room 14's cards show a ready bingo without the sparkle.
            if (m_room.roomId != NO_SPARKLE_ROOM_ID) card->sparklePattern(*codes);
        }
    }
}

void BingoWorld::selectCardNumber(int card, int number, bool selected) {
    if (!hasCard(card)) return;
    m_fourCards->cards()[static_cast<std::size_t>(card)]->selectNumber(number, selected);
    updateSparkleAnim();
    notify();
}

bool BingoWorld::hasCard(int card) const {
    return m_fourCards && card >= 0 && card < static_cast<int>(m_fourCards->cards().size());
}

void BingoWorld::setPowerUpNumbers(const std::vector<std::string>& results) {
    if (m_fourCards) m_fourCards->powerUpNumbers = results;
}

void BingoWorld::showPatternPopup(const std::string& ids) {
    m_patternIds.clear();
    for (const auto& id : rt::splitText(ids, ","))
        if (auto n = parseWholeNumber(id)) m_patternIds.push_back(*n);
}

void BingoWorld::changePattern(int card, int patternId) {
    if (card < 0 || card > 3) return;
    if (static_cast<int>(m_patternIds.size()) <= card) m_patternIds.resize(static_cast<std::size_t>(card) + 1, 0);
    m_patternIds[static_cast<std::size_t>(card)] = patternId;
}

void BingoWorld::confirmBingo(int card, bool valid, const std::vector<std::string>& patterns) {
    if (!hasCard(card)) return;
    Card& c = *m_fourCards->cards()[static_cast<std::size_t>(card)];
    if (c.isDone()) return;
    if (!valid) {
        m_fourCards->badBingo(card);
        m_winners.badBingos().push_back(card + 1);
        notify();
        return;
    }
    const auto [descriptionText, ownDescription] = claimDescription();
    if (ownDescription && m_room.type == Room::TYPE_PATTERN) playPatternWin(true, true);
    if (m_services.special.wonBingo) m_services.special.wonBingo(m_room.roomId);
    const int index = m_fourCards->realBingo(card, patterns, m_services.claimCounters(m_room.roomId));
    m_lineBalls.saveBallsBeforeBingo();
    countBingoAchievements();
    addCollectible(card);
    if (m_services.addBingo) m_services.addBingo();
    const auto description = PatternDescription::parse(descriptionText);
    if (!patterns.empty())
        for (const auto& entry : description.entries())
            if (entry.daubs == patterns.front()) {
                c.winPattern = entry.name;
                break;
            }
    if (index >= 0 && index < static_cast<int>(description.entries().size()) && bingoCallBack) {
        auto cb = std::move(bingoCallBack);
        bingoCallBack = nullptr;
        cb();
    }
    notify();
}

// The power-ups applied to this round, as the world counted them when
// their effects ran.
RoundPowerUps BingoWorld::powerUpsUsed() const {
    RoundPowerUps used;
    used.singleCover = m_powerUpUses.singleCover > 0;
    used.doubleCover = m_powerUpUses.doubleCover > 0;
    used.total = m_powerUpUses.total();
    used.extraBalls = m_usedExtraBalls;
    return used;
}

void BingoWorld::countBingoAchievements() {
    if (m_services.achievements) m_services.achievements->bingo(m_room.roomId, powerUpsUsed());
}

void BingoWorld::addCollectible(int card) {
    if (!hasCard(card)) return;
    if (!m_fourCards->cards()[static_cast<std::size_t>(card)]->hasCollectible()) return;
    const std::string& item = m_roundCollectibles.getCollectible(card);
    if (!item.empty()) m_collections.push_back(item);
}

void BingoWorld::lotterySpecialWin(int card) {
    if (card >= 0 && card < 4) m_lotterySpecialWin[static_cast<std::size_t>(card)] = true;
}

// The local checks of bingos no claim reaches the room with are in
// LocalClaims.cpp, with the special rooms' branches.

void BingoWorld::updateBingoLeft(int left) {
    if (!m_activeBingoLeft || specialTutorial()) return;
    if (left == 0 && !m_helpBingoLeft) m_activeBingoLeft = false;
    m_bingosLeftShown = left;
    if (m_header) m_header->setBingoLeft(left);
    if (m_options.boughtCards() == 0) m_countdown.updateBingoLeft();
}

void BingoWorld::checkEndGame() {
    if (!m_fourCards || m_fourCards->endGame() || specialTutorial()) return;
    if (m_fourCards->checkEndGame()) {
        m_room.sendUserEnds();
        endGame(false);
    }
}

// The end of a round is in WorldRoundFlow.cpp.

void BingoWorld::showSummary() {
    m_activeBingoLeft = true;
    if (m_services.inGameScreen && !m_services.inGameScreen()) return;
    if (bingoAniEndCallBack) {
        auto cb = std::move(bingoAniEndCallBack);
        bingoAniEndCallBack = nullptr;
        cb();
    }
    // The summary opens while the round's cards still stand, so it can read
    // their collectibles; the world goes back to waiting behind it.
    if (m_services.openSummary) m_services.openSummary(*this, m_collections);
    m_gameStarted = false;
    if (m_endsByServer) reset();
    else softReset();
    if (m_room.lottery()) {
        m_room.setLottery(false);
        m_room.sendCheckState();
    }
}

} // namespace bingo::round
