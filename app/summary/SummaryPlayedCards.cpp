#include "app/summary/SummaryPlayedCards.h"

#include <string>

#include "round/cards/FourCards.h"
#include "round/world/BingoWorld.h"
#include "runtime/display/DisplayObjectContainer.h"

namespace bingo {

// The cards the player played in the round just over (0 when the world
// cannot tell); the summary opens while they still stand.
int playedCards(round::BingoWorld& world) {
    if (const round::FourCards* cards = world.fourCards()) return static_cast<int>(cards->cards().size());
    return world.options().boughtCards();
}

// The summary shows the round's own cards, not always four: the clips of the
// cards not played are hidden and the played ones move to the middle of the
// row (the four stand at one step, in the middle of the panel).
void showPlayedCardsOnly(rt::DisplayObject& content, int played) {
    auto* own = dynamic_cast<rt::DisplayObjectContainer*>(&content);
    if (!own || played < 1 || played >= 4) return;
    const auto first = own->getChildByName("bingoCard_1"), second = own->getChildByName("bingoCard_2");
    const double shift = first && second ? (4 - played) * (second->x() - first->x()) / 2 : 0;
    for (int c = 1; c <= 4; ++c) {
        const std::string n = std::to_string(c);
        for (const std::string& name : {"bingoCard_" + n, "jewelCard" + n, "petCard" + n, "petItemCard" + n}) {
            auto o = own->getChildByName(name);
            if (!o) continue;
            if (c > played) o->setVisible(false);
            else o->setX(o->x() + shift);
        }
    }
}

} // namespace bingo
