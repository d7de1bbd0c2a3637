#pragma once
// Tweens of display objects by property name:
//   "x" "y" "scaleX" "scaleY" "scale" (both) "rotation" "alpha" "width" "height"
//   "autoAlpha"  alpha, with the object hidden while it is 0
//   "tint"       0xRRGGBB colour through the colour transform, "tintAmount"
//                 (0..1, default 1) how much of it
//   "frame"      timeline clip frame, rounded
// and any other numeric property registered by name. Tweens are tied to the
// object weakly, so they are found and killed with the object itself as
// the Tweener target.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "runtime/display/DisplayObject.h"
#include "runtime/tween/Tweener.h"

namespace rt {

// Named values in order, e.g. {{"x", 100}, {"alpha", 0}}.
using DisplayValues = std::vector<std::pair<std::string, double>>;

class DisplayTween {
public:
    using Getter = std::function<double(DisplayObject&)>;
    using Setter = std::function<void(DisplayObject&, double)>;

    // Adds (or replaces) a named numeric property for every display object.
    static void registerProperty(const std::string& name, Getter get, Setter set);

    // A null object, an unknown name, or "frame" on an object that is not a
    // timeline clip throws std::invalid_argument and starts nothing.
    static TweenId to(Tweener& tweener, const std::shared_ptr<DisplayObject>& object, double duration,
                      const DisplayValues& values, TweenOptions options = {});
    static TweenId from(Tweener& tweener, const std::shared_ptr<DisplayObject>& object, double duration,
                        const DisplayValues& values, TweenOptions options = {});
    // `from` and `to` name the same properties.
    static TweenId fromTo(Tweener& tweener, const std::shared_ptr<DisplayObject>& object, double duration,
                          const DisplayValues& from, const DisplayValues& to, TweenOptions options = {});
};

} // namespace rt
