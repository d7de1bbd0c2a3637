/*
 * Builds a room's play screen and joins its parts through callbacks. The round logic and the
 * panels get hooks structs whose lambdas read the room, the purchase options and the called balls
 * when called, so they see current values. Panels draw into named layers: makeLayer registers one,
 * add and remove put it on or take it off the display, and raise and checkDepth settle what covers
 * what. A layer must be made before a panel that draws into it. The winners' state is kept apart
 * from its view, so it works where the view has no clip.
 */
#include "round/world/BingoWorld.h"

#include <algorithm>
#include <string_view>

#include "framework/assets/Assets.h"
#include "round/cards/SpecialPoints.h"
#include "runtime/core/DebugOut.h"
#include "runtime/display/Event.h"

namespace bingo::round {

// Members are built in the order the class declares them, not the order listed here. m_services
// must come before m_compensation, m_options and the rest, because the parameter is moved from and
// they read the member. The hooks capture this while later members are still unbuilt: ballsCalled
// reads m_lineBalls, which is built after m_options and m_countdown, so it may only run once
// construction is past that point.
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

// Starts from a copy of the wallet's hooks and overwrites only the entries the world answers
// itself; the others stay as the service supplied them.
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

// Two hooks read m_options, which the class declares before m_countdown; keep that order so they
// never meet an unbuilt object.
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
    // Listeners are told only when giveBackInBackground reports that something was given back.
    h.giveBackInBackground = [this] {
        if (m_options.giveBackInBackground()) notify();
    };
    // Buying is blocked at once, although the move itself waits a turn, so no purchase can start
    // in between. The guard ties the delayed step to m_life, which the destructor resets.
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
    // The hook exists before the panel does, and worlds that draw no panels never make one, hence
    // the check on each call.
    h.changed = [this] {
        if (m_panel) m_panel->showStatus(m_countdown);
    };
    h.mobile = m_services.mobile;
    h.tournament = [this] { return m_room.type == Room::TYPE_TOURNAMENT; };
    h.tutorialRoom = [this] { return m_room.roomId == Room::ID_TUTORIAL; };
    h.tutorialShows = [this] { return specialTutorial(); };
    return h;
}

// While a special room's tutorial shows, the call is dropped whole, so timerResets() counts only
// the resets that were carried out.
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
        // An empty value tells the panel that the room is no tournament, which differs from zero
        // rounds left. In a tournament a missing service gives 0, and a negative answer such as -1
        // is raised to 0.
        const auto& rounds = m_services.special.tournamentRoundsRemaining;
        m_panel->showTournamentRounds(m_room.type != Room::TYPE_TOURNAMENT ? std::nullopt
                                      : std::optional<int>(rounds ? std::max(0, rounds()) : 0));
    }
    if (m_profile) m_profile->reset();
    if (m_hostess) m_hostess->reset();
    offerAutoMode();
    m_countdown.setTitleText();
    // Only the two waiting states restart the countdown's ops; a reset during any other state
    // leaves them alone.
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
    // Ranks count from 1 while the rows count from 0: with three rows, n = 1 reads rows[0] and n =
    // 3 reads rows[2], while 0 and 4 give no reward. The rows are read on each call, so a change
    // of room is followed.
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
    // The mobile flag is tested first, so the iPad flag matters only on mobile builds.
    const WinnersLook look = !m_services.mobile ? WinnersLook::Web : m_services.ipad ? WinnersLook::IPad : WinnersLook::Phone;
    m_winnersView = std::make_unique<WinnersView>(m_winners, look, std::move(v));
    if (const auto& clip = m_winnersView->content()) layer(WINNERS)->addChild(clip);
    else m_winnersView.reset(); // the board's state still books the player's bingos
}

// The view, when there is one, is reset in place of the bare state, the same either-or that
// addWinner uses. Code that resets the board should come through here rather than pick one of the
// two.
void BingoWorld::resetWinnersBoard() {
    if (m_winnersView) m_winnersView->reset();
    else m_winners.reset();
}

