// Auto mode's view of the round's cards: it daubs through a click on the
// cell, as the player's own click would, and calls a ready bingo as the
// card's button would.
#include "round/world/BingoWorld.h"

namespace bingo::round {

namespace {

class HolderCards final : public AutoModeCards {
public:
    explicit HolderCards(FourCards& holder) : m_holder(holder) {}
    int count() const override { return static_cast<int>(m_holder.cards().size()); }
    bool done(int card) const override { return at(card).ends() || at(card).bingoPressed(); }
    bool clickCell(int card, int number) override {
        CardNumber* cell = at(card).getCardNumberByNumber(number);
        if (!cell) return false;
        if (!cell->selected()) cell->onClick();
        return true;
    }
    void setInteraction(int card, bool on) override {
        if (on) at(card).enableInteraction();
        else at(card).disableInteraction();
    }
    void listenBingoReady(int card, const rt::Lifetime& owner, std::function<void()> ready) override {
        at(card).onBingoReady = rt::owned(owner, std::move(ready));
    }
    void callBingo(int card) override { at(card).callBingo(); }

private:
    Card& at(int card) const { return *m_holder.cards()[static_cast<std::size_t>(card)]; }
    FourCards& m_holder;
};

} // namespace

void BingoWorld::giveCardsToAutoMode() {
    if (!m_services.autoDauber) return;
    m_autoCards = m_fourCards ? std::make_unique<HolderCards>(*m_fourCards) : nullptr;
    m_services.autoDauber->setCards(m_autoCards.get());
}

void BingoWorld::offerAutoMode() {
    if (!m_panel) return;
    // Not in the tutorial, nor in the lobby's room 0.
    const bool tutorial = m_room.type == Room::TYPE_TUTORIAL || (m_services.tutorialShowing && m_services.tutorialShowing());
    std::optional<AutoModeOffer> offer;
    if (m_room.autoDaub && !tutorial && m_room.roomId != 0)
        offer = AutoModeOffer{m_room.autoDaub->normalPrice, m_room.autoDaub->salePrice, m_room.autoDaub->onSale};
    m_panel->offerAutoMode(offer, m_services.autoModeStored && m_services.autoModeStored());
}

bool BingoWorld::autoDaub(int ball) { return m_services.autoDauber && m_services.autoDauber->daub(ball); }

} // namespace bingo::round
