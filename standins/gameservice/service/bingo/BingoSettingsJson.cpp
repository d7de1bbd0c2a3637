#include "standins/gameservice/service/bingo/BingoSettingsJson.h"

#include <stdexcept>

namespace gs {

namespace {

using nlohmann::json;

[[noreturn]] void wrong(const std::string& key, const char* what) {
    throw std::invalid_argument("bingo setting '" + key + "' must be " + what);
}

template <class T>
void number(const json& j, const char* key, T& out) {
    if (!j.contains(key)) return;
    if (!j[key].is_number()) wrong(key, "a number");
    out = j[key].get<T>();
}

} // namespace

void readBingoSettings(const json& j, BingoSettings& s) {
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
    if (j.contains("seed")) {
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
        s.bingosByCards.clear();
        for (const json& row : rows) {
            if (!row.is_array() || row.size() != 2 || !row[0].is_number_integer() || !row[1].is_number_integer())
                wrong("bingosByCards", "a list of [cards, bingos] pairs");
            s.bingosByCards.emplace_back(row[0].get<int>(), row[1].get<int>());
        }
    }
    if (j.contains("scriptedBalls")) {
        const json& balls = j["scriptedBalls"];
        if (!balls.is_array()) wrong("scriptedBalls", "a list of numbers");
        s.scriptedBalls.clear();
        for (const json& b : balls) {
            if (!b.is_number_integer()) wrong("scriptedBalls", "a list of numbers");
            s.scriptedBalls.push_back(b.get<int>());
        }
    }
    if (j.contains("powerUpChances")) {
        const json& chances = j["powerUpChances"];
        if (!chances.is_object()) wrong("powerUpChances", "an object of power-up id to weight");
        s.powerUpChances.clear();
        for (const auto& [id, weight] : chances.items()) {
            if (!weight.is_number_integer()) wrong("powerUpChances", "an object of power-up id to weight");
            s.powerUpChances[id] = weight.get<int>();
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
                s.powerUpsNotAvailable[room].push_back(id.get<std::string>());
            }
        }
    }
    validateBingoSettings(s);
}

} // namespace gs
