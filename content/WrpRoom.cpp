/*
 * Converts one room record between stored JSON and the struct, replacing values it cannot use with
 * defaults instead of failing.
 */
#include "content/WrpRoom.h"

#include "content/RoomData.h"

namespace content {

namespace {

// Numbers outside 32 bits read as 0 rather than being clamped, so 3000000000 gives 0. Text must be
// a number throughout: "12" gives 12 and "12x" gives 0. Booleans and fractions also read as 0.
std::int32_t intField(const nlohmann::json& o, const char* key) {
    auto it = o.find(key);
    if (it == o.end()) return 0;
    if (it->is_number_integer()) {
        auto v = it->get<long long>();
        return v > INT32_MAX || v < INT32_MIN ? 0 : static_cast<std::int32_t>(v);
    }
    if (it->is_string()) return wholeInt(it->get<std::string>());
    return 0;
}

std::string textField(const nlohmann::json& o, const char* key) {
    auto it = o.find(key);
    return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}

} // namespace

WrpRoom WrpRoom::parse(const nlohmann::json& o) {
    WrpRoom r;
    if (!o.is_object()) return r;
    r.roomId = intField(o, "roomId");
    r.type = textField(o, "type");
    // Flags are folded to 0 or 1, so a stored 5 becomes DOWNLOADED; isNew below keeps its number.
    r.downloaded = intField(o, "downloaded") ? DOWNLOADED : NO_DOWNLOADED;
    r.queue = textField(o, "queue");
    r.itemId = intField(o, "itemId");
    r.active = intField(o, "active") ? ACTIVE : NO_ACTIVE;
    r.isNew = intField(o, "isNew");
    r.embed = intField(o, "embed") ? EMBEDDED : NO_EMBEDDED;
    r.isSpecial = intField(o, "isSpecial") ? IS_SPECIAL : NO_SPECIAL;
    auto test = o.find("isTest");
    // Accepts a real boolean or the exact text "true"; a number 1 leaves the flag false.
    r.isTest = test != o.end() && ((test->is_boolean() && test->get<bool>()) ||
                                   (test->is_string() && test->get<std::string>() == "true"));
    r.level = intField(o, "level");
    return r;
}

// isMystery and levelLookedUp are left out, so they start as false after a reload.
nlohmann::json WrpRoom::toJson() const {
    return {{"roomId", roomId}, {"type", type},   {"downloaded", downloaded}, {"queue", queue},
            {"itemId", itemId}, {"active", active}, {"isNew", isNew},         {"embed", embed},
            {"isSpecial", isSpecial}, {"isTest", isTest}, {"level", level}};
}

} // namespace content
