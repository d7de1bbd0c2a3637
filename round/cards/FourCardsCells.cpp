// The card view's drawing of cells and card buttons: daubs, sparkles, the
// extra colour, pattern daubs, the randomizer, wrong daubs, the call and
// gift-box buttons.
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
using cardclip::setFilters;
using cardclip::setText;

namespace {
constexpr const char* kSparkle = "validBingo_anim";
// The panda room's hovered block: 64 off red, green and blue.
rt::ColorMatrixFilter darkening() {
    rt::ColorMatrixFilter f;
    f.matrix[4] = f.matrix[9] = f.matrix[14] = -64;
    return f;
}
// The auto mode's greyed button.
rt::ColorMatrixFilter grey() {
    return {{1, 1, 1, 0, 0, 1, 1, 1, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 1, 0}};
}
bool overlaps(const rt::Rect& a, const rt::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
// Half the sparkle's 73 x 61, raised by 5 over the cell's centre.
constexpr double kSparkleW = 36.5, kSparkleH = 30.5, kSparkleRise = 5;
} // namespace

void FourCardsView::drawSparkle(const CardNumber& model, SlotParts& parts, std::size_t cell, std::size_t card) {
    auto& sparkle = parts.sparkles[cell];
    if (!model.sparkleOn()) {
        parts.sparklePending[cell] = false;
        if (sparkle && sparkle->parent()) sparkle->parent()->removeChild(*sparkle);
        sparkle.reset();
        return;
    }
    if (sparkle || parts.sparklePending[cell] || !fw::AppContext::exists()) return;
    parts.sparklePending[cell] = true;
    fw::AppContext::current().loop().setTimeout(model.sparkleDelay(), m_life.guard([this, card, cell] {
        if (card >= m_slots.size() || card >= m_holder.cards().size()) return;
        SlotParts& p = m_slots[card];
        const CardNumber& m = *m_holder.cards()[card]->cells()[cell];
        if (!p.sparklePending[cell] || !p.cells[cell] || m.destroyed()) return;
        p.sparklePending[cell] = false;
        if (!m.sparkleOn()) return;
        std::shared_ptr<rt::DisplayObject> art;
        try {
            if (fw::LibraryClass c = fw::Assets::getLibraryClass(m_library, kSparkle)) art = c.create();
        } catch (const fw::AssetsError&) {
        }
        // A sparkle that cannot be built is not shown.
        if (!art) return;
        art->setName(kSparkle);
        if (auto io = std::dynamic_pointer_cast<rt::InteractiveObject>(art)) io->setMouseEnabled(false);
        const rt::Rect area = p.cells[cell]->getBounds(p.cells[cell].get());
        art->setWidth(kSparkleW);
        art->setHeight(kSparkleH);
        art->setX(area.x + (area.width - kSparkleW) / 2);
        art->setY(area.y + (area.height - kSparkleH) / 2 - kSparkleRise);
        p.cells[cell]->addChild(art);
        p.sparkles[cell] = art;
    }));
}

void FourCardsView::drawExtraColour(const CardNumber& model, rt::MovieClip& clip, int& drawn) {
    if (model.extraColorPlays() <= drawn) return;
    drawn = model.extraColorPlays();
    auto tiles = clip.getChildByNameAs<rt::MovieClip>("animTiles");
    if (!tiles) return;
    gotoLabel(*tiles, CardNumber::EXTRA_COLOR);
    auto mc = tiles->getChildByNameAs<rt::MovieClip>("mc");
    if (!mc) return;
    if (fw::AppContext::exists())
        rt::DisplayTween::to(fw::AppContext::current().tweener(), mc, 0.2, {{"tint", static_cast<double>(model.extraColor())}});
    tiles->setVisible(true);
    fw::ClipUtil::playOnce(mc, [tiles = std::weak_ptr<rt::MovieClip>(tiles)](rt::MovieClip&) {
        if (auto t = tiles.lock()) t->setVisible(false);
    });
}

void FourCardsView::drawPatternDaub(const CardNumber& model, rt::MovieClip& clip, int& drawn) {
    if (model.patternDaubPlays() <= drawn) return;
    drawn = model.patternDaubPlays();
    // The pattern cell's daub: its `click` clip plays once over the cover,
    // then stops and hides.
    auto click = clip.getChildByNameAs<rt::MovieClip>("click");
    if (!click) return;
    click->setVisible(true);
    fw::ClipUtil::playOnce(click, [](rt::MovieClip& c) {
        c.stop();
        c.setVisible(false);
    });
}

void FourCardsView::playRandomizer(std::size_t card) {
    SlotParts& parts = m_slots[card];
    Card& model = *m_holder.cards()[card];
    parts.randomizerPlays = model.randomizerPlays();
    for (std::size_t i = 0; i < parts.cells.size(); ++i) {
        if (!parts.cells[i] || !model.cells()[i]->numberChangePending()) continue;
        if (auto flip = parts.cells[i]->getChildByNameAs<rt::MovieClip>("giro_anim")) {
            flip->setVisible(true);
            fw::ClipUtil::playOnce(flip, [](rt::MovieClip& f) {
                f.gotoAndStop(1);
                f.setVisible(false);
            });
        }
    }
    if (!parts.randomizer) {
        showNumbersOffRandomizer(card, true);
        return;
    }
    // It stays hidden: the cells only time their numbers by where it is.
    parts.slot->addChild(parts.randomizer);
    fw::ClipUtil::playOnce(
        parts.randomizer,
        m_life.guard([this, card](rt::MovieClip& clip) {
            if (clip.parent()) clip.parent()->removeChild(clip);
            showNumbersOffRandomizer(card, true);
        }),
        0, fw::ClipUtil::kNoLabel, 1, 1, m_life.guard([this, card](rt::MovieClip&) { showNumbersOffRandomizer(card, false); }));
}

void FourCardsView::showNumbersOffRandomizer(std::size_t card, bool all) {
    if (card >= m_slots.size() || card >= m_holder.cards().size()) return;
    SlotParts& parts = m_slots[card];
    Card& model = *m_holder.cards()[card];
    bool changed = false;
    for (std::size_t i = 0; i < parts.cells.size(); ++i) {
        CardNumber& cell = *model.cells()[i];
        if (!parts.cells[i] || !cell.numberChangePending()) continue;
        if (!all && parts.randomizer &&
            overlaps(parts.cells[i]->getBounds(parts.slot.get()), parts.randomizer->getBounds(parts.slot.get())))
            continue;
        cell.showNewNumber();
        changed = true;
        // The new number lands with the tile's randomizer flash, once.
        if (auto tiles = parts.cells[i]->getChildByNameAs<rt::MovieClip>("animTiles")) {
            gotoLabel(*tiles, CardNumber::RANDOMIZER);
            tiles->setVisible(true);
            if (auto mc = tiles->getChildByNameAs<rt::MovieClip>("mc"))
                fw::ClipUtil::playOnce(mc, [weak = std::weak_ptr<rt::MovieClip>(tiles)](rt::MovieClip&) {
                    if (auto t = weak.lock()) t->setVisible(false);
                });
        }
    }
    if (changed) refresh();
}

void FourCardsView::drawWrong(std::size_t index, const Card& card, SlotParts& parts) {
    auto& slot = *parts.slot;
    // Each part of the bad-bingo display plays once when it first shows.
    auto playOnce = [](const std::shared_ptr<rt::DisplayObject>& object) {
        if (auto clip = std::dynamic_pointer_cast<rt::MovieClip>(object)) fw::ClipUtil::playOnce(clip);
    };
    if (auto wrong = slot.getChildByName("cardWrong")) {
        if (card.cardWrongShown() && !wrong->visible()) playOnce(wrong);
        wrong->setVisible(card.cardWrongShown());
    }
    if (!card.wrongShown()) return;
    // The web tints the cells and the button toward the bad-bingo colour.
    if (m_device == CardDevice::Web && !parts.badTinted && fw::AppContext::exists()) {
        parts.badTinted = true;
        std::vector<std::shared_ptr<rt::DisplayObject>> tinted(parts.cells.begin(), parts.cells.end());
        tinted.push_back(slot.getChildByName("bingoBtn"));
        for (const auto& object : tinted)
            if (object)
                rt::DisplayTween::to(fw::AppContext::current().tweener(), object, 0.2,
                                     {{"tint", static_cast<double>(BAD_BINGO_TINT)}});
    }
    if (parts.wrongMsg && !parts.wrongMsg->parent()) {
        slot.addChild(parts.wrongMsg);
        // Its last frame ends the card's bad call (the end test may take the
        // cards and this view away).
        if (auto clip = std::dynamic_pointer_cast<rt::MovieClip>(parts.wrongMsg))
            fw::ClipUtil::playOnce(clip, m_life.guard([this, index](rt::MovieClip&) {
                if (index < m_holder.cards().size()) m_holder.cards()[index]->badCallEnded();
            }));
        if (auto msg = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(parts.wrongMsg)) {
            if (auto frames = msg->getChildByNameAs<rt::MovieClip>("badBingo")) gotoLabel(*frames, card.badBingoFrame());
            // The seal is the web's only.
            if (auto seal = msg->getChildByName("sealMc")) {
                seal->setVisible(m_device != CardDevice::Phone);
                if (m_device != CardDevice::Phone) playOnce(seal);
            }
        }
    }
    if (parts.bingoBtnWrong && !parts.bingoBtnWrong->parent()) {
        slot.addChild(parts.bingoBtnWrong);
        playOnce(parts.bingoBtnWrong);
    }
}

void FourCardsView::drawCell(const CardNumber& model, rt::MovieClip& clip) {
    if (model.isPattern()) addPatternBlink(clip);
    setFilters(clip, model.darkened() ? rt::FilterList{darkening()} : rt::FilterList{});
    clip.setMouseEnabled(model.mouseEnabled());
    // On phones the frame jump keeps the cell's bitmap text fields.
    if (m_device == CardDevice::Phone && clip.currentFrameLabel() != model.frame()) {
        for (const auto& l : clip.currentLabels())
            if (l.name == model.frame()) fw::GPUTools::stopAtFrame(clip, model.frame());
    } else {
        gotoLabel(clip, model.frame());
    }
    // A renumbered cell keeps its old number until the randomizer has left it.
    if (!model.numberChangePending()) {
        const std::string number = model.numberShown() ? std::to_string(model.number()) : "";
        setText(clip, "number_txt", number);
        setText(clip, "numberDark_txt", number);
    }
    if (auto light = clip.getChildByName("number_txt")) light->setVisible(!model.darkNumber());
    if (auto dark = clip.getChildByName("numberDark_txt")) dark->setVisible(model.darkNumber());
    // A cover hides the holder's placeholder and draws the room's art once.
    if (auto holder = clip.getChildByNameAs<rt::DisplayObjectContainer>("daubMc");
        holder && model.isSpecialDaubCover() && holder->numChildren() > 0 && holder->getChildAt(0)->visible()) {
        const rt::Rect area = holder->getChildAt(0)->getBounds(holder.get());
        holder->getChildAt(0)->setVisible(false);
        // Without its art the cell stays covered on the cover frame alone.
        if (m_daubArt) {
            if (auto art = m_daubArt(model, area)) holder->addChild(art);
            else if (m_hooks.assetFailure) m_hooks.assetFailure(DAUB_FAILURE, DAUB_FAILURE_MS);
        }
    }
    // The mark in the room's daub colour; the snakes' marks are not this room's.
    if (auto select = clip.getChildByNameAs<rt::DisplayObjectContainer>("selectMc")) {
        if (auto colour = select->getChildByName("colorMc")) {
            colour->setVisible(true);
            if (m_daubColour) colour->setColorTransform(rt::ColorTransform::tint(*m_daubColour, 1));
        }
        if (auto outline = select->getChildByName("outlineMc")) outline->setVisible(true);
        if (auto snakes = select->getChildByName("snakesMc")) snakes->setVisible(false);
    }
    if (auto specials = clip.getChildByNameAs<rt::MovieClip>("specials")) {
        // A covered cell shows its cover, not the special under it.
        gotoLabel(*specials, model.frame() == CardNumber::COVER_FRAME ? CardNumber::NORMAL : model.specialsFrame());
    }
}

void FourCardsView::drawButton(const Card& card, SlotParts& parts) {
    auto button = parts.slot->getChildByNameAs<rt::DisplayObjectContainer>("bingoBtn");
    if (!button) return;
    // The label is a text or a locale id ("IDS_TAVI_WAIT_BINGO" once pressed).
    std::string label = card.bingoLabel();
    if (auto text = fw::Locale::i()->getString(label)) label = *text;
    setText(*button, "text", label);
    // The label makes room for the gift box while the card carries one; once
    // the bingo is ready the sparkle's own label and places are used.
    const char* place = card.hasCollectible() && !card.bingoPressed() ? "textPHWithCollectible" : "textPHWithoutCollectible";
    auto sparkle = button->getChildByNameAs<rt::DisplayObjectContainer>("sparkleAnimation");
    const bool ready = card.bingoReady() && !card.bingoPressed();
    auto moveTo = [place](rt::DisplayObjectContainer& parent, const char* name) {
        auto field = parent.getChildByName(name);
        auto at = parent.getChildByName(place);
        if (field && at && field->x() != at->x()) field->setX(at->x());
    };
    if (sparkle) {
        // Ready: it plays again from its first frame with all its children;
        // the claim hides and stops it.
        if (auto clip = std::dynamic_pointer_cast<rt::MovieClip>(sparkle); clip && ready != sparkle->visible()) {
            if (ready) fw::ClipUtil::recursivePlayFrom(clip.get(), 1);
            else {
                clip->stop();
                fw::ClipUtil::stopAllTimelines(clip.get());
            }
        }
        sparkle->setVisible(ready);
        if (ready) moveTo(*sparkle, "bingoTxt");
    }
    if (auto text = button->getChildByName("text")) text->setVisible(!(ready && sparkle));
    moveTo(*button, "text");
    button->setAlpha(card.bingoPressed() ? 0.6 : 1);
    setFilters(*button, card.interactive() ? rt::FilterList{} : rt::FilterList{grey()});
    if (card.bingoButtonHidden()) button->setVisible(false);
}

void FourCardsView::drawGiftBox(const Card& card, SlotParts& parts) {
    auto gift = parts.slot->getChildByName("collectible");
    if (!gift) return;
    // The gift box sits on the button while the card hides a collectible,
    // until the claim, and goes with the button auto mode hides (alone it
    // is a box on the card's edge that answers nothing); held down, the
    // button shrinks it about its centre.
    gift->setVisible(card.hasCollectible() && !card.bingoPressed() && !card.bingoButtonHidden());
    const double k = card.bingoHeld() ? GIFT_HELD_SCALE : 1;
    gift->setScaleX(parts.giftScaleX * k);
    gift->setScaleY(parts.giftScaleY * k);
    gift->setX(parts.giftCentreX - (parts.giftCentreX - parts.giftX) * k);
    gift->setY(parts.giftCentreY - (parts.giftCentreY - parts.giftY) * k);
}

} // namespace bingo::round
