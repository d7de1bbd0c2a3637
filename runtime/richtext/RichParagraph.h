#pragma once
// One paragraph of rich text: text runs (each with its own font, size,
// colour and weight) and inline graphics, in order. Positions count
// characters (code points), and every graphic counts as one character.
//
// Text from outside is made safe on the way in: invalid UTF-8 becomes
// U+FFFD, and so does a literal placeholder character, so that the
// placeholders of plainText() stand for graphics only.
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "runtime/display/DisplayObject.h"

namespace rt {

struct RunFormat {
    std::string font = "DejaVu Sans";
    double size = 12; // pixels
    std::uint32_t color = 0x000000; // 0xRRGGBB
    bool bold = false;
    bool operator==(const RunFormat&) const = default;
};

struct TextRun {
    std::string text; // UTF-8
    RunFormat format;
};

struct InlineGraphic {
    std::shared_ptr<DisplayObject> graphic;
};

using RichPart = std::variant<TextRun, InlineGraphic>;

class RichParagraph {
public:
    // The object replacement character that stands for a graphic.
    static constexpr char32_t kPlaceholder = U'\uFFFC';

    void appendText(const std::string& utf8, const RunFormat& format);
    // A null graphic is ignored.
    void appendGraphic(std::shared_ptr<DisplayObject> graphic);
    // index is clamped to 0..length().
    void insertText(int index, const std::string& utf8, const RunFormat& format);
    void insertGraphic(int index, std::shared_ptr<DisplayObject> graphic);
    // Removes [begin, end), clamped.
    void erase(int begin, int end);
    void clear() { m_segments.clear(); }

    int length() const;
    bool empty() const { return m_segments.empty(); }
    // The parts in order; neighbouring runs of one format are one run.
    std::vector<RichPart> parts() const;
    // The text with one kPlaceholder per graphic.
    std::string plainText() const;
    // Same, one code point per character.
    std::u32string characters() const;
    // The graphics in order.
    std::vector<std::shared_ptr<DisplayObject>> graphics() const;
    // The format text typed at index continues: that of the character
    // before it (or after it at the start); fallback when there is no text.
    RunFormat formatAt(int index, const RunFormat& fallback) const;

private:
    struct Segment {
        std::u32string text;                     // text runs
        RunFormat format;
        std::shared_ptr<DisplayObject> graphic; // set for graphics
    };
    // Makes a segment boundary at index; returns the index of the segment that starts there.
    std::size_t splitAt(int index);
    void insertSegment(int index, Segment segment);
    void mergeRuns();
    int clampIndex(int index) const;

    std::vector<Segment> m_segments;
};

// Lenient UTF-8 decoding: invalid bytes become U+FFFD (encode with charsToUtf8).
std::u32string decodeUtf8(const std::string& utf8);

} // namespace rt
