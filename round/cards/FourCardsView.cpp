/*
 * Builds the clip that shows a round's cards, ties its children to the model cards by index, and
 * keeps the two in step. The constructor trims the library clip to the slots in use; for each slot
 * prepareSlot takes out the children that show later and keeps them in SlotParts, then listen
 * passes pointer events on to the model. The handlers change the model first and then call
 * refresh, which redraws from the model's state. m_slots, m_slotY and m_slotTargetY share one
 * index with the holder's cards. If the library clip cannot be built, m_content stays null and
 * refresh does nothing.
 */
#include "round/cards/FourCardsView.h"

#include "framework/assets/Assets.h"
#include "framework/assets/LibraryClip.h"
#include "framework/context/AppContext.h"
#include "framework/display/ClipUtil.h"
#include "framework/display/GPUTools.h"
#include "framework/locale/Locale.h"
#include "runtime/core/DebugOut.h"
#include "runtime/core/Loop.h"
#include "runtime/display/Event.h"
#include "runtime/display/TextField.h"
#include "runtime/tween/DisplayTween.h"
#include "round/cards/CardClipOps.h"

namespace bingo::round {

using cardclip::gotoLabel;

namespace {
// Children a card slot carries that show only when their moment comes.
constexpr const char* kTakenOff[] = {"shadowMc"};
// The name given to a blink once it is added, by which addPatternBlink finds it again and adds no
// second one.
constexpr const char* kPatternBlink = "patternBlink";
} // namespace

// Gives a function that builds a new piece of art at each call, or returns null if the library
// cannot supply it; drawCell then reports the failure through its hook.
FourCardsView::DaubArt FourCardsView::builtInDaubArt(const std::string& artId, std::string library,
                                                     std::optional<int> patternIndex) {
    // The captures are held by value because the function outlives this call's arguments.
    return [name = "daubCover_" + artId, library = std::move(library), patternIndex](const CardNumber& cell,
                                                                                    const rt::Rect&) {
        std::shared_ptr<rt::DisplayObject> art;
        try {
            if (fw::LibraryClass c = fw::Assets::getLibraryClass(library, name)) art = c.create();
        } catch (const fw::AssetsError&) {
        }
        if (!art) rt::debugOut("FourCardsView: no daub art \"" + name + "\"");
        auto clip = std::dynamic_pointer_cast<rt::MovieClip>(art);
        if (clip && patternIndex) {
            gotoLabel(*clip, "normal");
            if (auto jewels = clip->getChildByNameAs<rt::MovieClip>("normal")) {
                // Frames count from 1 and pattern indices from 0, so index 0 shows frame 1 and
                // index 3 shows frame 4. A cell outside the pattern takes the fixed frame. If the
                // clip has no such frame it is left where it stands and the miss is logged.
                const int frame = cell.isPattern() ? *patternIndex + 1 : NON_PATTERN_DAUB_FRAME;
                if (frame >= 1 && frame <= jewels->totalFrames()) jewels->gotoAndStop(frame);
                else rt::debugOut("FourCardsView: \"" + name + "\" has no frame " + std::to_string(frame));
            }
        }
        return art;
    };
}

// An empty result means no tint: drawCell and addPatternBlink then leave the art in its own
// colours.
std::optional<std::uint32_t> FourCardsView::daubColourFor(const CardRoom& room, int roomColour,
                                                          const std::vector<int>& patternColours) {
    if (room.cell.roomId == 0 && !room.firstPlayTutorial) return std::nullopt;
    int colour = roomColour;
    // In a pattern room the pattern's own colour replaces the room's. A missing, negative or too
    // large index keeps the room colour: with three colours, index 2 picks the last and index 3
    // falls back.
    if (room.cell.type == "pattern" && room.patternIndex && *room.patternIndex >= 0 &&
        static_cast<std::size_t>(*room.patternIndex) < patternColours.size())
        colour = patternColours[static_cast<std::size_t>(*room.patternIndex)];
    // Keeps the low 24 bits, so a value with a filled top byte still gives a plain RGB colour:
    // 0xFF3366CC becomes 0x3366CC, and -1 becomes 0xFFFFFF.
    return static_cast<std::uint32_t>(colour) & 0xFFFFFF;
}

// The library name is copied into m_library, not moved, because the body still reads the
// parameter.
FourCardsView::FourCardsView(FourCards& holder, CardDevice device, std::string library, DaubArt daubArt,
                             std::optional<std::uint32_t> daubColour, FourCardsViewHooks hooks)
    : m_holder(holder), m_device(device), m_library(library), m_daubArt(std::move(daubArt)), m_daubColour(daubColour),
      m_hooks(std::move(hooks)) {
    std::string error;
    m_content = fw::createLibraryClip(library, CLIP, &error);
    if (!m_content) {
        rt::debugOut("FourCardsView: no \"" + std::string(CLIP) + "\" in \"" + library + "\": " + error);
        // Either hook may be empty. The view is still constructed, but with no slots, so slot()
        // and cell() return null.
        if (m_hooks.assetFailure) m_hooks.assetFailure(CARDS_FAILURE, CARDS_FAILURE_MS);
        if (m_hooks.leaveRoom) m_hooks.leaveRoom();
        return;
    }
    // Everything is halted first, so that later each animation runs only when a draw method starts
    // it.
    fw::ClipUtil::stopAllTimelines(m_content.get());
    const bool phone = device == CardDevice::Phone;
    // The other device's slots go, then the ones the holder left unused.
    std::vector<std::string> away = holder.removedSlots();
    // A phone loses card_1 to card_4 and bigCard; the web loses bigCard_1 to bigCard_4 and
    // switchCards. Names the layout does not have are skipped below.
    for (int n = 1; n <= 4; ++n) away.push_back((phone ? "card_" : "bigCard_") + std::to_string(n));
    away.push_back(phone ? "bigCard" : "switchCards");
    for (const std::string& name : away)
        if (auto child = m_content->getChildByName(name)) m_content->removeChild(*child);
    // With one or two cards there is no second pair to switch to.
    if (phone && holder.cards().size() <= 2)
        if (auto sw = m_content->getChildByName("switchCards")) m_content->removeChild(*sw);
    // A click on the switch (its hit area or its arrows) shows the other pair.
    if (auto sw = m_content->getChildByNameAs<rt::DisplayObjectContainer>("switchCards"))
        sw->addEventListener(rt::MouseEvent::CLICK, m_life, [this](rt::Event&) {
            // The switch is still here only on phones with more than two cards. The model changes
            // first, so that refresh reads the new card positions and starts the slide.
            m_holder.clickSwitch();
            refresh();
        });

    // An entry is pushed for each index even if the layout lacks the slot, so that m_slots[i]
    // keeps matching the holder's card i. Such an entry has a null slot, which refresh and listen
    // skip.
    for (std::size_t i = 0; i < holder.cards().size() && i < holder.slots().size(); ++i) {
        SlotParts parts;
        parts.slot = m_content->getChildByNameAs<rt::DisplayObjectContainer>(holder.slots()[i]);
        if (parts.slot) {
            prepareSlot(parts);
            if (phone && i < holder.tabFrames().size())
                if (auto tabs = parts.slot->getChildByNameAs<rt::MovieClip>("tabs")) gotoLabel(*tabs, holder.tabFrames()[i]);
            if (phone && holder.cards().size() == 1) parts.slot->setX(holder.firstCardX());
        } else {
            rt::debugOut("FourCardsView: the layout has no slot \"" + holder.slots()[i] + "\"");
        }
        m_slotY.push_back(parts.slot ? parts.slot->y() : 0);
        m_slotTargetY.push_back(m_slotY.back());
        // The entry must be stored before listen runs, as listen reads it from m_slots; parts is
        // not to be used after the move.
        m_slots.push_back(std::move(parts));
        listen(i);
    }
    refresh();
}

// m_life goes first because the listeners and guarded callbacks tied to it capture this.
FourCardsView::~FourCardsView() { m_life.reset(); }

void FourCardsView::listen(std::size_t card) {
    SlotParts& parts = m_slots[card];
    if (!parts.slot) return;
    // The handlers below keep raw pointers to the card and its cells, so these must stay alive for
    // as long as the listeners can fire.
    Card* model = m_holder.cards()[card].get();
    for (std::size_t i = 0; i < parts.cells.size(); ++i) {
        const auto& clip = parts.cells[i];
        if (!clip) continue;
        // The cell as a whole takes the pointer; its "hit" child is its area.
        clip->setMouseChildren(false);
        clip->setButtonMode(true);
        CardNumber* cell = model->cells()[i].get();
        clip->addEventListener(rt::MouseEvent::MOUSE_OVER, m_life, [this, cell](rt::Event&) { cell->onOver(); refresh(); });
        clip->addEventListener(rt::MouseEvent::MOUSE_OUT, m_life, [this, cell](rt::Event&) { cell->onOut(); refresh(); });
        clip->addEventListener(rt::MouseEvent::CLICK, m_life, [this, cell](rt::Event&) {
            // Hovering is passed on whatever the cell's state, but a click reaches the model only
            // while the cell is enabled.
            if (cell->enabled()) cell->onClick();
            refresh();
        });
    }
    if (auto button = parts.slot->getChildByNameAs<rt::DisplayObjectContainer>("bingoBtn")) {
        button->setMouseChildren(false);
        button->addEventListener(rt::MouseEvent::CLICK, m_life, [this, model](rt::Event&) {
            model->callBingo();
            refresh();
        });
        button->addEventListener(rt::MouseEvent::MOUSE_DOWN, m_life, [this, model](rt::Event&) {
            // While the model reports the button as held, drawGiftBox draws the gift box at
            // GIFT_HELD_SCALE.
            model->pressBingo();
            refresh();
        });
        // Leaving the button counts as a release too, so a press dragged off it does not leave it
        // held.
        for (const char* release : {rt::MouseEvent::MOUSE_UP, rt::MouseEvent::MOUSE_OUT, rt::MouseEvent::ROLL_OUT})
            button->addEventListener(release, m_life, [this, model](rt::Event&) {
                // The out events also come when the pointer merely passes over the button; with
                // nothing held there is no release and no redraw.
                if (!model->bingoHeld()) return;
                model->releaseBingo();
                refresh();
            });
    }
}

// Needs a non-null slot. The children taken out here stay alive through the pointers in SlotParts,
// and having no parent marks them as not shown; refresh, drawWrong and playRandomizer put them
// back.
void FourCardsView::prepareSlot(SlotParts& parts) {
    auto& slot = *parts.slot;
    for (const char* name : kTakenOff)
        if (auto child = slot.getChildByName(name)) slot.removeChild(*child);
    // The still images: three quarters of their size, centred where the
    // animated message shows.
    if (auto msg = slot.getChildByName("bingoMsg")) {
        // Measured while the message is still in the slot, since its bounds are wanted in the
        // slot's coordinates; both stills are placed from it before the message is removed.
        const rt::Rect place = msg->getBounds(&slot);
        parts.bingoStill = stillImage("bingoMsgStatic", place);
        parts.collectibleStill = stillImage("bingoCollectibleMsgStatic", place);
        parts.bingoMsg = slot.removeChild(*msg);
    }
    if (auto msg = slot.getChildByNameAs<rt::MovieClip>("bingoCollectibleMsg")) {
        msg->stop();
        parts.collectibleMsg = slot.removeChild(*msg);
    }
    if (auto wrong = slot.getChildByName("wrongMsg")) parts.wrongMsg = slot.removeChild(*wrong);
    if (auto wrong = slot.getChildByName("bingoBtnWrong")) parts.bingoBtnWrong = slot.removeChild(*wrong);
    if (auto r = slot.getChildByNameAs<rt::MovieClip>("randomizerAniTemplate")) {
        // Stored before it leaves the slot. playRandomizer adds it again still invisible, and
        // showNumbersOffRandomizer uses only its bounds to tell which cells it has passed.
        parts.randomizer = r;
        r->stop();
        r->setVisible(false);
        slot.removeChild(*r);
    }
    if (auto wrong = slot.getChildByName("cardWrong")) wrong->setVisible(false);
    // The room's daub picture goes into "AutomaticDaub" only when a card asks.
    if (auto automatic = slot.getChildByNameAs<rt::DisplayObjectContainer>("AutomaticDaub"))
        if (auto daub = automatic->getChildByNameAs<rt::DisplayObjectContainer>("daubMc"))
            fw::ClipUtil::removeChilds(daub.get());
    // The resting position, scale and centre are kept so that drawGiftBox can work from them at
    // each draw, and repeated presses do not add up. With x 10, centre 30 and a scale of 0.5, the
    // held x is 30 - 20 * 0.5 = 20.
    if (auto gift = slot.getChildByName("collectible")) {
        const rt::Rect place = gift->getBounds(&slot);
        parts.giftX = gift->x();
        parts.giftY = gift->y();
        parts.giftScaleX = gift->scaleX();
        parts.giftScaleY = gift->scaleY();
        parts.giftCentreX = place.x + place.width / 2;
        parts.giftCentreY = place.y + place.height / 2;
    }
    for (const char* name : {"collectible", "collectibleSparkles"})
        if (auto child = slot.getChildByName(name)) child->setVisible(false);
    for (int c = 1; c <= 5; ++c)
        for (int r = 1; r <= 5; ++r) {
            // Cells are stored column by column: number_1_1 is at 0, number_3_3 at 12 and
            // number_5_5 at 24. listen pairs them with the model's cells by the same index, so the
            // two orders must agree.
            auto& cell = parts.cells[static_cast<std::size_t>((c - 1) * 5 + (r - 1))];
            cell = slot.getChildByNameAs<rt::MovieClip>("number_" + std::to_string(c) + "_" + std::to_string(r));
            // Phones draw the cells' filtered number fields as bitmap text.
            if (cell && m_device == CardDevice::Phone) fw::GPUTools::replaceTextfields(cell.get());
        }
    // A cell's art changes only when it is drawn again (a daub, a new card):
    // between, it is shown from its kept picture.
    for (const auto& cell : parts.cells)
        if (cell) cell->setCacheAsBitmap(true);
}

// Null for an index out of range, and also for a card whose slot the layout lacks.
std::shared_ptr<rt::DisplayObjectContainer> FourCardsView::slot(int card) const {
    return card >= 0 && card < static_cast<int>(m_slots.size()) ? m_slots[static_cast<std::size_t>(card)].slot : nullptr;
}

// Column and row count from 1 to 5, as in the children's names; the result is also null if the
// layout lacks that cell.
std::shared_ptr<rt::MovieClip> FourCardsView::cell(int card, int column, int row) const {
    if (card < 0 || card >= static_cast<int>(m_slots.size()) || column < 1 || column > 5 || row < 1 || row > 5)
        return nullptr;
    return m_slots[static_cast<std::size_t>(card)].cells[static_cast<std::size_t>((column - 1) * 5 + (row - 1))];
}

// The image comes back without a parent, positioned for a slot whose coordinates place is given
// in. If it is null, refresh uses the animated message instead.
std::shared_ptr<rt::DisplayObject> FourCardsView::stillImage(const std::string& name, const rt::Rect& place) const {
    std::shared_ptr<rt::DisplayObject> still;
    try {
        if (fw::LibraryClass c = fw::Assets::getLibraryClass(m_library, name)) still = c.create();
    } catch (const fw::AssetsError&) {
    }
    if (!still) return nullptr;
    fw::ClipUtil::stopAllTimelines(still.get());
    still->setName(name);
    // Taken in the image's own coordinates, before scaling, which is why its centre is multiplied
    // by 0.75 below. For a place at 100 with width 200 and an image at 0 with width 240, x is 200
    // - 120 * 0.75 = 110, and the image spans 110 to 290 about the centre 200.
    const rt::Rect own = still->getBounds(still.get());
    still->setScaleX(0.75);
    still->setScaleY(0.75);
    still->setX(place.x + place.width / 2 - (own.x + own.width / 2) * 0.75);
    still->setY(place.y + place.height / 2 - (own.y + own.height / 2) * 0.75);
    return still;
}

// Shows the picture over the cells, centred on the middle one, then fades it to 0.4 and moves it
// behind them. A null picture, a bad index, a missing slot or a destroyed card changes nothing.
void FourCardsView::showCollectibleImage(int card, std::shared_ptr<rt::DisplayObject> picture) {
    if (!picture || card < 0 || card >= static_cast<int>(m_slots.size())) return;
    SlotParts& parts = m_slots[static_cast<std::size_t>(card)];
    Card& model = *m_holder.cards()[static_cast<std::size_t>(card)];
    if (!parts.slot || model.destroyed()) return;
    auto& slot = *parts.slot;
    model.showCollectibleImage();
    picture->setName("collectiblePicture");
    if (auto size = slot.getChildByName("collectibleSize")) {
        const rt::Rect r = size->getBounds(&slot);
        // The size is set before the centring below, which measures the picture as it will be
        // shown.
        picture->setWidth(r.width);
        picture->setHeight(r.height);
    }
    auto sparkles = slot.getChildByName("collectibleSparkles");
    // Taking the sparkles' index puts the picture directly beneath them; without sparkles it goes
    // on top of the slot.
    slot.addChildAt(picture, sparkles ? slot.getChildIndex(*sparkles) : slot.numChildren());
    // Centred once it is in the card, where its bounds are measured.
    if (auto centre = slot.getChildByName("number_3_3")) {
        const rt::Rect c = centre->getBounds(&slot);
        const rt::Rect own = picture->getBounds(&slot);
        // Shifts the picture by the distance between the two centres, so it does not matter where
        // its art lies around its origin: at x 0 with its centre at 40 and the cell's at 250, it
        // moves to 210.
        picture->setX(picture->x() + c.x + c.width / 2 - (own.x + own.width / 2));
        picture->setY(picture->y() + c.y + c.height / 2 - (own.y + own.height / 2));
    }
    if (sparkles) {
        sparkles->setVisible(true);
        if (auto clip = std::dynamic_pointer_cast<rt::MovieClip>(sparkles)) fw::ClipUtil::playOnce(clip);
    }
    // Without an app context there is no tweener, so the picture stays opaque above the cells and
    // the method ends here.
    if (!fw::AppContext::exists()) return;
    rt::TweenOptions fade;
    fade.delay = 1;
    fade.onComplete = m_life.guard([this, card, weak = std::weak_ptr<rt::DisplayObject>(picture)] {
        // By the end of the fade the picture may have been removed or put elsewhere; then the
        // order of the children is left alone.
        auto p = weak.lock();
        auto s = this->slot(card);
        if (!p || !s || p->parent() != s.get()) return;
        // Under the cells: just above the background.
        auto bg = s->getChildByName("bg");
        const int at = bg ? s->getChildIndex(*bg) : -1;
        // Taking out a child that lies below the background moves the background down by one,
        // hence the two cases. With the background at 0 and the picture at 30 the target is 1;
        // with the picture at 0 and the background at 2 it is 2, and the background drops to 1.
        // Without a background, -1 + 1 puts the picture at the bottom.
        s->setChildIndex(*p, at < s->getChildIndex(*p) ? at + 1 : at);
    });
    rt::DisplayTween::to(fw::AppContext::current().tweener(), picture, 1, {{"alpha", 0.4}}, fade);
    refresh();
}

void FourCardsView::addPatternBlink(rt::MovieClip& clip) {
    // drawCell calls this at each redraw of a pattern cell; stopping here keeps the blink from
    // being added and played again.
    if (clip.getChildByName(kPatternBlink)) return;
    const std::string name = m_device == CardDevice::Phone ? "tileThunderMobile" : "tileThunder";
    std::shared_ptr<rt::MovieClip> blink;
    try {
        if (fw::LibraryClass c = fw::Assets::getLibraryClass(m_library, name))
            blink = std::dynamic_pointer_cast<rt::MovieClip>(c.create());
    } catch (const fw::AssetsError&) {
    }
    // A blink that cannot be built is simply not shown.
    if (!blink) return;
    blink->setName(kPatternBlink);
    blink->setMouseEnabled(false);
    blink->setBlendMode(rt::BlendMode::Overlay);
    if (m_daubColour) blink->setColorTransform(rt::ColorTransform::tint(*m_daubColour, 1));
    if (auto holder = clip.getChildByName("daubMc")) {
        // Over the daub holder's area, at its size.
        const rt::Rect area = holder->getBounds(&clip);
        blink->setWidth(area.width);
        blink->setHeight(area.height);
        // Read after the resize, because the scale that setting the size produced turns this
        // offset into the cell's coordinates. With own.x -10, scale 2 and area.x 100, x becomes
        // 120, and the left edge falls at 100.
        const rt::Rect own = blink->getBounds(blink.get());
        blink->setX(area.x - own.x * blink->scaleX());
        blink->setY(area.y - own.y * blink->scaleY());
    }
    // Index 0 puts the blink beneath the cell's other children.
    clip.addChildAt(blink, 0);
    // Plays once and rests on its first frame.
    fw::ClipUtil::playOnce(blink, [](rt::MovieClip& c) { c.gotoAndStop(1); });
}

// The drawing of cells and buttons is in FourCardsCells.cpp.

void FourCardsView::refresh() {
    // Runs after each pointer event and model change made here, so it must bear repeating: play
    // counts, flags and the presence of a parent keep one-time animations from starting again.
    if (!m_content) return;
    const auto& cards = m_holder.cards();
    for (std::size_t i = 0; i < m_slots.size() && i < cards.size(); ++i) {
        SlotParts& parts = m_slots[i];
        if (!parts.slot) continue;
        Card& card = *cards[i];
        for (int c = 1; c <= 5; ++c)
            for (int r = 1; r <= 5; ++r)
                if (auto& clip = parts.cells[static_cast<std::size_t>((c - 1) * 5 + (r - 1))]) {
                    drawCell(card.getCardNumber(c, r), *clip);
                    const auto index = static_cast<std::size_t>((c - 1) * 5 + (r - 1));
                    drawSparkle(card.getCardNumber(c, r), parts, index, i);
                    // colourPlays and clickPlays hold the model's play count at the last drawing.
                    // An animation starts only when the model's count is higher, so a step from 0
                    // to 3 between two redraws plays it once.
                    drawExtraColour(card.getCardNumber(c, r), *clip, parts.colourPlays[index]);
                    drawPatternDaub(card.getCardNumber(c, r), *clip, parts.clickPlays[index]);
                }
        drawButton(card, parts);
        // One bingo message: with or without the collectible, animated or still.
        const bool withItem = card.hasCollectiblePicture();
        // A slot without the collectible version falls back to the plain message, and a still that
        // could not be built falls back to the animated one.
        const auto& animated = withItem && parts.collectibleMsg ? parts.collectibleMsg : parts.bingoMsg;
        const auto& still = withItem && parts.collectibleStill ? parts.collectibleStill : parts.bingoStill;
        const auto& chosen = card.bingoStill() && still ? still : animated;
        for (const auto& msg : {parts.bingoMsg, parts.bingoStill, parts.collectibleMsg, parts.collectibleStill}) {
            if (!msg) continue;
            // At most one message is wanted; if the choice changes while the card has a bingo, the
            // old one is taken out and the new one added.
            const bool wanted = card.isBingo() && msg == chosen;
            const bool shown = msg->parent() != nullptr;
            // A message already in the slot is left alone, so a redraw in the middle of it does
            // not restart it.
            if (wanted && !shown) {
                parts.slot->addChild(msg);
                // The animated message plays once; the still one stays still.
                if (msg == animated)
                    if (auto clip = std::dynamic_pointer_cast<rt::MovieClip>(msg))
                        fw::ClipUtil::playOnce(clip, m_life.guard([this, i](rt::MovieClip&) {
                            // Its last frame ends the card's bingo display.
                            // (the end test may take the cards and this view away).
                            if (i < m_holder.cards().size()) m_holder.cards()[i]->bingoMessageEnded();
                        }));
            }
            if (!wanted && shown) parts.slot->removeChild(*msg);
        }
        // A card showing its outcome goes over the others, so its message
        // may reach past its own slot.
        if (!parts.raised && (card.isBingo() || card.cardWrongShown())) {
            // Done once per slot. If two cards show an outcome, the one raised later stays on top
            // and redraws do not swap them.
            parts.raised = true;
            m_content->setChildIndex(*parts.slot, m_content->numChildren() - 1);
        }
        // playRandomizer stores the new count before anything else. It can call refresh itself
        // when the slot has no randomizer clip, and that inner refresh must not find the play
        // still due.
        if (card.randomizerPlays() > parts.randomizerPlays) playRandomizer(i);
        // Auto mode: the card ignores the pointer, its button greyed and hidden;
        // its cells show no hand then, as no click of the player's lands.
        parts.slot->setMouseChildren(card.interactive());
        // Only cells whose hand cursor differs are written; listen has set it on for all of them
        // at the start.
        for (const auto& cell : parts.cells)
            if (cell && cell->buttonMode() != card.interactive()) cell->setButtonMode(card.interactive());
        drawWrong(i, card, parts);
        drawGiftBox(card, parts);
        // The pair switch sets the cards' y, reached in TIME_SWIPE; until
        // then they keep the layout's.
        if (m_device == CardDevice::Phone && i < m_holder.cardY().size()) {
            // A cardY of 0 stands for not set, and the layout's own y is used.
            const double y = m_holder.cardY()[i] != 0 ? m_holder.cardY()[i] : m_slotY[i];
            // Compared with the last y asked for, not with the slot's present y, which changes
            // during the slide; otherwise each redraw on the way would start another tween. The
            // target starts at the layout's y, so an unset position causes no movement.
            if (y != m_slotTargetY[i]) {
                m_slotTargetY[i] = y;
                if (fw::AppContext::exists())
                    rt::DisplayTween::to(fw::AppContext::current().tweener(), parts.slot, FourCards::TIME_SWIPE, {{"y", y}});
                else
                    parts.slot->setY(y);
            }
        }
    }
}

} // namespace bingo::round
