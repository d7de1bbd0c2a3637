// What the scripted room rounds share: the flags, the buy and bingo
// callbacks, the end of the round into the summary, the arrow over card 0
// and the way out into the live room.
#include "tutorial/RoomRound.h"

#include <utility>

#include "framework/dev/Dev.h"
#include "framework/screens/UIManager.h"
#include "framework/util/Utils.h"
#include "round/cards/Card.h"
#include "round/cards/FourCards.h"
#include "round/cards/FourCardsView.h"
#include "round/engine/Room.h"
#include "round/world/BingoWorld.h"
#include "runtime/display/InteractiveObject.h"
#include "tutorial/BasicTutorial.h"

namespace tutorial {

using bingo::round::BingoWorld;
using bingo::round::Card;
using bingo::round::CardNumber;

RoomRound::RoomRound(fw::PropertySet props, BasicTutorial& flow, RoomRoundSetup setup)
    : TutorialPopup(std::move(props), flow), m_setup(setup), m_roomId(setup.roomId) {
    // `running` is a pointer to member, so this one line raises the flag of whichever room the
    // setup names. It is raised on construction, before init() places the popup.
    flow.state().flags.*m_setup.running = true;
    // The catalogue may keep the room under another id than the usual one.
    if (BingoWorld* w = world(); w && w->room().roomId > 0) m_roomId = w->room().roomId;
}

bool RoomRound::running() const {
    return const_cast<RoomRound*>(this)->flow().state().flags.*m_setup.running;
}

bool RoomRound::mobile() const { return const_cast<RoomRound*>(this)->flow().hooks().mobile; }

BingoWorld* RoomRound::world() const {
    const TutorialHooks& h = const_cast<RoomRound*>(this)->flow().hooks();
    return h.world ? h.world() : nullptr;
}

Card* RoomRound::card0() const {
    BingoWorld* w = world();
    bingo::round::FourCards* holder = w ? w->fourCards() : nullptr;
    if (!holder || holder->cards().empty()) return nullptr;
    return holder->cards().front().get();
}

// On false the caller must stop and leave the rest to `retry`, which should come back through this
// check.
bool RoomRound::cardsReady(std::function<void()> retry) {
    if (card0() && world()->cardsView()) return true;
    // The room deals the cards bought between rounds only as its next round
    // starts, and the tutorial does not wait for that start: it asks again.
    if (BingoWorld* w = world(); w && !card0())
        for (int c = 0; c < w->options().boughtCards() && c < 4; ++c) w->room().sendCardNumbers(c);
    later(kRetryMs, std::move(retry));
    return false;
}

void RoomRound::armBuy(std::function<void()> bought) {
    BingoWorld* w = world();
    if (!w) return flow().log(std::string(className()) + ": no play world to buy cards in");
    w->options().buyCallBack = lifetime().guard(std::move(bought));
}

void RoomRound::checkBingo(std::function<void()> won) {
    BingoWorld* w = world();
    if (!w) return;
    // Set before the check, which may find the bingo within the call itself.
    w->bingoCallBack = lifetime().guard(std::move(won));
    w->checkBingo(0);
}

void RoomRound::endRound() {
    if (BingoWorld* w = world()) {
        w->room().sendUserEnds();
        w->showSummary();
        w->reset();
    }
    // The done flag is set even when there is no world left to end the round in.
    setDone();
}

void RoomRound::setDone() { flow().state().setFlag(m_setup.doneKey, true); }

std::shared_ptr<rt::DisplayObject> RoomRound::cellClip(const CardNumber& cell) const {
    BingoWorld* w = world();
    bingo::round::FourCardsView* view = w ? w->cardsView() : nullptr;
    return view ? view->cell(0, cell.column(), cell.row()) : nullptr;
}

void RoomRound::pointArrowAt(const CardNumber& cell, double dx, double dy) {
    auto arrow = content() ? content()->getChildByName("arrow") : nullptr;
    auto clip = cellClip(cell);
    if (!arrow || !clip) return;
    arrow->setVisible(false);
    // The arrow lies over the cell, so it must not take the click meant for it.
    if (auto parent = std::dynamic_pointer_cast<rt::InteractiveObject>(arrow)) parent->setMouseEnabled(false);
    if (auto box = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(arrow)) box->setMouseChildren(false);
    // The cell's place on screen in the popup's space: the art cannot know
    // where the room lays its cards out.
    const rt::Rect size = clip->getBounds(clip.get());
    // The offsets count from the middle of the cell. With bounds from 0 and a width of 40, dx 0
    // gives x 20 and dx 0.5 gives 40, the right edge. The bounds' own x and y are added because a
    // clip's origin need not be its corner.
    const rt::Point at = fw::Utils::localizePoint(*content(), *clip, {size.x + size.width * (0.5 + dx), size.y + size.height * (0.5 + dy)});
    arrow->setX(at.x);
    arrow->setY(at.y);
}

void RoomRound::keepOverSummary() {
    auto* manager = fw::UIManager::i();
    // This check also ends the loop: once the content is off the popup layer, no further timer is
    // set.
    if (!manager || !content() || content()->parent() != manager->popupContainer.get()) return;
    manager->popupContainer->setChildIndex(*content(), manager->popupContainer->numChildren() - 1);
    later(kOnTopMs, [this] { keepOverSummary(); });
}

void RoomRound::hideArrow() { showChild("arrow", false); }
void RoomRound::showArrow() { showChild("arrow", true); }

void RoomRound::wireSkip(const std::string& child) {
    wire(child, [this] {
        std::weak_ptr<RoomRound> self = std::static_pointer_cast<RoomRound>(shared_from_this());
        flow().openSkip(m_setup.placement, 0, [self] {
            if (auto s = self.lock()) s->endRoutine();
        });
    });
}

void RoomRound::wireContinue(const std::string& child) {
    wire(child, [this] {
        flow().log(std::string(className()) + (m_continue ? ": continue" : ": continue (nothing to do yet)"));
        // The action is taken out before it runs. A second press then finds nothing to repeat, and
        // the action can itself set the next one through onContinue.
        if (m_continue) std::exchange(m_continue, nullptr)();
    });
}

const RoomRoundSetup RoomRound::kPanda{"pandaRoom", 19, &RuntimeFlags::isShowingPandaTutorial, "pandaTutorial", true};
const RoomRoundSetup RoomRound::kPatterns{"patternsRoom", 13, &RuntimeFlags::isShowingPatternTutorial, "patternTutorial",
                                          false};
const RoomRoundSetup RoomRound::kPuppies{"puppiesRoom", 14, &RuntimeFlags::isShowingPuppiesTutorial,
                                         "puppiesAndKittensTutorial", true};

const std::vector<RoomRoundSetup>& RoomRound::setups() {
    static const std::vector<RoomRoundSetup> all = {kPanda, kPatterns, kPuppies};
    return all;
}

void RoomRound::finish(BasicTutorial& f, const RoomRoundSetup& setup, int liveRoom) {
    const TutorialHooks& h = f.hooks();
    TutorialState* state = &f.state();
    bool RuntimeFlags::*running = setup.running;
    // With the flag already down the world and the room are left alone and only the done flag is
    // stored, so a second call does not enter the room twice.
    if (state->flags.*running) {
        // The panda and puppies setups have forgetWorld set and use destroyGameToNull; the pattern
        // setup uses destroyGame.
        const auto& drop = setup.forgetWorld ? h.destroyGameToNull : h.destroyGame;
        if (drop) drop();
        const int roomId = liveRoom > 0 ? liveRoom : setup.roomId;
        // The hooks are held by reference and may be used after this function returns, so the flow
        // must outlive the switch to the lobby. The room id is copied: a liveRoom of 0 falls back
        // to the setup's id, 19 for the panda room.
        auto enter = [&h, roomId, state, running] {
            if (h.playRoom) h.playRoom(roomId, [state, running] { state->flags.*running = false; });
        };
        if (h.switchToLobby) h.switchToLobby(enter);
        else enter();
    }
    // Needed besides the callback above, which does not run when there is no playRoom hook.
    state->flags.*running = false;
    state->setFlag(setup.doneKey, true);
}

void RoomRound::endRoutine() {
    flow().log(std::string(className()) + ": the way out");
    auto keep = shared_from_this(); // tearing the world down closes every popup
    finish(flow(), m_setup, m_roomId);
    close();
}

void RoomRound::init() {
    TutorialPopup::init();
    placeOverRoom();
}

void RoomRound::destroy() {
    // The line balls belong to the world, which can outlast this popup, so they are reset here.
    // After endRoutine() the world may already be gone, hence the test.
    if (BingoWorld* w = world()) w->lineBalls().reset();
    TutorialPopup::destroy();
}

} // namespace tutorial
