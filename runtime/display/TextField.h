#pragma once
// A text box laid out with Pango.
//
// Indices (caret, selection, format ranges, maxChars, length) count
// characters (code points). The text is drawn from (gutter(), gutter())
// inside the box; textWidth/textHeight measure the laid-out text without
// the gutters. With autoSize other than None the box follows the text
// (left: grows to the right, center: around the middle, right: to the left;
// with wordWrap only the height follows).
//
// Input fields take keyboard entry while focused (Stage::setFocus, or a
// click): typed characters pass maxChars and restrict, Backspace/Delete/
// arrows/Home/End edit and move the caret, and every change of the text by
// the user dispatches "change" (bubbling).
#include <cstdint>
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/display/MeasureLayout.h"
#include "runtime/display/InteractiveObject.h"
#include "runtime/display/TextFormat.h"

typedef struct _PangoLayout PangoLayout;
typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace rt {

enum class TextFieldType { Dynamic, Input };
enum class TextFieldAutoSize { None, Left, Center, Right };

class TextField : public InteractiveObject {
public:
    TextField();
    ~TextField() override;
    const char* className() const override { return "TextField"; }

    static constexpr double gutter() { return 2.0; }

    // The plain text ("\n" between paragraphs).
    const std::string& text() const { return m_text; }
    // Replaces the text in the default format.
    void setText(const std::string& utf8);
    void appendText(const std::string& utf8);
    // Reads <b>, <i>, <u>, <font color="#RRGGBB" size="N" face="F">, <br>,
    // <p align="left|center|right|justify"> and the entities &lt; &gt; &amp;
    // &quot; &apos; &nbsp;. Unknown tags are dropped, their text is kept.
    void setHtmlText(const std::string& html);
    // The text marked up with the same tags.
    std::string htmlText() const;
    int length() const;

    const TextFormat& defaultTextFormat() const { return m_defaultFormat; }
    // Applies to text set or typed afterwards (unset fields keep the defaults).
    void setDefaultTextFormat(const TextFormat& format);
    // Applies the set fields to characters [begin, end); begin -1 means the
    // whole text, end -1 means begin + 1.
    void setTextFormat(const TextFormat& format, int begin = -1, int end = -1);
    // The fields shared by every character of [begin, end); whole text by default.
    TextFormat getTextFormat(int begin = -1, int end = -1) const;
    // Shortcut for the colour of the whole text and the default format.
    std::uint32_t textColor() const;
    void setTextColor(std::uint32_t rgb);

    bool multiline() const { return m_multiline; }
    void setMultiline(bool v);
    bool wordWrap() const { return m_wordWrap; }
    void setWordWrap(bool v);
    TextFieldAutoSize autoSize() const { return m_autoSize; }
    void setAutoSize(TextFieldAutoSize v);
    TextFieldType type() const { return m_type; }
    void setType(TextFieldType v) { m_type = v; }
    bool selectable() const { return m_selectable; }
    void setSelectable(bool v) { m_selectable = v; }
    bool displayAsPassword() const { return m_password; }
    void setDisplayAsPassword(bool v);
    // 0 means no limit. Only limits what the user types.
    int maxChars() const { return m_maxChars; }
    void setMaxChars(int v) { m_maxChars = v < 0 ? 0 : v; }
    // Characters the user may type: ranges like "0-9a-z", single characters,
    // "^" switches to excluding (and back), "\" escapes. Empty: anything.
    const std::string& restrict() const { return m_restrict; }
    void setRestrict(std::string chars) { m_restrict = std::move(chars); }
    // Accepted, not needed: fonts come from the system.
    bool embedFonts() const { return m_embedFonts; }
    void setEmbedFonts(bool v) { m_embedFonts = v; }

    bool border() const { return m_border; }
    void setBorder(bool v) {
        if (m_border != v) markDamaged();
        m_border = v;
    }
    std::uint32_t borderColor() const { return m_borderColor; }
    void setBorderColor(std::uint32_t v) {
        if (m_borderColor != v) markDamaged();
        m_borderColor = v;
    }
    bool background() const { return m_background; }
    void setBackground(bool v) {
        if (m_background != v) markDamaged();
        m_background = v;
    }
    std::uint32_t backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(std::uint32_t v) {
        if (m_backgroundColor != v) markDamaged();
        m_backgroundColor = v;
    }

    // The box size (not a scale, unlike other objects).
    void setWidth(double w) override;
    void setHeight(double h) override;
    double boxWidth() const { return m_boxWidth; }
    double boxHeight() const { return m_boxHeight; }
    double textWidth() const;
    double textHeight() const;
    int numLines() const;

    int caretIndex() const { return m_caret; }
    int selectionBeginIndex() const { return std::min(m_anchor, m_caret); }
    int selectionEndIndex() const { return std::max(m_anchor, m_caret); }
    // Selects [begin, end) and puts the caret at end; clamped to the text.
    void setSelection(int begin, int end);
    // Replaces the selection (or inserts at the caret) without the input filters.
    void replaceSelectedText(const std::string& utf8);

    // The laid-out text for drawing (origin at (gutter(), gutter()) in the
    // field's space). Valid until the field changes.
    PangoLayout* layout() const;

    bool takesFocusOnClick() const override { return m_type == TextFieldType::Input; }
    bool handleKeyDown(unsigned keyCode, unsigned charCode, KeyModifiers mods) override;
    void handleTextInput(const std::string& utf8) override;

    std::optional<Rect> contentBounds(bool includeStrokes) const override;
    // Anywhere in the box.
    bool hitTestContent(const Point& local) const override;

private:
    void replaceRange(int begin, int end, const std::u32string& chars, const TextFormat& format);
    void changed();
    // Something the layout depends on changed: lay out again (and resize).
    void layoutChanged();
    void relayout() const;
    void applyAutoSize();
    bool typeable(char32_t c) const;
    void userEdit(int begin, int end, const std::u32string& chars);

    std::u32string m_chars;
    std::vector<TextFormat> m_formats; // one full format per character
    std::string m_text;                // m_chars as UTF-8
    TextFormat m_defaultFormat = TextFormat::defaults();

    bool m_multiline = false;
    bool m_wordWrap = false;
    TextFieldAutoSize m_autoSize = TextFieldAutoSize::None;
    TextFieldType m_type = TextFieldType::Dynamic;
    bool m_selectable = true;
    bool m_password = false;
    int m_maxChars = 0;
    std::string m_restrict;
    bool m_embedFonts = false;
    bool m_border = false;
    std::uint32_t m_borderColor = 0x000000;
    bool m_background = false;
    std::uint32_t m_backgroundColor = 0xFFFFFF;
    double m_boxWidth = 100;
    double m_boxHeight = 100;
    int m_caret = 0;
    int m_anchor = 0;

    MeasureLayout m_measure;
    PangoLayout* m_layout = m_measure.get();
    mutable bool m_layoutValid = false;
    mutable std::optional<double> m_unboxedWidth; // textWidth() of a boxed layout, measured once per layout
};

} // namespace rt
