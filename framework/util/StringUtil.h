#pragma once
// Stateless text helpers. Texts are UTF-8; lengths, indexes and positions
// count bytes, which equals characters for the ASCII texts these are used on.
// No operation splits a character: a position inside one means that whole
// character (removeAt, replaceAt, addAt, truncate).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

class StringUtil {
public:
    static constexpr std::string_view WHITESPACE = " \t\n\r";
    static const std::vector<std::string_view>& SMALL_WORDS();

    // Every occurrence of remove, scanned from the left without overlaps,
    // replaced by replace. The search text is plain text, never a pattern; an
    // empty one puts replace between every two characters.
    static std::string replace(std::string_view source, std::string_view remove, std::string_view replace);
    static std::string remove(std::string_view source, std::string_view remove);
    static std::string trim(std::string_view source, std::string_view removeChars = WHITESPACE);
    static std::string trimLeft(std::string_view source, std::string_view removeChars = WHITESPACE);
    static std::string trimRight(std::string_view source, std::string_view removeChars = WHITESPACE);

    // The texts between each `separator`, empties kept ("a,,b" gives three;
    // "" gives one empty text).
    static std::vector<std::string> split(std::string_view source, char separator);

    static std::string truncate(std::string_view source, std::size_t trailing, std::size_t leading = 0,
                                std::string_view separator = "");
    static std::string toTitleCase(std::string_view source, bool lowerCaseSmallWords = true);
    static std::string uuid();
    static std::string createRandomIdentifier(std::size_t length, unsigned radix = 61);
    static std::string autoLink(std::string_view source, std::string_view window = "_blank",
                                std::optional<std::string_view> className = std::nullopt);
    static std::string htmlEncode(std::string_view source);
    static std::string htmlDecode(std::string_view source);
    // Percent-encoding of every byte but the unreserved characters
    // (letters, digits, "-", "_", ".", "~"), for a value inside an address.
    static std::string urlEncode(std::string_view source);
    static bool isPunctuation(std::string_view source, bool allowSpaces = true);
    static bool isUpperCase(std::string_view source);
    static bool isLowerCase(std::string_view source);
    static bool isNumber(std::string_view source);
    static int indexOfUpperCase(std::string_view source, std::size_t startIndex = 0);
    static int indexOfLowerCase(std::string_view source, std::size_t startIndex = 0);
    static std::string getNumbersFromString(std::string_view source);
    static std::string getLettersFromString(std::string_view source);
    // How many times search, read as a regular expression, matches; an
    // invalid expression counts no match.
    static std::size_t contains(std::string_view source, std::string_view search);
    static std::string removeExtraSpaces(std::string_view source);
    static std::string removeWhitespace(std::string_view source);
    static std::string removeAt(std::string_view source, std::size_t position);
    static std::string replaceAt(std::string_view source, std::size_t position, std::string_view replace);
    static std::string addAt(std::string_view source, std::size_t position, std::string_view addition);
    static std::size_t getWordCount(std::string_view source);
    static std::string getUniqueCharacters(std::string_view source);

    // -1, 0 or 1: the texts ordered by their UTF-16 code units, as names
    // are sorted (a character above U+FFFF, a surrogate pair, comes before
    // U+E000 to U+FFFF, where byte order puts it after).
    static int compareUtf16(std::string_view a, std::string_view b);
    static std::string toUpper(std::string_view source);
    static std::string toLower(std::string_view source);
};

} // namespace fw
