/*
 * Converts a store's record between JSON text and an object; text that fails to parse, or parses
 * to another kind of value, leaves the default empty record and a message.
 */
#include "runtime/store/StoreRecord.h"

#include "runtime/data/Json.h"

namespace rt {

StoreRecordRead readStoreRecord(std::string_view text, const std::string& name) {
    StoreRecordRead out;
    JsonParseResult parsed = parseJson(text, "store '" + name + "'");
    if (parsed.ok() && parsed.value.is_object()) out.record = std::move(parsed.value);
    else out.error = parsed.ok() ? "store '" + name + "' is not a record" : parsed.error;
    return out;
}

std::string storeRecordText(const nlohmann::json& record) {
    return record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace rt
