/*
 * Holds editable styled text as two parallel sequences, characters and one format per character,
 * and turns them into a Pango layout when something needs to measure or draw it. Text edits end in
 * changed(), while edits of format, wrapping or width go through layoutChanged(); both drop the
 * layout before applyAutoSize() refits the box. Measuring methods call relayout() first, so the
 * layout is rebuilt at most once after each invalidation. User input arrives through
 * handleTextInput() and handleKeyDown(), which filter it and hand edits to userEdit(), the one
 * path that dispatches CHANGE.
 */
#include "runtime/display/TextField.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <tuple>
#include <utility>

#include "runtime/display/KeyCodes.h"
#include "runtime/display/TextHtml.h"

namespace rt {

namespace {

// Returns the attribute so the call can sit inside pango_attr_list_insert(), which takes ownership
// of it. Both indices count UTF-8 bytes, not characters, and the end is exclusive.
PangoAttribute* ranged(PangoAttribute* attr, guint start, guint end) {
    attr->start_index = start;
    attr->end_index = end;
    return attr;
}

// Multiplying by 257 spreads 8 bits evenly over 16: 0xFF becomes 0xFFFF and 0x80 becomes 0x8080.
guint16 channel16(std::uint32_t rgb, int shift) { return static_cast<guint16>(((rgb >> shift) & 0xFF) * 257); }

// The characters a format call covers: a negative begin means all of them, a
// negative end just the one at begin; kept inside the text.
std::pair<int, int> formatRange(int begin, int end, int length) {
    // With length 5, (-1, 2) gives (0, 5), (3, -1) gives (3, 4), and (5, -1) gives the empty range
    // (5, 5).
    if (begin < 0) {
        begin = 0;
        end = length;
    } else if (end < 0) {
        end = begin + 1;
    }
    // begin must be clamped first, as it is the lower bound for end; an end before begin then
    // yields an empty range.
    begin = std::clamp(begin, 0, length);
    return {begin, std::clamp(end, begin, length)};
}

} // namespace

TextField::TextField() = default;

TextField::~TextField() = default;

// Callers update m_chars and m_formats together before this. The layout is dropped ahead of
// applyAutoSize(), which would otherwise measure the old text.
void TextField::changed() {
    m_text = charsToUtf8(m_chars);
    m_layoutValid = false;
    int n = length();
    m_caret = std::clamp(m_caret, 0, n);
    m_anchor = std::clamp(m_anchor, 0, n);
    applyAutoSize();
}

int TextField::length() const { return static_cast<int>(m_chars.size()); }

// Keeps m_formats exactly as long as m_chars, which the rest of the class relies on when indexing.
// Replacing 1 to 3 of "abcd" with "X" leaves "aXd" and three formats. It refreshes nothing else,
// so the caller must follow with changed().
void TextField::replaceRange(int begin, int end, const std::u32string& chars, const TextFormat& format) {
    int n = length();
    begin = std::clamp(begin, 0, n);
    end = std::clamp(end, begin, n);
    m_chars.replace(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin), chars);
    m_formats.erase(m_formats.begin() + begin, m_formats.begin() + end);
    m_formats.insert(m_formats.begin() + begin, chars.size(), format);
}

void TextField::setText(const std::string& utf8) {
    std::u32string chars = utf8ToChars(utf8);
    // The same text in the default format again changes no pixel: nothing to
    // lay out, fit or draw anew.
    if (chars == m_chars &&
        std::all_of(m_formats.begin(), m_formats.end(), [&](const TextFormat& f) { return f == m_defaultFormat; }))
        return;
    m_chars = std::move(chars);
    m_formats.assign(m_chars.size(), m_defaultFormat);
    changed();
}

// Appended characters take the default format, not that of the last character.
void TextField::appendText(const std::string& utf8) {
    replaceRange(length(), length(), utf8ToChars(utf8), m_defaultFormat);
    changed();
}

void TextField::setHtmlText(const std::string& html) {
    StyledText styled = parseHtmlText(html, m_defaultFormat);
    if (styled.chars == m_chars && styled.formats == m_formats) return; // the same styled text again
    m_chars = std::move(styled.chars);
    m_formats = std::move(styled.formats);
    changed();
}

