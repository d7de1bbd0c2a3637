/*
 * Lays out a paragraph with Pango and shows it as a bitmap of the text plus the inline graphics as
 * children. Edits go to the paragraph and then through changed() to recompose(), which rebuilds
 * the text, byte offsets and attributes, measures the result, and then draws the text, places the
 * graphics and calls composed(). The frame listener repeats the layout when a graphic's size
 * differs from the recorded one, and redraws only the text when just the shown scale differs. The
 * paragraph counts characters while Pango counts UTF-8 bytes; m_charBytes translates between the
 * two.
 */
#include "runtime/richtext/RichText.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

#include "runtime/display/TextHtml.h"

namespace rt {

namespace {

// Outside text (a chat line) must not ask for an unbounded picture.
constexpr double kMaxPictureSide = 2048;

// Multiplying by 257 repeats the byte in both halves, so 0xFF becomes 0xFFFF and 0x80 becomes
// 0x8080.
guint16 channel16(std::uint32_t rgb, int shift) { return static_cast<guint16>(((rgb >> shift) & 0xFF) * 257); }

// The range is in UTF-8 bytes with end exclusive. The attribute list takes ownership when the
// attribute is inserted, so callers don't free it.
PangoAttribute* ranged(PangoAttribute* a, int start, int end) {
    a->start_index = static_cast<guint>(start);
    a->end_index = static_cast<guint>(end);
    return a;
}

// Non-finite, zero and negative lengths become 0, and the cap keeps the product well inside an
// int.
int toPango(double px) {
    if (!std::isfinite(px) || px <= 0) return 0;
    return static_cast<int>(std::lround(std::min(px, kMaxPictureSide) * PANGO_SCALE));
}

double fromPango(int units) { return static_cast<double>(units) / PANGO_SCALE; }

} // namespace

RichText::RichText()
    : m_picture(make<Bitmap>()) {
    pango_layout_set_wrap(m_layout, PANGO_WRAP_WORD_CHAR);
    m_picture->setPixelSnapping(PixelSnapping::Always);
    addChild(m_picture);
    addEventListener(Event::ENTER_FRAME, [this](Event&) {
        if (graphicSizesChanged()) recompose();
        else if (shownScaleChanged()) drawText();
    });
    // During this constructor composed() resolves to the empty version here, so a subclass has to
    // make its first update itself.
    recompose();
}

RichText::~RichText() = default;

void RichText::appendText(const std::string& utf8, const RunFormat& format) {
    m_paragraph.appendText(utf8, format);
    changed();
}

void RichText::appendGraphic(std::shared_ptr<DisplayObject> graphic) {
    m_paragraph.appendGraphic(std::move(graphic));
    changed();
}

void RichText::insertText(int index, const std::string& utf8, const RunFormat& format) {
    m_paragraph.insertText(index, utf8, format);
    changed();
}

void RichText::insertGraphic(int index, std::shared_ptr<DisplayObject> graphic) {
    m_paragraph.insertGraphic(index, std::move(graphic));
    changed();
}

void RichText::erase(int begin, int end) {
    m_paragraph.erase(begin, end);
    changed();
}

void RichText::clear() {
    m_paragraph.clear();
    changed();
}

void RichText::setWrapWidth(double width) {
    m_wrapWidth = std::isfinite(width) && width > 0 ? width : 0;
    recompose();
}

int RichText::numLines() const { return pango_layout_get_line_count(m_layout); }

void RichText::changed() {
    // Graphics that left the paragraph leave this object too.
    const auto kept = m_paragraph.graphics();
    // m_placed still describes the layout before the edit, so this must run before recompose()
    // clears it. The parent check spares a graphic that has meanwhile been put under another
    // parent.
    for (const Placed& p : m_placed) {
        if (std::find(kept.begin(), kept.end(), p.graphic) == kept.end() && p.graphic->parent() == this)
            removeChild(*p.graphic);
    }
    recompose();
}

void RichText::recompose() {
    const std::u32string chars = m_paragraph.characters();
    const std::string utf8 = charsToUtf8(chars);
    // The byte lengths must agree with what charsToUtf8 writes. "a€b" gives 0, 1, 4 and a final 5;
    // that extra entry lets the position after the last character be looked up too.
    m_charBytes.clear();
    m_charBytes.reserve(chars.size() + 1);
    int byte = 0;
    for (char32_t c : chars) {
        m_charBytes.push_back(byte);
        byte += c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
    }
    m_charBytes.push_back(byte);
    pango_layout_set_text(m_layout, utf8.c_str(), static_cast<int>(utf8.size()));

    PangoFontDescription* base = pango_font_description_from_string("DejaVu Sans");
    pango_font_description_set_absolute_size(base, 12 * PANGO_SCALE);
    pango_layout_set_font_description(m_layout, base);
    pango_font_description_free(base);

    PangoAttrList* attrs = pango_attr_list_new();
    m_placed.clear();
    int start = 0;
    for (const RichPart& part : m_paragraph.parts()) {
        if (const auto* run = std::get_if<TextRun>(&part)) {
            // The run's text is UTF-8, so size() is already in bytes. parts() and characters()
            // walk the same segments in the same order, which keeps start in step with the
            // layout's text.
            const int end = start + static_cast<int>(run->text.size());
            const RunFormat& f = run->format;
            pango_attr_list_insert(attrs, ranged(pango_attr_family_new(f.font.c_str()), start, end));
            // A zero, negative or non-finite size would come out as 0; at least one Pango unit is
            // kept.
            pango_attr_list_insert(attrs, ranged(pango_attr_size_new_absolute(std::max(1, toPango(f.size))), start, end));
            pango_attr_list_insert(attrs, ranged(pango_attr_weight_new(f.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL), start, end));
            pango_attr_list_insert(attrs, ranged(pango_attr_foreground_new(channel16(f.color, 16), channel16(f.color, 8),
                                                                           channel16(f.color, 0)), start, end));
            start = end;
        } else {
            const auto& graphic = std::get<InlineGraphic>(part).graphic;
            // Measured in the graphic's own coordinates and then scaled, so its rotation does not
            // count. The absolute value gives a mirrored graphic positive room.
            const Rect bounds = graphic->getBounds(graphic.get());
            const double w = bounds.width * std::abs(graphic->scaleX());
            const double h = bounds.height * std::abs(graphic->scaleY());
            m_placed.push_back({graphic, w, h});
            // y runs downwards from the baseline, so starting at minus the height makes the box
            // stand on it.
            PangoRectangle box{0, -toPango(h), toPango(w), toPango(h)};
            const int end = start + 3; // U+FFFC is three bytes
            pango_attr_list_insert(attrs, ranged(pango_attr_shape_new(&box, &box), start, end));
            start = end;
        }
    }
    pango_layout_set_attributes(m_layout, attrs);
    // The layout holds its own reference to the list.
    pango_attr_list_unref(attrs);
    pango_layout_set_width(m_layout, m_wrapWidth > 0 ? toPango(m_wrapWidth) : -1);

    PangoRectangle logical;
    pango_layout_get_extents(m_layout, nullptr, &logical);
    m_textWidth = fromPango(logical.x + logical.width);
    m_textHeight = fromPango(logical.y + logical.height);

    // composed() comes last so that a subclass finds the sizes measured and the graphics already
    // added as children.
    drawText();
    placeGraphics();
    composed();
}

void RichText::placeGraphics() {
    // m_placed is in text order, so the nth placeholder belongs to its nth entry. This relies on
    // the paragraph never letting a literal placeholder in as text.
    std::size_t next = 0;
    const std::u32string chars = m_paragraph.characters();
    PangoLayoutIter* iter = pango_layout_get_iter(m_layout);
    for (std::size_t i = 0; i < chars.size() && next < m_placed.size(); ++i) {
        if (chars[i] != RichParagraph::kPlaceholder) continue;
        const Placed& p = m_placed[next++];
        // Move the iterator to the placeholder's line to read its baseline.
        while (pango_layout_iter_get_index(iter) < m_charBytes[i] && pango_layout_iter_next_char(iter)) {}
        const double baseline = fromPango(pango_layout_iter_get_baseline(iter));
        PangoRectangle pos;
        pango_layout_index_to_pos(m_layout, m_charBytes[i], &pos);
        // The width is negative for right-to-left text, so the smaller edge is the left one.
        const double left = fromPango(std::min(pos.x, pos.x + pos.width));
        // The graphic's drawn content may not start at its origin.
        const Rect bounds = p.graphic->matrix().transformRect(p.graphic->getBounds(p.graphic.get()));
        // The offset from the drawn left edge to the graphic's origin, whatever its present
        // position. A circle of radius 6 centred on its origin at x 10 has bounds.x 4, so dx is 6
        // and its edge lands exactly on left.
        const double dx = p.graphic->x() - bounds.x;
        const double dy = p.graphic->y() - bounds.y;
        p.graphic->setPosition(left + dx, baseline - p.height + dy);
        if (p.graphic->parent() != this) addChild(p.graphic);
    }
    pango_layout_iter_free(iter);
}

std::pair<double, double> RichText::shownScale() const {
    // Drawn at the size it is shown, so a glyph's thin stem lands on the
    // stage's pixels instead of being sampled out of a picture of another
    // size. Far off sizes (a text zoomed to nothing) keep a picture in reach.
    const Matrix m = concatenatedMatrix();
    const auto bounded = [](double v) { return std::isfinite(v) ? std::clamp(v, 1.0 / 16, 16.0) : 1.0; };
    // The lengths of the transformed unit axes, so turning alone changes nothing: a quarter turn
    // has a 0 and b 1, still scale 1. The lower bound also keeps the divisions in drawText()
    // finite.
    return {bounded(std::hypot(m.a, m.b)), bounded(std::hypot(m.c, m.d))};
}

bool RichText::shownScaleChanged() const {
    // The picture is missing only when the text has no area, and scaling does not change that.
    if (!m_picture->bitmapData()) return false;
    const auto [sx, sy] = shownScale();
    // The relative tolerance keeps rounding noise in the matrix from causing a redraw on every
    // frame.
    return std::abs(sx - m_pictureScaleX) > 1e-6 * sx || std::abs(sy - m_pictureScaleY) > 1e-6 * sy;
}

void RichText::drawText() {
    const auto [sx, sy] = shownScale();
    // Rounded up to keep a partly covered last pixel: a width of 100.3 at scale 2 needs 201
    // pixels. Text beyond the cap is not drawn.
    const int w = static_cast<int>(std::ceil(std::clamp(m_textWidth * sx, 0.0, kMaxPictureSide)));
    const int h = static_cast<int>(std::ceil(std::clamp(m_textHeight * sy, 0.0, kMaxPictureSide)));
    if (w <= 0 || h <= 0) {
        m_picture->setBitmapData(nullptr);
        return;
    }
    m_pictureScaleX = sx;
    m_pictureScaleY = sy;
    // Undoes the enlargement: text 100 wide shown at scale 2 is drawn 200 pixels wide and
    // displayed at 0.5, so one picture pixel meets one stage pixel.
    m_picture->setScaleX(1 / sx);
    m_picture->setScaleY(1 / sy);
    auto data = std::make_shared<BitmapData>(w, h, true, 0x00000000);
    // The surface borrows the bitmap's memory, so data must outlive it. Drawing is flushed and the
    // surface destroyed before the bitmap is marked changed and handed over.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(data->data()),
                                                                   CAIRO_FORMAT_ARGB32, w, h, data->strideBytes());
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, sx, sy);
    pango_cairo_show_layout(cr, m_layout);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    data->markChanged();
    m_picture->setBitmapData(std::move(data));
}

