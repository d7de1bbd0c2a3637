/*
 * Checks a definition's names, numbers and lists without changing them. The list checks walk from
 * the front and give the index of the first entry that breaks the rule, so a caller can point at
 * it.
 */
#include "runtime/assets/LibraryValueRules.h"

#include <cctype>
#include <set>
#include <string>

namespace rt::library {

bool validClassName(std::string_view name) {
    if (name.empty() || !(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_')) return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '-')) return false;
    return true;
}

// Takes the first '/' and the last '@': "Pair/x@12" passes, with "Pair" held to the authored rule.
bool validInlineClassName(std::string_view name) {
    const std::size_t slash = name.find('/');
    const std::size_t at = name.rfind('@');
    return slash != std::string_view::npos && at != std::string_view::npos && at > slash &&
           validClassName(name.substr(0, slash));
}

// NaN fails both comparisons and so is refused.
bool isUnit(double v) { return v >= 0 && v <= 1; }

std::size_t childNamedTwice(const std::vector<ChildDef>& children) {
    std::set<std::string_view> names;
    for (std::size_t i = 0; i < children.size(); ++i)
        if (!children[i].name.empty() && !names.insert(children[i].name).second) return i;
    return kNone;
}

std::size_t frameLabelledTwice(const std::vector<FrameDef>& frames) {
    std::set<std::string_view> labels;
    for (std::size_t i = 0; i < frames.size(); ++i)
        if (!frames[i].label.empty() && !labels.insert(frames[i].label).second) return i;
    return kNone;
}

// Equal neighbours pass: 0, 0.5, 0.5, 1 gives kNone, while 0, 0.6, 0.4 gives 2.
std::size_t stopOutOfOrder(const std::vector<GradientStopDef>& stops) {
    for (std::size_t i = 0; i < stops.size(); ++i)
        if (!isUnit(stops[i].ratio) || (i > 0 && stops[i].ratio < stops[i - 1].ratio)) return i;
    return kNone;
}

} // namespace rt::library