BingoWorld::~BingoWorld() {
    // Another world may have registered itself since, so the pointer is cleared only if it still
    // names this one.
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
    // The layer is only registered here; it reaches the display through add, or through addChildAt
    // for the background. Names should be unique, because layer() returns the first match.
    auto layer = std::make_shared<rt::Sprite>();
    layer->setName(name);
    m_layers.emplace_back(name, layer);
    return layer;
}

// Gives null for a layer this kind of device does not have, such as the chat on phones. add,
// remove and raise accept that and do nothing, so they can be called without asking which device
// it is.
std::shared_ptr<rt::Sprite> BingoWorld::layer(const std::string& name) const {
    for (const auto& [n, l] : m_layers)
        if (n == name) return l;
    return nullptr;
}

bool BingoWorld::shown(const std::string& name) const {
    auto l = layer(name);
    // The parent test asks for a direct child of content(), since remove and raise take the layer
    // off content() itself.
    return l && content()->contains(*l) && l->parent() == content().get();
}

void BingoWorld::add(const char* name) {
    // A layer already on show keeps its depth; use raise to bring it to the front.
    if (auto l = layer(name); l && !shown(name)) content()->addChild(l);
    if (std::string_view(name) == BUY_CARDS) pressableStrip();
}

void BingoWorld::remove(const char* name) {
    if (auto l = layer(name); l && shown(name)) content()->removeChild(*l);
    if (std::string_view(name) == BUY_CARDS) pressableStrip();
}

// On phones the purchase panel lies over the strip between rounds: the
// strip takes presses only while no panel covers it, so a press on the
// panel never reaches the board behind it.
void BingoWorld::pressableStrip() {
    const auto strip = m_lineBallsView ? m_lineBallsView->content() : nullptr;
    if (!strip || !m_services.mobile) return;
    const auto panel = layer(BUY_CARDS);
    // An empty panel layer covers nothing. Both bounds are taken in content()'s coordinates, as
    // rectangles from different spaces could not be compared.
    const bool covered = panel && shown(BUY_CARDS) && panel->numChildren() > 0 &&
                         panel->getBounds(content().get()).intersects(strip->getBounds(content().get()));
    // The tutorial's room shows no board, nor does the swipe lesson over
    // its demonstration cards: the strip takes no press there.
    const bool pressable = !covered && m_room.type != Room::TYPE_TUTORIAL && !swipeTutorialShowing();
    // Both flags are needed: disabling the strip alone would still let its child clips take the
    // press.
    strip->setMouseEnabled(pressable);
    strip->setMouseChildren(pressable);
}

void BingoWorld::raise(const char* name) {
    if (!shown(name)) return;
    auto l = layer(name);
    // Taking the layer off and adding it again makes it the topmost child. The shared pointer held
    // in l keeps it alive in between.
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
    // On phones the layer was not made, and the call returns without effect.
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
    // The order of these calls sets the first stacking, bottom to top: ball strip, room panel,
    // power-up panel, winners.
    add(LINE_BALLS);
    add(ROOM_PANEL);
    add(POWER_UP_PANEL);
    add(WINNERS);
    if (m_services.mobile) {
        // Phones start without these two on show, but their layers and contents remain, so a later
        // add brings them back.
        remove(POWER_UP_PANEL);
        remove(WINNERS);
        makeLayer(SETTINGS_BOX);
        add(SETTINGS_BOX);
    } else {
        // Only web builds get a chat, so m_chat stays null on phones and its users must check for
        // that.
        makeLayer(CHAT);
        makeChat();
        add(CHAT);
        // On the web the board is on show from the start; phones leave it off until the strip is
        // pressed.
        add(RESUME);
    }
    placePanels();
    makeRoomWidgets();
    makePanelWidgets();
    m_activeBingoLeft = m_helpBingoLeft = true;
    m_collections.clear();
    // The tutorial's room starts opaque. Any other room starts fully transparent, so making it
    // visible is not enough to show it.
    content()->setAlpha(m_room.type == Room::TYPE_TUTORIAL ? 1 : 0);
    s_current = this;
    if (m_services.mobile) installBackKey();
    reset();
}

