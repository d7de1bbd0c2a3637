#include "round/cards/FourCardsView.h"

#include "framework/assets/Assets.h"
#include "framework/display/ClipUtil.h"
#include "framework/locale/Locale.h"
#include "runtime/core/DebugOut.h"
#include "runtime/display/Event.h"
#include "runtime/display/TextField.h"

namespace bingo::round {

namespace {
// Children a card slot carries that show only when their moment comes.
constexpr const char* kTakenOff[] = {"randomizerAniTemplate", "wrongMsg", "bingoBtnWrong", "bingoCollectibleMsg",
                                     "shadowMc"};

void setText(const rt::DisplayObjectContainer& parent, const char* name, const std::string& text) {
    // Writing the same text again would still mark the field for drawing.
    if (auto field = parent.getChildByNameAs<rt::TextField>(name); field && field->text() != text) field->setText(text);
}

void gotoLabel(rt::MovieClip& clip, const std::string& label) {
    if (label.empty()) return;
    for (const auto& l : clip.currentLabels())
        if (l.name == label) {
            clip.gotoAndStop(label);
            return;
        }
}
} // namespace

FourCardsView::DaubArt FourCardsView::builtInDaubArt(const std::string& artId, std::string library) {
    return [name = "daubCover_" + artId, library = std::move(library)](const CardNumber&) {
        std::shared_ptr<rt::DisplayObject> art;
        try {
            if (fw::LibraryClass c = fw::Assets::getLibraryClass(library, name)) art = c.create();
        } catch (const fw::AssetsError&) {
        }
        if (!art) rt::debugOut("FourCardsView: no daub art \"" + name + "\"");
        return art;
    };
}

FourCardsView::FourCardsView(FourCards& holder, CardDevice device, std::string library, DaubArt daubArt)
    : m_holder(holder), m_device(device), m_daubArt(std::move(daubArt)) {
    try {
        if (fw::LibraryClass c = fw::Assets::getLibraryClass(library, CLIP))
            m_content = std::dynamic_pointer_cast<rt::MovieClip>(c.create());
    } catch (const fw::AssetsError& e) {
        rt::debugOut(std::string("FourCardsView: ") + e.what());
    }
    if (!m_content) {
        rt::debugOut("FourCardsView: no \"" + std::string(CLIP) + "\" in \"" + library + "\"");
        return;
    }
    fw::ClipUtil::stopAllTimelines(m_content.get());
    const bool phone = device == CardDevice::Phone;
    // The other device's slots go, then the ones the holder left unused.
    std::vector<std::string> away = holder.removedSlots();
    for (int n = 1; n <= 4; ++n) away.push_back((phone ? "card_" : "bigCard_") + std::to_string(n));
    away.push_back(phone ? "bigCard" : "switchCards");
    for (const std::string& name : away)
        if (auto child = m_content->getChildByName(name)) m_content->removeChild(*child);
    if (phone && holder.cards().size() <= 2)
        if (auto sw = m_content->getChildByName("switchCards")) m_content->removeChild(*sw);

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
        m_slots.push_back(std::move(parts));
        listen(i);
    }
    refresh();
}

FourCardsView::~FourCardsView() { m_life.reset(); }

void FourCardsView::listen(std::size_t card) {
    SlotParts& parts = m_slots[card];
    if (!parts.slot) return;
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
    }
}

void FourCardsView::prepareSlot(SlotParts& parts) {
    auto& slot = *parts.slot;
    for (const char* name : kTakenOff)
        if (auto child = slot.getChildByName(name)) slot.removeChild(*child);
    if (auto msg = slot.getChildByName("bingoMsg")) parts.bingoMsg = slot.removeChild(*msg);
    if (auto wrong = slot.getChildByName("cardWrong")) wrong->setVisible(false);
    for (const char* name : {"collectible", "collectibleSparkles"})
        if (auto child = slot.getChildByName(name)) child->setVisible(false);
    for (int c = 1; c <= 5; ++c)
        for (int r = 1; r <= 5; ++r)
            parts.cells[static_cast<std::size_t>((c - 1) * 5 + (r - 1))] =
                slot.getChildByNameAs<rt::MovieClip>("number_" + std::to_string(c) + "_" + std::to_string(r));
    // A cell's art changes only when it is drawn again (a daub, a new card):
    // between, it is shown from its kept picture.
    for (const auto& cell : parts.cells)
        if (cell) cell->setCacheAsBitmap(true);
}

