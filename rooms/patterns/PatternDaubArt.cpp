/*
 * Builds a function that draws one cell's daub through JewelsManager and fits it to the cell.
 */
#include "rooms/patterns/PatternDaubArt.h"

#include "rooms/patterns/JewelsManager.h"
#include "runtime/display/Sprite.h"

namespace rooms::patterns {

bingo::round::FourCardsView::DaubArt patternDaubArt(int patternIndex, bingo::round::FourCardsView::DaubArt fallback) {
    return [patternIndex, fallback = std::move(fallback)](const bingo::round::CardNumber& cell,
                                                          const rt::Rect& area) -> std::shared_ptr<rt::DisplayObject> {
        // Pattern index 0 uses daub 1.
        const int n = cell.isPattern() ? patternIndex + 1 : JewelsManager::NUM_DAUBS;
        auto holder = rt::make<rt::Sprite>();
        JewelsManager::addDaubTo(*holder, n);
        // addDaubTo returns nothing, so an empty holder is the sign that no picture was placed.
        if (holder->numChildren() == 0) return fallback ? fallback(cell, area) : nullptr;
        // The empty holder gave the daub its default size; an area without size keeps it.
        if (area.width > 0 && area.height > 0) {
            auto daub = holder->getChildAt(0);
            daub->setWidth(area.width);
            daub->setHeight(area.height);
        }
        holder->setPosition(area.x, area.y);
        return holder;
    };
}

} // namespace rooms::patterns