// ---- chat ----

namespace {

// Null stands for three cases: the class is not found, the library raises an AssetsError, or the
// created object is not a container. Callers must be ready to go on without the art.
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
    // A chat that already exists is only put back into the current layer; its host callbacks and
    // art are not made again.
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
    // This must follow the default for smileyPicture, because the lambda copies that function now;
    // placed earlier, it could copy an empty one. The copy also keeps it valid after host is moved
    // into the chat.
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
        // The earlier calls to this found no strip and returned, so its first press state is set
        // here.
        pressableStrip();
    }
    makeResume();

    MegaCardAlertHooks mega;
    mega.mobile = m_services.mobile;
    mega.playSound = m_services.playSound;
    mega.assetFail = m_services.assetFail;
    m_megaCardAlert = std::make_unique<MegaCardAlert>(*content(), std::move(mega));
    if (!m_services.mobile) m_blackOutMsg = std::make_unique<BlackOutMsg>(*layer(BLACKOUT_MSG));
    // What counts is whether a disco room is configured, not whether this is one: the world is
    // reused across rooms, and inDiscoRoom compares the ids when asked.
    if (!m_services.mobile && m_room.discoRoomId != -1) {
        // Below every other panel, for as long as the world lives.
        auto bottom = makeLayer(BACKGROUND);
        // add would put the layer on top, so it goes in at index 0 by hand. checkDepth never
        // raises it, which keeps it at the bottom.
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
    // The swipe lesson is a tutorial on show too: the board would stand over
    // its demonstration cards, hiding the very cells it asks to be swiped.
    if (swipeTutorialShowing()) return;
    // A world torn down and used again has no board to show.
    if (!m_resume) return;
    // A board just added lies over the other layers. checkDepth does not raise it, so the next
    // call there lifts the layers it handles above the board.
    if (shown(RESUME)) remove(RESUME);
    else add(RESUME);
    notify();
}

void BingoWorld::makeResume() {
    m_resume = std::make_unique<Resume>();
    m_resumeView = std::make_unique<ResumeView>(m_services.mobile, [this] { return daubColour(); });
    auto board = layer(RESUME);
    // Clears any clip left by an earlier board, so a repeated call leaves just one in the layer.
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
    // Balls are silent until the game starts. After that an open popup mutes them, unless a
    // talking tutorial is running; a service that was not supplied counts as "no".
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
        // An id without a colour falls through to the room's colour: with five colours, ids 0 to 4
        // are used, while -1 and 5 are not.
        if (id >= 0 && id < static_cast<int>(m_room.daubColors.size()))
            return static_cast<std::uint32_t>(m_room.daubColors[static_cast<std::size_t>(id)]);
    }
    return static_cast<std::uint32_t>(m_room.colorDaub);
}

// ---- display order ----

void BingoWorld::checkDepth() {
    // Each raise puts its layer on top, so later calls win and layers not on show are skipped. On
    // a phone with cards the shown layers end, bottom to top, as winners, cards, ball strip,
    // power-up panel, room panel, settings box, round-over. Without a holder, or on the web, the
    // power-up panel goes below the cards layer instead.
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
    // On an iPad the cards are lifted a second time, above the strip and panels raised over them
    // before.
    if (m_services.ipad) raise(FOUR_CARDS);
    // The round-over overlay, while it plays, stays above everything.
    raise(ROUND_OVER);
}

void BingoWorld::showHideBlackOut() {
    if (!layer(BLACKOUT_MSG)) return;
    // The message belongs to the time before a blackout round: one called ball or a started game
    // is enough to hide it. Nothing here watches those values, so call this again after they
    // change.
    const bool show = m_room.type == Room::TYPE_BLACKOUT && m_room.roomId != 70 && m_lineBalls.allBalls().empty() &&
                      !m_gameStarted;
    if (show) add(BLACKOUT_MSG);
    else remove(BLACKOUT_MSG);
}

// The resets and teardown are in WorldResets.cpp, a round's start in
// WorldRoundStart.cpp and its play in WorldRoundEvents.cpp.

} // namespace bingo::round
