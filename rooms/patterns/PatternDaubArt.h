#pragma once
// The devices' daubs of the pattern room: the downloaded picture of the
// round's pattern on its cells, the outside daub on the others, fitted to
// the cell; a cell whose picture is not loaded takes the fallback's art.
#include "round/cards/FourCardsView.h"

namespace rooms::patterns {

bingo::round::FourCardsView::DaubArt patternDaubArt(int patternIndex, bingo::round::FourCardsView::DaubArt fallback);

} // namespace rooms::patterns