bool RichText::graphicSizesChanged() const {
    for (const Placed& p : m_placed) {
        const Rect bounds = p.graphic->getBounds(p.graphic.get());
        // An exact comparison works because this is the same formula as in recompose(). Change
        // both together, or every frame would lay the text out again.
        if (bounds.width * std::abs(p.graphic->scaleX()) != p.width ||
            bounds.height * std::abs(p.graphic->scaleY()) != p.height)
            return true;
    }
    return false;
}

int RichText::byteOf(int index) const {
    if (m_charBytes.empty()) return 0;
    return m_charBytes[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(m_charBytes.size()) - 1))];
}

int RichText::indexAt(const Point& local) const {
    int byte = 0;
    int trailing = 0;
    pango_layout_xy_to_index(m_layout, toPango(std::max(0.0, local.x)), toPango(std::max(0.0, local.y)), &byte,
                             &trailing);
    const auto it = std::lower_bound(m_charBytes.begin(), m_charBytes.end(), byte);
    const int index = static_cast<int>(it - m_charBytes.begin());
    // trailing counts the characters to step past when the point is in the far half of a glyph. In
    // "a€b" the right half of "€" gives byte 1 and trailing 1, so the result is 2.
    return std::clamp(index + trailing, 0, length());
}

Rect RichText::caretRect(int index) const {
    PangoRectangle strong;
    pango_layout_get_cursor_pos(m_layout, byteOf(index), &strong, nullptr);
    return {fromPango(strong.x), fromPango(strong.y), 1, fromPango(strong.height)};
}

} // namespace rt
