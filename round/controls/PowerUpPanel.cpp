/*
 * Runs the power-up cycle of a round over one clip. In STATE_ENERGY addEnergy() fills the meter; a
 * full meter leads through getPowerUpServer() to STATE_ACTIVE, where enablePowerUp() offers the
 * ready button. Pressing it runs usePowerUp(), which enters STATE_COUNDOWN, and finishCoolDown()
 * returns to STATE_ENERGY. Beside this cycle the buy area sells a pack, with m_buying marking a
 * purchase under way. Game data and requests go through optional hooks, and frame animations run
 * as tweens whose ids are members, so that a new step or reset() can stop them.
 */
#include "round/controls/PowerUpPanel.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "framework/assets/LibraryClip.h"
#include "framework/display/ClipUtil.h"
#include "runtime/core/DebugOut.h"
#include "runtime/display/Event.h"
#include "runtime/display/TextField.h"

namespace bingo::round {

namespace {

// The banner names by power-up id. The same ids serve as frame labels in the icon clips, so a new
// power-up needs a frame in the art as well as an entry here.
const std::map<std::string, std::string>& names() {
    static const std::map<std::string, std::string> table{
        {"single_cover", "Single Daub"},   {"double_cover", "Double Daub"}, {"extra_color", "Column Daub"},
        {"gift_box", "Gift Box"},          {"coins_reward", "Coin Reward"}, {"instant_win", "Instant Win"},
        {"double_payout", "Double Payout"}, {"double_xp", "Double XP"},      {"randomizer", "Randomizer"}};
    return table;
}

std::string upper(std::string s) {
    // The lambda takes an unsigned char because std::toupper is undefined for negative values
    // other than EOF.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

template <class T>
std::shared_ptr<T> childOf(const std::shared_ptr<rt::DisplayObjectContainer>& parent, const char* name) {
    // A missing parent gives null without a log line, so one missing clip is reported once and not
    // again for every child sought inside it.
    if (!parent) return nullptr;
    auto found = parent->getChildByNameAs<T>(name);
    if (!found) rt::debugOut(std::string("PowerUpPanel: the art has no \"") + name + "\"");
    return found;
}

void setText(const std::shared_ptr<rt::DisplayObjectContainer>& parent, const char* name, const std::string& text) {
    if (auto field = parent ? parent->getChildByNameAs<rt::TextField>(name) : nullptr) field->setText(text);
}

} // namespace

// An id that is not in the table is returned unchanged, so the banner still shows something.
std::string PowerUpPanel::bannerName(const std::string& id) {
    auto it = names().find(id);
    return it == names().end() ? id : it->second;
}

PowerUpPanel::PowerUpPanel(rt::Loop& loop, PowerUpPanelHooks hooks, std::shared_ptr<rt::MovieClip> clip)
    : m_loop(loop), m_tweener(loop), m_hooks(std::move(hooks)), m_content(std::move(clip)) {
    // A clip handed in is used as it is; otherwise one is made from the library.
    if (!m_content) {
        std::string error;
        m_content = fw::createLibraryClip("ingameUI", CLIP, &error);
        if (!m_content) rt::debugOut("PowerUpPanel: " + error);
    }
    if (!m_content) {
        // Without a clip the panel reports the failure, asks to leave the room and stays an empty
        // shell. The tests of m_content at the head of the methods below are for this case. Both
        // hooks run while the constructor is still at work.
        if (m_hooks.assetFail) m_hooks.assetFail(ASSET_FAILURE, ASSET_FAILURE_MS);
        if (m_hooks.leaveRoom) m_hooks.leaveRoom();
        return;
    }
    bind();
}

PowerUpPanel::~PowerUpPanel() {
    // Guarded callbacks are cut off first, then the timers. The animation is shared and may live
    // on, so its listener is removed by hand.
    m_life.reset();
    if (m_arrowTimer) m_loop.cancelTimer(m_arrowTimer);
    if (m_readyTimer) m_loop.cancelTimer(m_readyTimer);
    if (m_curAnimation && m_animationListener) m_curAnimation->removeEventListener(m_animationListener);
}

void PowerUpPanel::bind() {
    auto root = std::static_pointer_cast<rt::DisplayObjectContainer>(m_content);
    m_content->stop();
    fw::ClipUtil::stopAllTimelines(m_content.get());
    m_buyArea = childOf<rt::DisplayObjectContainer>(root, "buyPowerBtn");
    m_buyBtn = m_buyArea ? m_buyArea->getChildByName("buyBtn") : nullptr;
    m_coolDown = childOf<rt::MovieClip>(root, "coolDownMc");
    m_arrow = root->getChildByName("powerUpArrow");
    m_meter = childOf<rt::MovieClip>(root, "energyMc");
    m_charging = m_meter ? m_meter->getChildByName("charginMc") : nullptr;
    m_full = m_meter ? m_meter->getChildByName("readyFull") : nullptr;
    m_waiting = m_meter ? m_meter->getChildByName("waitingMc") : nullptr;
    m_flash = childOf<rt::MovieClip>(root, "flash");
    m_ready = childOf<rt::MovieClip>(root, "readyMc");
    m_banner = childOf<rt::DisplayObjectContainer>(root, "powerUpAnimInfo");
    m_bannerIcons = childOf<rt::MovieClip>(m_banner, "icons");
    m_ray = root->getChildByName("rayitoMc");
    std::shared_ptr<rt::DisplayObjectContainer> playBtn;
    if (m_ready) {
        // The button is looked up with the clip on its "flash" frame, because children of a
        // timeline clip exist only on the frames that hold them.
        m_ready->gotoAndStop("flash");
        auto flashing = childOf<rt::DisplayObjectContainer>(m_ready, "readyBtnFlashing");
        playBtn = childOf<rt::DisplayObjectContainer>(flashing, "playBtn");
    }
    m_icons = childOf<rt::MovieClip>(playBtn, "icons");
    if (m_icons) {
        // The letter picker is reached the same way, through the "extra_color" frame; afterwards
        // the icons return to the first frame.
        m_icons->gotoAndStop("extra_color");
        auto picker = childOf<rt::DisplayObjectContainer>(m_icons, "extraColorBtn");
        m_letter = childOf<rt::MovieClip>(picker, "letter");
        if (m_letter) m_letter->stop();
        m_icons->gotoAndStop(1);
    }
    if (playBtn)
        playBtn->addEventListener(rt::MouseEvent::CLICK, m_life, [this](rt::Event&) { usePowerUp(); });
    if (m_buyBtn) {
        m_buyBtn->addEventListener(rt::MouseEvent::CLICK, m_life, [this](rt::Event&) { buyPowerUps(); });
        auto button = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(m_buyBtn);
        setText(button, "label", m_hooks.text ? m_hooks.text("BUY_POWERUP_PANEL") : "Buy More Now!");
        setText(button, "value", m_hooks.package ? m_hooks.package().priceText : "");
    }
    for (const auto& o : {m_arrow, std::static_pointer_cast<rt::DisplayObject>(m_flash),
                          std::static_pointer_cast<rt::DisplayObject>(m_ready),
                          std::static_pointer_cast<rt::DisplayObject>(m_banner), m_charging, m_full, m_waiting})
        show(o, false);
    if (m_meter) m_meter->gotoAndStop(1);
    if (m_coolDown) m_coolDown->gotoAndStop(1);
}

// Answers from the stored pointers first, so it also finds parts nested in the meter or the buy
// area, and the ray while it is off the clip. Other names are sought among the direct children.
std::shared_ptr<rt::DisplayObject> PowerUpPanel::part(const std::string& name) const {
    if (!m_content) return nullptr;
    if (name == "buyPowerBtn") return m_buyArea;
    if (name == "buyBtn") return m_buyBtn;
    if (name == "powerUpArrow") return m_arrow;
    if (name == "charginMc") return m_charging;
    if (name == "readyFull") return m_full;
    if (name == "waitingMc") return m_waiting;
    if (name == "flash") return m_flash;
    if (name == "readyMc") return m_ready;
    if (name == "powerUpAnimInfo") return m_banner;
    if (name == "rayitoMc") return m_ray;
    if (name == "coolDownMc") return m_coolDown;
    if (name == "energyMc") return m_meter;
    return m_content->getChildByName(name);
}

void PowerUpPanel::show(const std::shared_ptr<rt::DisplayObject>& o, bool on) const {
    if (o) o->setVisible(on);
}

bool PowerUpPanel::visible(const std::shared_ptr<rt::DisplayObject>& o) const { return o && o->visible(); }

// The ray decoration: off while the ready button or the buy area is offered.
void PowerUpPanel::removeRay() {
    if (m_ray && m_ray->parent() == m_content.get()) m_content->removeChild(*m_ray);
}

void PowerUpPanel::rayOnTop() {
    if (!m_ray) return;
    removeRay();
    m_content->addChild(m_ray);
}

void PowerUpPanel::rayUnderBanner() {
    if (!m_ray) return;
    // The ray comes off before the banner's index is read, since its removal can shift that index.
    // With the ray at 2 and the banner at 5, the banner drops to 4; the ray goes in at 4 and
    // pushes the banner back to 5, directly above it.
    removeRay();
    const int at = m_banner && m_banner->parent() == m_content.get() ? m_content->getChildIndex(*m_banner)
                                                                      : m_content->numChildren();
    m_content->addChildAt(m_ray, at);
}

// Moves a clip's playhead to a frame over time by tweening the frame number. The running tween in
// `id` is replaced, so one slot never drives a clip twice. `id` is captured by reference and
// written when the tween ends, so it has to be a member, not a local. Without a clip, `done` runs
// at once.
void PowerUpPanel::tweenFrame(const std::shared_ptr<rt::MovieClip>& clip, int frame, double seconds, rt::Ease ease,
                              std::function<void()> done, rt::TweenId& id) {
    if (id) m_tweener.kill(id);
    id = 0;
    if (!clip) {
        if (done) done();
        return;
    }
    // The tween holds the clip weakly, so it neither keeps it alive nor touches it once it is
    // gone.
    std::weak_ptr<rt::MovieClip> weak = clip;
    rt::TweenProperty frameProperty{
        [weak] { auto c = weak.lock(); return c ? static_cast<double>(c->currentFrame()) : 1.0; },
        [weak](double v) {
            // The tweened value is fractional and frames start at 1: 12.6 goes to frame 13, and
            // anything that rounds below 1 to frame 1.
            if (auto c = weak.lock()) c->gotoAndStop(std::max(1, static_cast<int>(std::lround(v))));
        },
        static_cast<double>(frame)};
    rt::TweenOptions options;
    options.ease = std::move(ease);
    options.onComplete = [&id, done = std::move(done)] {
        // Cleared before `done`, which may start a new tween in the same slot; clearing afterwards
        // would lose the new id.
        id = 0;
        if (done) done();
    };
    id = m_tweener.to(rt::TweenTarget(m_life), seconds, {frameProperty}, std::move(options));
}

// ---- energy and the request ----

void PowerUpPanel::addEnergy() {
    // Energy counts in STATE_ENERGY alone; calls during the offer or the cool-down change nothing.
    if (!m_content || m_state != STATE_ENERGY || !m_meter) return;
    const int frames = m_meter->totalFrames();
    const int matches = m_hooks.matchToTips ? m_hooks.matchToTips() : 0;
    // Whole-number division: 100 frames and 3 matches give steps of 33, so two releases aim at
    // frame 66. The last release does not rely on this sum but fills to the last frame. With no
    // matches set, the step is 0 and the first call goes straight to the full fill.
    const int step = matches > 0 ? frames / matches : 0;
    const int released = m_hooks.countRelease ? m_hooks.countRelease() : 0;
    const int target = std::clamp(step * released, 1, frames);
    show(m_charging, true);
    sound("powerup_charge");
    const rt::Ease quintIn = rt::ease(rt::EaseFamily::Quint, rt::EaseMode::In);
    if (released < matches) {
        tweenFrame(m_meter, target, FILL_S, quintIn, nullptr, m_meterTween);
    } else if (!visible(m_buyArea) && m_fill == 0) {
        show(m_full, true);
        // The partial fill is stopped first, or two tweens would pull the same meter to different
        // frames.
        if (m_meterTween) m_tweener.kill(m_meterTween);
        m_meterTween = 0;
        tweenFrame(m_meter, frames, FILL_S, quintIn, [this] { getPowerUpServer(); }, m_fill);
    }
}

void PowerUpPanel::getPowerUpServer() {
    if (!m_content) return;
    // Set before anything else because enablePowerUp() refuses to work in another state. The panda
    // tutorial grants its power-up on the spot; otherwise just the request goes out, and
    // enablePowerUp() does the rest when it is called.
    m_state = STATE_ACTIVE;
    show(m_charging, false);
    if (m_hooks.pandaTutorial && m_hooks.pandaTutorial()) return enablePowerUp();
    if (m_hooks.requestPowerUp) m_hooks.requestPowerUp();
}

// ---- the grant and the ready button ----

void PowerUpPanel::enablePowerUp() {
    // A grant that arrives after reset(), or while the panel is off the stage, is dropped here.
    if (!m_content || !m_content->stage() || m_state != STATE_ACTIVE) return;
    show(m_arrow, false);
    const bool tutorialRoom = m_hooks.roomType && m_hooks.roomType() == "tutorial";
    const bool panda = m_hooks.pandaTutorial && m_hooks.pandaTutorial();
    if (tutorialRoom || panda) {
        // The panda tutorial takes precedence with "single_cover". The tutorial room uses the
        // fakePowerUp hook, or "double_cover" without one. Both must be set before hideWaiting()
        // reads the active id.
        const std::string fixed = panda ? "single_cover" : m_hooks.fakePowerUp ? m_hooks.fakePowerUp() : "double_cover";
        if (m_hooks.setActivePowerUp) m_hooks.setActivePowerUp(fixed);
        show(m_buyArea, false);
    } else {
        scheduleArrow(ARROW_FIRST_MS);
    }
    // The waiting sign is up after a purchase. It then goes first, and the ready button follows
    // after READY_AFTER_PURCHASE_MS; without it the button comes at once.
    if (visible(m_waiting)) {
        show(m_waiting, false);
        if (m_readyTimer) m_loop.cancelTimer(m_readyTimer);
        m_readyTimer = m_loop.setTimeout(READY_AFTER_PURCHASE_MS, m_life.guard([this] {
            m_readyTimer = 0;
            hideWaiting();
        }));
    } else {
        hideWaiting();
    }
    // Sent in both cases, so after a purchase listeners hear it before the ready button is
    // visible.
    rt::Event activate(ACTIVATE);
    dispatchEvent(activate);
}

void PowerUpPanel::hideWaiting() {
    if (!m_content) return;
    // Clears a pending delayed call, so the button is not announced twice.
    if (m_readyTimer) m_loop.cancelTimer(m_readyTimer);
    m_readyTimer = 0;
    show(m_charging, false);
    const std::string id = m_hooks.activePowerUp ? m_hooks.activePowerUp() : "";
    if (id == "extra_color") showExtraColor();
    sound("powerup_ready");
    show(m_ready, true);
    removeRay();
    // Without an active id there is nothing to offer, and the button just shown is hidden again.
    if (id.empty()) show(m_ready, false);
    else if (m_icons) m_icons->gotoAndStop(id);
}

void PowerUpPanel::showExtraColor() {
    if (!m_content) return;
    removeRay();
    show(m_ready, true);
    if (m_icons) m_icons->gotoAndStop("extra_color");
    // The letters run until the press; usePowerUp() reads the column from the one they stop on.
    if (m_letter) m_letter->gotoAndPlay(1);
}

void PowerUpPanel::scheduleArrow(double ms) {
    // One timer at a time belongs to the arrow, and m_arrowTimer holds whichever is pending, the
    // showing or the hiding. That lets cancelArrow() break the chain at any point.
    cancelArrow();
    m_arrowTimer = m_loop.setTimeout(ms, m_life.guard([this] {
        show(m_arrow, true);
        // Each showing lasts 5 s; the next comes 20 s after this one.
        m_arrowTimer = m_loop.setTimeout(ARROW_SHOW_MS, m_life.guard([this] {
            show(m_arrow, false);
            scheduleArrow(ARROW_NEXT_MS - ARROW_SHOW_MS);
        }));
    }));
}

// Stops the timers but does not hide an arrow already on show; timePowerUp() and reset() do that
// themselves.
void PowerUpPanel::cancelArrow() {
    if (m_arrowTimer) m_loop.cancelTimer(m_arrowTimer);
    m_arrowTimer = 0;
}

// ---- firing and the cool-down ----

void PowerUpPanel::usePowerUp() {
    if (!m_content) return;
    // The id is copied first because the active power-up is cleared at the end, while the request
    // and the banner still need it.
    const std::string id = m_hooks.activePowerUp ? m_hooks.activePowerUp() : "";
    // The closing steps shared by both paths below. The callback is moved out and cleared before
    // it runs, so it fires once and may itself set a new one.
    auto finishUse = [this] {
        m_state = STATE_COUNDOWN;
        if (m_hooks.conversion) m_hooks.conversion("d3", 1);
        sound("powerup_cooldown");
        if (auto cb = std::move(usePowerCallBack)) {
            usePowerCallBack = nullptr;
            cb();
        }
    };
    // In the panda tutorial nothing is sent, no use is counted and no banner appears; only the
    // cool-down is played.
    if (m_hooks.pandaTutorial && m_hooks.pandaTutorial()) {
        timePowerUp();
        show(m_ready, false);
        rayUnderBanner();
        finishUse();
    } else if (m_state == STATE_ACTIVE) {
        // Stopped before its label is read, so the column is the letter that was showing at the
        // press.
        if (id == "extra_color" && m_letter) m_letter->stop();
        if (m_icons && m_icons->currentLabel() == "extra_color") {
            static const std::string letters = "BINGO";
            const std::string label = m_letter ? m_letter->currentLabel() : "";
            // The letter's place in the word is the column: "B" is 0, "N" is 2, "O" is 4. Any
            // other label gives -1. With the automatic player on, randomColumn decides instead,
            // held to 0 to 4, or 0 when the hook is not set.
            const auto at = label.size() == 1 ? letters.find(label) : std::string::npos;
            m_column = at == std::string::npos ? -1 : static_cast<int>(at);
            if (m_hooks.autoPowerUpper && m_hooks.autoPowerUpper())
                m_column = m_hooks.randomColumn ? std::clamp(m_hooks.randomColumn(), 0, 4) : 0;
        }
        // The refund record is raised by the room once it accepts the use.
        if (m_hooks.sendActivePowerUp) m_hooks.sendActivePowerUp(id, m_column);
        timePowerUp();
        ++m_useCount;
        show(m_ready, false);
        // The banner stays until the animation given to setCurAnimation() reports its end.
        togglePowerUpAnimInfo(true, id);
        rayUnderBanner();
        finishUse();
    }
    if (m_hooks.setActivePowerUp) m_hooks.setActivePowerUp("");
}

void PowerUpPanel::timePowerUp() {
    if (!m_content) return;
    // The arrow and its timers both go, since there is no longer a button to point at.
    show(m_arrow, false);
    cancelArrow();
    show(m_coolDown, true);
    if (m_meterTween) m_tweener.kill(m_meterTween);
    m_meterTween = 0;
    if (m_meter) m_meter->gotoAndStop(1);
    // A negative cool-down counts as 0, as does a hook that is not set.
    const double seconds = m_hooks.coolDown ? std::max(0, m_hooks.coolDown()) : 0;
    if (!m_coolDown) return finishCoolDown();
    // The Quad ease-out runs the frames quickly at first and slowly towards the end.
    tweenFrame(m_coolDown, m_coolDown->totalFrames(), seconds, rt::ease(rt::EaseFamily::Quad, rt::EaseMode::Out),
               [this] { finishCoolDown(); }, m_coolTween);
}

void PowerUpPanel::finishCoolDown() {
    m_state = STATE_ENERGY;
    // The next charge counts from nothing; with the old count the first release would already fill
    // the meter.
    if (m_hooks.setCountRelease) m_hooks.setCountRelease(0);
    if (m_coolDown) m_coolDown->gotoAndStop(1);
    show(m_coolDown, false);
    // A leftover fill id would block the next full fill in addEnergy(), which requires m_fill to
    // be 0.
    if (m_fill) m_tweener.kill(m_fill);
    m_fill = 0;
}

// ---- the buy area and the pack ----

void PowerUpPanel::showBuyPowerUp(int total) {
    if (!m_content) return;
    // A positive total means the purchase has arrived. This comes before the test below, so the
    // same call can go on to update the buy area. While a purchase is pending, a total of 0 does
    // not bring the area back.
    if (total > 0) m_buying = false;
    if (m_state == STATE_COUNDOWN || m_buying) return;
    if (m_hooks.roomType && m_hooks.roomType() == "tutorial") return show(m_buyArea, false);
    show(m_buyArea, total == 0);
    if (total == 0) removeRay();
}

void PowerUpPanel::buyPowerUps() {
    if (!m_content || !m_hooks.package) return;
    const PowerUpPackage pack = m_hooks.package();
    // An empty id stands for game data without a pack, so nothing is bought or changed on screen.
    if (pack.id.empty()) {
        rt::debugOut("PowerUpPanel: the game data has no power-up pack");
        return;
    }
    const int coins = m_hooks.coins ? m_hooks.coins() : 0;
    // Having exactly the price is enough. With 50 coins and a price of 60 the noMoney hook is
    // told, and the buy area stays up.
    if (coins < pack.price) {
        if (m_hooks.noMoney) m_hooks.noMoney(m_hooks.text ? m_hooks.text("POWER_UPS") : "Power-Ups");
        return;
    }
    show(m_buyArea, false);
    rayOnTop();
    // The panel switches to waiting before the answer comes, which also takes away the button for
    // a second press. On success m_buying is not cleared here but by showBuyPowerUp() with a total
    // above 0.
    m_buying = true;
    show(m_waiting, true);
    if (!m_hooks.buyCoinItems) return;
    // The pack is captured by value, because this runs after buyPowerUps() may have returned and
    // the hook could give a different one by then.
    auto bought = m_life.guard([this, pack] {
        const auto drawn = m_hooks.addPack ? m_hooks.addPack(pack.amount) : std::map<std::string, int>{};
        const std::string level = std::to_string(m_hooks.level ? m_hooks.level() : 1);
        // One record goes out for each kind drawn: two gift boxes and one double XP make two
        // records, with amounts 2 and 1.
        for (const auto& [id, count] : drawn)
            if (m_hooks.track)
                m_hooks.track("GAME_ITEMBUY", {{"currency_cd", "PW"}, {"item_id", pack.id}, {"level_cd", level},
                                               {"flow", "source"}, {"powerup_id", id},
                                               {"amount", std::to_string(count)}});
        // Saving follows addPack(), so the drawn power-ups are in what gets saved.
        if (m_hooks.forceSave) m_hooks.forceSave();
        if (m_hooks.updatePowerUps) m_hooks.updatePowerUps();
        if (m_hooks.refreshCoins) m_hooks.refreshCoins();
        sound("buy");
        if (m_hooks.refreshTopBar) m_hooks.refreshTopBar();
    });
    // A failed purchase gives the player the buy area back rather than
    // leaving the panel waiting for power-ups that never come.
    auto failed = m_life.guard([this] {
        m_buying = false;
        show(m_waiting, false);
        show(m_buyArea, true);
        removeRay();
    });
    m_hooks.buyCoinItems(pack.id, bought, failed);
}

// ---- banner, flash, animations ----

void PowerUpPanel::togglePowerUpAnimInfo(bool on, const std::string& id) {
    // "gift_box" appears as "GIFT BOX". An empty id, as when the banner is switched off, leaves
    // the icon on its last frame.
    if (!m_content || !m_banner) return;
    show(m_banner, on);
    setText(m_banner, "text", upper(bannerName(id)));
    if (!id.empty() && m_bannerIcons) m_bannerIcons->gotoAndStop(id);
}

void PowerUpPanel::showFlashThunder() {
    if (!m_content || !m_flash) return;
    show(m_flash, true);
    // The callback captures the clip weakly, so waiting for the end of the flash does not keep it
    // alive. It does not use the panel and needs no guard.
    std::weak_ptr<rt::DisplayObject> weak = m_flash;
    fw::ClipUtil::playOnce(m_flash, [weak](rt::MovieClip&) {
        if (auto f = weak.lock()) f->setVisible(false);
    });
}

void PowerUpPanel::setCurAnimation(std::shared_ptr<rt::EventDispatcher> animation) {
    // The old listener goes before the new animation is taken in; otherwise the end of the earlier
    // one would hide the banner of the later. Passing null just lets go.
    if (m_curAnimation && m_animationListener) m_curAnimation->removeEventListener(m_animationListener);
    m_animationListener = 0;
    m_curAnimation = std::move(animation);
    if (!m_curAnimation) return;
    m_animationListener = m_curAnimation->addEventListener(
        "PoweruUpAnimationEvent.animation_complete", m_life, [this](rt::Event&) {
            togglePowerUpAnimInfo(false);
            rayOnTop();
        });
}

void PowerUpPanel::setCurFallAnimation(std::shared_ptr<rt::EventDispatcher> animation) {
    m_curFallAnimation = std::move(animation);
}

// ---- reset ----

void PowerUpPanel::reset() {
    if (!m_content) return;
    fw::ClipUtil::stopAllTimelines(m_content.get());
    // The ids are reached through pointers so that the members themselves become 0. A final fill
    // under way is stopped with the rest, so it no longer leads to a request.
    for (rt::TweenId* id : {&m_fill, &m_meterTween, &m_coolTween}) {
        if (*id) m_tweener.kill(*id);
        *id = 0;
    }
    cancelArrow();
    if (m_readyTimer) m_loop.cancelTimer(m_readyTimer);
    m_readyTimer = 0;
    if (m_hooks.setCountRelease) m_hooks.setCountRelease(0);
    // The waiting sign is not in this list and m_buying is not touched, so a purchase under way
    // carries on across a reset.
    for (const auto& o : {m_arrow, m_charging, m_full, std::static_pointer_cast<rt::DisplayObject>(m_ready),
                          std::static_pointer_cast<rt::DisplayObject>(m_coolDown),
                          std::static_pointer_cast<rt::DisplayObject>(m_buyArea),
                          std::static_pointer_cast<rt::DisplayObject>(m_banner)})
        show(o, false);
    rayUnderBanner();
    m_useCount = 0;
    if (m_meter) m_meter->gotoAndStop(1);
    if (m_coolDown) m_coolDown->gotoAndStop(1);
    // Back in STATE_ENERGY, a grant still on its way is turned down by the state test in
    // enablePowerUp().
    m_state = STATE_ENERGY;
    if (m_hooks.setActivePowerUp) m_hooks.setActivePowerUp("");
}

} // namespace bingo::round
