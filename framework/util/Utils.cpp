/*
 * Converts points and transforms between display objects through global space, and turns JSON
 * records and seconds into text. Relocation takes its matrix while the object still has its old
 * parent, then detaches and attaches it. Both dump functions use one recursive writer that fills a
 * string.
 */
#include "framework/util/Utils.h"

#include "runtime/core/DebugOut.h"

namespace fw {

rt::Point Utils::localizePoint(const rt::DisplayObject& to, const rt::DisplayObject& from, rt::Point p) {
    return to.globalToLocal(from.localToGlobal(p));
}

rt::Matrix Utils::localizeMatrix(const rt::DisplayObject& to, const rt::DisplayObject& from) {
    // The product maps from's space to global, and the inverse then maps global into to's space,
    // so the order of the factors matters.
    rt::Matrix r = from.concatenatedMatrix() * to.concatenatedMatrix().inverted();
    if (from.cacheAsBitmap() || to.cacheAsBitmap()) {
        const rt::Point origin = localizePoint(to, from);
        r.tx = origin.x;
        r.ty = origin.y;
    }
    return r;
}

void Utils::relocate(rt::DisplayObject& obj, rt::DisplayObjectContainer& to, int depth,
                     const std::function<void()>& cb) {
    // The matrix must be taken before the detach, because it depends on the parents above obj.
    obj.setMatrix(localizeMatrix(to, obj));
    // The old parent may hold the last owning reference, so this one keeps obj alive until it is
    // attached again.
    std::shared_ptr<rt::DisplayObject> keep = obj.shared_from_this();
    remove(&obj);
    if (cb) cb();
    // The child count is read after the detach and cb, so -1 still means on top if either changed
    // it.
    to.addChildAt(keep, depth == -1 ? to.numChildren() : depth);
}

void Utils::remove(rt::DisplayObject* o) {
    if (o && o->parent()) o->parent()->removeChild(*o);
}

void Utils::centerTextYAxis(const rt::DisplayObject& containerCenter, rt::TextField& text) {
    const double offset = text.parent() == &containerCenter ? 0 : containerCenter.y();
    const double containerHeight = containerCenter.height();
    text.setHeight(text.textHeight() + 5);
    text.setY((containerHeight - text.boxHeight()) / 2 + offset);
}

nlohmann::json Utils::mergeObjects(const nlohmann::json& objectA, const nlohmann::json& objectB) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto* src : {&objectA, &objectB}) {
        if (!src->is_object()) continue;
        // The merge is shallow: a nested object in objectB replaces the one in objectA whole.
        for (const auto& [k, v] : src->items()) out[k] = v;
    }
    return out;
}

std::string Utils::getTimeAsString(std::int32_t time) {
    const std::int32_t s = time % 60;
    time /= 60;
    const std::int32_t m = time % 60;
    time /= 60;
    const std::int32_t h = time % 24;
    const std::int32_t d = time / 24;
    if (d > 0) return std::to_string(d) + "d " + std::to_string(h) + "h";
    if (h > 0) return std::to_string(h) + "h " + std::to_string(m) + "m";
    if (m > 0) return std::to_string(m) + "m " + std::to_string(s) + "s";
    return std::to_string(s) + "s";
}

double Utils::findValueTwoPoints(Span2 rangeCondition, Span2 rangeValues, double value) {
    // With {0, 100}, {10, 20} and 15 this is 100 - 100 * 5 / 10 = 50. The ends of rangeValues must
    // differ, since their distance is the divisor.
    return rangeCondition.y -
           (rangeCondition.y - rangeCondition.x) * (rangeValues.y - value) / (rangeValues.y - rangeValues.x);
}

namespace {

std::string valueText(const nlohmann::json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); }

void traceLines(const nlohmann::json& obj, int level, std::string& out) {
    if (!obj.is_structured() || level >= Utils::kMaxTraceDepth) return;
    for (const auto& [name, value] : obj.items()) {
        out.append(static_cast<std::size_t>(level), '\t');
        out += "[" + name + "] -> " + valueText(value) + "\n";
        traceLines(value, level + 1, out);
    }
}

} // namespace

std::string Utils::deepTraceStr(const nlohmann::json& obj, int level) {
    std::string out;
    traceLines(obj, level, out);
    return out;
}

void Utils::deepTrace(const nlohmann::json& obj, int level) {
    const std::string all = deepTraceStr(obj, level);
    std::size_t start = 0;
    while (start < all.size()) {
        // A newline is found each time, because traceLines ends its entries with one.
        const std::size_t end = all.find('\n', start);
        rt::debugOut(std::string_view(all).substr(start, end - start));
        start = end + 1;
    }
}

} // namespace fw
