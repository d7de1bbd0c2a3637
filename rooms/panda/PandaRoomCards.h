#pragma once
// The panda jam room as the play world reaches it: the card maker that
// builds a `CardPanda` for each bought card of a "pandaJam" room, and the
// world's questions and messages for those cards (boards, the room's
// verdicts, free pandas) on the current card holder.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "rooms/panda/CardPanda.h"
#include "round/cards/FourCards.h"
#include "round/world/SpecialRoomHooks.h"

namespace rooms::panda {

class PandaManager;

class PandaRoomCards : public bingo::round::SpecialRoomCards {
public:
    // The board of the panda tutorial's card 0.
    static constexpr const char* TUTORIAL_COLOURS = "2,1,3,1,0,2,2,2,0,3,2,1,1,1,0,3,3,2,0,3,1,1,3,3,1";
    static constexpr const char* TUTORIAL_PANDAS = "1,0,4,0";

    // holder: the play world's current card holder, none between rounds.
    PandaRoomCards(PandaManager& manager, std::function<bingo::round::FourCards*()> holder, PandaCardHooks cardHooks);

    // The maker of the world's special-room hooks: a panda card in a
    // "pandaJam" room, none elsewhere.
    std::unique_ptr<bingo::round::Card> makeCard(const std::string& numbers, int option,
                                                 const bingo::round::CardRoom& room,
                                                 const bingo::round::CardHooks& hooks,
                                                 const bingo::round::PatternDescription& patterns,
                                                 std::mt19937_64& random) const;

    bool arePandasFree(int card) const override;
    std::string pandasPattern(int card) const override;
    std::string puppyEndingPath(int) override { return ""; }
    void startPetEnding(int) override {}
    void prerealBingo(int) override {}
    void setPandaBoard(int card, const std::string& colours, const std::string& pandas) override;
    void tellSpecialPanda(int card, const std::string& key) override { m_manager.tellSpecialPanda(card, key); }
    void updatePandaBingo(int card, bool isBingo) override;
    void layOutPandaBoards(const std::vector<std::pair<std::string, std::string>>& boards) override;

    CardPanda* card(int index) const;

private:
    PandaManager& m_manager;
    std::function<bingo::round::FourCards*()> m_holder;
    PandaCardHooks m_cardHooks;
};

} // namespace rooms::panda
