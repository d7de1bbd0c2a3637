/*
 * Holds a paragraph as a list of segments, each a run of code points in one format or a single
 * graphic, and edits it by character index. An insertion clamps its index, splits the run it falls
 * in, puts the new segment at that boundary and joins neighbours of equal format again; erase
 * splits at both ends and drops what lies between. Text is kept as UTF-32, so positions inside a
 * run are plain subtraction, and goes back to UTF-8 in parts() and plainText(). After each edit no
 * run is empty and no two adjacent runs share a format, which lets empty() look at the list alone.
 */
#include "runtime/richtext/RichParagraph.h"

#include <algorithm>

#include "runtime/display/TextHtml.h"

namespace rt {

namespace {
constexpr char32_t kReplacement = U'\uFFFD';

std::u32string safeText(const std::string& utf8) {
    std::u32string chars = decodeUtf8(utf8);
    std::replace(chars.begin(), chars.end(), RichParagraph::kPlaceholder, kReplacement);
    return chars;
}
} // namespace

std::u32string decodeUtf8(const std::string& utf8) {
    std::u32string out;
    // An upper bound: each pass of the loop emits one code point and consumes at least one byte.
    out.reserve(utf8.size());
    const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
    const std::size_t n = utf8.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char c = s[i];
        int extra = 0;
        char32_t cp = 0;
        char32_t minimum = 0;
        if (c < 0x80) { out.push_back(c); ++i; continue; }
        // minimum is the smallest code point that needs this many bytes, so overlong forms are
        // refused: C0 80 would decode to 0, which is below 0x80, and becomes U+FFFD.
        if ((c & 0xE0) == 0xC0) { extra = 1; cp = c & 0x1F; minimum = 0x80; }
        else if ((c & 0xF0) == 0xE0) { extra = 2; cp = c & 0x0F; minimum = 0x800; }
        else if ((c & 0xF8) == 0xF0) { extra = 3; cp = c & 0x07; minimum = 0x10000; }
        else { out.push_back(kReplacement); ++i; continue; }
        std::size_t j = 1;
        // Stops at the first byte that is no continuation, leaving j as the number of bytes used.
        // For E2 82 41, j ends at 2: one U+FFFD comes out and 41 is then read on its own as "A".
        for (; j <= static_cast<std::size_t>(extra) && i + j < n && (s[i + j] & 0xC0) == 0x80; ++j)
            cp = (cp << 6) | (s[i + j] & 0x3F);
        if (j != static_cast<std::size_t>(extra) + 1 || cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(kReplacement);
            i += j; // skip the broken sequence's bytes seen so far
            continue;
        }
        out.push_back(cp);
        i += j;
    }
    return out;
}

void RichParagraph::appendText(const std::string& utf8, const RunFormat& format) {
    insertText(length(), utf8, format);
}

void RichParagraph::appendGraphic(std::shared_ptr<DisplayObject> graphic) {
    insertGraphic(length(), std::move(graphic));
}

void RichParagraph::insertText(int index, const std::string& utf8, const RunFormat& format) {
    std::u32string chars = safeText(utf8);
    if (chars.empty()) return;
    insertSegment(index, Segment{std::move(chars), format, nullptr});
}

void RichParagraph::insertGraphic(int index, std::shared_ptr<DisplayObject> graphic) {
    if (!graphic) return;
    insertSegment(index, Segment{{}, {}, std::move(graphic)});
}

void RichParagraph::erase(int begin, int end) {
    begin = clampIndex(begin);
    end = clampIndex(end);
    if (end <= begin) return;
    // Split at begin first. The split at end can then only add a segment after first, so both
    // indices stay valid; the other way round, splitting a run at begin would shift last by one.
    // Erasing 1..3 of "hello" gives "h", "el", "lo" with first 1 and last 2, and leaves "hlo".
    const std::size_t first = splitAt(begin);
    const std::size_t last = splitAt(end);
    m_segments.erase(m_segments.begin() + static_cast<std::ptrdiff_t>(first),
                   m_segments.begin() + static_cast<std::ptrdiff_t>(last));
    mergeRuns();
}