std::string TextField::htmlText() const { return toHtmlText(StyledText{m_chars, m_formats}); }

// Characters already in the field keep their own formats; only text added later picks up the new
// default.
void TextField::setDefaultTextFormat(const TextFormat& format) {
    m_defaultFormat = m_defaultFormat.merged(format);
    // An empty field is laid out in its default format (its line's height).
    if (m_formats.empty()) m_layoutValid = false;
}

void TextField::setTextFormat(const TextFormat& format, int begin, int end) {
    std::tie(begin, end) = formatRange(begin, end, length());
    bool changedAny = false;
    for (int i = begin; i < end; ++i) {
        TextFormat& f = m_formats[static_cast<std::size_t>(i)];
        TextFormat merged = f.merged(format);
        if (merged == f) continue;
        f = std::move(merged);
        changedAny = true;
    }
    // A format the characters have already neither moves nor recolours a glyph.
    if (changedAny) layoutChanged();
}

// A property left unset in the result means the characters differ in it. An empty range reports
// the character at begin, or the default format at the end of the text.
TextFormat TextField::getTextFormat(int begin, int end) const {
    const int n = length();
    std::tie(begin, end) = formatRange(begin, end, n);
    if (begin == end) return begin < n ? m_formats[static_cast<std::size_t>(begin)] : m_defaultFormat;
    TextFormat shared = m_formats[static_cast<std::size_t>(begin)];
    for (int i = begin + 1; i < end; ++i) {
        const TextFormat& f = m_formats[static_cast<std::size_t>(i)];
        // Once reset, a property stays unset: it either equals a later unset value or is reset
        // again.
        if (shared.font != f.font) shared.font.reset();
        if (shared.size != f.size) shared.size.reset();
        if (shared.color != f.color) shared.color.reset();
        if (shared.bold != f.bold) shared.bold.reset();
        if (shared.italic != f.italic) shared.italic.reset();
        if (shared.underline != f.underline) shared.underline.reset();
        if (shared.align != f.align) shared.align.reset();
        if (shared.leading != f.leading) shared.leading.reset();
        if (shared.letterSpacing != f.letterSpacing) shared.letterSpacing.reset();
    }
    return shared;
}

std::uint32_t TextField::textColor() const {
    return (m_formats.empty() ? m_defaultFormat : m_formats.front()).color.value_or(0);
}

// The default format changes too, so text added later gets the same colour. The mask drops
// anything above 24 bits: 0xFF112233 becomes 0x112233.
void TextField::setTextColor(std::uint32_t rgb) {
    TextFormat f;
    f.color = rgb & 0xFFFFFF;
    m_defaultFormat = m_defaultFormat.merged(f);
    setTextFormat(f);
}

void TextField::setMultiline(bool v) {
    if (m_multiline == v) return;
    m_multiline = v;
    layoutChanged();
}

void TextField::setWordWrap(bool v) {
    if (m_wordWrap == v) return;
    m_wordWrap = v;
    layoutChanged();
}

void TextField::setAutoSize(TextFieldAutoSize v) {
    if (m_autoSize == v) return;
    m_autoSize = v;
    layoutChanged(); // whether the layout keeps to the box depends on it
}

void TextField::setDisplayAsPassword(bool v) {
    if (m_password == v) return;
    m_password = v;
    layoutChanged();
}

void TextField::setWidth(double w) {
    if (std::max(0.0, w) == m_boxWidth) return;
    // Marked while the box still has its old width; layoutChanged() marks again with the new one.
    markDamaged();
    m_boxWidth = std::max(0.0, w);
    layoutChanged();
}

void TextField::setHeight(double h) {
    if (std::max(0.0, h) == m_boxHeight) return;
    markDamaged();
    m_boxHeight = std::max(0.0, h);
    // Height plays no part in the layout, so the layout stays valid. With auto-sizing on, the
    // height set here is replaced at once by the fitted one.
    applyAutoSize();
}

void TextField::layoutChanged() {
    m_layoutValid = false;
    applyAutoSize();
}

