#include "runtime/render/DrawingKinds.h"

#include <typeinfo>

#include "runtime/display/Bitmap.h"
#include "runtime/display/MaskUse.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"

namespace rt {

// What an object draws of its own, by its class. The walk asks it of every
// object it reaches, and a dynamic_cast searches the class graph each time:
// the exact classes scenes are made of are told by their type alone, and a
// container (no shape, bitmap or text field is one) can only be a sprite.
OwnDrawing ownDrawing(const DisplayObject& o) {
    const std::type_info& type = typeid(o);
    if (type == typeid(MovieClip) || type == typeid(Sprite)) return OwnDrawing::Sprite;
    if (type == typeid(Shape)) return OwnDrawing::Shape;
    if (type == typeid(Bitmap)) return OwnDrawing::Bitmap;
    if (type == typeid(TextField)) return OwnDrawing::Text;
    if (o.childList()) return dynamic_cast<const Sprite*>(&o) ? OwnDrawing::Sprite : OwnDrawing::Nothing;
    if (dynamic_cast<const Shape*>(&o)) return OwnDrawing::Shape;
    if (dynamic_cast<const Bitmap*>(&o)) return OwnDrawing::Bitmap;
    if (dynamic_cast<const TextField*>(&o)) return OwnDrawing::Text;
    return OwnDrawing::Nothing;
}

// A mask is drawn only as the coverage of what it masks, never as itself.
bool usedAsMask(const DisplayObject& o) {
    const MaskUse* use = o.findAttached<MaskUse>();
    return use && use->users > 0;
}

bool onlyAlpha(const ColorTransform& t) {
    return t.redMultiplier == 1 && t.greenMultiplier == 1 && t.blueMultiplier == 1 && t.redOffset == 0 &&
           t.greenOffset == 0 && t.blueOffset == 0 && t.alphaOffset == 0;
}

cairo_operator_t cairoOperator(BlendMode mode) {
    switch (mode) {
    case BlendMode::Multiply: return CAIRO_OPERATOR_MULTIPLY;
    case BlendMode::Screen: return CAIRO_OPERATOR_SCREEN;
    case BlendMode::Overlay: return CAIRO_OPERATOR_OVERLAY;
    case BlendMode::Add: return CAIRO_OPERATOR_ADD;
    case BlendMode::Normal: break;
    }
    return CAIRO_OPERATOR_OVER;
}

ColorTransform ownTransform(const ColorTransform& inherited, const ColorTransform& own, double alpha) {
    ColorTransform ct = inherited;
    ct.concat(own);
    ct.alphaMultiplier *= alpha;
    return ct;
}

} // namespace rt
