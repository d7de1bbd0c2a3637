#pragma once
// One local store's record as it is kept on disk: a JSON object written as
// compact text. Reading is where stored data from an earlier run (or a
// damaged disk) comes back in, so it refuses anything that is not an
// object, or that nests deeper than kMaxJsonDepth, instead of building it.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace rt {

struct StoreRecordRead {
    nlohmann::json record = nlohmann::json::object(); // empty when damaged
    std::string error;                                 // why the text is damaged; empty when intact
    bool intact() const { return error.empty(); }
};

// name is the store's, for the message.
StoreRecordRead readStoreRecord(std::string_view text, const std::string& name);
// The text of a record; invalid UTF-8 in strings is replaced, so writing
// never fails.
std::string storeRecordText(const nlohmann::json& record);

} // namespace rt
