// The power-up panel in the play world and what a power-up does once the
// room accepts it: its intro, its sound, its effect on the cards, its count;
// and the placement of the small animations that cells ask for when a daub
// brings a reward.
#include <algorithm>

#include "framework/assets/Assets.h"
#include "round/cards/SpecialPoints.h"
#include "round/engine/RoomProtocol.h"
#include "round/world/BingoWorld.h"
#include "runtime/core/DebugOut.h"

namespace bingo::round {

namespace {

// animationPowerUp() switches on this, so a new value needs a case there as well as a row in
// kEffects.
enum class Effect { Cover, Column, Randomize, CellPowerUp, DoublePayout, DoubleXp };

// One row per power-up: the intro clip and scale (doubled on `forceRetina`
// screens), its sound, its effect and its counter.
struct EffectRow {
    const char* id;
    const char* intro;
    double scale;
    const char* sound; // none: the effect plays its own
    Effect effect;
    const char* cellKind; // the card holder's `activePowerUp` kind
    // A pointer to member, so that one increment in animationPowerUp() serves every row.
    int PowerUpUses::*counter;
};

constexpr EffectRow kEffects[] = {
    {powerup::kSingleCover, "SingleDaub_intro", 2.75, nullptr, Effect::Cover, "", &PowerUpUses::singleCover},
    {powerup::kDoubleCover, "DoubleDaub_intro", 2, nullptr, Effect::Cover, "", &PowerUpUses::doubleCover},
    {powerup::kExtraColor, "ExtraColor_intro", 2, "powerup_color", Effect::Column, "", &PowerUpUses::extraColor},
    {powerup::kRandomizer, "randomizer_animation", 1, "powerup_randomizer", Effect::Randomize, "",
     &PowerUpUses::randomizer},
    {powerup::kInstantWin, "InstantWin_intro", 2, "powerup_instant_bingo", Effect::CellPowerUp, "win",
     &PowerUpUses::instantWin},
    {powerup::kGiftBox, "GiftBox_intro", 2, "powerup_gift_box", Effect::CellPowerUp, "gift_Box", &PowerUpUses::giftBox},
    {powerup::kCoinsReward, "CoinReward_intro", 2, "powerup_coin_reward", Effect::CellPowerUp, "coins_reward",
     &PowerUpUses::coinsReward},
    {powerup::kDoublePayout, "Payout_intro", 3, "powerup_double_payout", Effect::DoublePayout, "",
     &PowerUpUses::doublePayout},
    {powerup::kDoubleXp, "DoubleXp_intro", 2, "powerup_double_xp", Effect::DoubleXp, "", &PowerUpUses::doubleXP},
};

constexpr double kHideInfoAfterMs = 2000;

} // namespace

// Counts the kinds used at least once, not the uses: three single covers and one gift box give 2.
int PowerUpUses::different() const {
    int n = 0;
    for (int v : {singleCover, doubleCover, extraColor, randomizer, instantWin, giftBox, coinsReward, doublePayout,
                  doubleXP})
        if (v > 0) ++n;
    return n;
}

// ---- the panel in the world ----

void BingoWorld::makePowerUpPanel() {
    // Works on a copy of the host's hooks. Those that reach the room or the release count are
    // overwritten here, while sound, asset failure, leaving and the random column are filled in
    // only if the host left them empty.
    PowerUpPanelHooks h = m_services.powerUps;
    h.countRelease = [this] { return m_countRelease; };
    h.setCountRelease = [this](int v) { m_countRelease = v; };
    h.matchToTips = [this] { return m_room.matchToTips; };
    h.coolDown = [this] { return m_room.coolDown; };
    h.roomType = [this] { return m_room.type; };
    h.requestPowerUp = [this] { m_room.requestPowerUp(); };
    h.sendActivePowerUp = [this](const std::string& id, int column) { m_room.activePowerUp(id, column); };
    h.updatePowerUps = [this] { m_room.updatePowerUps(); };
    if (!h.playSound) h.playSound = m_services.playSound;
    if (!h.assetFail) h.assetFail = m_services.assetFail;
    if (!h.leaveRoom) h.leaveRoom = m_services.leaveRoom;
    // The remainder gives a column from 0 to 4.
    if (!h.randomColumn) h.randomColumn = [this] { return static_cast<int>(m_random() % 5); };
    m_powerUpPanel = std::make_unique<PowerUpPanel>(m_loop, std::move(h));
    if (const auto& clip = m_powerUpPanel->content()) layer(POWER_UP_PANEL)->addChild(clip);
}

// Clears the use counters and both doubling flags; the release count and running animations are
// not touched.
void BingoWorld::resetPowerUps() {
    m_powerUpUses = {};
    m_doublePayout = false;
    m_doubleXp = false;
}

void BingoWorld::enablePowerUp() {
    if (m_powerUpPanel) m_powerUpPanel->enablePowerUp();
    notify();
}

void BingoWorld::showBuyPowerUp(int stock) {
    if (m_powerUpPanel) m_powerUpPanel->showBuyPowerUp(stock);
    notify();
}

void BingoWorld::showFlashThunder() {
    if (m_powerUpPanel) m_powerUpPanel->showFlashThunder();
}

// The card holder's hooks that reach the panel and the reward animations.
void BingoWorld::wirePowerUps(FourCardsSetup& s) {
    s.onAnimationComplete = [this] {
        if (m_powerUpPanel) m_powerUpPanel->togglePowerUpAnimInfo(false);
    };
    s.hooks.cell.thunderFlash = [this] { showFlashThunder(); };
    // What lands changes the cell's model only: the drawn card follows at
    // once, not at the next called ball (the tutorial calls none after its
    // double cover).
    auto drawnAfter = [this](std::function<void()> whenDone) {
        // whenDone runs first, so that notify() draws the cell as it is after the change.
        return m_life.guard([this, whenDone = std::move(whenDone)] {
            if (whenDone) whenDone();
            notify();
        });
    };
    s.hooks.fallingDaub = [this, drawnAfter](const std::string& clip, int card, int cell, double delayMs,
                                             std::function<void()> whenDone) {
        // The place is read when the fall is requested, not when its delay ends, so cards that
        // move in between do not shift the target.
        const auto [x, y] = cellPlace(card, cell);
        getAnimationFall(clip, x, y, drawnAfter(std::move(whenDone)), delayMs);
    };
    // A power-up's special falls onto its cell and shows there at the end.
    s.hooks.cell.startFalling = [this, drawnAfter](const std::string& clip, double delayMs, double dx, double dy,
                                                   int card, int cell, std::function<void()> whenDone) {
        const auto [x, y] = cellPlace(card, cell);
        getAnimationFall(clip, x + dx, y + dy, drawnAfter(std::move(whenDone)), delayMs);
    };
}

// Gives the top left corner of a drawn cell in the world's own coordinates. The zero-based cell
// index is split into two one-based numbers: cell 13 becomes 13 / 5 + 1 = 3 and 13 % 5 + 1 = 4.
// Without a cards view or that cell the result is (0, 0), and the caller's animation is placed
// from there.
std::pair<double, double> BingoWorld::cellPlace(int card, int cell) const {
    if (m_cardsView)
        if (auto drawn = m_cardsView->cell(card, cell / 5 + 1, cell % 5 + 1)) {
            const rt::Rect box = drawn->getBounds(content().get());
            return {box.x, box.y};
        }
    return {0, 0};
}

void BingoWorld::keepAnimation(const std::shared_ptr<PowerUpAnimation>& animation) {
    // Finished animations are dropped only when a new one arrives, so the last ones stay in the
    // list until then. The list's shared pointers keep the running ones alive.
    std::erase_if(m_powerUpAnimations, [](const auto& a) { return a->finished(); });
    m_powerUpAnimations.push_back(animation);
}

// ---- a granted power-up ----

void BingoWorld::animationPowerUp(const std::string& id) {
    // An id without a row in kEffects returns before any sound, count or effect. For a known one
    // the intro plays only in auto mode, but the sound, the counter and the effect follow in both
    // modes.
    const EffectRow* row = nullptr;
    for (const auto& r : kEffects)
        if (id == r.id) row = &r;
    if (!row) return;
    if (autoMode()) {
        // The intro is centred on the cards layer: bounds starting at x 200 and 400 wide give x
        // 400. The randomizer's intro, or any intro while that layer is empty, stays at the
        // origin.
        double x = 0, y = 0;
        if (row->effect != Effect::Randomize) {
            auto holder = layer(FOUR_CARDS);
            if (holder && holder->numChildren() > 0) {
                const rt::Rect box = holder->getBounds(content().get());
                x = box.x + box.width / 2;
                y = box.y + box.height / 2;
            }
        }
        // On forceRetina screens the row's scale is doubled, so the single cover's 2.75 becomes
        // 5.5; the randomizer keeps 1 on every screen.
        const double scale = row->effect == Effect::Randomize ? 1 : row->scale * (m_services.forceRetina ? 2 : 1);
        getAnimationIntro(row->intro, x, y, scale);
    }
    if (row->sound && m_services.playSound) m_services.playSound(row->sound);
    // Counted even when there is no card holder for the effect to act on.
    ++(m_powerUpUses.*(row->counter));
    switch (row->effect) {
    case Effect::Cover:
        if (m_fourCards) m_fourCards->coverRandomly(id);
        break;
    case Effect::Column:
        // The column comes from the panel; without a panel -1 is passed on.
        if (m_fourCards) m_fourCards->activeteExtraColor(m_powerUpPanel ? m_powerUpPanel->columExtraColor() : -1);
        break;
    case Effect::Randomize:
        if (m_fourCards) m_fourCards->randomize();
        break;
    case Effect::CellPowerUp:
        if (m_fourCards) m_fourCards->activePowerUp(row->cellKind, autoMode());
        break;
    case Effect::DoublePayout:
    case Effect::DoubleXp:
        (row->effect == Effect::DoublePayout ? m_doublePayout : m_doubleXp) = true;
        // Outside auto mode a timer hides the panel's info 2000 ms later. The panel is checked
        // again when it fires, since it may be gone by then.
        if (!autoMode() && m_powerUpPanel)
            m_loop.setTimeout(kHideInfoAfterMs, m_life.guard([this] {
                if (m_powerUpPanel) m_powerUpPanel->togglePowerUpAnimInfo(false);
            }));
        break;
    }
    notify();
}

// Returns a function that makes a new piece of daub art on each call, or an empty function when
// there is no room. A tutorial room passes that test even with room id 0.
std::function<std::shared_ptr<rt::DisplayObject>()> BingoWorld::singleDaubArt() {
    // The tutorial's rounds show room 1's art; no room, no art of its own.
    const int key = m_room.type == Room::TYPE_TUTORIAL ? 1 : m_room.roomId;
    if (key == 0) return {};
    // A stand-alone room's art is in its own library.
    const std::string artId = std::to_string(m_room.getArtId());
    // With art id 7 a stand-alone room uses "daubCover_SA_7" from "ingameUI_7", and other rooms
    // use "daubCover_7" from "ingameUI".
    const std::string name = "daubCover_" + std::string(m_room.isStandAlone ? "SA_" : "") + artId;
    const std::string library = m_room.isStandAlone ? "ingameUI_" + artId : "ingameUI";
    const bool pattern = m_room.type == Room::TYPE_PATTERN;
    // Captures values instead of the world, so the art stays that of the room at the time of
    // asking, even if the room changes before the call.
    return [name, library, pattern]() -> std::shared_ptr<rt::DisplayObject> {
        std::shared_ptr<rt::DisplayObject> art;
        try {
            // An asset error is not passed on: art stays null, the miss is logged below and the
            // caller receives null.
            if (fw::LibraryClass c = fw::Assets::getLibraryClass(library, name)) art = c.create();
        } catch (const fw::AssetsError&) {
        }
        if (!art) rt::debugOut("power-ups: no daub art \"" + name + "\"");
        // A pattern room's art rests on its last frame.
        if (auto clip = std::dynamic_pointer_cast<rt::MovieClip>(art); clip && pattern) clip->gotoAndStop(clip->totalFrames());
        return art;
    };
}

// An intro has no completion callback and no delay, which are the nullptr and 0 passed to the
// animation. It is handed to the panel as the current animation and kept in the world's list
// before it starts.
std::shared_ptr<PowerUpAnimation> BingoWorld::getAnimationIntro(const std::string& clip, double x, double y,
                                                                double scale) {
    PowerUpAnimationContext ctx;
    ctx.loop = &m_loop;
    ctx.cardsBought = m_options.boughtCards();
    ctx.mobile = m_services.mobile;
    ctx.patternRoom = m_room.type == Room::TYPE_PATTERN;
    ctx.lowMemoryDevice = m_services.lowMemoryDevice;
    ctx.daubArt = singleDaubArt();
    auto animation = std::make_shared<PowerUpAnimation>(*content(), clip, x, y, nullptr, 0, true, scale, ctx);
    if (m_powerUpPanel) m_powerUpPanel->setCurAnimation(animation);
    keepAnimation(animation);
    animation->start();
    return animation;
}

// ---- the rewards of a daub ----

FallPlacement BingoWorld::fallPlacement(const std::string& clip, double x, double y, bool mobile, bool forceRetina,
                                        bool hd) {
    // Off mobile, forceRetina and hd play no part. The offsets are added to the given point: a
    // "Single_daub" asked for at (100, 50) goes to (117, 64) with ratio 0.75.
    if (!mobile) {
        if (clip == "Single_daub") return {x + 17, y + 14, true, 0.75};
        if (clip == "CoinReward_daub") return {x, y, true, 0.4};
        if (clip == "InstantWin_daub" || clip == "GiftBox_daub") return {x, y, true, 0.5};
        return {x, y, true, 1};
    }
    if (clip == "Single_daub") {
        // Here forceRetina is tested before hd, the reverse of the coin reward below, so the order
        // matters on a screen that has both flags.
        if (forceRetina) return {x - 10, y - 10, true, 1.5};
        if (hd) return {x + 28, y + 20, true, 1.55};
        return {x + 17, y + 14, true, 1};
    }
    if (clip == "CoinReward_daub") {
        // A high-definition screen takes its own placement first.
        if (hd) return {x, y - 20, true, 0.6};
        if (forceRetina) return {x, y, false, 1};
        return {x, y, true, 0.4};
    }
    if (clip == "GiftBox_daub" && !forceRetina && hd) return {x, y, true, 0.75};
    // Other clips on mobile, and the gift box unless the screen is hd without forceRetina, stay at
    // the given point with scaling off.
    return {x, y, false, 1};
}

// Adjusts the point for the clip and device, then starts the animation with the caller's callback
// and delay.
std::shared_ptr<PowerUpAnimation> BingoWorld::getAnimationFall(const std::string& clip, double x, double y,
                                                               std::function<void()> callback, double delayMs) {
    const FallPlacement at = fallPlacement(clip, x, y, m_services.mobile, m_services.forceRetina, m_services.hd);
    PowerUpAnimationContext ctx;
    ctx.loop = &m_loop;
    ctx.cardsBought = m_options.boughtCards();
    ctx.mobile = m_services.mobile;
    ctx.patternRoom = m_room.type == Room::TYPE_PATTERN;
    ctx.lowMemoryDevice = m_services.lowMemoryDevice;
    ctx.daubArt = singleDaubArt();
    auto animation = std::make_shared<PowerUpAnimation>(*content(), clip, at.x, at.y, std::move(callback), delayMs,
                                                        at.scale, at.ratio, ctx);
    if (m_powerUpPanel) {
        // On mobile the panel holds a fall apart from the intro; elsewhere both go through
        // setCurAnimation().
        if (m_services.mobile) m_powerUpPanel->setCurFallAnimation(animation);
        else m_powerUpPanel->setCurAnimation(animation);
    }
    keepAnimation(animation);
    animation->start();
    return animation;
}

// Plays nothing and ignores the position: the callback runs before this returns, so callers must
// be ready for it at once.
void BingoWorld::getAnimationThunder(double, double, const std::function<void()>& callback) {
    if (callback) callback();
}

void BingoWorld::specialAnimation(const std::string& special, int card, double x, double y) {
    // Gathers the room's values and the hooks through which a reward is booked, then hands them to
    // a new SpecialPoints pop-up owned by the world.
    SpecialPointsSetup setup;
    setup.daub.roomType = m_room.type;
    setup.daub.xpPerNumber = m_room.xpPerNumber;
    setup.daub.coinsPerNumber = m_room.coinsPerNumber;
    if (m_services.assetFail)
        setup.assetFailure = [fail = m_services.assetFail](const std::string& text, double ms) {
            fail(text, static_cast<int>(ms));
        };
    // Copied when the pop-up is made, so a later resetPowerUps() does not change it.
    setup.daub.doubleXp = m_doubleXp;
    // Adds to the same count that the power-up panel reads and sets through its release hooks.
    setup.daub.addCharges = [this](int n) { m_countRelease += n; };
    setup.daub.addEnergy = [this] {
        if (m_powerUpPanel) m_powerUpPanel->addEnergy();
    };
    setup.daub.playSound = m_services.playSound;
    setup.daub.countInstantWin = [this] {
        if (m_services.claims.instantWin) m_services.claims.instantWin(m_room.roomId);
    };
    setup.cardsBought = m_options.boughtCards();
    // An iPad counts as a tablet here although it is also flagged as mobile.
    setup.webOrTablet = !m_services.mobile || m_services.ipad;
    setup.hdPhone = m_services.hd;
    // The pop-up removes itself at its last frame; what it booked stays booked.
    std::erase_if(m_specialPoints, [](const auto& p) { return !p->content(); });
    m_specialPoints.push_back(
        std::make_unique<SpecialPoints>(*content(), special, card, x, y, m_compensation, std::move(setup)));
}

} // namespace bingo::round
