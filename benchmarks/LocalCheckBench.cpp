// Prints how long the local checks of one called ball take on four cards:
// each card's daub vector tested against the room's pattern description,
// from its parsed form kept for the round (as the card holder does), and,
// for comparison, with the description parsed anew for every check.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "round/cards/BingoDetection.h"
#include "round/cards/CardState.h"

using namespace bingo::round;

int main(int argc, char** argv) {
    const std::string asset = argc > 1 ? argv[1] : "patterns_2";
    const int balls = argc > 2 ? std::stoi(argv[2]) : 20000;
    std::ifstream in(PatternDescription::filePath(BINGO_DATA_DIR, asset));
    if (!in) {
        std::fprintf(stderr, "no description %s\n", asset.c_str());
        return 1;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();

    std::vector<CardState> cards;
    for (int c = 0; c < 4; ++c) {
        std::vector<int> numbers(25);
        for (int i = 0; i < 25; ++i) numbers[static_cast<std::size_t>(i)] = (i / 5) * 15 + (i % 5) + 1 + c;
        cards.emplace_back(numbers, true);
        // A card half daubed, none complete: every entry is walked in full.
        for (int i = 1; i < 25; i += 2) cards.back().daub(i);
    }

    const PatternDescription kept = PatternDescription::parse(text, asset);
    for (const bool anew : {false, true}) {
        int found = 0;
        const auto start = std::chrono::steady_clock::now();
        for (int b = 0; b < balls; ++b)
            for (const CardState& card : cards)
                if (checkBingo(card.getDaubs(), anew ? PatternDescription::parse(text, asset) : kept)) ++found;
        const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        std::printf("%s, %s: %d balls, four cards each: %.2f us per ball (%.2f us per card check), %d complete\n",
                    asset.c_str(), anew ? "parsed anew for every check" : "parsed once", balls, us / balls,
                    us / balls / 4, found);
    }
    return 0;
}
