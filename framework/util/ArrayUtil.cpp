/*
 * Compares and searches arrays of JSON values, with loose equality underneath. The key searches
 * test each element's fields with a predicate, then either stop at the first match or collect them
 * all; the single-key forms wrap their key in a one-field object and take the same path. Results
 * are copies, and the input arrays are left unchanged.
 */
#include "framework/util/ArrayUtil.h"

#include <cmath>
#include <cstdlib>

#include "framework/util/StringUtil.h"

namespace fw {

namespace {

double asNumber(const nlohmann::json& v) {
    if (v.is_number()) return v.get<double>();
    if (v.is_boolean()) return v.get<bool>() ? 1.0 : 0.0;
    if (v.is_null()) return 0.0;
    if (v.is_string()) {
        const std::string t = StringUtil::trim(v.get<std::string>());
        if (t.empty()) return 0.0;
        char* end = nullptr;
        const double d = std::strtod(t.c_str(), &end);
        // The whole trimmed text must read as a number: "12" gives 12, but "12px" stops early and
        // gives NaN.
        return end == t.c_str() + t.size() ? d : std::nan("");
    }
    return std::nan("");
}

// Also guards the e[k] reads below, since a const JSON object must not be indexed by a key it
// lacks.
bool hasField(const nlohmann::json& e, const std::string& key) { return e.is_object() && e.contains(key); }

template <class Pred>
ArrayUtil::Values filter(const ArrayUtil::Values& in, Pred pred) {
    ArrayUtil::Values out;
    for (const auto& e : in)
        if (pred(e)) out.push_back(e);
    return out;
}

template <class Pred>
std::optional<ArrayUtil::Value> first(const ArrayUtil::Values& in, Pred pred) {
    for (const auto& e : in)
        if (pred(e)) return e;
    return std::nullopt;
}

// An empty object matches every element, as no field can fail; a keyValues that is no object
// matches none.
bool matchesAll(const nlohmann::json& e, const nlohmann::json& keyValues) {
    if (!keyValues.is_object()) return false;
    for (const auto& [k, v] : keyValues.items())
        if (!hasField(e, k) || !ArrayUtil::looseEquals(e[k], v)) return false;
    return true;
}

// Unlike matchesAll, an empty object matches nothing here.
bool matchesAny(const nlohmann::json& e, const nlohmann::json& keyValues) {
    if (!keyValues.is_object()) return false;
    for (const auto& [k, v] : keyValues.items())
        if (hasField(e, k) && ArrayUtil::looseEquals(e[k], v)) return true;
    return false;
}

} // namespace

double ArrayUtil::toNumber(const Value& v) { return asNumber(v); }

bool ArrayUtil::looseEquals(const Value& a, const Value& b) {
    if (a.is_structured() || b.is_structured()) return a == b;
    // Settled before the conversion, which would turn null into 0 and make it equal to 0, false
    // and "".
    if (a.is_null() || b.is_null()) return a.is_null() && b.is_null();
    // Two texts compare as texts: "1" and "1.0" differ, though the number 1 equals both.
    if (a.is_string() && b.is_string()) return a == b;
    // NaN equals nothing, so a text such as "abc" matches no number or flag.
    return asNumber(a) == asNumber(b);
}

std::optional<ArrayUtil::Value> ArrayUtil::getItemByKeys(const Values& inArray, const Value& keyValues) {
    return first(inArray, [&](const Value& e) { return matchesAll(e, keyValues); });
}
ArrayUtil::Values ArrayUtil::getItemsByKeys(const Values& inArray, const Value& keyValues) {
    return filter(inArray, [&](const Value& e) { return matchesAll(e, keyValues); });
}
std::optional<ArrayUtil::Value> ArrayUtil::getItemByAnyKey(const Values& inArray, const Value& keyValues) {
    return first(inArray, [&](const Value& e) { return matchesAny(e, keyValues); });
}
ArrayUtil::Values ArrayUtil::getItemsByAnyKey(const Values& inArray, const Value& keyValues) {
    return filter(inArray, [&](const Value& e) { return matchesAny(e, keyValues); });
}
std::optional<ArrayUtil::Value> ArrayUtil::getItemByKey(const Values& inArray, std::string_view key, const Value& match) {
    // The inner braces form a key and value pair, which the JSON library reads as an object with
    // one field.
    return getItemByKeys(inArray, Value{{std::string(key), match}});
}
ArrayUtil::Values ArrayUtil::getItemsByKey(const Values& inArray, std::string_view key, const Value& match) {
    return getItemsByKeys(inArray, Value{{std::string(key), match}});
}

// Elements without the key are skipped, so positions in the result need not line up with the
// input.
ArrayUtil::Values ArrayUtil::getValuesByKey(const Values& inArray, std::string_view key) {
    Values out;
    const std::string k(key);
    for (const auto& e : inArray)
        if (hasField(e, k)) out.push_back(e[k]);
    return out;
}

bool ArrayUtil::equals(const Values& firstArray, const Values& second) {
    // Needed because the search below walks only the first array: [1] against [1, 2] would find no
    // difference.
    if (firstArray.size() != second.size()) return false;
    return getIndexOfDifference(firstArray, second) == -1;
}

int ArrayUtil::getIndexOfDifference(const Values& firstArray, const Values& second, std::size_t fromIndex) {
    for (std::size_t i = fromIndex; i < firstArray.size(); ++i) {
        // A second array that ends early differs at its end: [1, 2, 3] against [1, 2] gives 2.
        if (i >= second.size() || !looseEquals(firstArray[i], second[i])) return static_cast<int>(i);
    }
    return -1;
}

} // namespace fw