void TextField::relayout() const {
    if (m_layoutValid) return;
    m_layoutValid = true;
    // The cached width belongs to the layout being replaced.
    m_unboxedWidth.reset();
    // One star per character keeps the indices in step with m_formats. Line breaks become stars
    // too, so a masked text has no paragraph breaks.
    std::u32string shown = m_password ? std::u32string(m_chars.size(), U'*') : m_chars;
    std::string utf8 = charsToUtf8(shown);
    pango_layout_set_text(m_layout, utf8.c_str(), static_cast<int>(utf8.size()));

    // An empty field has no runs below, so this base font alone decides the height of its line.
    const TextFormat& first = m_formats.empty() ? m_defaultFormat : m_formats.front();
    PangoFontDescription* base = pango_font_description_new();
    pango_font_description_set_family(base, first.font.value_or("DejaVu Sans").c_str());
    pango_font_description_set_absolute_size(base, first.size.value_or(12) * PANGO_SCALE);
    pango_layout_set_font_description(m_layout, base);
    pango_font_description_free(base);

    PangoAttrList* attrs = pango_attr_list_new();
    guint byte = 0;
    std::size_t i = 0;
    // Groups neighbours of equal format into one run, counting bytes beside characters. In "aéb"
    // with "aé" in one format and "b" in another, the runs are bytes 0 to 3 and 3 to 4, since "é"
    // takes two bytes.
    while (i < shown.size()) {
        const TextFormat& f = m_formats[i];
        guint start = byte;
        std::size_t j = i;
        while (j < shown.size() && m_formats[j] == f) byte += static_cast<guint>(charsToUtf8(std::u32string(1, shown[j++])).size());
        pango_attr_list_insert(attrs, ranged(pango_attr_family_new(f.font.value_or("DejaVu Sans").c_str()), start, byte));
        pango_attr_list_insert(attrs, ranged(pango_attr_size_new_absolute(static_cast<int>(f.size.value_or(12) * PANGO_SCALE)), start, byte));
        pango_attr_list_insert(attrs, ranged(pango_attr_weight_new(f.bold.value_or(false) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL), start, byte));
        pango_attr_list_insert(attrs, ranged(pango_attr_style_new(f.italic.value_or(false) ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL), start, byte));
        pango_attr_list_insert(attrs, ranged(pango_attr_underline_new(f.underline.value_or(false) ? PANGO_UNDERLINE_SINGLE : PANGO_UNDERLINE_NONE), start, byte));
        std::uint32_t rgb = f.color.value_or(0);
        pango_attr_list_insert(attrs, ranged(pango_attr_foreground_new(channel16(rgb, 16), channel16(rgb, 8), channel16(rgb, 0)), start, byte));
        if (double spacing = f.letterSpacing.value_or(0); spacing != 0)
            pango_attr_list_insert(attrs, ranged(pango_attr_letter_spacing_new(static_cast<int>(spacing * PANGO_SCALE)), start, byte));
        i = j;
    }
    pango_layout_set_attributes(m_layout, attrs);
    // The layout holds its own reference to the list, so this releases only the local one.
    pango_attr_list_unref(attrs);

    // Paragraph settings come from the first character, as one layout holds one alignment.
    TextAlign align = first.align.value_or(TextAlign::Left);
    pango_layout_set_alignment(m_layout, align == TextAlign::Center  ? PANGO_ALIGN_CENTER
                                         : align == TextAlign::Right ? PANGO_ALIGN_RIGHT
                                                                     : PANGO_ALIGN_LEFT);
    pango_layout_set_justify(m_layout, align == TextAlign::Justify);
    pango_layout_set_spacing(m_layout, static_cast<int>(first.leading.value_or(0) * PANGO_SCALE));
    // Alignment needs a width even without wrapping; autoSize keeps the box snug.
    double inner = std::max(0.0, m_boxWidth - 2 * gutter());
    bool boxed = m_wordWrap || (align != TextAlign::Left && m_autoSize == TextFieldAutoSize::None);
    // A width of -1 tells Pango to neither wrap nor align against a box.
    pango_layout_set_width(m_layout, boxed ? static_cast<int>(inner * PANGO_SCALE) : -1);
    pango_layout_set_wrap(m_layout, PANGO_WRAP_WORD_CHAR);
}

PangoLayout* TextField::layout() const {
    relayout();
    return m_layout;
}

