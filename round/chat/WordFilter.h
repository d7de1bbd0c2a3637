#pragma once
// The matching shared by the chat's word filters: a list of entries, each a
// word with an optional "*" at its start (the word ends with it), at its end
// (begins with it) or both (contains it), compared in lower case. A text is
// cut into words (spelled-out single letters joined), and each word is also
// tried with punctuation stripped, with punctuation as spaces, with the
// usual look-alike characters substituted and with "z" read as "s".
#include <string>
#include <string_view>
#include <vector>

namespace bingo::round {

class WordFilter {
public:
    // Accepted distance for near matches; only an equal word is below it,
    // which the entry test already finds, so near matches are not looked for.
    static constexpr int LEVENSHTEIN_DISTANCE_THRESHOLD = 1;

    explicit WordFilter(std::vector<std::string> entries = {});

    void setEntries(std::vector<std::string> entries);
    const std::vector<std::string>& entries() const { return m_entries; }

    // The text with each offensive word replaced (or dropped when remove is
    // on) and its words joined by single spaces; the input itself, byte for
    // byte, when no word is offensive.
    std::string filter(std::string_view text, std::string_view replacement, bool remove) const;
    // Whether any word of the text is offensive.
    bool holdsBadWord(std::string_view text) const;
    // The word test of one word.
    bool isOffensive(std::string_view word) const;
    // The entry test alone, on an already lowered word.
    bool matchesEntry(std::string_view lowered) const;

private:
    struct Entry {
        std::string core;
        bool leading = false;  // "*core": the word ends with the core
        bool trailing = false; // "core*": the word begins with the core
    };
    struct Result {
        std::vector<std::string> tokens;
        bool offensive = false;
    };
    Result run(std::string_view text, std::string_view replacement, bool remove) const;

    std::vector<std::string> m_entries;
    std::vector<Entry> m_parsed;
};

} // namespace bingo::round
