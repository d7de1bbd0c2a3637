/*
 * Builds the panda jam room's cards and passes the play world's messages on to them. `makeCard`
 * hands its own hooks to each new card. Later calls look the card up by index in the current
 * holder, so nothing is kept between rounds. Boards are laid out only after the special panda is
 * chosen, because each board is told whether it carries it.
 */
#include "rooms/panda/PandaRoomCards.h"

#include "rooms/panda/PandaManager.h"

namespace rooms::panda {

PandaRoomCards::PandaRoomCards(PandaManager& manager, std::function<bingo::round::FourCards*()> holder,
                               PandaCardHooks cardHooks)
    : m_manager(manager), m_holder(std::move(holder)), m_cardHooks(std::move(cardHooks)) {
    // Replaces whatever manager the caller's hooks held, so the cards and this class use the same
    // one.
    m_cardHooks.manager = &m_manager;
}

std::unique_ptr<bingo::round::Card> PandaRoomCards::makeCard(const std::string& numbers, int option,
                                                             const bingo::round::CardRoom& room,
                                                             const bingo::round::CardHooks& hooks,
                                                             const bingo::round::PatternDescription& patterns,
                                                             std::mt19937_64& random) const {
    if (room.cell.type != "pandaJam") return nullptr;
    return std::make_unique<CardPanda>(room, hooks, numbers, option, patterns, random, m_cardHooks);
}

// No holder, an index out of range and a card of another kind all give nullptr, which callers turn
// into false, an empty string or no action.
CardPanda* PandaRoomCards::card(int index) const {
    bingo::round::FourCards* holder = m_holder ? m_holder() : nullptr;
    if (!holder || index < 0 || index >= static_cast<int>(holder->cards().size())) return nullptr;
    return dynamic_cast<CardPanda*>(holder->cards()[static_cast<std::size_t>(index)].get());
}

bool PandaRoomCards::arePandasFree(int index) const {
    const CardPanda* c = card(index);
    return c && c->arePandasFree();
}

std::string PandaRoomCards::pandasPattern(int index) const {
    const CardPanda* c = card(index);
    return c ? c->getPandasPatternStr() : std::string();
}

void PandaRoomCards::setPandaBoard(int index, const std::string& colours, const std::string& pandas) {
    if (CardPanda* c = card(index))
        c->setPandaBoard(colours, pandas, index == m_manager.specialPandaCard ? m_manager.specialPandaItem : nullptr);
}

void PandaRoomCards::updatePandaBingo(int index, bool isBingo) {
    if (CardPanda* c = card(index)) c->updatePandaBingo(isBingo);
}

void PandaRoomCards::layOutPandaBoards(const std::vector<std::pair<std::string, std::string>>& boards) {
    // Must run before the loop: `setPandaBoard` compares each index with the card chosen here.
    m_manager.computeSpecialPanda(static_cast<int>(boards.size()));
    const bool tutorial = m_cardHooks.tutorial && m_cardHooks.tutorial();
    for (std::size_t i = 0; i < boards.size(); ++i) {
        auto [colours, pandas] = boards[i];
        if (tutorial && i == 0) {
            colours = TUTORIAL_COLOURS;
            pandas = TUTORIAL_PANDAS;
        }
        // A card with empty colours gets no board but still counted in the choice above.
        if (!colours.empty()) setPandaBoard(static_cast<int>(i), colours, pandas);
    }
}

} // namespace rooms::panda
