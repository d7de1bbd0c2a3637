/*
 * Reads stored JSON values as flags, integers or texts without throwing on a wrong type, and
 * writes them with an immediate flush.
 */
#include "service/StoredValues.h"

#include <limits>

#include "runtime/store/LocalStore.h"

namespace svc {

bool storedFlag(const rt::LocalStore& store, std::string_view key) {
    const nlohmann::json v = store.get(key);
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number()) return v.get<double>() != 0;
    // Only emptiness counts, so the texts "0" and "false" are on.
    if (v.is_string()) return !v.get_ref<const std::string&>().empty();
    return v.is_object() || v.is_array();
}

std::int32_t storedInt(const rt::LocalStore& store, std::string_view key) {
    const nlohmann::json v = store.get(key);
    if (!v.is_number()) return 0;
    const double d = v.get<double>();
    // Converting an out-of-range double is undefined, so it reads 0; the negated test also catches
    // NaN. Fractions are cut, so 2147483647.5 still fits.
    if (!(d > std::numeric_limits<std::int32_t>::min() - 1.0 && d < std::numeric_limits<std::int32_t>::max() + 1.0))
        return 0;
    return static_cast<std::int32_t>(d);
}

std::optional<std::string> storedText(const rt::LocalStore& store, std::string_view key) {
    const nlohmann::json v = store.get(key);
    if (!v.is_string()) return std::nullopt;
    return v.get<std::string>();
}

void writeFlushed(rt::LocalStore& store, std::string_view key, nlohmann::json value) {
    store.set(key, std::move(value));
    store.flush();
}

void writeOnce(rt::LocalStore& store, std::string_view key, nlohmann::json value) {
    // A stored false, 0 or empty text counts as present and is kept.
    if (store.has(key) && !store.get(key).is_null()) return;
    writeFlushed(store, key, std::move(value));
}

} // namespace svc
