#pragma once
// The puppies room as the play world reaches it: the card maker that builds
// a `CardPuppies` for each bought card of a "puppies" room, and the world's
// questions and messages for those cards on the current card holder.
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "rooms/pets/CardPuppies.h"
#include "round/cards/FourCards.h"
#include "round/world/SpecialRoomHooks.h"

namespace rooms::pets {

class PetsRoomCards : public bingo::round::SpecialRoomCards {
public:
    PetsRoomCards(std::function<bingo::round::FourCards*()> holder, PuppiesCardHooks cardHooks);

    // A puppies card in a "puppies" room, none elsewhere.
    std::unique_ptr<bingo::round::Card> makeCard(const std::string& numbers, int option,
                                                 const bingo::round::CardRoom& room,
                                                 const bingo::round::CardHooks& hooks,
                                                 const bingo::round::PatternDescription& patterns,
                                                 std::mt19937_64& random) const;

    bool arePandasFree(int) const override { return false; }
    std::string pandasPattern(int) const override { return ""; }
    void setPandaBoard(int, const std::string&, const std::string&) override {}
    void updatePandaBingo(int, bool) override {}
    std::string puppyEndingPath(int card) override;
    void startPetEnding(int card) override;
    void prerealBingo(int card) override;
    void updateStartEndPath(int card, int startRow, int startColumn, int endRow, int endColumn, int pet) override;
    int runningEndings() const override;

    // The item a card's pet brings home, "" when none.
    std::string petItem(int card) const;
    CardPuppies* card(int index) const;
    // The room's drawing shows the pets while it lives.
    void setStage(PetStage* stage) { m_stage = stage; }
    // Expires with these cards: a drawing that outlives them must not call them.
    std::weak_ptr<const int> alive() const { return m_alive; }

private:
    std::function<bingo::round::FourCards*()> m_holder;
    PuppiesCardHooks m_cardHooks;
    PetStage* m_stage = nullptr;
    std::shared_ptr<const int> m_alive = std::make_shared<const int>(0);
};

} // namespace rooms::pets
