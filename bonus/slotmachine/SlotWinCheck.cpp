/*
 * Builds display strings and the next header state from plain values; nothing is stored here, so
 * the caller passes the shown header back in each time.
 */
#include "bonus/slotmachine/SlotWinCheck.h"

#include <functional>

namespace bonus {

namespace {
bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }
} // namespace

std::string winText(const std::string& symbol, const SlotPrize& prize) {
    switch (prize.kind) {
    case SlotPrize::Kind::Coins: return std::to_string(prize.amount) + " Coins !";
    case SlotPrize::Kind::Tickets: return std::to_string(prize.amount) + (prize.amount == 1 ? " Ticket!" : " Tickets!");
    // Only "pups1" has a power-up text; other symbols give an empty string.
    case SlotPrize::Kind::PowerUp: return symbol == "pups1" ? "Random PowerUp!" : "";
    case SlotPrize::Kind::None: break;
    }
    return "";
}

std::string panelCoins(const std::string& amount) {
    if (amount.size() < 4) return amount;
    // "12500" becomes "12,500".
    return amount.substr(0, amount.size() - 3) + "," + amount.substr(amount.size() - 3);
}

SlotHeader mirrorHeader(const std::string& restText, const std::string& restNumber, bool cardsInPlay,
                        const SlotHeader& shown) {
    SlotHeader h = shown;
    // Once reached, this frame is final: later calls return the header unchanged.
    if (shown.frame == "mainMenu") return h;  // the way back to the game stays, its texts still
    if (contains(restText, "second")) h.frame = "seconds";
    else if (contains(restText, "ball")) h.frame = "balls";
    else if (contains(restText, "bingo")) {
        if (cardsInPlay) {
            h.frame = "mainMenu";
            h.backButton = true;
            // Returns before the texts are replaced, so the last rest text and number stay.
            return h;
        }
        h.frame = "bingos";
    }
    h.restText = restText;
    // On "0" the old number is kept and the text turns singular: with "1" shown, "0" and "seconds"
    // give "1" and " second".
    if (restNumber != "0") {
        h.restNumber = restNumber;
    } else if (contains(restText, "ball")) {
        h.restText = "ball left";
    } else if (contains(restText, "seconds")) {
        h.restText = " second";
    }
    return h;
}

} // namespace bonus
