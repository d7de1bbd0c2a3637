#pragma once
// Searches, removals, shuffles and sums over arrays. Arrays of mixed values
// are vectors of JSON values: a strict comparison is JSON equality (same kind
// and value), a loose one also takes the number 1 as equal to the text "1".
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "framework/util/NumberUtil.h"

namespace fw {

class ArrayUtil {
public:
    using Value = nlohmann::json;
    using Values = std::vector<Value>;

    // A new array in random order (an unbiased shuffle on the program's
    // random source); the input is left as it was.
    template <class T>
    static std::vector<T> randomize(const std::vector<T>& inArray) {
        std::vector<T> out = inArray;
        for (std::size_t i = out.size(); i > 1; --i) {
            const auto j = static_cast<std::size_t>(NumberUtil::randomIntegerWithinRange(0, static_cast<std::int32_t>(i - 1)));
            std::swap(out[i - 1], out[j]);
        }
        return out;
    }

    template <class T>
    static std::optional<T> random(const std::vector<T>& inArray) {
        if (inArray.empty()) return std::nullopt;
        return randomize(inArray).front();
    }

    // Removes every element strictly equal to item; returns how many went.
    template <class T, class U>
    static std::uint32_t removeItem(std::vector<T>& tarArray, const U& item) {
        const auto before = tarArray.size();
        std::erase_if(tarArray, [&](const T& e) { return e == item; });
        return static_cast<std::uint32_t>(before - tarArray.size());
    }

    static std::vector<std::int32_t> fillArray(std::int32_t start, std::int32_t count, bool shuffle) {
        std::vector<std::int32_t> out;
        for (std::int32_t i = 0; i < count; ++i) out.push_back(start + i);
        return shuffle ? randomize(out) : out;
    }

    // Added from the last element to the first.
    template <class T>
    static double sum(const std::vector<T>& inArray) {
        double total = 0;
        for (auto it = inArray.rbegin(); it != inArray.rend(); ++it) total += static_cast<double>(*it);
        return total;
    }

    template <class T>
    static double average(const std::vector<T>& inArray) {
        return inArray.empty() ? 0.0 : sum(inArray) / static_cast<double>(inArray.size());
    }

    // Inserts items before index (past the end: at the end); false and no
    // change when items is empty.
    template <class T>
    static bool addItemsAt(std::vector<T>& tarArray, const std::vector<T>& items,
                           std::size_t index = std::numeric_limits<std::int32_t>::max()) {
        if (items.empty()) return false;
        const auto at = tarArray.begin() + static_cast<std::ptrdiff_t>(std::min(index, tarArray.size()));
        tarArray.insert(at, items.begin(), items.end());
        return true;
    }

    template <class T>
    static std::vector<T> removeDuplicates(const std::vector<T>& inArray) {
        std::vector<T> out;
        for (const T& e : inArray)
            if (std::find(out.begin(), out.end(), e) == out.end()) out.push_back(e);
        return out;
    }

    template <class T>
    static bool removeItems(std::vector<T>& tarArray, const std::vector<T>& items) {
        return std::erase_if(tarArray, [&](const T& e) { return std::find(items.begin(), items.end(), e) != items.end(); }) > 0;
    }

    template <class T>
    static bool retainItems(std::vector<T>& tarArray, const std::vector<T>& items) {
        return std::erase_if(tarArray, [&](const T& e) { return std::find(items.begin(), items.end(), e) == items.end(); }) > 0;
    }

    template <class T>
    static std::uint32_t contains(const std::vector<T>& inArray, const T& item) {
        return static_cast<std::uint32_t>(std::count(inArray.begin(), inArray.end(), item));
    }

    template <class T>
    static bool containsAll(const std::vector<T>& inArray, const std::vector<T>& items) {
        return std::all_of(items.begin(), items.end(), [&](const T& e) { return contains(inArray, e) > 0; });
    }

    template <class T>
    static bool containsAny(const std::vector<T>& inArray, const std::vector<T>& items) {
        return std::any_of(items.begin(), items.end(), [&](const T& e) { return contains(inArray, e) > 0; });
    }

    // The lowest (highest) element when the elements are compared as
    // numbers: texts and JSON values by the number they read as, so "10"
    // is above "9". Elements that read as no number are passed over; when
    // none reads as one, the first element.
    template <class T>
    static std::optional<T> getLowestValue(const std::vector<T>& inArray) {
        return extremeByNumber(inArray, [](double a, double b) { return a < b; });
    }
    template <class T>
    static std::optional<T> getHighestValue(const std::vector<T>& inArray) {
        return extremeByNumber(inArray, [](double a, double b) { return a > b; });
    }

    // The number a scalar converts to in a loose comparison ("12" is 12,
    // true is 1, null and "" are 0); NaN when none.
    static double toNumber(const Value& v);

    // The first element (all elements) that is an instance of Kind.
    template <class Kind, class Base>
    static std::shared_ptr<Kind> getItemByType(const std::vector<std::shared_ptr<Base>>& inArray) {
        for (const auto& e : inArray)
            if (auto k = std::dynamic_pointer_cast<Kind>(e)) return k;
        return nullptr;
    }
    template <class Kind, class Base>
    static std::vector<std::shared_ptr<Kind>> getItemsByType(const std::vector<std::shared_ptr<Base>>& inArray) {
        std::vector<std::shared_ptr<Kind>> out;
        for (const auto& e : inArray)
            if (auto k = std::dynamic_pointer_cast<Kind>(e)) out.push_back(k);
        return out;
    }

    // Loose comparison: numbers, texts and flags are converted to numbers
    // when the kinds differ; objects and arrays compare strictly.
    static bool looseEquals(const Value& a, const Value& b);

    static std::optional<Value> getItemByKeys(const Values& inArray, const Value& keyValues);
    static Values getItemsByKeys(const Values& inArray, const Value& keyValues);
    static std::optional<Value> getItemByAnyKey(const Values& inArray, const Value& keyValues);
    static Values getItemsByAnyKey(const Values& inArray, const Value& keyValues);
    static std::optional<Value> getItemByKey(const Values& inArray, std::string_view key, const Value& match);
    static Values getItemsByKey(const Values& inArray, std::string_view key, const Value& match);
    static Values getValuesByKey(const Values& inArray, std::string_view key);
    static bool equals(const Values& first, const Values& second);
    static int getIndexOfDifference(const Values& first, const Values& second, std::size_t fromIndex = 0);

private:
    template <class T>
    static double numberOf(const T& e) {
        if constexpr (std::is_arithmetic_v<T>) return static_cast<double>(e);
        else if constexpr (std::is_convertible_v<const T&, std::string_view>) return toNumber(Value(std::string(std::string_view(e))));
        else return toNumber(Value(e));
    }

    template <class T, class Before>
    static std::optional<T> extremeByNumber(const std::vector<T>& inArray, Before before) {
        if (inArray.empty()) return std::nullopt;
        const T* best = nullptr;
        double bestNumber = 0;
        for (const T& e : inArray) {
            const double n = numberOf(e);
            if (std::isnan(n)) continue;
            if (!best || before(n, bestNumber)) {
                best = &e;
                bestNumber = n;
            }
        }
        return best ? *best : inArray.front();
    }
};

} // namespace fw
