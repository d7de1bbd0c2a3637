#pragma once
// Character and paragraph formatting of text fields. Unset fields mean
// "not given": setTextFormat leaves them as they are, getTextFormat
// reports them unset when the range mixes values.
#include <cstdint>
#include <optional>
#include <string>

namespace rt {

enum class TextAlign { Left, Center, Right, Justify };

struct TextFormat {
    std::optional<std::string> font;
    std::optional<double> size; // pixels
    std::optional<std::uint32_t> color; // 0xRRGGBB
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    std::optional<TextAlign> align;
    std::optional<double> leading;       // extra pixels between lines
    std::optional<double> letterSpacing; // extra pixels between characters

    // Every field set: "DejaVu Sans", 12 px, black, plain, left, 0, 0.
    static TextFormat defaults();
    // Fields set in `over` replace this one's.
    TextFormat merged(const TextFormat& over) const;
    bool operator==(const TextFormat&) const = default;
};

} // namespace rt
