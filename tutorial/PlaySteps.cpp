// The steps over the tutorial room: the pattern demonstration and the two
// scripted play steps.
#include "framework/dev/Dev.h"
#include "round/cards/Card.h"
#include "round/cards/FourCards.h"
#include "round/controls/PowerUpPanel.h"
#include "round/world/BingoWorld.h"
#include "tutorial/BasicTutorial.h"
#include "tutorial/Steps.h"

namespace tutorial {

namespace {
using bingo::round::BingoWorld;

// Null both when the hook is unset and when it answers null, so each caller tests the result
// before it touches the room.
BingoWorld* worldOf(BasicTutorial& flow) { return flow.hooks().world ? flow.hooks().world() : nullptr; }

// Column and row count from 1 and reach getCardNumber unchecked. The null result covers only a
// missing world, holder or card, not an index off the board.
bingo::round::CardNumber* cellOf(BasicTutorial& flow, int column, int row) {
    BingoWorld* world = worldOf(flow);
    bingo::round::FourCards* holder = world ? world->fourCards() : nullptr;
    if (!holder || holder->cards().empty()) return nullptr;
    return &holder->cards().front()->getCardNumber(column, row);
}

// The ball in that cell of card 0, called as the room would call it.
void callBall(BasicTutorial& flow, int column, int row) {
    BingoWorld* world = worldOf(flow);
    auto* cell = cellOf(flow, column, row);
    if (!world || !cell) return flow.log("no card to call a ball on");
    world->updateBingoBall(cell->number());
}

// `then` once the room has answered the daub of that cell; at once when the
// player daubed it before the step asked (the script would wait for good).
void hookCell(BasicTutorial& flow, const rt::Lifetime& owner, int column, int row, std::function<void()> then) {
    auto* cell = cellOf(flow, column, row);
    // Without a cell `then` is dropped for good, so the script stays on its current frame and the
    // skip button is the way on.
    if (!cell) return flow.log("no card cell to wait on");
    if (cell->selected()) return then();
    // The cell belongs to the card, not to the popup, while `then` holds the popup's bare `this`;
    // the guard ties the call to the owner's lifetime. The cell has one callback slot, so a new
    // hook on the same cell replaces the one before.
    cell->clickCallBack = owner.guard(std::move(then));
}

// The common end of a skip from the room: every popup closed, the buy panel
// back, the game torn down and the lobby shown.
void skipOutOfRoom(BasicTutorial& f, const std::string& placement) {
    f.grantSkip(placement);
    if (f.hooks().refreshTickets) f.hooks().refreshTickets();
    if (f.hooks().closeAllPopups) f.hooks().closeAllPopups();
    f.state().flags.isShowingTutorial = false;
    // The buy panel is shown again while the world can still be looked up; leaveRoom stays last
    // because it takes the game down.
    if (BingoWorld* world = worldOf(f))
        if (auto panel = world->layer(BingoWorld::BUY_CARDS)) panel->setVisible(true);
    f.leaveRoom(false);
}
} // namespace

// ---- pattern demonstration ----

void TPatterns::init() {
    TutorialPopup::init();
    placeOverRoom();
    BasicTutorial& f = flow();
    BingoWorld* world = worldOf(f);
    // The room's own purchase tracking skips the tutorial card.
    if (f.hooks().track)
        f.hooks().track("GAME_ITEMBUY", {{"currency_cd", "TK"},
                                         {"amount", world ? world->options().boughtPrice() : 0},
                                         {"item_id", "buy_cards"},
                                         {"room_id", TutorialState::kTutorialRoom},
                                         {"flow", "sink"}});
    if (f.state().displayServerTutorial()) f.addTickets(20);
    setPages({{"IDS_TUT_PATTERNS_1", {}},
              {"IDS_TUT_PATTERNS_2", {"patterns"}},
              {"IDS_TUT_PATTERNS_3", {}},
              {"IDS_TUT_PATTERNS_4", {}},
              {"IDS_TUT_PATTERNS_5", {}},
              {"IDS_TUT_PATTERNS_6", {}}});
    wire("skipBtn", [this] {
        auto self = std::static_pointer_cast<TPatterns>(shared_from_this());
        std::weak_ptr<TPatterns> weak = self;
        // The question gets a weak pointer, so an open confirmation does not keep the popup alive,
        // and a Yes that comes after the popup has gone does nothing. The handle is kept in
        // m_question for end(), which must know whether an answer is still due.
        m_question = flow().openSkip("patterns", 2, [weak] {
            if (auto s = weak.lock()) s->onSkipYes();
        });
    });
    showFrame(1);
    f.state().flags.forceLoading = false;
    if (f.hooks().hideLoading) f.hooks().hideLoading();
    // Each wait starts only when the one before has fired, so a single timer of this chain is
    // pending at a time and cancelLater() stops the whole show. Counted from here, frame 2 comes
    // at 1 s, frames 3 to 6 at 3, 5, 7 and 9 s, and end() at 11 s.
    later(1000, [this] {
        showFrame(2);
        later(2000, [this] {
            showFrame(3);
            // The pairs are (column, row). This is the middle row without the centre cell (3, 3);
            // the next calls light the middle column, a diagonal and the four corners.
            highlight({{1, 3}, {2, 3}, {4, 3}, {5, 3}});
            later(2000, [this] {
                showFrame(4);
                highlight({{3, 1}, {3, 2}, {3, 4}, {3, 5}});
                later(2000, [this] {
                    showFrame(5);
                    highlight({{1, 5}, {2, 4}, {4, 2}, {5, 1}});
                    later(2000, [this] {
                        showFrame(6);
                        highlight({{1, 1}, {1, 5}, {5, 5}, {5, 1}});
                        later(2000, [this] { end(); });
                    });
                });
            });
        });
    });
}

// Replaces what is lit instead of adding to it: the first pass clears the whole card, the second
// selects the given cells. An empty list therefore just switches the demonstration off.
void TPatterns::highlight(const std::vector<std::pair<int, int>>& cells) {
    // A cell the player daubed while the patterns were shown stays daubed:
    // it takes no second daub, so the guide's step that asks for it would
    // otherwise wait for a daub that can no longer come.
    for (int c = 1; c <= 5; ++c)
        for (int r = 1; r <= 5; ++r)
            if (auto* cell = cellOf(flow(), c, r); cell && !cell->isCentre() && !cell->bingoBall())
                cell->setSelected(false);
    // This must follow the clearing pass. Cells (1, 5) and (5, 1) are in both the diagonal and the
    // corners, so they are cleared and selected again before the single redraw below, and stay lit
    // between the two frames.
    for (const auto& [c, r] : cells)
        if (auto* cell = cellOf(flow(), c, r)) cell->setSelected(true);
    if (BingoWorld* world = worldOf(flow())) world->redrawCards();
}

void TPatterns::end() {
    // A skip asked and not answered yet: a Yes must find the demonstration
    // still on, not the play step it would have handed over to.
    if (auto question = m_question.lock(); question && !question->closed())
        return later(kAnswerWaitMs, [this] { end(); });
    // close() may let go of the last reference to this popup while end() is still running.
    auto keep = shared_from_this();
    BasicTutorial& f = flow();
    f.track("step_done", "patterns");
    // The lit cells must be cleared before the next step opens, because hookCell takes a selected
    // cell for one already daubed. Corner (1, 5) is lit on frame 6 and is also the first cell
    // TPlayGameServer waits on: left selected, it would move that step on without the player.
    highlight({});
    close();
    std::shared_ptr<TutorialPopup> next;
    if (f.state().displayServerTutorial()) next = TutorialPopup::open<TPlayGameServer>(f, "tutorial_5_old");
    else next = f.openPlayGame();
    // A step that did not open is reported to the flow and never becomes the current step.
    if (!next) return f.stepFailed();
    f.setCurrentStep(next);
}

void TPatterns::onSkipYes() {
    // The timers go first, or a pending one would light cells or open the play step after the room
    // has been left. The highlight is taken off while the card is still there.
    cancelLater();
    highlight({});
    skipOutOfRoom(flow(), "patterns");
}

// ---- offline play step ----

void TPlayGame::init() {
    TutorialPopup::init();
    placeOverRoom();
    BasicTutorial& f = flow();
    // The bonus step adds the last 10 tickets.
    f.grantPackage(10);
    setPages({{"IDS_TUT_PLAY_1", {}},
              {"IDS_TUT_PLAY_2", {}},
              {"IDS_TUT_PLAY_3", {"arrowTutIzq"}},
              {"IDS_TUT_PLAY_4", {"arrowTutIzq"}},
              {"IDS_TUT_PLAY_5", {"arrowTutIzq"}},
              {"IDS_TUT_PLAY_6", {"arrowTutIzq"}},
              {"IDS_TUT_PLAY_7", {}},
              {"IDS_TUT_PLAY_8", {"arrowTutIzq"}}});
    wire("skipTutBtn", [this] {
        auto self = std::static_pointer_cast<TPlayGame>(shared_from_this());
        std::weak_ptr<TPlayGame> weak = self;
        // m_step is read when the button is pressed, so the confirmation gets the number of
        // actions done so far, 0 to 4.
        flow().openSkip("play_game", m_step, [weak] {
            if (auto s = weak.lock()) s->onSkipYes();
        });
    });
    f.state().flags.forceLoading = false;
    if (f.hooks().hideLoading) f.hooks().hideLoading();
    // The ball is called two waits before frame 3 hooks its cell, so the player can daub (1, 4)
    // early. hookCell then finds it selected and runs the callback at once, and frame 3 gives way
    // to frame 4 straight away.
    call(1, 4);
    showFrame(1);
    later(kWaitMs, [this] {
        showFrame(2);
        later(kWaitMs, [this] {
            showFrame(3);
            arrow();
            hook(1, 4, [this] {
                // m_step must rise before arrow() runs, because arrow() remembers it to recognise
                // an outdated timer. The daub of (1, 4) sets it to 1, calls (2, 4) and shows frame
                // 4; that of (2, 4) sets 2, calls (3, 4) and shows frame 5; that of (3, 4) sets 3
                // and shows frame 6, where the power-up is awaited instead of a daub.
                m_step = 1;
                flow().sendStep(1);
                call(2, 4);
                showFrame(4);
                arrow();
                hook(2, 4, [this] {
                    m_step = 2;
                    flow().sendStep(2);
                    call(3, 4);
                    showFrame(5);
                    arrow();
                    hook(3, 4, [this] {
                        m_step = 3;
                        flow().sendStep(3);
                        showFrame(6);
                        arrow();
                        hookPowerUp();
                    });
                });
            });
        });
    });
}

void TPlayGame::call(int column, int row) { callBall(flow(), column, row); }

void TPlayGame::hook(int column, int row, std::function<void()> then) {
    hookCell(flow(), lifetime(), column, row, std::move(then));
}

void TPlayGame::hookPowerUp() {
    BingoWorld* world = worldOf(flow());
    bingo::round::PowerUpPanel* panel = world ? world->powerUpPanel() : nullptr;
    if (!panel) return flow().log("no power-up panel to wait on");
    // The panel belongs to the world and not to this popup, hence the guard, as for the cells.
    panel->usePowerCallBack = lifetime().guard([this] {
        m_step = 4;
        flow().sendStep(4);
        showFrame(7);
        later(kAfterPowerUpMs, [this] {
            showFrame(8);
            arrow();
        });
    });
}

void TPlayGame::arrow() {
    showChild("arrowTutIzq", false);
    const int step = m_step;
    const int frameNow = frame();
    later(kArrowMs, [this, step, frameNow] {
        // A timer from an earlier step or frame must not show the arrow. If the player daubs (1,
        // 4) before the delay is over, the pending timer still holds step 0 and frame 3 while the
        // popup is at step 1 and frame 4, so it returns and the timer started for frame 4 shows
        // the arrow.
        if (step != m_step || frameNow != frame()) return;
        placeArrow();
        showChild("arrowTutIzq", true);
    });
}

void TPlayGame::placeArrow() {
    auto arrow = content() ? content()->getChildByName("arrowTutIzq") : nullptr;
    if (!arrow || !arrow->parent()) return;
    // The place given by the art is stored once, before the first move. Later frames start from it
    // again, so frame 8 does not inherit the turned arrow of the power-up frame.
    if (!m_arrowHome) m_arrowHome = std::pair{arrow->x(), arrow->y()};
    arrow->setRotation(0);
    arrow->setX(m_arrowHome->first);
    arrow->setY(m_arrowHome->second);
    if (frame() != kPowerUpFrame) return;
    BingoWorld* world = worldOf(flow());
    bingo::round::PowerUpPanel* panel = world ? world->powerUpPanel() : nullptr;
    auto ready = panel ? std::dynamic_pointer_cast<rt::DisplayObjectContainer>(panel->part("readyMc")) : nullptr;
    auto flashing = ready ? ready->getChildByNameAs<rt::DisplayObjectContainer>("readyBtnFlashing") : nullptr;
    auto use = flashing ? flashing->getChildByName("playBtn") : nullptr;
    // The arrow has already been put back in its home place here, so without a button on the stage
    // it is still shown, only not beside the button.
    if (!use || !use->stage()) return flow().log("no power-up button for the arrow to point at");
    // The art's arrow points left from its tip at (0, 20); turned half round
    // it points right, its tip at (0, -20), just left of the button's middle.
    const rt::Rect button = use->getBounds(arrow->parent());
    arrow->setRotation(180);
    arrow->setX(button.x - kArrowGap);
    arrow->setY(button.y + button.height / 2 + 20);
}

void TPlayGame::onSkipYes() {
    // Pending waits and arrow timers are dropped before the room they act on is left.
    cancelLater();
    skipOutOfRoom(flow(), "play_game");
}

// ---- server play step ----

void TPlayGameServer::init() {
    TutorialPopup::init();
    placeOverRoom();
    setPages({{"IDS_TUT_PLAY_3", {}},
              {"IDS_TUT_PLAY_4", {}},
              {"IDS_TUT_PLAY_5", {}},
              {"IDS_TUT_PLAY_SERVER_4", {}},
              {"IDS_TUT_PLAY_SERVER_5", {}},
              {"IDS_TUT_PLAY_SERVER_6", {}}});
    wire("skipBtn", [this] {
        auto self = std::static_pointer_cast<TPlayGameServer>(shared_from_this());
        std::weak_ptr<TPlayGameServer> weak = self;
        flow().openSkip("play_game", 0, [weak] {
            if (auto s = weak.lock()) s->onSkipYes();
        });
    });
    call(1, 5);
    showFrame(1);
    // The nesting fixes the order, and each ball is called only after the daub before it: (1, 5)
    // leads to frame 2, (2, 4) to frame 3, (4, 2) to frame 4, the power-up to frame 5, the bingo
    // to frame 6, and the end of its animation to end(). Steps 1 to 4 are sent on the way and step
    // 5 by end().
    hook(1, 5, [this] {
        flow().sendStep(1);
        call(2, 4);
        showFrame(2);
        hook(2, 4, [this] {
            flow().sendStep(2);
            call(4, 2);
            showFrame(3);
            hook(4, 2, [this] {
                flow().sendStep(3);
                showFrame(4);
                BingoWorld* world = worldOf(flow());
                bingo::round::PowerUpPanel* panel = world ? world->powerUpPanel() : nullptr;
                if (!panel) return flow().log("no power-up panel to wait on");
                panel->usePowerCallBack = lifetime().guard([this] {
                    flow().sendStep(4);
                    showFrame(5);
                    // Looked up again because this runs long after the hook was set, when the
                    // earlier pointer may no longer hold.
                    BingoWorld* w = worldOf(flow());
                    if (!w) return;
                    w->bingoCallBack = lifetime().guard([this] {
                        showFrame(6);
                        if (BingoWorld* again = worldOf(flow()))
                            again->bingoAniEndCallBack = lifetime().guard([this] { end(); });
                    });
                });
            });
        });
    });
}

void TPlayGameServer::call(int column, int row) { callBall(flow(), column, row); }

void TPlayGameServer::hook(int column, int row, std::function<void()> then) {
    hookCell(flow(), lifetime(), column, row, std::move(then));
}

void TPlayGameServer::end() {
    // Keeps the popup alive through close(). No following step is opened here, unlike at the end
    // of the pattern demonstration.
    auto keep = shared_from_this();
    flow().track("step_done", "play_game");
    flow().sendStep(5);
    close();
}

void TPlayGameServer::onSkipYes() {
    // The same way out as skipOutOfRoom but without grantSkip, so a change to the shared steps
    // there has to be made here too. There are no timers to cancel, since this step's script moves
    // on callbacks alone.
    BasicTutorial& f = flow();
    if (f.hooks().refreshTickets) f.hooks().refreshTickets();
    if (f.hooks().closeAllPopups) f.hooks().closeAllPopups();
    f.state().flags.isShowingTutorial = false;
    if (BingoWorld* world = worldOf(f))
        if (auto panel = world->layer(BingoWorld::BUY_CARDS)) panel->setVisible(true);
    f.leaveRoom(false);
}

} // namespace tutorial
