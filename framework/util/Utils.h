#pragma once
// Display and debugging helpers: moving display objects between parents
// while they keep their place on screen, converting points and transforms
// between the spaces of two objects, centring a text field, merging records,
// spans of time as short text, and the record dump used when looking at
// service replies.
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "runtime/display/DisplayObject.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Geometry.h"
#include "runtime/display/TextField.h"

namespace fw {

struct Span2 {
    double x = 0;
    double y = 0;
};

class Utils {
public:
    // Dumps stop descending at this depth so a very deep record cannot
    // exhaust the stack.
    static constexpr int kMaxTraceDepth = 32;

    // The transform that maps the local space of from into that of to.
    static rt::Matrix localizeMatrix(const rt::DisplayObject& to, const rt::DisplayObject& from);
    // A point of from's space in to's space, through global space.
    static rt::Point localizePoint(const rt::DisplayObject& to, const rt::DisplayObject& from, rt::Point p = {});
    // Moves obj under to at child index depth (-1: on top), keeping its
    // place, size and rotation on screen; cb runs between the detach and
    // the attach.
    static void relocate(rt::DisplayObject& obj, rt::DisplayObjectContainer& to, int depth = -1,
                         const std::function<void()>& cb = {});
    // Detaches o from its parent; a missing object or one without parent is ignored.
    static void remove(rt::DisplayObject* o);
    // Sizes the field to its text (+5 px) and centres it vertically on the container.
    static void centerTextYAxis(const rt::DisplayObject& containerCenter, rt::TextField& text);

    // Every field of a, then every field of b (b wins on a shared name).
    static nlohmann::json mergeObjects(const nlohmann::json& objectA, const nlohmann::json& objectB);
    // "1d 1h", "1h 0m", "1m 5s", "59s"; remainders keep the sign of time.
    static std::string getTimeAsString(std::int32_t time);
    // The linear map taking rangeValues.x to rangeCondition.x and
    // rangeValues.y to rangeCondition.y, applied without clamping.
    static double findValueTwoPoints(Span2 rangeCondition, Span2 rangeValues, double value);
    static void deepTrace(const nlohmann::json& obj, int level = 0);
    static std::string deepTraceStr(const nlohmann::json& obj, int level = 0);
};

} // namespace fw
