/*
 * Runs the prize wheel popup from opening to close. Opening wires the buttons, deals a set of
 * prizes and fades the wheel in; a click on spin then asks the manager for a turn, and the answer
 * starts a chain of timed steps that ends on the reward picture. Play again only brings back the
 * resting wheel, so the next turn needs its own click. Two flags carry the state: m_asking from
 * the request to its answer, m_turning from the answer to the result, and closing is refused
 * during both. The manager and the spin count are required, while the other hooks are tested
 * before use.
 */
#include "bonus/wheelGame/Spinner.h"

#include <algorithm>

#include "bonus/DailyBonus.h"
#include "bonus/EventManager.h"
#include "bonus/Spins.h"
#include "bonus/wheelGame/WheelScreens.h"
#include "framework/context/AppContext.h"
#include "framework/dev/Dev.h"
#include "framework/ui/Button.h"
#include "framework/util/Utils.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"
#include "runtime/tween/Tweener.h"
#include "service/Save.h"

namespace bonus {

// Counts built wheels: the constructor adds one, and destroy() or the destructor, whichever runs
// first, takes it off again. m_built keeps it from being taken off twice.
int Spinner::s_shown = 0;

namespace {
// How long a turn waits for the service's draw before the wheel takes
// clicks again: an answer lost with the connection must not leave a spin
// button that does nothing. An answer that comes within a second wait still
// turns the wheel to its draw; one that comes after it is credited unshown.
constexpr double kTurnAnswerMs = 10000;

rt::Tweener& tweener() { return fw::AppContext::current("the prize wheel").tweener(); }

void show(const std::shared_ptr<rt::DisplayObject>& o, bool on) {
    if (o) o->setVisible(on);
}

// Only a non-zero number or a true boolean counts as set; with no save, or a value of another type
// such as a string, the answer is false.
bool attributeSet(svc::Save* save, const char* name) {
    if (!save) return false;
    const nlohmann::json& v = save->getAttribute(name, nullptr);
    return (v.is_number() && v.get<double>() != 0) || (v.is_boolean() && v.get<bool>());
}
} // namespace

// The range includes 0 and leaves out the limit: 863999 seconds give a text, 864000 (ten days)
// give none. Fractions are cut, so 59.9 reads as 59 seconds.
std::string Spinner::countdownText(double secondsLeft) {
    if (secondsLeft < 0 || secondsLeft >= COUNTDOWN_LIMIT_S) return {};
    return "Collection expires in " + fw::Utils::getTimeAsString(static_cast<std::int32_t>(secondsLeft));
}

Spinner::Spinner(WheelHooks hooks, WheelScreens& screens, rt::Loop& loop)
    : eco::RewardPopup(eco::popupArt("ui_extras", "IncentivAdSpinner", nullptr)), m_hooks(std::move(hooks)),
      m_screens(screens), m_loop(loop) {
    ++s_shown;
    m_built = true;
}

// Covers a wheel dropped without destroy(), so that isShown() does not stay true after it.
Spinner::~Spinner() {
    if (!m_built) return;
    m_built = false;
    --s_shown;
}

double Spinner::wheelRotation() const {
    auto wheel = child("wheelMC");
    return wheel ? wheel->rotation() : 0;
}

// Looks two levels down, as in wheelMC, then amount_loader, then text_3. A missing step gives
// null, which callers must test.
std::shared_ptr<rt::DisplayObject> Spinner::wheelPart(const std::string& holder, const std::string& name) const {
    auto wheel = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(child("wheelMC"));
    auto inner = wheel ? wheel->getChildByNameAs<rt::DisplayObjectContainer>(holder) : nullptr;
    return inner ? inner->getChildByName(name) : nullptr;
}

// A button that is off is dimmed to half as well as deaf to the mouse. A name that is missing or
// is no MovieClip is passed over.
void Spinner::enable(const std::string& name, bool on) {
    for (const auto& b : {std::dynamic_pointer_cast<rt::MovieClip>(child(name))})
        if (b) {
            b->setMouseEnabled(on);
            b->setAlpha(on ? 1 : 0.5);
        }
}

void Spinner::init() {
    eco::RewardPopup::init();
    // This must come before any wiring: the rest of the class uses the manager and the spins
    // without testing them again.
    if (!content() || !m_hooks.manager || !m_hooks.spins) {
        fw::Dev::log("Error loading Spinner: the library \"ui_extras\" has no class \"IncentivAdSpinner\"");
        if (m_hooks.assetFail) m_hooks.assetFail("Error loading Spinner", 5000);
        leave();
        return;
    }
    // A web player's first five spins, unless the lobby's introduction gave them.
    if (!m_hooks.mobile && !attributeSet(m_hooks.save, "gotFreeSpins") &&
        !attributeSet(m_hooks.save, "showedWheelIntroductionPopup")) {
        m_hooks.spins->add(5);
        if (m_hooks.bus) m_hooks.bus->dispatchChangeInSpinCount();
        // Marks the gift as given, so the next opening with this save adds nothing.
        if (m_hooks.save) m_hooks.save->setAttribute("gotFreeSpins", 1);
    }
    addButton("spinBtn", [this](rt::Event&) { spinClick(); });
    addButton("playAgainBtn", [this](rt::Event&) { playAgain(); });
    addButton("plusSpinsBtn", [this](rt::Event&) {
        if (!m_turning && !m_asking) m_screens.openGetSpins();
    });
    addButton("backBtn", [this](rt::Event&) { close(); });
    for (const char* name : {"starBurst", "rewardIcon", "rewardCount", "hostessCelebration", "wheel_anim", "arrow_winner",
                             "arrow_background", "playAgainBtn"})
        show(child(name), false);
    for (const char* name : {"wheel_anim", "hostess_spinner", "starBurst"})
        if (auto mc = clip(name)) mc->gotoAndStop(1);
    for (const char* name : {"hostess_spinner", "hostessCelebration", "wheel_anim"})
        if (auto o = std::dynamic_pointer_cast<rt::InteractiveObject>(child(name))) o->setMouseEnabled(false);
    // The order matters: gotoInitialState() writes m_slots into the art, so they must be dealt
    // first, and it leaves the wheel at alpha 0, so fadeIn() must follow.
    refreshWheel();
    gotoInitialState();
    fadeIn();
    m_frameHandler = m_loop.addPhaseHandler(rt::Phase::EnterFrame, lifetime().guard([this] { onFrame(); }));
    // The listener hangs on m_busLife, which destroy() resets, so spin count changes stop reaching
    // a destroyed wheel.
    if (m_hooks.bus)
        m_hooks.bus->addEventListener(EventIds::CHANGE_IN_SPIN_COUNT, m_busLife, [this](const std::string&) {
            fw::Dev::log("onIASuccess");
            updateSpinCount();
        });
    // The spin is credited while the fade still runs, so a player who had none is not sent to the
    // spin shop when the fade ends.
    if (m_hooks.dailyFreeSpinAvailable && m_hooks.dailyFreeSpinAvailable()) creditDailyFreeSpin();
    // Sets the countdown box at once instead of leaving it as drawn until the first frame.
    onFrame();
}

// These prizes only dress the wheel until a turn is answered; showTurn() replaces them with the
// turn's own slots. The wheel starts on a whole slot, from 3 * 36 = 108 to 9 * 36 = 324 degrees,
// or at 108 without a random source.
void Spinner::refreshWheel() {
    m_slots = m_hooks.manager->getRandomPrizes();
    for (const WheelPrize& p : m_slots) fw::Dev::log("wheel slot: " + p.type + " " + p.rewardItem);
    if (auto wheel = child("wheelMC"))
        wheel->setRotation(SLOT_DEGREES * (m_hooks.randomInt ? m_hooks.randomInt(3, 9) : 3));
}

void Spinner::gotoInitialState() {
    show(child("backBtn"), true);
    enable("backBtn", true);
    enable("plusSpinsBtn", true);
    show(child("hostess_spinner"), true);
    show(child("hostessCelebration"), false);
    if (auto wheel = child("wheelMC")) {
        wheel->setVisible(true);
        wheel->setAlpha(0);
    }
    show(child("wheel_anim"), false);
    show(child("arrow_winner"), true);
    show(child("arrow_background"), true);
    show(child("spinBtn"), true);
    show(child("playAgainBtn"), false);
    fillSlots(m_slots);
    updateSpinCount();
}

void Spinner::fillSlots(const std::vector<WheelPrize>& slots) {
    // Each handle keeps its picture load alive, so clearing them lets go of the previous wheel's
    // icons and of the last reward's picture.
    m_pictures.clear();
    for (std::size_t i = 0; i < slots.size() && i < 10; ++i) {
        // Names in the art count from 1: slots[0] fills text_1 and icon_1, slots[9] fills text_10
        // and icon_10.
        const std::string n = std::to_string(i + 1);
        if (auto text = std::dynamic_pointer_cast<rt::TextField>(wheelPart("amount_loader", "text_" + n)))
            text->setText(std::to_string(slots[i].quantity));
        if (auto icon = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(wheelPart("icon_loader", "icon_" + n))) {
            icon->removeChildren();
            if (m_hooks.loadPicture) m_pictures.push_back(m_hooks.loadPicture(icon, m_hooks.manager->getRewardIconPath(slots[i]), 50));
        }
    }
}

void Spinner::updateSpinCount() {
    // A negative count is put back to 0 in the model itself, not just on the screen.
    if (m_hooks.spins->count() < 0) m_hooks.spins->setCount(0);
    const std::int32_t count = m_hooks.spins->count();
    if (auto t = std::dynamic_pointer_cast<rt::TextField>(child("spinCount"))) t->setText(std::to_string(count));
    if (m_hooks.updateSpins) m_hooks.updateSpins();
    // Looks at m_turning but not m_asking, so a count change during a wait can light the button;
    // spinClick() ignores the press itself.
    enable("spinBtn", count > 0 && !m_turning);
}

void Spinner::fadeIn() {
    auto wheel = child("wheelMC");
    if (!wheel) return;
    // The tween holds the wheel weakly and so does not keep it alive after the popup has gone.
    std::weak_ptr<rt::DisplayObject> weak = wheel;
    rt::TweenOptions o;
    o.ease = rt::ease(rt::EaseFamily::Quad, rt::EaseMode::InOut);
    o.onComplete = lifetime().guard([this] {
        if (m_hooks.spins->count() <= 0) m_screens.openGetSpins();
    });
    tweener().to(rt::TweenTarget(wheel), 1,
                 {{[weak] { auto w = weak.lock(); return w ? w->alpha() : 1.0; },
                   [weak](double v) { if (auto w = weak.lock()) w->setAlpha(v); }, 1}},
                 std::move(o));
}

// Adds the spin, then withdraws the top bar's offer and records the payout in the save, before the
// new count is drawn.
void Spinner::creditDailyFreeSpin() {
    m_hooks.spins->add(1);
    if (m_hooks.hideWheelAndGlow) m_hooks.hideWheelAndGlow();
    if (m_hooks.save) m_hooks.save->setAttribute("isfreeSpinPaidOut", 1);
    updateSpinCount();
    if (m_hooks.track)
        m_hooks.track("GAME_DAILYBONUS", {{"currency_cd", "SP"}, {"amount", 1},
                                          {"level_cd", m_hooks.level ? m_hooks.level() : 1}, {"flow", "source"}});
}

// Back and the spin shop take no press from the click until the result, as
// the wheel turns; a turn that ends unshown gives them back.
void Spinner::takeSideClicks(bool on) {
    enable("backBtn", on);
    enable("plusSpinsBtn", on);
}

void Spinner::spinClick() {
    if (m_turning || m_asking || !content()) return;
    enable("spinBtn", false);
    // With no spins left the button stays dimmed until updateSpinCount() next finds some.
    if (m_hooks.spins->count() <= 0) return;
    takeSideClicks(false);
    // The service decides, spends and pays the turn; the three seconds after
    // its answer show it.
    m_asking = true;
    const std::int64_t asked = ++m_turnsAsked;
    m_hooks.manager->takeTurn(lifetime(), [this](std::optional<WheelTurn> turn) {
        m_asking = false;
        // A refused turn gives the side buttons back. If another turn is already being shown, they
        // stay off until that one ends.
        if (!turn || !content() || m_turning) {
            if (!m_turning) takeSideClicks(true);
            updateSpinCount();
            return;
        }
        // Stored before showTurn(), whose delayed steps read the slots and the reward from m_turn.
        m_turn = std::move(turn);
        showTurn();
    });
    // The answer has already come, so there is nothing to time out.
    if (!m_asking) return;
    waitForTurn(asked, true);
}

void Spinner::waitForTurn(std::int64_t asked, bool askAgain) {
    m_loop.setTimeout(kTurnAnswerMs, lifetime().guard([this, asked, askAgain] { turnNotAnswered(asked, askAgain); }));
}

// The number weeds out old timers. If turn 1 is answered after 3 seconds and turn 2 is asked at 8,
// the timer of turn 1 fires at 10, finds 1 against 2 and does nothing.
void Spinner::turnNotAnswered(std::int64_t asked, bool askAgain) {
    if (!m_asking || asked != m_turnsAsked) return;
    // The answer may be lost while the service paid the turn: the same
    // request is answered from its record, the prize the player was owed.
    if (askAgain && m_hooks.manager->askTurnAgain()) {
        fw::Dev::log("prize wheel: the service did not answer the turn; asked again");
        // The second wait passes false, so the request is repeated at most once and the wheel is
        // freed after about twenty seconds.
        waitForTurn(asked, false);
        return;
    }
    m_asking = false;
    m_hooks.manager->giveUpTurn();
    fw::Dev::log("prize wheel: the service did not answer the turn; the wheel takes clicks again");
    takeSideClicks(true);
    updateSpinCount();
}

// Plays a turn that is already decided, on a fixed timetable: the wheel starts turning at 0
// seconds, the drawn spin covers it at 0.5, the wheel returns with the turn's prizes at 2, the
// result shows at 3 and the collection check follows at 3.5. m_turn must hold a turn.
void Spinner::showTurn() {
    // The paid turn took a daily free spin credited (the model ended its wait).
    if (m_hooks.hideWheelAndGlow) m_hooks.hideWheelAndGlow();
    m_turning = true;
    show(child("arrow_winner"), true);
    show(child("arrow_background"), true);
    if (auto burst = clip("starBurst")) burst->gotoAndStop(1);
    auto wheel = child("wheelMC");
    if (wheel) {
        wheel->setVisible(true);
        wheel->setAlpha(1);
    }
    // The delayed steps belong to the popup's lifetime and not to the wheel, so killing the
    // wheel's tweens at two seconds leaves the later steps in place.
    const rt::TweenTarget owner(lifetime());
    // The hostess plays her turn once, from her first frame to her last.
    if (auto hostess = clip("hostess_spinner")) {
        hostess->gotoAndPlay(1);
        std::weak_ptr<rt::MovieClip> once = hostess;
        // From frame 1 a clip of 40 frames needs 39 steps to reach its end; a clip of one frame
        // still waits one.
        tweener().delayedCallFrames(std::max(1, hostess->totalFrames() - 1), [once] {
            if (auto h = once.lock()) h->gotoAndStop(h->totalFrames());
        }, owner);
    }
    std::weak_ptr<rt::DisplayObject> weak = wheel;
    auto rotation = [weak](double to) {
        return rt::TweenProperty{[weak] { auto w = weak.lock(); return w ? w->rotation() : 0.0; },
                                 [weak](double v) { if (auto w = weak.lock()) w->setRotation(v); }, to};
    };
    rt::TweenOptions ease;
    ease.ease = rt::ease(rt::EaseFamily::Quad, rt::EaseMode::InOut);
    // The turn takes a second but is hidden halfway through, so about 135 of the 270 degrees are
    // seen.
    if (wheel) tweener().to(rt::TweenTarget(wheel), 1, {rotation(wheel->rotation() + 270)}, ease);
    tweener().delayedCall(0.5, [this] {
        show(child("wheelMC"), false);
        show(child("wheel_anim"), true);
        if (auto anim = clip("wheel_anim")) anim->play();
        if (m_hooks.playSound) {
            m_hooks.playSound("spinner", 2000);
            m_hooks.playSound("spinner", 0);
        }
        // The decided wheel is put up while the drawn spin hides it.
        m_slots = m_turn->slots;
        fillSlots(m_slots);
    }, owner);
    tweener().delayedCall(2, [this, rotation, ease] {
        auto w = child("wheelMC");
        show(w, true);
        show(child("wheel_anim"), false);
        if (auto anim = clip("wheel_anim")) anim->stop();
        if (w) {
            // Ends whatever is left of the first turn, which would otherwise compete with the new
            // tween for the same rotation.
            tweener().killTweensOf(rt::TweenTarget(w));
            // Sweeps from -72 to 36 degrees in 0.3 seconds. The stop angle is the same for each
            // turn, so the order of the turn's slots decides which prize it lands on.
            w->setRotation(-2 * SLOT_DEGREES);
            tweener().to(rt::TweenTarget(w), 0.3, {rotation(SLOT_DEGREES)}, ease);
        }
        for (const char* name : {"starBurst", "rewardCount", "rewardIcon"}) show(child(name), true);
    }, owner);
    tweener().delayedCall(TURN_S, [this] {
        // Cleared before the reward is shown, because updateSpinCount() in there enables the spin
        // button only when no turn is running.
        m_turning = false;
        takeSideClicks(true);
        showRewardAnimation();
    }, owner);
    tweener().delayedCall(TURN_S + 0.5, [this] {
        if (m_hooks.collectionCheck) m_hooks.collectionCheck();
    }, owner);
}

void Spinner::showRewardAnimation() {
    if (auto burst = clip("starBurst")) burst->gotoAndPlay(1);
    show(child("hostess_spinner"), false);
    show(child("hostessCelebration"), true);
    show(child("wheelMC"), false);
    show(child("arrow_winner"), false);
    show(child("arrow_background"), false);
    show(child("playAgainBtn"), true);
    show(child("spinBtn"), false);
    if (auto icon = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(child("rewardIcon"))) {
        icon->removeChildren();
        if (m_hooks.loadPicture && m_turn)
            m_pictures.push_back(m_hooks.loadPicture(icon, m_hooks.manager->getRewardIconPath(m_turn->reward), 90));
    }
    updateSpinCount();
    if (auto t = std::dynamic_pointer_cast<rt::TextField>(child("rewardCount")); t && m_turn)
        t->setText(std::to_string(m_turn->reward.quantity));
}

// Spends nothing: it deals new prizes and returns to the resting wheel, where the player has to
// press spin.
void Spinner::playAgain() {
    if (m_turning) return;
    for (const char* name : {"starBurst", "rewardCount", "rewardIcon"}) show(child(name), false);
    refreshWheel();
    gotoInitialState();
    fadeIn();
}

void Spinner::onFrame() {
    auto box = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(child("collectible_information"));
    if (!box) return;
    // Without the hook the time reads as -1, which gives an empty text and so a hidden box.
    const std::string text = countdownText(m_hooks.collectiblesTimeLeft ? m_hooks.collectiblesTimeLeft() : -1);
    box->setVisible(!text.empty());
    if (!text.empty())
        if (auto t = box->getChildByNameAs<rt::TextField>("collectible_text")) t->setText(text);
}

void Spinner::close() {
    // A turn being asked for or shown keeps the popup open, so a paid prize is not closed away
    // unseen.
    if (m_turning || m_asking) return;
    leave();
}

// Detaches from the loop and the bus before the base class takes the popup down. Taking the wheel
// off the count here makes isShown() false even while someone still holds a pointer to it.
void Spinner::destroy() {
    if (m_frameHandler) m_loop.removePhaseHandler(*m_frameHandler);
    m_frameHandler.reset();
    m_busLife.reset();
    m_pictures.clear();
    if (m_built) {
        m_built = false;
        --s_shown;
    }
    eco::RewardPopup::destroy();
}

} // namespace bonus
