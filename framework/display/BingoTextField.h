#pragma once
// A bitmap field: takes the place of a filtered text field F on the device
// code path. It takes F's name (F is renamed while swapped out, so a lookup
// by name reaches the bitmap field), shows a picture of F drawn with F's
// filters, and draws a new picture when its text changes.
//
// After a swap F's parent holds, bottom to top: F (hidden, horizontal scale
// 0 so it is never swapped twice), the picture, the bitmap field (never
// shown itself once a picture exists). The picture is in the tree only
// while the bitmap field is on the stage.
//
// A new picture keeps the field's visibility: a hidden field stays hidden
// when its text changes or when it arrives on the stage again.
//
// Text written through the plain text field interface (the locale, older
// code) is noticed on the next frame; setText here draws at once. With
// addTextListener, text written into F directly is followed as well.
// Property writes (visible, alpha, position, rotation, scale, size) are
// carried over also when they come through a plain display object pointer,
// such as a lookup by name gives (see propertyWritten).
#include <memory>
#include <string>

#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"

namespace fw {

class BingoTextField : public rt::TextField {
public:
    // F's name while it is swapped out.
    static constexpr const char* kSwappedSuffix = "#plain";

    // Puts a new bitmap field in F's place; F must have a parent.
    static std::shared_ptr<BingoTextField> swapIn(const std::shared_ptr<rt::TextField>& field);

    const char* className() const override { return "BingoTextField"; }

    const std::shared_ptr<rt::TextField>& textField() const { return m_textField; }
    const std::shared_ptr<rt::Sprite>& flattenedCopy() const { return m_flattenedCopy; }
    bool initialized() const { return m_initialized; }
    double auxScaleX() const { return m_auxScaleX; }
    // How many pictures were drawn so far.
    int renderCount() const { return m_renderCount; }

    void setText(const std::string& text);
    void setWidth(double w) override;
    void setHeight(double h) override;

    void flattenTextField();
    // Takes up text written through the plain text field interface now
    // rather than on the next frame.
    void syncText() { sync(); }
    void addTextListener();
    void updateText();
    void onTextFieldRemoved();
    // Puts F back and removes the bitmap field (and its picture).
    void reverse();

    BingoTextField() = default;

protected:
    // Writes to the bitmap field, through whatever pointer they come, are
    // carried over: visible, with a picture, to the picture (the bitmap
    // field stays hidden); alpha, position, rotation and vertical scale to F,
    // the horizontal scale to auxScaleX. The picture takes those at its next
    // drawing, as it is drawn from F.
    void propertyWritten(rt::DisplayProperty which) override;

private:
    void sync();

    std::shared_ptr<rt::TextField> m_textField;
    std::shared_ptr<rt::Sprite> m_flattenedCopy;
    std::string m_name;
    std::string m_syncedText;
    bool m_initialized = false;
    bool m_polled = false;
    bool m_carrying = false; // inside propertyWritten
    double m_auxScaleX = 1;
    int m_renderCount = 0;
};

} // namespace fw
