/*
 * Finds and replaces words that match a list of patterns. setEntries parses the raw list once into
 * lower-case cores with two wildcard flags, and matching uses only that parsed form. filter and
 * holdsBadWord both go through run, which cuts the text into tokens and puts each one to
 * isOffensive. That in turn may call run again on a token whose punctuation has been turned into
 * spaces.
 */
#include "round/chat/WordFilter.h"

#include <algorithm>
#include <cctype>

namespace bingo::round {
namespace {

bool isWhite(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string lowered(std::string_view s) {
    std::string out(s);
    // std::tolower is undefined for negative values other than EOF, so a byte above 0x7F must be
    // widened as unsigned.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Runs of two or more white-space characters become one space; a single one
// stays as it is.
std::string collapseWhite(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (!isWhite(text[i])) {
            out += text[i++];
            continue;
        }
        std::size_t j = i;
        while (j < text.size() && isWhite(text[j])) ++j;
        // A lone tab or newline is copied as it is, and since splitting happens only at spaces, it
        // stays inside its token.
        if (j - i >= 2) out += ' ';
        else out += text[i];
        i = j;
    }
    return out;
}

std::vector<std::string> splitAtSpaces(const std::string& text) {
    std::vector<std::string> tokens;
    std::size_t start = 0;
    for (;;) {
        std::size_t at = text.find(' ', start);
        if (at == std::string::npos) {
            tokens.push_back(text.substr(start));
            return tokens;
        }
        tokens.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

// A character counts once however many bytes it takes, so "one character"
// means one code point.
std::size_t codePoints(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// Letters spelled out one by one ("a b c") become one word.
void joinSpelledOut(std::vector<std::string>& tokens) {
    bool joined = false;
    std::size_t i = 0;
    while (i + 1 < tokens.size()) {
        // The flag lets a word under construction keep growing: "a" and "b" become "ab", which is
        // no longer one character but still takes "c". In "a dog" nothing joins, because the
        // right-hand token must always be a single character.
        if ((joined || codePoints(tokens[i]) == 1) && codePoints(tokens[i + 1]) == 1) {
            tokens[i] += tokens[i + 1];
            tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            joined = true;
        } else {
            joined = false;
            ++i;
        }
    }
}

bool kept(unsigned char c) { return std::isalnum(c) != 0 || c == '_' || c == '|' || c == ' '; }

// Every character outside the kept set, a multi-byte one as a whole, is
// replaced by `with` (nothing when empty).
std::string replaceOthers(const std::string& word, std::string_view with) {
    std::string out;
    for (std::size_t i = 0; i < word.size();) {
        auto c = static_cast<unsigned char>(word[i]);
        if (c < 0x80 && kept(c)) {
            out += word[i++];
            continue;
        }
        std::size_t j = i + 1;
        // A lead byte takes its continuation bytes with it, so a three-byte character yields one
        // replacement, not three.
        if (c >= 0xC0)
            while (j < word.size() && (static_cast<unsigned char>(word[j]) & 0xC0) == 0x80) ++j;
        out += with;
        i = j;
    }
    return out;
}

void replaceAll(std::string& s, std::string_view from, std::string_view to) {
    // The search resumes after the inserted text, so a replacement is not scanned again.
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}

std::string joinTokens(const std::vector<std::string>& tokens) {
    std::string out;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (i) out += ' ';
        out += tokens[i];
    }
    return out;
}

} // namespace

WordFilter::WordFilter(std::vector<std::string> entries) { setEntries(std::move(entries)); }

void WordFilter::setEntries(std::vector<std::string> entries) {
    m_entries = std::move(entries);
    m_parsed.clear();
    m_parsed.reserve(m_entries.size());
    for (const auto& raw : m_entries) {
        std::string e = lowered(raw);
        Entry entry;
        entry.leading = !e.empty() && e.front() == '*';
        if (entry.leading) e.erase(0, 1);
        // The emptiness test is needed again here: a lone "*" was used up as the leading star, and
        // back() on an empty string is undefined.
        entry.trailing = !e.empty() && e.back() == '*';
        if (entry.trailing) e.pop_back();
        entry.core = std::move(e);
        m_parsed.push_back(std::move(entry));
    }
}

bool WordFilter::matchesEntry(std::string_view word) const {
    return std::any_of(m_parsed.begin(), m_parsed.end(), [&](const Entry& e) {
        if (e.leading && e.trailing) return word.find(e.core) != std::string_view::npos;
        if (e.leading) return word.ends_with(e.core);
        if (e.trailing) return word.starts_with(e.core);
        return word == e.core;
    });
}

bool WordFilter::isOffensive(std::string_view token) const {
    const std::string word = lowered(token);
    if (matchesEntry(word)) return true;

    // Stripping catches "b-ad" for the entry "bad", which the spaced form below would break into
    // "b" and "ad".
    if (matchesEntry(replaceOthers(word, ""))) return true;

    // Punctuation between the letters ("a.b.c") reads as spelled-out letters.
    const std::string spaced = replaceOthers(word, " ");
    if (spaced != word) {
        // The recursion goes one level deep. The inner tokens hold only kept characters, so their
        // own spaced form equals the word and this branch is not entered again.
        Result inner = run(spaced, "****", false);
        if (inner.offensive) return true;
    }

    std::string swapped = word;
    static const std::pair<std::string_view, std::string_view> kLookAlikes[] = {
        {"$", "s"}, {"5", "s"}, {"!", "l"}, {"0", "o"}, {"1", "i"}, {"#", "h"}, {"\xE2\x82\xAC", "e"}, {"(", "c"},
    };
    // The substitutions add up in one string, so "$h0p" is tested as "shop".
    for (const auto& [from, to] : kLookAlikes) replaceAll(swapped, from, to);
    if (matchesEntry(swapped)) return true;

    // This works on the already substituted text, so a word mixing both disguises, such as "z0z",
    // is tested as "sos".
    std::replace(swapped.begin(), swapped.end(), 'z', 's');
    return matchesEntry(swapped);
}

WordFilter::Result WordFilter::run(std::string_view text, std::string_view replacement, bool remove) const {
    Result result;
    // With no entries the token list stays empty too, which is harmless because filter returns the
    // input unless the result is offensive.
    if (m_parsed.empty()) return result;
    std::vector<std::string> tokens = splitAtSpaces(collapseWhite(text));
    joinSpelledOut(tokens);
    for (auto& token : tokens) {
        if (!isOffensive(token)) {
            result.tokens.push_back(std::move(token));
            continue;
        }
        result.offensive = true;
        // When removing, the token is left out altogether, so joining leaves no double space in
        // its place.
        if (!remove) result.tokens.emplace_back(replacement);
    }
    return result;
}

std::string WordFilter::filter(std::string_view text, std::string_view replacement, bool remove) const {
    Result result = run(text, replacement, remove);
    if (!result.offensive) return std::string(text);
    return joinTokens(result.tokens);
}

bool WordFilter::holdsBadWord(std::string_view text) const { return run(text, "****", false).offensive; }

} // namespace bingo::round
