/*
 * Draws the panda cards by comparing each card's state with what was last shown, once per frame,
 * and animating the difference. A card is placed once its board is set; after that blocks fall,
 * pandas drop with a squash, and a freed panda waits, flies to its destination, celebrates and
 * fades. The card models are only read, never changed. Delayed steps hold references into the list
 * of looks, so that list must not grow or shrink after construction. Without a tweener the same
 * path runs to its end at once, and refresh has to be called from outside.
 */
#include "rooms/panda/CardPandaView.h"

#include <algorithm>

#include "framework/util/Utils.h"
#include "round/cards/InRoomClip.h"
#include "runtime/core/DebugOut.h"
#include "runtime/display/InteractiveObject.h"
#include "runtime/tween/DisplayTween.h"

namespace rooms::panda {

namespace {

rt::Ease easeIn() { return rt::ease(rt::EaseFamily::Expo, rt::EaseMode::In); }
rt::Ease easeOut() { return rt::ease(rt::EaseFamily::Expo, rt::EaseMode::Out); }

// Accepts null and objects without a parent, so an object may be detached twice.
void detach(const std::shared_ptr<rt::DisplayObject>& object) {
    if (object && object->parent()) object->parent()->removeChild(*object);
}

} // namespace

// A card of another kind leaves a null pointer and is skipped by every pass. The list is filled
// completely before the first refresh, because steps started there keep references to its
// elements.
CardPandaView::CardPandaView(bingo::round::FourCards& holder, bingo::round::FourCardsView& view, CardPandaViewHooks hooks)
    : m_holder(holder), m_view(view), m_hooks(std::move(hooks)) {
    for (std::size_t c = 0; c < holder.cards().size(); ++c) {
        CardLook look;
        look.card = dynamic_cast<CardPanda*>(holder.cards()[c].get());
        look.slot = view.slot(static_cast<int>(c));
        m_cards.push_back(std::move(look));
    }
    refresh();
    frameStep();
}

void CardPandaView::frameStep() {
    // Daubs held back by the card's spacing land between the room's
    // messages: the drawing follows the cards on every frame.
    if (!m_hooks.tweener) return;
    // Each call books just the next frame, and the guard ends the chain when the view goes.
    m_hooks.tweener->delayedCallFrames(1, m_life.guard([this] {
        refresh();
        frameStep();
    }));
}

CardPandaView::~CardPandaView() {
    // Comes first, so that no guarded step can run while the tweens and clips below are being
    // taken apart.
    m_life.reset();
    // Only this view's own tweens end: those of its pandas, blocks and stars.
    auto stop = [this](const std::shared_ptr<rt::DisplayObject>& object) {
        if (object && m_hooks.tweener) m_hooks.tweener->killTweensOf(object);
    };
    for (CardLook& look : m_cards) {
        for (PandaLook& panda : look.pandas) {
            stop(panda.clip);
            detach(panda.clip);
        }
        // The index splits into column and row, both from 1: 7 gives column 2, row 3.
        for (int i = 0; i < 25; ++i) stop(m_view.cell(static_cast<int>(&look - m_cards.data()), i / 5 + 1, i % 5 + 1));
        stop(look.showcase);
    }
    // A flying panda has moved out of its card to the destination's parent, so it would stay on
    // screen if it were not removed here.
    for (auto& clip : m_flying) {
        stop(clip);
        detach(clip);
    }
    for (auto& star : m_stars) detach(star);
}

// Null for a card out of range and until the card is placed; any panda index but 0 means the
// second one.
std::shared_ptr<rt::DisplayObject> CardPandaView::pandaClip(int card, int panda) const {
    if (card < 0 || card >= static_cast<int>(m_cards.size())) return nullptr;
    return m_cards[static_cast<std::size_t>(card)].pandas[panda == 0 ? 0 : 1].clip;
}

void CardPandaView::refresh() {
    for (std::size_t c = 0; c < m_cards.size(); ++c) {
        CardLook& look = m_cards[c];
        // The look loses its card when the layout proved incomplete, which ends its drawing for
        // good.
        if (!look.card || !look.slot || look.card->destroyed()) continue;
        if (!look.placed && look.card->boardSet()) place(look);
        if (!look.placed) continue;
        // A panda card claims by itself: it has no bingo button.
        if (auto button = look.slot->getChildByName("bingoBtn")) button->setVisible(false);
        drawBlocks(look, c);
        drawPanda(look, 0);
        drawPanda(look, 1);
    }
}

// Runs once per card. It measures the layout before it moves anything: the row height is the
// distance between the first two cells of column 1, and the panda's offset is its distance from
// the column's base line.
void CardPandaView::place(CardLook& look) {
    const int card = static_cast<int>(&look - m_cards.data());
    auto column = look.slot->getChildByName("nPanda_column1");
    auto top = m_view.cell(card, 1, 1), below = m_view.cell(card, 1, 2);
    auto first = look.slot->getChildByName("panda1");
    if (!column || !top || !below || !first) {
        rt::debugOut("panda card view: the card's layout lacks its columns or pandas; the blocks stay as drawn");
        // Dropping the card here also keeps the message from being logged again on the next frame.
        look.card = nullptr;
        return;
    }
    // The panda card's own background, and no automatic-daub marker.
    if (auto bg = look.slot->getChildByNameAs<rt::MovieClip>("bg")) bg->gotoAndStop("panda");
    if (auto automatic = look.slot->getChildByNameAs<rt::DisplayObjectContainer>("AutomaticDaub"))
        if (auto marker = automatic->getChildByName("daubMc")) marker->setVisible(false);
    look.baseY = column->y();
    look.blockHeight = below->y() - top->y();
    look.pandaOffset = first->y() - look.baseY;
    // There is one panda clip per column. All are hidden, then the two in use are shown: a panda
    // in column 3, counted from 0, uses "panda4".
    for (int n = 1; n <= 5; ++n)
        if (auto clip = look.slot->getChildByName("panda" + std::to_string(n))) clip->setVisible(false);
    for (int i = 0; i < 25; ++i) {
        // The rows start out as already shown, so the blocks stand in place at once instead of
        // falling in on the first pass.
        look.restRow[static_cast<std::size_t>(i)] = look.card->cells()[static_cast<std::size_t>(i)]->pandaAnimY;
        if (auto cell = m_view.cell(card, i / 5 + 1, i % 5 + 1)) cell->setY(rowY(look, look.restRow[static_cast<std::size_t>(i)]));
    }
    for (int p = 0; p < 2; ++p) {
        const CardPanda::Panda& panda = look.card->panda(p);
        PandaLook& shown = look.pandas[static_cast<std::size_t>(p)];
        shown.clip = look.slot->getChildByName("panda" + std::to_string(panda.column + 1));
        // Drops made before the card was placed are taken as seen; the clip is set straight to the
        // panda's row.
        shown.drops = panda.drops;
        if (!shown.clip) continue;
        shown.clip->setVisible(true);
        if (auto mc = std::dynamic_pointer_cast<rt::MovieClip>(shown.clip))
            mc->gotoAndStop(panda.special ? "special" : "regular");
        shown.clip->setY(rowY(look, panda.row) + look.pandaOffset);
        if (auto pow = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(shown.clip))
            if (auto p2 = pow->getChildByName("pow")) p2->setAlpha(0);
    }
    // Has to follow the loop above, since it looks for a panda clip that is still hidden.
    if (look.card->getSpecialPanda()) showcaseSpecial(look);
    // The first panda's size at rest serves both pandas; it is taken before any squash can distort
    // it.
    if (auto reference = look.pandas[0].clip) {
        look.refScaleX = reference->scaleX();
        look.refScaleY = reference->scaleY();
        look.refWidth = reference->width();
        look.refHeight = reference->height();
    }
    look.placed = true;
}

// Null when the card has no special panda, and again once the display has faded.
std::shared_ptr<rt::DisplayObject> CardPandaView::showcase(int card) const {
    if (card < 0 || card >= static_cast<int>(m_cards.size())) return nullptr;
    return m_cards[static_cast<std::size_t>(card)].showcase;
}

void CardPandaView::showcaseSpecial(CardLook& look) {
    // The first panda clip left unused shows the special panda at twice its
    // size over the board's centre for three seconds, then fades in one.
    const int card = static_cast<int>(&look - m_cards.data());
    // Four clips are enough to search, as the two pandas occupy at most two of them. With pandas
    // in columns 0 and 2, "panda2" is taken.
    for (int n = 1; n <= 4 && !look.showcase; ++n) {
        auto clip = look.slot->getChildByName("panda" + std::to_string(n));
        if (!clip || clip->visible()) continue;
        look.showcase = clip;
    }
    auto centre = m_view.cell(card, 3, 3);
    if (!look.showcase || !centre) return;
    auto shown = look.showcase;
    shown->setVisible(true);
    if (auto mc = std::dynamic_pointer_cast<rt::MovieClip>(shown)) mc->gotoAndStop("special");
    // Scaled before it is placed, because the centring below uses its width and height. A cell at
    // x 100, 40 wide, and a clip 60 wide give x = 100 + 20 - 30 = 90.
    shown->setScaleX(shown->scaleX() * 2);
    shown->setScaleY(shown->scaleY() * 2);
    shown->setX(centre->x() + centre->width() / 2 - shown->width() / 2);
    shown->setY(centre->y() + centre->height() / 2 - shown->height() / 2);
    auto gone = m_life.guard([&look, shown] {
        shown->setVisible(false);
        if (look.showcase == shown) look.showcase = nullptr;
    });
    // Without a tweener nothing could end the display later, so it ends at once.
    if (!m_hooks.tweener) return gone();
    m_hooks.tweener->delayedCall(SHOWCASE_S, m_life.guard([this, shown, gone] {
        rt::TweenOptions o;
        o.onComplete = gone;
        rt::DisplayTween::to(*m_hooks.tweener, shown, FADE_S, {{"alpha", 0}}, std::move(o));
    }));
}

// Visibility and colour follow the model at once; only a change of row is animated. A removed
// block therefore vanishes while those above it are still falling.
void CardPandaView::drawBlocks(CardLook& look, std::size_t card) {
    const auto& cells = look.card->cells();
    for (int i = 0; i < 25; ++i) {
        const bingo::round::CardNumber& model = *cells[static_cast<std::size_t>(i)];
        auto clip = m_view.cell(static_cast<int>(card), i / 5 + 1, i % 5 + 1);
        if (!clip) continue;
        clip->setVisible(model.blockShown());
        if (auto block = clip->getChildByNameAs<rt::MovieClip>("pandaCell")) {
            block->setVisible(!model.colorBoard().empty());
            if (!model.colorBoard().empty()) block->gotoAndStop(model.colorBoard());
        }
        double& rest = look.restRow[static_cast<std::size_t>(i)];
        if (model.pandaAnimY == rest) continue;
        // Stored before the tween starts; otherwise every frame of the fall would start another
        // one.
        rest = model.pandaAnimY;
        const double target = rowY(look, rest);
        if (!m_hooks.tweener) {
            clip->setY(target);
            continue;
        }
        rt::TweenOptions o;
        o.ease = easeIn();
        // The callback needs only the clip and the target, so a weak pointer is enough: it neither
        // keeps the clip alive nor touches the view.
        std::weak_ptr<rt::DisplayObject> weak = clip;
        o.onComplete = [weak, target] {
            if (auto c = weak.lock()) c->setY(target);
        };
        rt::DisplayTween::to(*m_hooks.tweener, clip, CardPanda::FALL_TIME, {{"y", target}}, std::move(o));
    }
}

// Several drops between two frames become one fall to the latest row. Once the celebration has
// started, drops no longer move the clip, which may by then have left the card.
void CardPandaView::drawPanda(CardLook& look, int p) {
    const CardPanda::Panda& panda = look.card->panda(p);
    PandaLook& shown = look.pandas[static_cast<std::size_t>(p)];
    if (!shown.clip) return;
    if (panda.drops != shown.drops && !shown.celebrationStarted) {
        shown.drops = panda.drops;
        const double x = shown.clip->x();
        const double y = rowY(look, panda.row) + look.pandaOffset;
        if (m_hooks.tweener) {
            rt::TweenOptions o;
            o.ease = easeIn();
            auto clip = shown.clip;
            // The landing point is handed over instead of read back, so that the squash returns
            // the clip to exactly this spot.
            o.onComplete = m_life.guard([this, &look, clip, x, y] { squash(look, clip, x, y); });
            rt::DisplayTween::to(*m_hooks.tweener, shown.clip, CardPanda::FALL_TIME, {{"y", y}}, std::move(o));
        } else {
            shown.clip->setY(y);
        }
    }
    if (panda.free && !shown.celebrationStarted) {
        // Set before the call, so the celebration starts once although the panda stays free on
        // every later frame.
        shown.celebrationStarted = true;
        celebrate(look, p);
    }
}

// Flattens the panda to 1.15 of its width and 0.75 of its height, then restores it, while its
// "pow" picture fades in and out. The shifts keep it centred with its feet in place: a panda of 40
// by 60 moves 3 left and 15 down, and its bottom edge stays at 60.
void CardPandaView::squash(CardLook& look, const std::shared_ptr<rt::DisplayObject>& clip, double x, double y) {
    if (!m_hooks.tweener) return;
    auto pow = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(clip);
    auto powImage = pow ? pow->getChildByName("pow") : nullptr;
    rt::TweenOptions down;
    down.ease = easeOut();
    // Taken from the size at rest, not from the clip's present scale, so squashes that overlap do
    // not add up.
    const double sx = look.refScaleX, sy = look.refScaleY;
    down.onComplete = m_life.guard([this, clip, powImage, x, y, sx, sy] {
        rt::TweenOptions up;
        up.ease = easeOut();
        // The options are copied here and not moved, because the picture's tween below uses them
        // as well.
        rt::DisplayTween::to(*m_hooks.tweener, clip, SQUASH_S, {{"scaleX", sx}, {"scaleY", sy}, {"x", x}, {"y", y}},
                             up);
        if (powImage) rt::DisplayTween::to(*m_hooks.tweener, powImage, SQUASH_S, {{"alpha", 0}}, up);
    });
    rt::DisplayTween::to(*m_hooks.tweener, clip, SQUASH_S,
                         {{"scaleX", 1.15 * sx}, {"scaleY", 0.75 * sy}, {"x", x - 0.075 * look.refWidth},
                          {"y", y + 0.25 * look.refHeight}},
                         std::move(down));
    if (powImage) {
        rt::TweenOptions show;
        show.ease = easeOut();
        rt::DisplayTween::to(*m_hooks.tweener, powImage, SQUASH_S, {{"alpha", 1}}, std::move(show));
    }
}

void CardPandaView::celebrate(CardLook& look, int p) {
    std::shared_ptr<rt::DisplayObject> clip = look.pandas[static_cast<std::size_t>(p)].clip;
    // Counted up once per freed panda and down once at the end of fadeAway. Each path from here
    // must reach fadeAway, or the stars would never be cleared.
    ++m_celebrating;
    if (!m_hooks.tweener) {
        landed(clip);
        return;
    }
    // The wait lets the last drop and its squash be seen before the panda leaves the card.
    m_hooks.tweener->delayedCall(CELEBRATION_WAIT_S, m_life.guard([this, clip] { fly(clip); }));
}

// Prefers the top bar when not on mobile and the bar has a parent, then the destination hook. With
// nowhere to go, the panda celebrates where it stands. Only the tweener's own callback leads here,
// so the tweener is present.
void CardPandaView::fly(std::shared_ptr<rt::DisplayObject> clip) {
    std::shared_ptr<rt::DisplayObject> destination = !m_hooks.mobile && m_hooks.topBar ? m_hooks.topBar() : nullptr;
    const bool onTopBar = destination && destination->parent();
    if (!onTopBar) destination = m_hooks.destination ? m_hooks.destination() : nullptr;
    if (!destination || !destination->parent() || !clip || !clip->parent()) return landed(clip);
    rt::DisplayObjectContainer& parent = *destination->parent();
    // A squash or drop still running aims at coordinates of the old parent and would pull the
    // panda away from its flight.
    m_hooks.tweener->killTweensOf(clip);
    fw::Utils::relocate(*clip, parent);
    // Listed until it has faded, so the destructor can remove it from its new parent.
    m_flying.push_back(clip);
    if (!m_starsParent) m_starsParent = std::static_pointer_cast<rt::DisplayObjectContainer>(parent.shared_from_this());
    if (!m_hooks.mobile) starStep(clip);
    // The target lies in the coordinates of the destination's parent, which is now the panda's
    // own. Away from the top bar the panda is centred: a destination at x 100, 80 wide, and a
    // panda 40 wide give 120.
    const double tx = onTopBar ? destination->x() + (severalCards() ? TOP_BAR_X_CARDS : TOP_BAR_X_ONE_CARD)
                               : destination->x() + destination->width() / 2 - clip->width() / 2;
    // Away from the top bar the panda's middle ends on the destination's lower edge: y 50, height
    // 100 and a panda 60 high give 120, with the middle at 150.
    const double ty = onTopBar ? destination->y() : destination->y() + destination->height() - clip->height() / 2;
    rt::TweenOptions o;
    o.ease = easeIn();
    o.onComplete = m_life.guard([this, clip] { landed(clip); });
    rt::DisplayTween::to(*m_hooks.tweener, clip, FLIGHT_S, {{"x", tx}, {"y", ty}}, std::move(o));
}

// Puts the celebration inside the panda's clip, so that it moves and fades with it. If the art is
// missing, an empty sprite takes its place and the sequence still goes on to the fade.
void CardPandaView::landed(std::shared_ptr<rt::DisplayObject> clip) {
    auto holder = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(clip);
    std::string error;
    auto celebration = bingo::round::makeInRoomClip(m_hooks.library, "pandaCelebration",
                                                    {.mobile = m_hooks.mobile, .stopAtFirstFrame = m_hooks.mobile},
                                                    &error);
    std::shared_ptr<rt::DisplayObjectContainer> place =
        celebration ? std::static_pointer_cast<rt::DisplayObjectContainer>(celebration) : rt::make<rt::Sprite>();
    if (!celebration) rt::debugOut("panda card view: no celebration clip (" + error + "); an empty one plays");
    if (holder && clip) {
        place->setX(clip->width() / 2);
        place->setY(m_hooks.mobile ? clip->height() : 0.25 * clip->height());
        // With several cards the celebration sits further right and down: for a panda of 40 by 60
        // it moves from (20, 15) to (40, 75).
        if (!m_hooks.mobile && severalCards()) {
            place->setX(place->x() + clip->width() / 2);
            place->setY(place->y() + clip->height());
        }
        // Index 0 puts it behind the panda's own pictures.
        holder->addChildAt(place, 0);
    }
    if (!m_hooks.tweener) return fadeAway(clip);
    if (m_hooks.mobile) return sequenceStep(clip, place, 1);
    // The web's clip plays once, then the panda fades.
    const int frames = celebration ? std::max(1, celebration->totalFrames()) : 1;
    if (celebration) celebration->play();
    // The end is timed by the clip's frame count, at least one, so a missing clip cannot stall the
    // fade.
    m_hooks.tweener->delayedCallFrames(frames, m_life.guard([this, clip] { fadeAway(clip); }));
}

// Shows one numbered picture per frame, replacing the one before. The first missing picture, or
// the end of the range, removes the holder and starts the fade.
void CardPandaView::sequenceStep(std::shared_ptr<rt::DisplayObject> clip, std::shared_ptr<rt::DisplayObjectContainer> holder,
                                 int index) {
    auto picture = index <= CELEBRATION_FRAMES
                       ? bingo::round::makeInRoomClip(m_hooks.library, "pandaCeleb" + std::to_string(index),
                                                      {.mobile = true, .stopAtFirstFrame = true})
                       : nullptr;
    holder->removeChildren();
    if (!picture) {
        detach(holder);
        return fadeAway(clip);
    }
    // Centres the picture on the holder's origin with its bottom edge there, which landed placed
    // at the middle of the panda's lower edge.
    picture->setX(-picture->width() / 2);
    picture->setY(-picture->height());
    holder->addChild(picture);
    m_hooks.tweener->delayedCallFrames(
        1, m_life.guard([this, clip, holder, index] { sequenceStep(clip, holder, index + 1); }));
}

void CardPandaView::fadeAway(std::shared_ptr<rt::DisplayObject> clip) {
    // The stars belong to all flights together, so they are cleared only when the last celebrating
    // panda is done. The clip also leaves the flying list here.
    auto end = m_life.guard([this, clip] {
        --m_celebrating;
        ++m_celebrated;
        if (m_celebrating == 0) {
            for (auto& star : m_stars) detach(star);
            m_stars.clear();
        }
        detach(clip);
        std::erase(m_flying, clip);
    });
    // A missing clip still runs the ending, which keeps the count of celebrating pandas balanced.
    if (!m_hooks.tweener || !clip) return end();
    rt::TweenOptions o;
    o.onComplete = end;
    rt::DisplayTween::to(*m_hooks.tweener, clip, FADE_S, {{"alpha", 0}}, std::move(o));
}

// Adds up to five stars per frame behind a panda and dims those present. The chain ends when the
// panda has no parent, that is after its fade; the weak pointer keeps the trail from holding the
// clip alive.
void CardPandaView::starStep(std::weak_ptr<rt::DisplayObject> weakPanda) {
    auto panda = weakPanda.lock();
    if (!panda || !panda->parent() || !m_starsParent) return;
    std::uniform_real_distribution<double> share(0.0, 1.0);
    for (int i = 0; i < 5; ++i) {
        auto star = bingo::round::makeInRoomClip(m_hooks.library, "pandaCeleb_Trial_star", {.mobile = false, .stopAtFirstFrame = true});
        // Missing star art ends only the adding; the fading below and the next step go on.
        if (!star) break;
        star->setMouseEnabled(false);
        star->setX(panda->x() + share(m_random) * panda->width());
        // Stars appear in the panda's lower half: at y 100 and height 60 they lie between 130 and
        // 160.
        star->setY(panda->y() + panda->height() / 2 + share(m_random) * panda->height() / 2);
        star->setRotation(share(m_random) * 360);
        const double scale = 1 + share(m_random);
        star->setScaleX(scale);
        star->setScaleY(scale);
        m_starsParent->addChild(star);
        m_stars.push_back(star);
    }
    // Each step takes 0.03 to 0.06 off, so with one panda flying a star starting at alpha 1 lasts
    // roughly 17 to 34 frames. Two flights dim the shared list twice per frame.
    for (auto& star : m_stars) star->setAlpha(star->alpha() - (30 + share(m_random) * 30) / 1000);
    // Faded stars leave the display and the list together, so neither grows for as long as the
    // trail runs.
    std::erase_if(m_stars, [](const std::shared_ptr<rt::DisplayObject>& star) {
        if (star->alpha() > 0) return false;
        detach(star);
        return true;
    });
    m_hooks.tweener->delayedCallFrames(1, m_life.guard([this, weakPanda] { starStep(weakPanda); }));
}

} // namespace rooms::panda