// With word wrap on, this is the widest line after wrapping, which can be narrower than the box.
// The result is in pixels, without the gutters.
double TextField::textWidth() const {
    relayout();
    PangoRectangle logical;
    pango_layout_get_extents(m_layout, nullptr, &logical);
    // Measured without the box: the width the text itself takes, on a copy,
    // so measuring leaves the layout the field is drawn with as it is (a
    // layout whose width changes is laid out again); once per layout.
    if (pango_layout_get_width(m_layout) >= 0 && !m_wordWrap) {
        if (!m_unboxedWidth) {
            PangoLayout* unboxed = pango_layout_copy(m_layout);
            pango_layout_set_width(unboxed, -1);
            pango_layout_get_extents(unboxed, nullptr, &logical);
            g_object_unref(unboxed);
            m_unboxedWidth = static_cast<double>(logical.width) / PANGO_SCALE;
        }
        return m_chars.empty() ? 0 : *m_unboxedWidth;
    }
    if (m_chars.empty()) return 0;
    int widest = 0;
    for (GSList* l = pango_layout_get_lines_readonly(m_layout); l; l = l->next) {
        PangoRectangle line;
        pango_layout_line_get_extents(static_cast<PangoLayoutLine*>(l->data), nullptr, &line);
        widest = std::max(widest, line.width);
    }
    return static_cast<double>(widest) / PANGO_SCALE;
}

double TextField::textHeight() const {
    relayout();
    PangoRectangle logical;
    pango_layout_get_extents(m_layout, nullptr, &logical);
    return static_cast<double>(logical.height) / PANGO_SCALE;
}

int TextField::numLines() const {
    relayout();
    return pango_layout_get_line_count(m_layout);
}

// With word wrap on, the width is left as set and only the height is fitted.
void TextField::applyAutoSize() {
    markDamaged(); // every change of the text or its layout comes here before the box follows
    if (m_autoSize == TextFieldAutoSize::None) return;
    double oldWidth = m_boxWidth;
    if (!m_wordWrap) {
        // Every change the layout depends on has let it go already, and a
        // fitted box does not bound it (it is laid out unboxed): measured once,
        // it serves the drawing too.
        double w = textWidth() + 2 * gutter();
        m_boxWidth = w;
        // Keeps the centre in place, or the right edge in the next case. Shrinking from 100 to 60
        // moves x by 20 for Center and by 40 for Right.
        if (m_autoSize == TextFieldAutoSize::Center) setX(x() + (oldWidth - w) / 2);
        if (m_autoSize == TextFieldAutoSize::Right) setX(x() + (oldWidth - w));
    }
    m_boxHeight = textHeight() + 2 * gutter();
}

// The box counts, not the glyphs: text running past it does not enlarge the bounds, and empty
// space inside it still takes hits.
std::optional<Rect> TextField::contentBounds(bool) const { return Rect(0, 0, m_boxWidth, m_boxHeight); }

bool TextField::hitTestContent(const Point& local) const { return Rect(0, 0, m_boxWidth, m_boxHeight).containsPoint(local); }

// The order is kept: (5, 2) puts the anchor at 5 and the caret before it at 2.
void TextField::setSelection(int begin, int end) {
    int n = length();
    m_anchor = std::clamp(begin, 0, n);
    m_caret = std::clamp(end, 0, n);
}

// New text continues the format of the character before the selection, or the default at the
// start. Unlike typed input, it ignores the field type, restriction and length limit, and sends no
// CHANGE.
void TextField::replaceSelectedText(const std::string& utf8) {
    int begin = selectionBeginIndex(), end = selectionEndIndex();
    std::u32string chars = utf8ToChars(utf8);
    TextFormat f = begin > 0 ? m_formats[static_cast<std::size_t>(begin - 1)] : m_defaultFormat;
    replaceRange(begin, end, chars, f);
    // Set before changed(), which clamps both against the new length.
    m_caret = m_anchor = begin + static_cast<int>(chars.size());
    changed();
}