int RichParagraph::length() const {
    int n = 0;
    for (const Segment& p : m_segments) n += p.graphic ? 1 : static_cast<int>(p.text.size());
    return n;
}

std::vector<RichPart> RichParagraph::parts() const {
    std::vector<RichPart> out;
    out.reserve(m_segments.size());
    for (const Segment& p : m_segments) {
        if (p.graphic)
            out.emplace_back(InlineGraphic{p.graphic});
        else
            out.emplace_back(TextRun{charsToUtf8(p.text), p.format});
    }
    return out;
}

std::u32string RichParagraph::characters() const {
    std::u32string out;
    for (const Segment& p : m_segments) {
        if (p.graphic)
            out.push_back(kPlaceholder);
        else
            out += p.text;
    }
    return out;
}

std::string RichParagraph::plainText() const { return charsToUtf8(characters()); }

std::vector<std::shared_ptr<DisplayObject>> RichParagraph::graphics() const {
    std::vector<std::shared_ptr<DisplayObject>> out;
    for (const Segment& p : m_segments)
        if (p.graphic) out.push_back(p.graphic);
    return out;
}

RunFormat RichParagraph::formatAt(int index, const RunFormat& fallback) const {
    index = clampIndex(index);
    const Segment* before = nullptr;
    const Segment* after = nullptr;
    int at = 0;
    for (const Segment& p : m_segments) {
        const int size = p.graphic ? 1 : static_cast<int>(p.text.size());
        if (!p.graphic) {
            // Later runs overwrite this, so the nearest text run that starts before index wins,
            // even across graphics. With "ab" at 0 and "cd" at 2, index 2 takes the format of
            // "ab".
            if (at < index) before = &p;
            if (at + size > index && !after) after = &p;
        }
        at += size;
    }
    if (before) return before->format;
    if (after) return after->format;
    return fallback;
}

int RichParagraph::clampIndex(int index) const { return std::clamp(index, 0, length()); }

// Expects an index already clamped to 0..length(). The end matches no segment start and returns
// the list's size, which callers use as an insertion or end position.
std::size_t RichParagraph::splitAt(int index) {
    int at = 0;
    for (std::size_t i = 0; i < m_segments.size(); ++i) {
        if (at == index) return i;
        Segment& p = m_segments[i];
        const int size = p.graphic ? 1 : static_cast<int>(p.text.size());
        // A graphic has size 1, so an index strictly inside a segment can only be in text.
        if (index < at + size) { // inside a text run
            Segment tail{p.text.substr(static_cast<std::size_t>(index - at)), p.format, nullptr};
            p.text.resize(static_cast<std::size_t>(index - at));
            // May reallocate the list and invalidate p, so the tail is copied and the head
            // shortened beforehand.
            m_segments.insert(m_segments.begin() + static_cast<std::ptrdiff_t>(i) + 1, std::move(tail));
            return i + 1;
        }
        at += size;
    }
    return m_segments.size();
}

void RichParagraph::insertSegment(int index, Segment segment) {
    const std::size_t at = splitAt(clampIndex(index));
    m_segments.insert(m_segments.begin() + static_cast<std::ptrdiff_t>(at), std::move(segment));
    mergeRuns();
}

void RichParagraph::mergeRuns() {
    std::vector<Segment> merged;
    merged.reserve(m_segments.size());
    for (Segment& p : m_segments) {
        if (!p.graphic && p.text.empty()) continue;
        // Compares with merged.back() because the previous entry of m_segments may already be
        // moved from. It also joins runs that had only an empty one between them.
        if (!p.graphic && !merged.empty() && !merged.back().graphic && merged.back().format == p.format)
            merged.back().text += p.text;
        else
            merged.push_back(std::move(p));
    }
    m_segments = std::move(merged);
}

} // namespace rt
