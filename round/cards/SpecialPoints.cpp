#include "round/cards/SpecialPoints.h"

#include <algorithm>

namespace bingo::round {

namespace {
bool paysPerDaub(const std::string& type) {
    return type == "tournament" || type == "blackout" || type == "blackoutSpecial";
}
void play(const DaubContext& c, const char* sound) {
    if (c.playSound) c.playSound(sound);
}
} // namespace

DaubPopUp SpecialPoints::book(const std::string& special, const DaubContext& c, Compensation& compensation) {
    DaubPopUp out;
    int xp = c.xpPerNumber;
    int coins = paysPerDaub(c.roomType) ? 1 : 0;

    if (special == "thunder" || special == "doubleThunder") {
        const bool twice = special == "doubleThunder";
        play(c, twice ? "powerup_double_rayo" : "powerup_rayo");
        if (c.addCharges) c.addCharges(twice ? 2 : 1);
        if (c.addEnergy) c.addEnergy();
        out.children.push_back(twice ? "dobleMc" : "thunderMc");
    } else if (special == "win") {
        if (c.countInstantWin) c.countInstantWin();
    } else if (special == "gift_Box") {
        play(c, "bingo_solo");
        compensation.setGifts(compensation.gifts() + 1);
        out.children.push_back("giftMc");
    } else if (special == "coins_reward") {
        play(c, "powerup_extra_coin2");
        // Replaces the one coin of tournament and blackout rooms.
        coins = c.coinsPerNumber;
        out.children.push_back("coinsReward");
    }

    if (paysPerDaub(c.roomType)) out.children.push_back("tournament");
    if (c.doubleXp) xp *= 2;
    if (xp != 0 && c.roomType != "tutorial") {
        out.xpText = "+" + std::to_string(xp) + " Xp";
        out.xp = xp;
        out.children.push_back("xpMc");
        compensation.xp += xp;
    }
    if (coins > 0) {
        out.coinsText = "+" + std::to_string(coins) + (coins == 1 ? "coin" : "coins");
        if (std::find(out.children.begin(), out.children.end(), "coinsReward") == out.children.end())
            out.children.push_back("coinsReward");
    }
    out.coins = coins;
    compensation.money += coins;
    compensation.reportDaubMoney += coins;
    return out;
}

} // namespace bingo::round
