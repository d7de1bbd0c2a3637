#pragma once
// A paragraph of rich text shown on the display list: runs of formatted
// text and inline graphics (for example smiley pictures), laid out by Pango
// and wrapped to a width.
//
// Each graphic holds its place in the text as an object replacement
// character shaped to the graphic's current size, sitting on the baseline;
// the graphic itself is a child of this object, moved to where its
// placeholder landed. The text is drawn into a bitmap child under the
// graphics, so the ordinary renderer shows it, at the scale the text is
// shown on the stage (drawn again on the next frame when that changes).
// When a graphic's size changes (a picture finished loading) the paragraph
// is laid out again on the next frame, moving everything after it.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "runtime/display/MeasureLayout.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Sprite.h"
#include "runtime/richtext/RichParagraph.h"

typedef struct _PangoLayout PangoLayout;
typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace rt {

class RichText : public Sprite {
public:
    RichText();
    ~RichText() override;
    const char* className() const override { return "RichText"; }

    const RichParagraph& paragraph() const { return m_paragraph; }
    std::vector<RichPart> parts() const { return m_paragraph.parts(); }
    // One placeholder character per graphic (for counting and filtering).
    std::string plainText() const { return m_paragraph.plainText(); }
    int length() const { return m_paragraph.length(); }

    void appendText(const std::string& utf8, const RunFormat& format);
    void appendGraphic(std::shared_ptr<DisplayObject> graphic);
    void insertText(int index, const std::string& utf8, const RunFormat& format);
    void insertGraphic(int index, std::shared_ptr<DisplayObject> graphic);
    void erase(int begin, int end);
    void clear();

    // Lines break at this width (pixels); 0 or less: only at line breaks.
    double wrapWidth() const { return m_wrapWidth; }
    void setWrapWidth(double width);

    // The laid-out text, from the origin.
    double textWidth() const { return m_textWidth; }
    double textHeight() const { return m_textHeight; }
    int numLines() const;

    // Lays out again now (also done by every change above, and on the next
    // frame after a graphic's size changed).
    void recompose();

    // The character position nearest to a local point (0..length()).
    int indexAt(const Point& local) const;
    // The caret's place before character index: x, line top, line height.
    Rect caretRect(int index) const;

protected:
    // After each layout, for subclasses that draw over the text.
    virtual void composed() {}

private:
    struct Placed {
        std::shared_ptr<DisplayObject> graphic;
        double width;
        double height;
    };
    void changed();
    void placeGraphics();
    void drawText();
    // The text's scale on the stage, each way, and whether its picture was
    // drawn at another.
    std::pair<double, double> shownScale() const;
    bool shownScaleChanged() const;
    bool graphicSizesChanged() const;
    int byteOf(int index) const;

    RichParagraph m_paragraph;
    double m_wrapWidth = 0;
    double m_textWidth = 0;
    double m_textHeight = 0;
    std::vector<int> m_charBytes; // byte offset of each character, and of the end
    std::vector<Placed> m_placed;
    std::shared_ptr<Bitmap> m_picture;
    double m_pictureScaleX = 1;
    double m_pictureScaleY = 1;

    MeasureLayout m_measure;
    PangoLayout* m_layout = m_measure.get();
};

} // namespace rt
