/*
 * Translates named display properties into the getter, setter and value entries that the Tweener
 * runs. Plain numeric names are looked up in one shared registry, while the two tint names are
 * taken out and become a single extra entry that moves a ratio between two colour transforms.
 * Names are checked while the entries are built, before the Tweener is called, so an exception
 * leaves no tween behind. The entries hold a raw object pointer, and the shared pointer passed
 * along as the target lets the Tweener tell whether that pointer may still be used.
 */
#include "runtime/tween/DisplayTween.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>

#include "runtime/display/MovieClip.h"

namespace rt {

namespace {

struct Accessor {
    DisplayTween::Getter get;
    DisplayTween::Setter set;
};

// The map is filled on first use and shared by all later calls, including registerProperty(),
// which adds to it or overwrites its entries.
std::map<std::string, Accessor>& registry() {
    static std::map<std::string, Accessor> named = [] {
        std::map<std::string, Accessor> m;
        m["x"] = {[](DisplayObject& o) { return o.x(); }, [](DisplayObject& o, double v) { o.setX(v); }};
        m["y"] = {[](DisplayObject& o) { return o.y(); }, [](DisplayObject& o, double v) { o.setY(v); }};
        m["scaleX"] = {[](DisplayObject& o) { return o.scaleX(); }, [](DisplayObject& o, double v) { o.setScaleX(v); }};
        m["scaleY"] = {[](DisplayObject& o) { return o.scaleY(); }, [](DisplayObject& o, double v) { o.setScaleY(v); }};
        // Only scaleX is read, so an object with scaleX 2 and scaleY 1 starts from 2 on both axes,
        // and the first write makes the axes equal.
        m["scale"] = {[](DisplayObject& o) { return o.scaleX(); },
                      [](DisplayObject& o, double v) { o.setScaleX(v); o.setScaleY(v); }};
        m["rotation"] = {[](DisplayObject& o) { return o.rotation(); },
                         [](DisplayObject& o, double v) { o.setRotation(v); }};
        m["alpha"] = {[](DisplayObject& o) { return o.alpha(); }, [](DisplayObject& o, double v) { o.setAlpha(v); }};
        // A hidden object reads as 0 whatever its alpha is, so a tween to 1 fades it in from
        // nothing. Any value above 0 makes it visible again.
        m["autoAlpha"] = {[](DisplayObject& o) { return o.visible() ? o.alpha() : 0.0; },
                          [](DisplayObject& o, double v) { o.setAlpha(v); o.setVisible(v > 0); }};
        m["width"] = {[](DisplayObject& o) { return o.width(); }, [](DisplayObject& o, double v) { o.setWidth(v); }};
        m["height"] = {[](DisplayObject& o) { return o.height(); }, [](DisplayObject& o, double v) { o.setHeight(v); }};
        // The unchecked casts rely on accessorFor(), which refuses this name for anything but a
        // MovieClip. Values are rounded to the nearest frame, so 2.6 shows frame 3.
        m["frame"] = {[](DisplayObject& o) { return static_cast<double>(static_cast<MovieClip&>(o).currentFrame()); },
                      [](DisplayObject& o, double v) { static_cast<MovieClip&>(o).gotoAndStop(static_cast<int>(std::lround(v))); }};
        return m;
    }();
    return named;
}

constexpr const char* kTint = "tint";
constexpr const char* kTintAmount = "tintAmount";

// These two names are not in the registry. Code that walks the values has to skip them, or
// accessorFor() would throw for them.
bool isTintKey(const std::string& name) { return name == kTint || name == kTintAmount; }

DisplayObject* objectOf(const std::shared_ptr<DisplayObject>& object) {
    if (!object) throw std::invalid_argument("a display tween needs an object");
    return object.get();
}

// The reference points into the registry, so callers copy the functions they want to keep.
const Accessor& accessorFor(const std::string& name, DisplayObject& object) {
    auto it = registry().find(name);
    if (it == registry().end()) throw std::invalid_argument("no tweenable display property \"" + name + "\"");
    if (name == "frame" && !dynamic_cast<MovieClip*>(&object))
        throw std::invalid_argument("\"frame\" tweens need a timeline clip");
    return it->second;
}

ColorTransform blend(const ColorTransform& a, const ColorTransform& b, double t) {
    if (t == 0.0) return a; // the ends exactly, not a rounding away
    if (t == 1.0) return b;
    // Values of t outside 0 to 1 are not clamped, so an overshooting ease carries the colour past
    // either end. Within the range, a multiplier going from 1 to 0 is 0.75 at t = 0.25.
    auto mix = [t](double x, double y) { return x + (y - x) * t; };
    ColorTransform c;
    c.redMultiplier = mix(a.redMultiplier, b.redMultiplier);
    c.greenMultiplier = mix(a.greenMultiplier, b.greenMultiplier);
    c.blueMultiplier = mix(a.blueMultiplier, b.blueMultiplier);
    c.alphaMultiplier = mix(a.alphaMultiplier, b.alphaMultiplier);
    c.redOffset = mix(a.redOffset, b.redOffset);
    c.greenOffset = mix(a.greenOffset, b.greenOffset);
    c.blueOffset = mix(a.blueOffset, b.blueOffset);
    c.alphaOffset = mix(a.alphaOffset, b.alphaOffset);
    return c;
}

// The tint a transform gets; its alpha part is kept, a tint changes colour only.
ColorTransform tinted(const ColorTransform& base, double rgb, double amount) {
    // The mask keeps the low 24 bits, which hold the 0xRRGGBB colour.
    ColorTransform t = ColorTransform::tint(static_cast<std::uint32_t>(rgb) & 0xFFFFFF, amount);
    t.alphaMultiplier = base.alphaMultiplier;
    t.alphaOffset = base.alphaOffset;
    return t;
}

struct Tint {
    std::optional<double> colour;
    double amount = 1;
};

// If a name is given twice the last one wins. "tintAmount" without "tint" leaves the colour empty,
// and an empty colour on its own adds no tint entry.
Tint tintOf(const DisplayValues& values) {
    Tint tint;
    for (const auto& [name, value] : values) {
        if (name == kTint) tint.colour = value;
        if (name == kTintAmount) tint.amount = value;
    }
    return tint;
}

// The numeric properties, bound to the object by a raw pointer: the tweener
// checks the object is alive before it calls any of them.
std::vector<TweenProperty> numeric(DisplayObject* object, const DisplayValues& values) {
    std::vector<TweenProperty> props;
    for (const auto& [name, value] : values) {
        if (isTintKey(name)) continue;
        const Accessor& a = accessorFor(name, *object);
        // The functions are copied into the lambdas, so replacing a registered property later does
        // not change tweens that already exist.
        props.push_back({[object, get = a.get] { return get(*object); },
                         [object, set = a.set](double v) { set(*object, v); }, value});
    }
    return props;
}

// A tint tweens as a ratio from 0 to 1 between two whole transforms.
struct TintBlend {
    ColorTransform from;
    ColorTransform to;
};

// The state is shared and not copied because to() fills it only when the tween starts, after this
// setter has been made.
std::function<void(double)> blendSetter(DisplayObject* object, const std::shared_ptr<TintBlend>& state) {
    return [object, state](double t) { object->setColorTransform(blend(state->from, state->to, t)); };
}

} // namespace

// The tint names cannot be overridden here, since numeric() skips them before it looks anything
// up.
void DisplayTween::registerProperty(const std::string& name, Getter get, Setter set) {
    registry()[name] = {std::move(get), std::move(set)};
}

TweenId DisplayTween::to(Tweener& tweener, const std::shared_ptr<DisplayObject>& object, double duration,
                         const DisplayValues& values, TweenOptions options) {
    DisplayObject* raw = objectOf(object);
    // The names are checked here, ahead of tweener.to(), so a bad one throws before a tween is
    // added.
    auto props = numeric(raw, values);
    if (const Tint tint = tintOf(values); tint.colour) {
        // The start transform is read when the tween starts, like any start value.
        auto blendState = std::make_shared<TintBlend>();
        // This getter does more than report a start value: it captures both transforms and then
        // returns 0 as the starting ratio. The Tweener calls it once, before the first write, so
        // the setter finds the state filled.
        props.push_back({[raw, blendState, tint] {
                             blendState->from = raw->colorTransform();
                             blendState->to = tinted(blendState->from, *tint.colour, tint.amount);
                             return 0.0;
                         },
                         blendSetter(raw, blendState), 1.0});
    }
    return tweener.to(object, duration, std::move(props), std::move(options));
}

TweenId DisplayTween::from(Tweener& tweener, const std::shared_ptr<DisplayObject>& object, double duration,
                           const DisplayValues& values, TweenOptions options) {
    DisplayObject* raw = objectOf(object);
    auto props = numeric(raw, values);
    if (const Tint tint = tintOf(values); tint.colour) {
        auto blendState = std::make_shared<TintBlend>();
        // Unlike in to(), the present transform is read right away, because Tweener::from() writes
        // the start values during the call and would otherwise change what is read.
        blendState->to = raw->colorTransform();
        blendState->from = tinted(blendState->to, *tint.colour, tint.amount);
        // Tweener::from() swaps the roles: the given value 0 becomes the start and the getter's 1
        // becomes the end. The ratio therefore runs from 0, the tinted look, to 1, the look the
        // object had.
        props.push_back({[] { return 1.0; }, blendSetter(raw, blendState), 0.0});
    }
    return tweener.from(object, duration, std::move(props), std::move(options));
}

TweenId DisplayTween::fromTo(Tweener& tweener, const std::shared_ptr<DisplayObject>& object, double duration,
                             const DisplayValues& from, const DisplayValues& to, TweenOptions options) {
    DisplayObject* raw = objectOf(object);
    std::vector<TweenRange> ranges;
    const auto ends = numeric(raw, to);
    // The end value 0 is a placeholder that the loop below replaces. The matching entries are
    // found by name, so `to` may list its properties in another order than `from`.
    for (auto& start : numeric(raw, from)) ranges.push_back({std::move(start.get), std::move(start.set), start.value, 0});
    // The counts leave the tint names out, so a tint may be given at one end only.
    if (ranges.size() != ends.size()) throw std::invalid_argument("fromTo needs the same properties at both ends");
    std::size_t i = 0;
    for (const auto& entry : from) {
        // A plain reference: clang 14 cannot capture a structured binding in a lambda.
        const auto& name = entry.first;
        if (isTintKey(name)) continue;
        auto end = std::find_if(to.begin(), to.end(), [&name](const auto& v) { return v.first == name; });
        if (end == to.end()) throw std::invalid_argument("fromTo has no end value for \"" + name + "\"");
        // The index advances only for entries that are not tints. numeric() skips the same ones in
        // the same order, so each index meets the range made from that entry.
        ranges[i++].to = end->second;
    }
    const Tint tintFrom = tintOf(from);
    const Tint tintTo = tintOf(to);
    if (tintFrom.colour || tintTo.colour) {
        const ColorTransform now = raw->colorTransform();
        auto blendState = std::make_shared<TintBlend>();
        // An end without a tint uses the object's present transform. With a tint only in `to`, the
        // colour goes from how the object looks now to the tinted look.
        blendState->from = tintFrom.colour ? tinted(now, *tintFrom.colour, tintFrom.amount) : now;
        blendState->to = tintTo.colour ? tinted(now, *tintTo.colour, tintTo.amount) : now;
        ranges.push_back({[] { return 0.0; }, blendSetter(raw, blendState), 0.0, 1.0});
    }
    return tweener.fromTo(object, duration, std::move(ranges), std::move(options));
}

} // namespace rt
