/*
 * Draws display objects with their filters into bitmaps, and on devices swaps filtered text fields
 * in a tree for bitmap fields that show such pictures. The tree walks pick the fields with
 * shouldFlatten and leave the swap to BingoTextField, which calls back into flattenDisplayObject
 * for each picture. Swapping changes the child lists being walked, so the walks either correct
 * their index or work on a copy. Around a timeline jump the order is fixed: plain fields back,
 * jump, swap again.
 */
#include "framework/display/GPUTools.h"

#include <cmath>
#include <cstring>
#include <numbers>

#include "framework/assets/DeviceProfile.h"
#include "framework/dev/Dev.h"
#include "framework/display/BingoTextField.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapData.h"
#include "runtime/render/DrawInto.h"
#include "runtime/render/FilterChain.h"
#include "runtime/render/Surface.h"

namespace fw {

namespace {

bool onDevice() { return DeviceProfile::current().mobile; }

// The bitmap's pixels run through the object's filters.
void applyFilters(rt::BitmapData& bitmap, const rt::FilterList& filters) {
    if (filters.empty() || bitmap.width() == 0 || bitmap.height() == 0) return;
    rt::Surface surface(bitmap.width(), bitmap.height());
    const auto rowBytes = static_cast<std::size_t>(bitmap.strideBytes());
    surface.beginPixels();
    // Copied row by row, since the surface hands out its rows one at a time and need not space
    // them as the bitmap does.
    for (int y = 0; y < bitmap.height(); ++y)
        std::memcpy(surface.row(y), bitmap.data() + static_cast<std::size_t>(y) * bitmap.width(), rowBytes);
    surface.endPixels();
    rt::applyFilterChain(surface, filters);
    surface.beginPixels();
    for (int y = 0; y < bitmap.height(); ++y)
        std::memcpy(bitmap.data() + static_cast<std::size_t>(y) * bitmap.width(), surface.row(y), rowBytes);
    // The pixels were written straight through data(), so the bitmap has to be told of the change.
    bitmap.markChanged();
}

} // namespace

// A swapped-out field has horizontal scale 0 and fails this test, so a later walk passes it by.
// BingoTextField::flattenTextField puts the real scale back before it asks, and sets 0 again
// afterwards.
bool GPUTools::shouldFlatten(const rt::DisplayObject* object) {
    return object && !object->filters().empty() && object->width() > 0 && object->height() > 0 &&
           object->scaleX() > 0 && object->scaleY() > 0;
}

std::shared_ptr<rt::Sprite> GPUTools::flattenDisplayObject(rt::DisplayObject& object) { return flatten(object, 1, 0); }

std::shared_ptr<rt::Sprite> GPUTools::flattenDisplayObjectWithSizeTolerance(rt::DisplayObject& object) {
    // The box is enlarged before the filters add their margins: an object of 100 by 40 is given
    // 150 by 60.
    return flatten(object, 1.5, 50);
}

std::shared_ptr<rt::Sprite> GPUTools::flatten(rt::DisplayObject& object, double sizeFactor, double roomAbove) {
    const double theta = object.rotation();
    // Turned upright so that width and height measure the plain box and the picture is drawn
    // unrotated. The rotation goes onto the copy at the end, and back onto the object.
    if (theta != 0) object.setRotation(0);

    const double w = object.width() * sizeFactor;
    const double h = object.height() * sizeFactor;
    rt::Rect bounds{0, 0, w, h};
    const rt::Rect source{0, 0, std::ceil(w), std::ceil(h)};
    // Each filter is measured against the plain box, not against the previous filter's result, and
    // the canvas covers the union. For a box of 100 by 40 and a filter reaching 5 pixels out on
    // every side, the canvas is 110 by 50 and dx and dy are both 10.
    for (const rt::Filter& filter : object.filters()) bounds = bounds.unionWith(rt::filterOutputBounds(filter, source));
    const int canvasW = static_cast<int>(std::ceil(bounds.width));
    const int canvasH = static_cast<int>(std::ceil(bounds.height));
    const double dx = canvasW - w;
    const double dy = canvasH - h;
    // The canvas corner in the parent's coordinates, with half the growth on each side. An object
    // at x 200 with dx 10 gives 195.
    rt::Point p{object.x() - dx / 2, object.y() - roomAbove - dy / 2};

    auto pixels = std::make_shared<rt::BitmapData>(canvasW, canvasH, true, 0x00000000);
    rt::Matrix toCanvas = object.matrix();
    // The object's matrix maps into the parent, so subtracting the corner maps into the canvas:
    // the origin at x 200 lands on canvas column 5.
    toCanvas.translate(-p.x, -p.y);
    rt::drawInto(*pixels, object, toCanvas, object.colorTransform(), std::nullopt, true);
    applyFilters(*pixels, object.filters());

    auto copy = rt::make<rt::Sprite>();
    // A picture takes no pointer events of its own: they go where they would
    // have gone without it (the hit area, the clip), and a press and its
    // release never land on two copies drawn one after the other.
    copy->setMouseEnabled(false);
    copy->setMouseChildren(false);
    copy->setAlpha(object.alpha());
    auto bitmap = rt::make<rt::Bitmap>(pixels, rt::PixelSnapping::Auto, true);
    bitmap->setY(-roomAbove);
    copy->addChild(bitmap);

    if (theta != 0) {
        if (std::floor(theta) != 0) {
            const double r = theta * std::numbers::pi / 180;
            p.x += std::cos(r) * (-dx) - std::sin(r) * (-dy) + dx;
            p.y += std::sin(r) * (-dx) + std::cos(r) * (-dy) + dy;
        }
        copy->setRotation(theta);
        object.setRotation(theta);
    }
    copy->setPosition(p.x, p.y);
    return copy;
}

void GPUTools::replaceTextfields(rt::DisplayObjectContainer* container) {
    if (!container || !onDevice()) return;
    // The child count is read anew on each turn because swapIn inserts above the field. With a
    // field at 2 on the stage, the picture goes to 3 and the bitmap field to 4; the walk passes
    // through both, and the type test keeps the bitmap field from being swapped itself.
    for (int i = 0; i < container->numChildren(); ++i) {
        std::shared_ptr<rt::DisplayObject> child = container->getChildAt(i);
        if (auto field = std::dynamic_pointer_cast<rt::TextField>(child)) {
            if (!dynamic_cast<BingoTextField*>(field.get()) && shouldFlatten(field.get())) BingoTextField::swapIn(field);
        } else if (auto inner = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(child)) {
            replaceTextfields(inner.get());
        }
    }
}

// Makes no device check of its own; stopAtFrame does that before calling.
void GPUTools::replaceTextOnly(rt::DisplayObjectContainer& container) {
    for (int i = 0; i < container.numChildren(); ++i) {
        std::shared_ptr<rt::DisplayObject> child = container.getChildAt(i);
        if (auto bitmapField = std::dynamic_pointer_cast<BingoTextField>(child)) {
            // A new frame brought a new field under this name: the old
            // bitmap field and its picture go.
            std::shared_ptr<rt::DisplayObject> member = container.getChildByName(bitmapField->name());
            // The old field was renamed when it was swapped out, so the name normally leads to the
            // bitmap field itself. Another plain object found under it is the newcomer.
            if (member && !dynamic_cast<BingoTextField*>(member.get()) && member != bitmapField->textField()) {
                const int before = container.numChildren();
                bitmapField->onTextFieldRemoved();
                if (bitmapField->parent()) container.removeChild(*bitmapField);
                // The picture lies below the bitmap field, so both removals shift later children
                // down. With the pair at 4 and 5, i drops from 5 to 3 and the loop goes on at 4,
                // the child that followed them.
                i -= before - container.numChildren();
            }
        } else if (auto field = std::dynamic_pointer_cast<rt::TextField>(child)) {
            if (shouldFlatten(field.get())) BingoTextField::swapIn(field);
        } else if (auto inner = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(child)) {
            replaceTextOnly(*inner);
        }
    }
}

void GPUTools::reverseBingoTextfields(rt::DisplayObjectContainer* container) {
    if (!container || !onDevice()) return;
    for (int i = 0; i < container->numChildren(); ++i) {
        std::shared_ptr<rt::DisplayObject> child = container->getChildAt(i);
        if (auto bitmapField = std::dynamic_pointer_cast<BingoTextField>(child)) {
            const int before = container->numChildren();
            bitmapField->reverse();
            // For field, picture, bitmap field and label at 0 to 3, reverse() at 2 leaves two
            // children; i becomes 0 and the next turn reads the label at 1.
            i -= before - container->numChildren();
        } else if (auto inner = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(child)) {
            reverseBingoTextfields(inner.get());
        }
    }
}

void GPUTools::stopAtFrame(rt::MovieClip& clip, const FrameRef& frame) {
    // Must come before the jump, so the timeline moves with the plain fields under their own
    // names, with their own scale and visibility.
    reverseBingoTextfields(&clip);
    try {
        if (const int* number = std::get_if<int>(&frame))
            clip.gotoAndStop(*number);
        else
            clip.gotoAndStop(std::get<std::string>(frame));
    } catch (const std::invalid_argument&) {
        // A missing label goes no further than the log, so the fields put back above are still
        // swapped in again below.
        Dev::log("stopAtFrame(" + clip.name() + ", " + std::get<std::string>(frame) + "): Label missing. Ignoring");
    }
    if (onDevice()) replaceTextOnly(clip);
}

void GPUTools::syncBingoTextfields(rt::DisplayObjectContainer* container) {
    if (!container || !onDevice()) return;
    // Syncing may draw a new picture, which removes and inserts children in this very container; a
    // loop over the live list would lose its place.
    for (const auto& child : std::vector(container->children())) {
        if (auto* bitmapField = dynamic_cast<BingoTextField*>(child.get()))
            bitmapField->syncText();
        else if (auto* inner = dynamic_cast<rt::DisplayObjectContainer*>(child.get()))
            syncBingoTextfields(inner);
    }
}

void GPUTools::setText(rt::TextField& field, const std::string& text) {
    // Through the plain interface a bitmap field would notice the text only on the next frame; its
    // own setText passes it on and redraws at once.
    if (auto* bitmapField = dynamic_cast<BingoTextField*>(&field))
        bitmapField->setText(text);
    else
        field.setText(text);
}

} // namespace fw
