/*
 * Runs the slot machine popup: it asks the service for each spin and plays back the board and
 * prize that come in the answer. A click goes from spinClick() through the spin hook to
 * spinAnswered(), which puts the board in the engine and starts the reels; the third reel's
 * callback leads to endOfSpin() and showWin(). Balance and prizes are booked when the answer
 * arrives, ahead of the animation. m_spinsEnabled and m_winAnimation hold back both a new spin and
 * close() until the outcome has played. The reels turn only while the frame handler is installed.
 */
#include "bonus/slotmachine/SlotMachine.h"

#include "bonus/draws/SlotMachineEngine.h"
#include "bonus/slotmachine/SlotSpinAnswer.h"
#include "framework/context/AppContext.h"
#include "framework/dev/Dev.h"
#include "framework/locale/Locale.h"
#include "framework/ui/Button.h"
#include "runtime/display/TextField.h"
#include "runtime/tween/DisplayTween.h"
#include "runtime/tween/Easing.h"
#include "runtime/tween/Tweener.h"
#include "service/TransWatch.h"

namespace bonus {

namespace {
// The frame where the panel's highlights and the line marks are parked when they are not playing.
constexpr int kRestFrame = 17;
constexpr int kHighlights = 10;
constexpr int kLineClips = 5;
// How long a spin waits for the service's draw before the machine lets the
// player spin again or leave: an answer lost with the connection must not
// hold them there. A late answer of the last spin asked still turns the
// reels to its draw; one whose spin a newer one replaced is only mirrored.
constexpr double kSpinAnswerMs = 10000;
const char* const kFlyKinds[] = {"Coins", "Tickets", "Pups"};

rt::Tweener& tweener() { return fw::AppContext::current("the slot machine").tweener(); }

void show(const std::shared_ptr<rt::DisplayObject>& o, bool on) {
    if (o) o->setVisible(on);
}

// Gives the number of a symbol's payoutsAnim clip, or 0 for a name that is not in the table. The
// numbers do not follow the names: coins4 is 10, coins5 is 8, and tickets2 shares 5 with the wild.
// The spelling tikets1 is also the key fillPanel() looks up in the pay table, so the two must
// change together.
int highlightOf(const std::string& symbol) {
    static const std::map<std::string, int> table = {{"coins1", 1}, {"coins2", 2},  {"coins3", 3}, {"tikets1", 4},
                                                     {"tickets2", 5}, {"pups1", 6}, {"tickets3", 7}, {"coins5", 8},
                                                     {"coins4", 10}, {"wild", 5}};
    const auto it = table.find(symbol);
    return it == table.end() ? 0 : it->second;
}

// A frame gone to after the set-up brings texts of its own (the title, the
// bet, the header's lines): they are localised as the set-up's were.
void localizeShown(const std::shared_ptr<rt::DisplayObject>& shown) {
    if (shown && fw::AppContext::exists() && fw::AppContext::current().hasLocale())
        fw::Locale::i()->localizeScreen(*shown);
}
} // namespace

SlotMachine::SlotMachine(SlotMachineHooks hooks, rt::Loop& loop)
    : eco::RewardPopup(eco::popupArt(LIBRARY, "slotMachine", nullptr)), m_hooks(std::move(hooks)), m_loop(loop) {}

void SlotMachine::init() {
    eco::RewardPopup::init();
    if (!content() || !m_hooks.engine || !m_hooks.engine->ready()) {
        fw::Dev::log(std::string("Error cargando slot machine: ") +
                     (content() ? "the pay table was refused" : "the library has no class \"slotMachine\""));
        if (m_hooks.assetFail) m_hooks.assetFail("Error loading Slot Machine", 5000);
        // Set before leaving, so that destroy() does not close a TransWatch entry that this path
        // has not begun.
        m_dead = true;
        leave();
        return;
    }
    m_entry = svc::TransWatch::begin("Slot Machine");
    SlotMachineEngine& engine = *m_hooks.engine;
    engine.setLevel(level());
    m_fromRoom = m_hooks.fromRoom && m_hooks.fromRoom();
    // The room's frame has its own bet field and line marks: it is gone to
    // before the set-up writes them, or they would be the lobby frame's.
    if (auto mc = std::dynamic_pointer_cast<rt::MovieClip>(content())) {
        const std::string frame = m_fromRoom ? "fromPregame" : "fromLobby";
        // The frame is looked up among the labels first; a clip without it stays on the frame it
        // has.
        for (const auto& label : mc->currentLabels())
            if (label.name == frame) mc->gotoAndStop(frame);
        localizeShown(mc);
    }

    for (int n = 1; n <= 3; ++n) {
        RollHooks h;
        // Read when the reel stops, not here, so it returns the board that spinAnswered() has
        // stored by then.
        h.result = [this, n] { return m_hooks.engine->result[static_cast<std::size_t>(n - 1)]; };
        h.playSound = m_hooks.playSound;
        // A pick from 0 to 9 becomes a frame from 1 to 10; without the hook each cell starts on
        // frame 1.
        h.randomFrame = [this] { return 1 + static_cast<int>(m_hooks.pick ? m_hooks.pick(10) : 0); };
        h.tablet = m_hooks.tablet;
        m_reels[static_cast<std::size_t>(n - 1)] =
            std::make_unique<Roll>(std::dynamic_pointer_cast<rt::DisplayObjectContainer>(child("roll" + std::to_string(n))), clip("roll" + std::to_string(n) + "Anim"), n, std::move(h));
    }
    if (auto mc = std::dynamic_pointer_cast<rt::MovieClip>(content())) mc->stop();
    addButton("closeBtn", [this](rt::Event&) { close(); });
    m_spinButton = addButton("spinBtn", [this](rt::Event&) { spinClick(); });
    addButton("show_rewards", [this](rt::Event&) { togglePanel(); });
    if (auto panel = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(child("rewards")))
        if (auto hide = panel->getChildByNameAs<rt::MovieClip>("hide_rewards"))
            addButtonInstance(hide, [this](rt::Event&) { togglePanel(); });
    fillPanel();

    // The fly-ins wait off the screen until a prize plays one. The upward
    // ones play only on devices, but they never rest on the reels either.
    for (const char* kind : kFlyKinds)
        for (const char* side : {"C", "R"})
            for (const char* up : {"", "_UP"}) {
                // Three kinds, two sides and two directions make twelve names, such as
                // gettingCoinsC_UP. flyIn() builds the same names, so a change here must be made
                // there too. The map keeps the clips alive once they are off the content.
                const std::string name = std::string("getting") + kind + side + up;
                if (auto fly = child(name)) {
                    content()->removeChild(*fly);
                    flyInsByName()[name] = fly;
                }
            }
    hideLineIndicators(false);
    for (const char* name : {"youWon", "freeSpinMessageMc", "freeSpinAnimationMc"}) show(child(name), false);
    if (auto panel = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(child("rewards")))
        for (int i = 1; i <= kHighlights; ++i) show(panel->getChildByName("payoutsAnim" + std::to_string(i)), false);

    m_lines = 1;
    const auto& lines = engine.paylines();
    // One line is played, so the bet is the first line's price at the player's level; without any
    // pay lines it is 0.
    m_bet = lines.empty() ? 0 : engine.tables()->linePrice(lines.front(), level());
    if (auto indicators = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(child("lines"))) {
        show(indicators->getChildByName("line_1"), true);
        for (const char* extra : {"line1", "line2", "line4", "line5"}) show(indicators->getChildByName(extra), false);
    }
    showBet();
    installFrameHandler();
    if (auto header = std::dynamic_pointer_cast<rt::MovieClip>(child("headerMc"))) header->setVisible(m_fromRoom);
    // The whole machine slides with the pay table, its front and all it
    // holds (as the frame shown holds them); the shade stays over the stage.
    for (const auto& part : content()->children())
        if (part && part->name() != "shade") m_restX.emplace_back(part, part->x());
    if (m_fromRoom) updateHeader();
    report("page_displayed", {{"st1", "page"}, {"st2", "slotmachine"}});
    // A free spin won on an earlier visit is still owed: the service says so.
    if (m_hooks.freeSpinsOwed) m_hooks.freeSpinsOwed(lifetime().guard([this](std::int32_t owed) { freeSpinsTold(owed); }));
}

// Opens the hint only for a player who has not done the tutorial and has not asked for a spin yet;
// with either hook absent nothing opens.
void SlotMachine::openFirstVisitHint() {
    if (m_dead || m_spinsAsked > 0 || !m_hooks.tutorialDone || m_hooks.tutorialDone() || !m_hooks.openHint) return;
    m_hooks.openHint();
}

void SlotMachine::freeSpinsTold(std::int32_t owed) {
    // A spin asked meanwhile has its own answer to say it.
    if (owed <= 0 || m_dead || m_spinsAsked > 0) return;
    // Lets spinClick() pass its coin check, so the owed spin can be asked for even with too few
    // coins for the bet.
    m_freeSpinPending = true;
    show(child("freeSpinMessageMc"), true);
}

// Frame 0 means no hint is up. While one is, only its frame 2 lets a click on the spin button
// through; frames 1 and 3, say, hold it.
bool SlotMachine::hintHoldsSpin() const {
    const int hint = m_hooks.hintFrame ? m_hooks.hintFrame() : 0;
    return hint > 0 && hint != 2;
}

std::map<std::string, std::shared_ptr<rt::DisplayObject>>& SlotMachine::flyInsByName() { return m_flyIns; }

void SlotMachine::fillPanel() {
    auto panel = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(child("rewards"));
    if (!panel) return;
    panel->setVisible(false);
    const SlotTables& tables = *m_hooks.engine->tables();
    auto write = [&](const std::string& field, const std::string& text) {
        if (auto t = panel->getChildByNameAs<rt::TextField>(field)) t->setText(text);
    };
    // Only the fourth coin prize gets the word after its amount. A symbol the table does not have
    // leaves its field's text as it was.
    for (int i = 1; i <= 5; ++i)
        if (const PayTable* row = tables.symbol("coins" + std::to_string(i)))
            write("txtCoins" + std::to_string(i), panelCoins(tables.amount(*row, level())) + (i == 4 ? " Coins" : ""));
    const char* tickets[] = {"tikets1", "tickets2", "tickets3"};
    for (int i = 0; i < 3; ++i)
        if (const PayTable* row = tables.symbol(tickets[i]))
            write("txtTickets" + std::to_string(i + 1), tables.amount(*row, level()));
}

void SlotMachine::showBet() {
    if (auto t = std::dynamic_pointer_cast<rt::TextField>(child("betTxt"))) t->setText(std::to_string(m_bet));
}

void SlotMachine::togglePanel() {
    // The show_rewards button's visibility is the panel's state: while it shows, the panel is shut
    // and this click opens it.
    auto open = child("show_rewards");
    const bool opening = open && open->visible();
    show(open, !opening);
    show(child("rewards"), opening);
    const double shift = opening ? -PANEL_SLIDE_X : 0;
    const auto front = child("block");
    std::function<void()> moved = lifetime().guard([this] {
        if (m_hooks.machineMoved) m_hooks.machineMoved();
    });
    for (const auto& [part, restX] : m_restX) {
        const auto object = part.lock();
        if (!object) continue;
        // Counted from the resting place, so toggling in the middle of a slide does not make the
        // parts drift. The running tween is killed first, or two would pull the part to different
        // places.
        const double x = restX + shift;
        tweener().killTweensOf(rt::TweenTarget(object));
        if (m_hooks.tablet) object->setX(x);
        else {
            rt::TweenOptions ease;
            ease.ease = rt::ease(rt::EaseFamily::Quint, rt::EaseMode::Out);
            // Only the front part reports its movement, once per tween update; reporting from
            // every part would repeat the same news. A tablet jumps without a tween and reports
            // once after the loop.
            if (object == front) ease.onUpdate = moved;
            rt::DisplayTween::to(tweener(), object, PANEL_SLIDE_S, {{"x", x}}, std::move(ease));
        }
    }
    if (m_hooks.tablet) moved();
}

SlotLabels SlotMachine::boardLabels() const {
    SlotLabels labels;
    const SlotTables* tables = m_hooks.engine->tables();
    for (std::size_t reel = 0; reel < 3; ++reel)
        for (std::size_t row = 0; row < 3; ++row) {
            // An id the tables do not know becomes an empty label, so the board keeps its three by
            // three shape for checkWin().
            const PayTable* symbol = tables ? tables->symbolById(m_hooks.engine->result[reel][row]) : nullptr;
            labels[reel][row] = symbol ? symbol->symbol : "";
        }
    return labels;
}

void SlotMachine::spinClick() {
    if (m_dead || m_winAnimation || m_lines == 0 || !m_spinsEnabled || m_awaitingSpin) return;
    // Over the hint the spin waits for the frame that asks for it.
    if (hintHoldsSpin()) return;
    if (m_hooks.hintFrame && m_hooks.hintFrame() > 0 && m_hooks.removeHint) m_hooks.removeHint();
    // The calls that hide the last win's banner and park its highlights are tied to m_pending.
    // Dropping it keeps them from cutting into what this spin shows.
    m_pending.reset();
    show(child("youWon"), false);
    const std::int64_t coins = m_hooks.coins ? m_hooks.coins() : 0;
    const bool tutorial = m_hooks.tutorialDone && !m_hooks.tutorialDone();
    // A bet of 50 passes with 50 coins and is turned down with 49, unless a free spin is pending.
    // Without a coins hook the player counts as having none.
    if (m_bet > coins && !m_freeSpinPending) {
        // Nothing is charged and the reels stay.
        if (m_hooks.noMoney) m_hooks.noMoney();
        report("not_enough_currency", {{"l", level()}, {"st1", "slot_machine"}, {"st2", m_bet}});
        return;
    }
    // The service charges the bet, draws the reels and pays the prize; the
    // reels start when it has answered and stop where it says. An answer is
    // shown only while its spin is the last one asked.
    m_awaitingSpin = true;
    setSpinsEnabled(false);
    const std::int64_t spin = ++m_spinsAsked;
    const bool asked = m_hooks.spin && m_hooks.spin(m_bet, tutorial, lifetime().guard([this, tutorial, spin](const gs::Message& answer) {
        if (spin != m_spinsAsked) return staleSpinAnswered(answer);
        spinAnswered(answer, tutorial);
    }));
    // Also reached when there is no spin hook at all. The button is given back at once instead of
    // after the time limit.
    if (!asked) {
        m_awaitingSpin = false;
        setSpinsEnabled(true);
        fw::Dev::log("slot machine: no connection to the service, the spin waits");
        return;
    }
    m_loop.setTimeout(kSpinAnswerMs, lifetime().guard([this, spin] {
        // Both tests are needed. If spin 1 is answered after 2 seconds and spin 2 asked at 6, the
        // first timer fires at 10 while the machine is waiting again, and only the number shows
        // that the wait is not its own.
        if (!m_awaitingSpin || spin != m_spinsAsked) return;
        m_awaitingSpin = false;
        setSpinsEnabled(true);
        fw::Dev::log("slot machine: the service did not answer the spin; the player may spin again or leave");
    }));
}

void SlotMachine::staleSpinAnswered(const gs::Message& message) {
    SlotMachineEngine& engine = *m_hooks.engine;
    std::string why;
    const std::optional<SlotSpinAnswer> answer = readSlotSpinAnswer(message, *engine.tables(), engine.paylines(), &why);
    if (!answer) return fw::Dev::log("slot machine: a replaced spin's answer is unreadable: " + why);
    // Its free spin, if it won one, was the next spin's: the service took it.
    mirrorPaid(*answer);
    fw::Dev::log("slot machine: a replaced spin's answer is mirrored, not shown");
}

// Brings the player's figures in line with what the service paid, for shown and replaced spins
// alike. The balance is passed on even with a refusal. Won coins are only added to the total that
// destroy() reports, with no add hook of their own, while tickets and power-ups are also handed to
// theirs.
void SlotMachine::mirrorPaid(const SlotSpinAnswer& answer) {
    if (m_hooks.serviceBalance) m_hooks.serviceBalance(answer.balance);
    if (!answer.refusal.empty() || answer.win.kind != SlotWin::Kind::Prize) return;
    switch (answer.prize.kind) {
    case SlotPrize::Kind::Coins: m_wonCoins += answer.prize.amount; break;
    case SlotPrize::Kind::Tickets:
        m_wonTickets += answer.prize.amount;
        if (m_hooks.addTickets && answer.prize.amount > 0) m_hooks.addTickets(answer.prize.amount);
        break;
    case SlotPrize::Kind::PowerUp:
        m_wonPowerUps += 1;
        if (m_hooks.addPowerUp) m_hooks.addPowerUp(answer.prize.powerUpId);
        break;
    case SlotPrize::Kind::None: break;
    }
}

void SlotMachine::spinAnswered(const gs::Message& message, bool tutorial) {
    m_awaitingSpin = false;
    SlotMachineEngine& engine = *m_hooks.engine;
    std::string why;
    const std::optional<SlotSpinAnswer> answer = readSlotSpinAnswer(message, *engine.tables(), engine.paylines(), &why);
    // An unreadable answer changes no figures; a refusal still carries a balance, and one below
    // the bet brings up the no-money notice. Both return before the free-spin flags are cleared,
    // so a pending free spin stays pending.
    if (!answer || !answer->refusal.empty()) {
        fw::Dev::log("slot machine: the spin was not drawn: " + (answer ? answer->refusal : why));
        if (answer) mirrorPaid(*answer);
        setSpinsEnabled(true);
        if (answer && answer->balance < m_bet && m_hooks.noMoney) m_hooks.noMoney();
        return;
    }
    if (auto panel = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(child("rewards")))
        for (int i = 1; i <= kHighlights; ++i)
            if (auto h = panel->getChildByNameAs<rt::MovieClip>("payoutsAnim" + std::to_string(i))) h->gotoAndStop(kRestFrame);
    // Must be stored before the reels start, because their result hooks read the engine's board
    // when they stop.
    engine.result = answer->board;
    engine.isWinTime = answer->win.kind != SlotWin::Kind::None;
    if (tutorial && m_hooks.markTutorialDone) m_hooks.markTutorialDone();
    const bool charged = answer->charged > 0;
    m_freeSpinAwarded = false;
    // This spin has used up any free spin; the flag goes up again below if the board won another.
    m_freeSpinPending = false;
    // What the service paid is in its vault and its records; the mirrors follow.
    m_lastWin = answer->win;
    m_lastPrize = answer->prize;
    if (const SlotWin shown = checkWin(boardLabels(), engine.paylines(), m_lines);
        shown.kind != m_lastWin.kind || shown.line != m_lastWin.line)
        fw::Dev::log("slot machine: the service's pay lines read this board otherwise; its result stands");
    mirrorPaid(*answer);
    if (m_lastWin.kind == SlotWin::Kind::FreeSpin) m_freeSpinPending = true;
    m_tutorialSpin = tutorial;
    // Needed again for a late answer: the time limit has given the button back by then, and a
    // click during the turn would ask for another spin.
    setSpinsEnabled(false);
    for (int n = 1; n <= 3; ++n) {
        Roll* r = reel(n);
        if (!r) continue;
        std::function<void()> done;
        // Only the last reel reports the end. It starts after the others and has the longest turn
        // of its own, so by then all three have stopped.
        if (n == 3) done = [this] { endOfSpin(); };
        r->spin(REEL_STEP_S * (n - 1), std::move(done));
    }
    // With no third reel to call back, the end is queued rather than called here, so the line
    // marks are hidden and the spin sound started before endOfSpin() shows the win and stops that
    // sound.
    if (!reel(3)) m_loop.setTimeout(0, lifetime().guard([this] { endOfSpin(); }));
    // A free or first-use spin charges nothing and reports no debit.
    if (charged)
        report("coin_debit", {{"v", answer->charged}, {"l", m_hooks.roomId ? m_hooks.roomId() : 0}, {"st1", "economy"}, {"st2", "slot_spin"},
                              {"data", nlohmann::json{{"xp", level()}}.dump()}},
               {{"subtype1", "economy"}, {"subtype2", "slot_spin"}, {"value", m_bet}});
    hideLineIndicators(false);
    if (m_hooks.playSound) m_hooks.playSound("slot_spin");
}

void SlotMachine::endOfSpin() {
    if (m_dead) return;
    showWin();
    m_tutorialSpin = false;
    if (m_hooks.stopSound) m_hooks.stopSound("slot_spin");
}

// Shows the outcome kept in m_lastWin and m_lastPrize. A loss gives the spin button back at once,
// a free spin when its animation has run, and a prize when the banner's clip has run and
// endOfWinAnimation() is called.
void SlotMachine::showWin() {
    // The message for the free spin just used goes away; a newly won one brings it back below.
    show(child("freeSpinMessageMc"), false);
    auto indicators = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(child("lines"));
    auto panel = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(child("rewards"));
    auto highlight = [&](int n) { return panel ? panel->getChildByNameAs<rt::MovieClip>("payoutsAnim" + std::to_string(n)) : nullptr; };
    const nlohmann::json data = nlohmann::json{{"xp", level()}}.dump();
    if (m_lastWin.kind == SlotWin::Kind::None) {
        report("slot_result", {{"l", level()}, {"st1", "game"}, {"st2", "lose"}}, {{"subtype1", "game"}, {"subtype2", "lose"}});
        setSpinsEnabled(true);
        if (m_hooks.playSound) m_hooks.playSound("slot_lose");
        showBet();
        return;
    }
    if (auto line = indicators ? indicators->getChildByNameAs<rt::MovieClip>("line_" + std::to_string(m_lastWin.line)) : nullptr) {
        line->setVisible(true);
        line->gotoAndPlay(1);
    }
    if (m_hooks.playSound) m_hooks.playSound("slot_win");
    if (m_lastWin.kind == SlotWin::Kind::FreeSpin) {
        // Devices name it a win; the web reports it among the results.
        report("slot_win", {{"n", "slot_result"}, {"l", level()}, {"st1", "game"}, {"st2", "free_spin"}, {"st3", 1}},
               {{"subtype1", "game"}, {"subtype2", "free_spin"}, {"subtype3", "1"}});
        m_freeSpinAwarded = true;
        show(child("freeSpinAnimationMc"), true);
        show(child("freeSpinMessageMc"), true);
        auto five = highlight(5);
        show(five, true);
        playOnce(clip("freeSpinAnimationMc"), [this] {
            show(child("freeSpinAnimationMc"), false);
            setSpinsEnabled(true);
            hideLineIndicators(false);
        });
        playOnce(five, [five] {
            five->setVisible(false);
            five->stop();
        });
        showBet();
        return;
    }
    // Cleared only in endOfWinAnimation(); until then spinClick() and close() do nothing.
    m_winAnimation = true;
    if (auto banner = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(child("youWon"))) {
        auto winTxt = banner->getChildByNameAs<rt::DisplayObjectContainer>("winTxt");
        if (auto prize = winTxt ? winTxt->getChildByNameAs<rt::TextField>("prizeTxt") : nullptr)
            prize->setText(winText(m_lastWin.symbol, m_lastPrize));
        banner->setVisible(true);
        banner->setMouseEnabled(false);
    }
    const std::int32_t room = m_hooks.roomId ? m_hooks.roomId() : 0;
    // The prize is already booked by mirrorPaid(), so this part only reports it and plays its
    // fly-in. Adding it here would count it twice.
    switch (m_lastPrize.kind) {
    case SlotPrize::Kind::Coins:
        report("slot_result", {{"l", level()}, {"st1", "game"}, {"st2", "coins"}, {"st3", m_lastPrize.amount}},
               {{"subtype1", "game"}, {"subtype2", "coins"}, {"subtype3", std::to_string(m_lastPrize.amount)}});
        flyIn("Coins");
        break;
    case SlotPrize::Kind::Tickets:
        report("slot_result", {{"l", level()}, {"st1", "game"}, {"st2", "tickets"}, {"st3", m_lastPrize.amount}},
               {{"subtype1", "game"}, {"subtype2", "tickets"}, {"subtype3", std::to_string(m_lastPrize.amount)}});
        report("ticket_credit", {{"v", std::to_string(m_lastPrize.amount)}, {"l", room}, {"st1", "economy"}, {"st2", "slot_machine"}, {"data", data}},
               {{"subtype1", "economy"}, {"subtype2", "slot_machine"}, {"value", m_lastPrize.amount}, {"level", room}, {"data", data}});
        flyIn("Tickets");
        break;
    case SlotPrize::Kind::PowerUp:
        report("slot_result", {{"l", level()}, {"st1", "game"}, {"st2", "powerups"}, {"st3", m_lastPrize.powerUpId}},
               {{"subtype1", "game"}, {"subtype2", "powerups"}, {"subtype3", m_lastPrize.powerUpId}});
        flyIn("Pups");
        break;
    case SlotPrize::Kind::None: break;
    }
    if (auto h = highlight(highlightOf(m_lastWin.symbol))) {
        h->setVisible(true);
        h->gotoAndPlay(1);
    }
    // Held weakly, so the waiting call does not keep the panel alive after the popup has let go of
    // it.
    std::weak_ptr<rt::DisplayObjectContainer> weakPanel = panel;
    tweener().delayedCall(HIGHLIGHT_STOP_S, [weakPanel] {
        auto lights = weakPanel.lock();
        if (!lights) return;
        for (int i = 1; i <= kHighlights; ++i)
            if (auto h = lights->getChildByNameAs<rt::MovieClip>("payoutsAnim" + std::to_string(i))) h->gotoAndStop(kRestFrame);
    }, rt::TweenTarget(m_pending));
    playOnce(clip("youWon"), [this] { endOfWinAnimation(); });
    showBet();
}

// The banner stays up for BANNER_S more while the player may already spin; a click in that time
// hides it and drops the waiting call. The played line's mark stays visible at its resting frame.
void SlotMachine::endOfWinAnimation() {
    tweener().delayedCall(BANNER_S, [this] { show(child("youWon"), false); }, rt::TweenTarget(m_pending));
    setSpinsEnabled(true);
    m_winAnimation = false;
    hideLineIndicators(true);
}

void SlotMachine::flyIn(const std::string& kind) {
    const bool panelOpen = child("rewards") && child("rewards")->visible();
    const bool up = m_hooks.mobile && !m_fromRoom;
    // A ticket prize with the panel open, on a device outside a room, plays gettingTicketsR_UP;
    // with the panel shut in a room it is gettingTicketsC.
    const std::string name = "getting" + kind + (panelOpen ? "R" : "C") + (up ? "_UP" : "");
    const auto it = m_flyIns.find(name);
    // Coins have no counter named here, so for them refresh() does nothing.
    const std::string counter = kind == "Tickets" ? "Tickets" : kind == "Pups" ? "PowerUps" : "";
    auto refresh = [this, counter] {
        if (!counter.empty() && m_hooks.refresh) m_hooks.refresh(counter);
    };
    auto fly = it == m_flyIns.end() ? nullptr : std::dynamic_pointer_cast<rt::MovieClip>(it->second);
    // Without the clip the counter is refreshed straight away, not after an animation that cannot
    // play.
    if (!fly) return refresh();
    content()->addChild(fly);
    std::weak_ptr<rt::MovieClip> weak = fly;
    playOnce(fly, [weak, refresh] {
        // Only taken off its parent; the map still holds the clip for the next win.
        if (auto f = weak.lock(); f && f->parent()) f->parent()->removeChild(*f);
        refresh();
    });
}

void SlotMachine::playOnce(const std::shared_ptr<rt::MovieClip>& clip, std::function<void()> atEnd) {
    const int frames = clip ? clip->totalFrames() : 1;
    if (clip) clip->gotoAndPlay(1);
    std::weak_ptr<rt::MovieClip> weak = clip;
    // The clip starts on frame 1, so one of 20 frames reaches its last after 19 more. It is then
    // stopped there, or it would loop. A missing clip still gets its callback one frame later,
    // which showWin() relies on to give the spin button back. The call is tied to the popup's
    // lifetime.
    tweener().delayedCallFrames(std::max(1, frames - 1), [weak, atEnd = std::move(atEnd)] {
        if (auto c = weak.lock()) c->gotoAndStop(c->totalFrames());
        if (atEnd) atEnd();
    }, rt::TweenTarget(lifetime()));
}

void SlotMachine::hideLineIndicators(bool showActive) {
    auto indicators = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(child("lines"));
    if (!indicators) return;
    for (int i = 1; i <= kLineClips; ++i)
        if (auto line = indicators->getChildByNameAs<rt::MovieClip>("line_" + std::to_string(i))) {
            // A mark with fewer frames than the resting frame stops on its own last one: a
            // 12-frame clip goes to 12.
            line->gotoAndStop(std::min(kRestFrame, line->totalFrames()));
            line->setVisible(showActive && i <= m_lines);
        }
}

// m_spinsEnabled is the lasting state; onFrame() sets the button from it again on each frame, so
// changing only the button would not hold.
void SlotMachine::setSpinsEnabled(bool on) {
    m_spinsEnabled = on;
    if (m_spinButton) m_spinButton->setEnabled(on);
}

void SlotMachine::installFrameHandler() {
    // Keeps it to one handler: resuming a machine that was not paused comes here as well.
    if (m_frameHandler) return;
    m_frameHandler = m_loop.addPhaseHandler(rt::Phase::EnterFrame, lifetime().guard([this] { onFrame(); }));
}

void SlotMachine::removeFrameHandler() {
    if (!m_frameHandler) return;
    m_loop.removePhaseHandler(*m_frameHandler);
    m_frameHandler.reset();
}

void SlotMachine::onFrame() {
    if (m_dead) return;
    // The hint's first frame holds the spin back: the button says so.
    if (m_spinButton) m_spinButton->setEnabled(m_spinsEnabled && !hintHoldsSpin());
    const double now = m_loop.nowMs();
    for (auto& r : m_reels)
        if (r) r->onFrame(now);
    if (m_fromRoom) updateHeader();
}

void SlotMachine::updateHeader() {
    const auto rest = m_hooks.restTexts ? m_hooks.restTexts() : std::pair<std::string, std::string>{};
    const bool hadBack = m_header.backButton;
    // The previous header goes in so that the new one can build on it, and hadBack tells when the
    // back button first appears. This runs every frame in a room, and without that test each frame
    // would add another button.
    m_header = mirrorHeader(rest.first, rest.second, m_hooks.cardsInPlay && m_hooks.cardsInPlay(), m_header);
    auto header = std::dynamic_pointer_cast<rt::MovieClip>(child("headerMc"));
    if (!header) return;
    if (!m_header.frame.empty()) header->gotoAndStop(m_header.frame);
    localizeShown(header);
    if (m_header.backButton && !hadBack)
        if (auto back = header->getChildByNameAs<rt::MovieClip>("goBackBtn")) m_goBack = addButtonInstance(back, [this](rt::Event&) { close(); });
    if (m_header.frame == "mainMenu") return;
    if (auto t = header->getChildByNameAs<rt::TextField>("rest_txt")) t->setText(m_header.restText);
    if (auto t = header->getChildByNameAs<rt::TextField>("rest_number_txt")) t->setText(m_header.restNumber);
}

void SlotMachine::setPause(bool paused) {
    if (paused) removeFrameHandler();
    else if (!m_dead) installFrameHandler();
    // The reels are told as well as losing their frames. Otherwise the first frame after a 5000 ms
    // pause would count all of it and finish a running spin at once.
    for (auto& r : m_reels)
        if (r) r->setPause(paused);
    // The sounds are stopped on resuming as well as on pausing, and none is started again here.
    if (m_hooks.stopSound)
        for (const char* sound : {"slot_spin", "slot_win", "slot_lose"}) m_hooks.stopSound(sound);
}

void SlotMachine::close() {
    // While a spin is awaited or turning, or a prize is playing, the click is ignored. The time
    // limit in spinClick() gives the button back, so an unanswered spin does not keep the player
    // here for good.
    if (m_dead || !m_spinsEnabled || m_winAnimation) return;
    removeFrameHandler();
    // A hint left over a closed slot machine would explain nothing.
    if (m_hooks.removeHint) m_hooks.removeHint();
    report("page_displayed", {{"st1", "page"}, {"st2", "main_menu"}});
    leave();
}

void SlotMachine::destroy() {
    // The totals are sent once, even if this is called again. Five tickets, 2500 coins and one
    // power-up read as 5T 2500C 1P.
    if (!m_dead) {
        m_dead = true;
        svc::TransWatch::end(m_entry, "successful",
                             "Total winnings: " + std::to_string(m_wonTickets) + "T " + std::to_string(m_wonCoins) + "C " +
                                 std::to_string(m_wonPowerUps) + "P");
    }
    m_pending.reset();
    removeFrameHandler();
    for (auto& r : m_reels)
        if (r) r->destroy();
    m_flyIns.clear();
    eco::RewardPopup::destroy();
}

void SlotMachine::report(const std::string& event, nlohmann::json web, nlohmann::json device) {
    if (!m_hooks.track) return;
    // Devices send the events that have a device form to the platform's
    // call; the web facade takes the rest.
    if (m_hooks.mobile && !device.is_null()) return m_hooks.track(event, device);
    // An "n" in the web form replaces the event's name: showWin() reports a free spin as slot_win
    // to devices and as slot_result to the web. A device event without a device form takes the web
    // path too.
    const std::string name = web.contains("n") && web["n"].is_string() ? web["n"].get<std::string>() : event;
    web["n"] = name;
    web["s"] = m_hooks.playerId ? m_hooks.playerId() : "";
    m_hooks.track(name, web);
}

} // namespace bonus
