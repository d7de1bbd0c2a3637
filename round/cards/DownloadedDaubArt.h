#pragma once
// The daub art of a room whose content is downloaded rather than built in:
// the picture "mobile/daub/daub_<art id>.png", loaded once for the card
// holder and drawn in every covered cell, fitted inside the cell's daub
// holder with its proportions kept. Cells covered while it loads show it
// when it arrives; a picture that cannot be had gives those cells, and every
// later one, the built-in cover instead, and says so once in the log.
#include <functional>
#include <memory>
#include <string>

#include "round/cards/FourCardsView.h"
#include "runtime/display/BitmapData.h"

namespace bingo::round {

// Loads a content picture; `done` runs once, with its pixels or with none
// when it cannot be had.
using PictureLoad =
    std::function<void(const std::string& path, std::function<void(std::shared_ptr<rt::BitmapData> picture)> done)>;

std::string downloadedDaubPath(const std::string& artId);

// The cover a downloaded room falls back to: its art id's built-in cover
// when the library has one, else the first room's.
FourCardsView::DaubArt fallbackDaubArt(const std::string& artId, const std::string& library = "ingameUI");

// Starts the load at once. `fallback` is the built-in cover.
FourCardsView::DaubArt downloadedDaubArt(const std::string& artId, const PictureLoad& load,
                                         FourCardsView::DaubArt fallback,
                                         std::function<void(const std::string& line)> log = {});

} // namespace bingo::round
