/*
 * Fills a BingoSettings from a JSON object, checking the type of each value it reads before
 * storing it. Plain numbers go through number, which hands integers on to whole; flags, lists and
 * maps are checked in place, and a bad value ends in wrong, which throws. A key that is not read
 * here, a misspelt one included, passes unnoticed and leaves the earlier value standing.
 */
#include "standins/gameservice/service/bingo/BingoSettingsJson.h"

#include <cstdint>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace gs {

namespace {

using nlohmann::json;

[[noreturn]] void wrong(const std::string& key, const char* what) {
    throw std::invalid_argument("bingo setting '" + key + "' must be " + what);
}

// A whole number that T holds: converting a fraction or an out-of-range
// value to an integer type would be undefined, not just wrong.
template <class T>
T whole(const json& v, const std::string& key, const char* what) {
    // The parser stores a non-negative integer as unsigned and a negative one as signed. The
    // unsigned case comes first because a value above the int64 maximum would wrap if read as
    // int64. For an int, 3000000000 fails the range test; for a std::size_t, -1 does; 2.0 is
    // stored as a float and is refused as no integer.
    if (v.is_number_unsigned()) {
        if (!std::in_range<T>(v.get<std::uint64_t>())) wrong(key, what);
    } else if (!v.is_number_integer() || !std::in_range<T>(v.get<std::int64_t>())) {
        wrong(key, what);
    }
    return v.get<T>();
}

template <class T>
void number(const json& j, const char* key, T& out) {
    // Besides making the key optional, this guards the lookups below: operator[] on a const json
    // must not be given a missing key. std::in_range does not take bool, so flags cannot go
    // through this template.
    if (!j.contains(key)) return;
    if constexpr (std::is_integral_v<T>) {
        out = whole<T>(j[key], key, "a whole number in range");
    } else {
        if (!j[key].is_number()) wrong(key, "a number");
        out = j[key].get<T>();
    }
}

} // namespace

void readBingoSettings(const json& j, BingoSettings& s) {
    // contains() is false on anything but an object, so without this test a list or a bare number
    // would pass as settings with no keys. From here on `s` is written key by key with no
    // roll-back: when a later key throws, the earlier ones have already changed it.
    if (!j.is_object()) throw std::invalid_argument("the bingo settings must be an object");
    number(j, "capacity", s.capacity);
    number(j, "countdownMs", s.countdownMs);
    number(j, "ballIntervalMs", s.ballIntervalMs);
    number(j, "finalPauseMs", s.finalPauseMs);
    number(j, "botsPerInstance", s.botsPerInstance);
    number(j, "chancesToEnterInGame", s.chancesToEnterInGame);
    number(j, "chatMaxBytes", s.chatMaxBytes);
    number(j, "chatIntervalMs", s.chatIntervalMs);
    number(j, "nameMaxChars", s.nameMaxChars);
    number(j, "botDaubMinMs", s.botDaubMinMs);
    number(j, "botDaubMaxMs", s.botDaubMaxMs);
    number(j, "botClaimMinMs", s.botClaimMinMs);
    number(j, "botClaimMaxMs", s.botClaimMaxMs);
    number(j, "achievementOnCardProbability", s.achievementOnCardProbability);
    number(j, "collectiblesAvailable", s.collectiblesAvailable);
    number(j, "collectibleRareDefault", s.collectibleRareDefault);
    number(j, "collectibleUncommonDefault", s.collectibleUncommonDefault);
    if (j.contains("allRoomsHaveCollectibles")) {
        if (!j["allRoomsHaveCollectibles"].is_boolean()) wrong("allRoomsHaveCollectibles", "true or false");
        s.allRoomsHaveCollectibles = j["allRoomsHaveCollectibles"].get<bool>();
    }
    if (j.contains("seed")) {
        // A parsed 7 passes, -7 and 7.0 do not. A json built in code from a plain int holds a
        // signed number and is refused as well.
        if (!j["seed"].is_number_unsigned()) wrong("seed", "a whole number of 0 or more");
        s.seed = j["seed"].get<std::uint64_t>();
    }
    if (j.contains("developerMode")) {
        if (!j["developerMode"].is_boolean()) wrong("developerMode", "true or false");
        s.developerMode = j["developerMode"].get<bool>();
    }
    if (j.contains("bingosByCards")) {
        const json& rows = j["bingosByCards"];
        if (!rows.is_array()) wrong("bingosByCards", "a list of [cards, bingos] pairs");
        // The given rows replace the earlier ones instead of adding to them, so [] leaves none.
        s.bingosByCards.clear();
        for (const json& row : rows) {
            if (!row.is_array() || row.size() != 2) wrong("bingosByCards", "a list of [cards, bingos] pairs");
            s.bingosByCards.emplace_back(whole<int>(row[0], "bingosByCards", "a list of [cards, bingos] pairs"),
                                         whole<int>(row[1], "bingosByCards", "a list of [cards, bingos] pairs"));
        }
    }
    if (j.contains("scriptedBalls")) {
        const json& balls = j["scriptedBalls"];
        if (!balls.is_array()) wrong("scriptedBalls", "a list of numbers");
        s.scriptedBalls.clear();
        for (const json& b : balls) {
            s.scriptedBalls.push_back(whole<int>(b, "scriptedBalls", "a list of numbers"));
        }
    }
    if (j.contains("powerUpChances")) {
        const json& chances = j["powerUpChances"];
        if (!chances.is_object()) wrong("powerUpChances", "an object of power-up id to weight");
        // The whole map is replaced: {"instant_win": 2} leaves that id as the only one with a
        // weight.
        s.powerUpChances.clear();
        for (const auto& [id, weight] : chances.items()) {
            s.powerUpChances[id] = whole<int>(weight, "powerUpChances", "an object of power-up id to weight");
        }
    }
    if (j.contains("powerUpsNotAvailable")) {
        const json& rooms = j["powerUpsNotAvailable"];
        if (!rooms.is_object()) wrong("powerUpsNotAvailable", "an object of room id to a list of power-up ids");
        s.powerUpsNotAvailable.clear();
        for (const auto& [room, ids] : rooms.items()) {
            if (!ids.is_array()) wrong("powerUpsNotAvailable", "an object of room id to a list of power-up ids");
            for (const json& id : ids) {
                if (!id.is_string()) wrong("powerUpsNotAvailable", "an object of room id to a list of power-up ids");
                // The room's entry is created by its first id, so a room given an empty list gets
                // no entry.
                s.powerUpsNotAvailable[room].push_back(id.get<std::string>());
            }
        }
    }
    // Runs last, and for an empty object too, so that it judges the final mix of values just read
    // and values `s` already held. The code above checks only JSON types and integer ranges.
    validateBingoSettings(s);
}

} // namespace gs