// Later entries of m_restrict override earlier ones, and each '^' flips between allowing and
// refusing. "A-Z^Q" takes capitals except Q. Control characters are refused regardless, so line
// breaks enter through the Enter key instead.
bool TextField::typeable(char32_t c) const {
    if (c < 0x20 || c == 0x7F) return false;
    if (m_restrict.empty()) return true;
    std::u32string r = utf8ToChars(m_restrict);
    // A leading '^' starts from everything allowed; the loop meets the same '^' and switches to
    // refusing, so "^0-9" takes all but digits.
    bool allowed = r.front() == U'^';
    bool including = true;
    for (std::size_t i = 0; i < r.size(); ++i) {
        char32_t from = r[i];
        if (from == U'^') {
            including = !including;
            continue;
        }
        if (from == U'\\' && i + 1 < r.size()) from = r[++i];
        char32_t to = from;
        // A '-' makes a range only with a character after it; in "a-" it stands for itself.
        if (i + 2 < r.size() && r[i + 1] == U'-') {
            to = r[i + 2];
            if (to == U'\\' && i + 3 < r.size()) {
                to = r[i + 3];
                ++i;
            }
            // Leaves i on the last character of the range, which the loop then steps past.
            i += 2;
        }
        if (c >= from && c <= to) allowed = including;
    }
    return allowed;
}

void TextField::userEdit(int begin, int end, const std::u32string& chars) {
    TextFormat f = begin > 0 ? m_formats[static_cast<std::size_t>(begin - 1)] : m_defaultFormat;
    replaceRange(begin, end, chars, f);
    m_caret = m_anchor = begin + static_cast<int>(chars.size());
    changed();
    // Sent last, so listeners see the new text, caret and box.
    Event change(Event::CHANGE, true);
    dispatchEvent(change);
}

void TextField::handleTextInput(const std::string& utf8) {
    if (m_type != TextFieldType::Input) return;
    int begin = selectionBeginIndex(), end = selectionEndIndex();
    std::u32string accepted;
    for (char32_t c : utf8ToChars(utf8))
        if (typeable(c)) accepted.push_back(c);
    if (m_maxChars > 0) {
        // Selected characters count as free, since they are about to be replaced: a limit of 10
        // with 8 characters, 3 of them selected, leaves room for 5. Excess input is cut off, not
        // rejected whole.
        int room = m_maxChars - (length() - (end - begin));
        accepted.resize(static_cast<std::size_t>(std::clamp(room, 0, static_cast<int>(accepted.size()))));
    }
    // Input that is wholly refused leaves the selection untouched.
    if (accepted.empty()) return;
    userEdit(begin, end, accepted);
}

// Returns true when the key is used up, even if nothing changed, as with Backspace at the start of
// the text.
bool TextField::handleKeyDown(unsigned keyCode, unsigned, KeyModifiers mods) {
    if (m_type != TextFieldType::Input) return false;
    int begin = selectionBeginIndex(), end = selectionEndIndex(), n = length();
    auto moveCaret = [&](int to) {
        m_caret = std::clamp(to, 0, n);
        // With Shift the anchor stays behind, so the selection stretches to the caret.
        if (!mods.shift) m_anchor = m_caret;
    };
    switch (keyCode) {
    case Key::BACKSPACE:
        if (begin != end) userEdit(begin, end, U"");
        else if (m_caret > 0) userEdit(m_caret - 1, m_caret, U"");
        return true;
    case Key::DELETE:
        if (begin != end) userEdit(begin, end, U"");
        else if (m_caret < n) userEdit(m_caret, m_caret + 1, U"");
        return true;
    case Key::LEFT:
        // Without Shift, a selection collapses to its edge: Left on 2 to 5 goes to 2, wherever the
        // caret was.
        moveCaret(begin != end && !mods.shift ? begin : m_caret - 1);
        return true;
    case Key::RIGHT:
        moveCaret(begin != end && !mods.shift ? end : m_caret + 1);
        return true;
    case Key::HOME: moveCaret(0); return true;
    case Key::END: moveCaret(n); return true;
    case Key::ENTER:
        if (!m_multiline) return false;
        // A full field swallows Enter, unless a selection makes room for the line break.
        if (m_maxChars > 0 && n - (end - begin) >= m_maxChars) return true;
        userEdit(begin, end, U"\n");
        return true;
    default: return false;
    }
}

} // namespace rt
