/*
 * Makes the room's cards and passes calls made by card index on to the puppies card at that place.
 * The calls for one card go through card(), which asks for the holder afresh each time, so no card
 * pointer is kept between calls. When there is no such card, actions do nothing and questions
 * answer with an empty string.
 */
#include "rooms/pets/PetsRoomCards.h"

#include <utility>

namespace rooms::pets {

PetsRoomCards::PetsRoomCards(std::function<bingo::round::FourCards*()> holder, PuppiesCardHooks cardHooks)
    : m_holder(std::move(holder)), m_cardHooks(std::move(cardHooks)) {
    // Replaces any stage hook passed in. It reads the stage when called, so cards made earlier see
    // a later change, and it captures this object, which must outlive the cards that use it.
    m_cardHooks.stage = [this] { return m_stage; };
}

std::unique_ptr<bingo::round::Card> PetsRoomCards::makeCard(const std::string& numbers, int option,
                                                           const bingo::round::CardRoom& room,
                                                           const bingo::round::CardHooks& hooks,
                                                           const bingo::round::PatternDescription& patterns,
                                                           std::mt19937_64& random) const {
    // Null tells the caller that the room's cell type is not handled here.
    if (room.cell.type != "puppies") return nullptr;
    return std::make_unique<CardPuppies>(room, hooks, numbers, option, patterns, random, m_cardHooks);
}

CardPuppies* PetsRoomCards::card(int index) const {
    bingo::round::FourCards* holder = m_holder ? m_holder() : nullptr;
    if (!holder || index < 0 || index >= static_cast<int>(holder->cards().size())) return nullptr;
    // Null too for a card of another type. The holder keeps ownership, so the pointer is good only
    // while its card stays there.
    return dynamic_cast<CardPuppies*>(holder->cards()[static_cast<std::size_t>(index)].get());
}

std::string PetsRoomCards::puppyEndingPath(int index) {
    const CardPuppies* c = card(index);
    return c ? c->checkPuppyEndingLottery() : std::string();
}

void PetsRoomCards::startPetEnding(int index) {
    if (CardPuppies* c = card(index)) c->startPetEnding();
}

void PetsRoomCards::prerealBingo(int index) {
    if (CardPuppies* c = card(index)) c->prerealBingo();
}

void PetsRoomCards::updateStartEndPath(int index, int startRow, int startColumn, int endRow, int endColumn, int pet) {
    if (CardPuppies* c = card(index)) c->updateStartEndPath(startRow, startColumn, endRow, endColumn, pet);
}

int PetsRoomCards::runningEndings() const {
    bingo::round::FourCards* holder = m_holder ? m_holder() : nullptr;
    if (!holder) return 0;
    int running = 0;
    // Goes over the holder's cards directly; cards of other types are passed over.
    for (const auto& c : holder->cards())
        if (const auto* puppies = dynamic_cast<const CardPuppies*>(c.get())) running += puppies->endingRunning() ? 1 : 0;
    return running;
}

std::string PetsRoomCards::petItem(int index) const {
    const CardPuppies* c = card(index);
    const Pet* pet = c ? c->getPet() : nullptr;
    // Empty as well while the pet has not been given an item by its house.
    return pet && pet->item() ? pet->item()->key : std::string();
}

} // namespace rooms::pets
