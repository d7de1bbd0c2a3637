#pragma once
// The gift boxes the rooms drew for a player's rounds, each as drawn (its
// kind, its amount and the smiley's or power-up's key) until the player opens
// it. A player who left a round's summary before its boxes opened asks for
// them later and gets each box once: what was drawn, nothing more.
#include <cstdint>
#include <string>
#include <vector>

#include "bonus/draws/GiftBoxDraw.h"
#include "standins/gameservice/service/Database.h"

namespace gs {

struct GiftBoxRecord {
    std::string round; // the room instance and its round, "<room>/<round>"
    int box = 0;       // the box's place among the round's boxes, from 0
    bonus::GiftPrize prize;
    bool operator==(const GiftBoxRecord&) const = default;
};

// The box the room drew, recorded unopened; a second record of the same
// round's box changes nothing.
void recordGiftBox(Database& db, const std::string& userId, const GiftBoxRecord& box, std::int64_t nowMs);

// Opens the player's unopened boxes of `round` ("" for every round) and gives
// them, oldest first; a box is given by one call only.
std::vector<GiftBoxRecord> openGiftBoxes(Database& db, const std::string& userId, const std::string& round);

// Every box the player was drawn, opened or not, oldest first.
std::vector<GiftBoxRecord> giftBoxesOf(Database& db, const std::string& userId);

} // namespace gs
