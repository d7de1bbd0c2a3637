/*
 * Turns an ad placement's key into the title on its card by looking through two fixed tables,
 * exact names first and then prefixes, with a general title when neither matches.
 */
#include "app/campaigns/AdCardText.h"

#include <utility>
#include <vector>

namespace bingo {

std::string adCardTitle(const std::string& placement) {
    // Whole names first, then the families a name starts with (a pack's
    // amount, a room's name or a threshold follows their stem).
    static const std::vector<std::pair<std::string, std::string>> whole = {
        {"pre_game", "Ready to play"},
        {"game_launch", "Welcome back"},
        {"play_room", "Entering a room"},
        {"post_round", "Round over"},
        {"back_to_lobby", "Back to the lobby"},
        {"cards_selected", "Cards bought"},
        {"after_5th_win", "Five wins"},
        {"after_5th_loss", "Five rounds played"},
        {"facebook_connected", "Connected"},
        {"facebook_notnow", "Playing as a guest"},
        {"level_up", "Level up"},
        {"winnings_continue", "Your winnings"},
        {"close_totalwinnings", "Your winnings"},
        {"uncheck_sharerewards", "Rewards kept to yourself"},
        {"freespin_nocoins", "Free spin"},
        {"freespin_collect", "Free spin"},
        {"close_beginnerdiscount", "Beginner's offer closed"},
        {"close_acheivements", "Achievements closed"},
        {"close_mail", "Messages closed"},
        {"close_sendgifts", "Gifts sent"},
        {"close_invitefriends", "Invites closed"},
    };
    // These match by prefix, so "buy_coins_500" gives "Coins bought". The broad "close_" stem
    // catches the closing placements that have no whole name of their own.
    static const std::vector<std::pair<std::string, std::string>> stems = {
        {"tickets_lessthan", "Low on tickets"}, {"coins_lessthan", "Low on coins"},
        {"buy_tickets", "Tickets bought"},      {"buy_coins", "Coins bought"},
        {"roomunlock_", "New room unlocked"},   {"close_", "Shop closed"},
        {"tutorial_", "Tutorial"},
    };
    // This pass has to come first: "close_mail" gives "Messages closed" here, but the "close_"
    // stem would turn it into "Shop closed".
    for (const auto& [name, title] : whole)
        if (placement == name) return title;
    for (const auto& [stem, title] : stems)
        if (placement.rfind(stem, 0) == 0) return title;
    // An empty or unknown placement ends here, so the card has a title whatever key it is given.
    return "Sponsored";
}

} // namespace bingo