std::shared_ptr<rt::DisplayObjectContainer> FourCardsView::slot(int card) const {
    return card >= 0 && card < static_cast<int>(m_slots.size()) ? m_slots[static_cast<std::size_t>(card)].slot : nullptr;
}

std::shared_ptr<rt::MovieClip> FourCardsView::cell(int card, int column, int row) const {
    if (card < 0 || card >= static_cast<int>(m_slots.size()) || column < 1 || column > 5 || row < 1 || row > 5)
        return nullptr;
    return m_slots[static_cast<std::size_t>(card)].cells[static_cast<std::size_t>((column - 1) * 5 + (row - 1))];
}

void FourCardsView::drawCell(const CardNumber& model, rt::MovieClip& clip) {
    gotoLabel(clip, model.frame());
    const std::string number = model.numberShown() ? std::to_string(model.number()) : "";
    setText(clip, "number_txt", number);
    setText(clip, "numberDark_txt", number);
    // A cover hides the holder's placeholder and draws the room's art once.
    if (auto holder = clip.getChildByNameAs<rt::DisplayObjectContainer>("daubMc");
        holder && model.isSpecialDaubCover() && holder->numChildren() > 0 && holder->getChildAt(0)->visible()) {
        holder->getChildAt(0)->setVisible(false);
        if (m_daubArt)
            if (auto art = m_daubArt(model)) holder->addChild(art);
    }
    if (auto specials = clip.getChildByNameAs<rt::MovieClip>("specials")) {
        // A covered cell shows its cover, not the special under it.
        gotoLabel(*specials, model.frame() == CardNumber::COVER_FRAME ? CardNumber::NORMAL : model.specialsFrame());
    }
}

void FourCardsView::refresh() {
    if (!m_content) return;
    const auto& cards = m_holder.cards();
    for (std::size_t i = 0; i < m_slots.size() && i < cards.size(); ++i) {
        SlotParts& parts = m_slots[i];
        if (!parts.slot) continue;
        Card& card = *cards[i];
        for (int c = 1; c <= 5; ++c)
            for (int r = 1; r <= 5; ++r)
                if (auto& clip = parts.cells[static_cast<std::size_t>((c - 1) * 5 + (r - 1))])
                    drawCell(card.getCardNumber(c, r), *clip);
        if (auto button = parts.slot->getChildByNameAs<rt::DisplayObjectContainer>("bingoBtn")) {
            // The label is a text or a locale id ("IDS_TAVI_WAIT_BINGO" once pressed).
            std::string label = card.bingoLabel();
            if (const fw::Locale* locale = fw::Locale::i())
                if (auto text = locale->getString(label)) label = *text;
            setText(*button, "text", label);
            if (auto sparkle = button->getChildByName("sparkleAnimation"))
                sparkle->setVisible(card.bingoReady() && !card.bingoPressed());
            button->setAlpha(card.bingoPressed() ? 0.6 : 1);
        }
        if (parts.bingoMsg) {
            const bool shown = parts.bingoMsg->parent() != nullptr;
            if (card.isBingo() && !shown) parts.slot->addChild(parts.bingoMsg);
            if (!card.isBingo() && shown) parts.slot->removeChild(*parts.bingoMsg);
        }
        if (auto wrong = parts.slot->getChildByName("cardWrong")) wrong->setVisible(card.wrongShown());
        // The pair switch sets the cards' y; until then they keep the layout's.
        if (m_device == CardDevice::Phone && i < m_holder.cardY().size())
            parts.slot->setY(m_holder.cardY()[i] != 0 ? m_holder.cardY()[i] : m_slotY[i]);
    }
}

} // namespace bingo::round
