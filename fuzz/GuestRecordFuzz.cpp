// A guest's stored record as the object database hands it over, merged into
// a player and then repaired: whatever shape its attributes have, the merge
// and the repair finish without escaping errors.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "runtime/data/Json.h"
#include "service/RecordMerge.h"
#include "service/SaveRepair.h"

namespace {

struct Player : svc::MergeTarget {
    nlohmann::json data = nlohmann::json::object();
    std::int64_t t = 0, x = 0;
    nlohmann::json& attribute(const std::string& name) override { return data[name]; }
    std::int64_t counterBias() const override { return 1000; }
    void addCoins(std::int64_t, const std::string&) override {}
    std::int64_t tickets() const override { return t; }
    void addTickets(std::int64_t g, const std::string&) override { t += g; }
    std::int64_t xp() const override { return x; }
    void setXp(std::int64_t v) override { x = v; }
    bool isFirstTime() const override { return false; }
    void clearFirstTime() override {}
    void save() override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    // Depth-bounded, as every reader of outside JSON in the game.
    const rt::JsonParseResult parsed = rt::parseJson(text, "guest record");
    if (!parsed.ok()) return 0;
    const nlohmann::json& record = parsed.value;
    svc::MergeRules rules;
    rules.powerUpIds = {"daub", "double_xp"};
    rules.collectionItemKeys = {"c1"};
    Player player;
    svc::mergeRecord(record, player, rules, size % 2 ? svc::MergeKind::Web : svc::MergeKind::Device);
    svc::copyBonusDates(record, player, rules);
    svc::copySound(record, player, rules);
    // The record as the player's own save, repaired.
    Player stored;
    if (record.is_object()) stored.data = record;
    svc::SaveRepair::runOnce(stored, {}, {});
    return 0;
}
