#pragma once
// The phone build's name check: whether a text holds an offensive word,
// against a list built into the program (the guest sign-in refuses such a
// name).
#include <string>
#include <string_view>
#include <vector>

namespace bingo::round {

class BadWordsMobile {
public:
    static constexpr int LEVENSHTEIN_DISTANCE_THRESHOLD = 1;
    static std::string badwordReplacement;
    static bool removeBadWords;

    static bool checkBadWord(std::string_view text);
    static std::string Filter(std::string_view text);
    // The built-in list, cut apart at its commas on first use.
    static const std::vector<std::string>& entries();
};

} // namespace bingo::round
