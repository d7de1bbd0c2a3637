/*
 * Turns a JSON settings file into a ServiceSettings value and works out where the database lives
 * by default. An unreadable file, bad JSON, a root that is not an object or a failing bingo block
 * throws std::runtime_error, so the caller gets no half-filled settings. A plain value of the
 * wrong type is not an error: it falls back quietly, field by field.
 */
#include "standins/gameservice/service/SettingsFile.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "runtime/data/Json.h"

#include "standins/gameservice/service/bingo/BingoSettingsJson.h"

namespace gs {

ServiceSettings loadServiceSettings(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read the settings file " + path);
    // Bounded parsing: reading the bingo block copies values, and a copy
    // recurses once per level of nesting.
    const std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    rt::JsonParseResult parsed = rt::parseJson(content, path);
    if (!parsed.ok()) throw std::runtime_error("the settings file " + parsed.error);
    nlohmann::json j = std::move(parsed.value);
    if (!j.is_object()) throw std::runtime_error("the settings file " + path + " is not a JSON object");
    // A missing or non-string key gives an empty string, which replaces whatever the field held
    // before, unlike the numbers below. The contains test comes first because operator[] on a
    // non-const JSON object inserts a null for a missing key.
    auto text = [&j](const char* key) {
        return j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : std::string();
    };
    // A limit outside (0, most] keeps its default.
    auto number = [&j](const char* key, double fallback, double most) {
        if (!j.contains(key) || !j[key].is_number()) return fallback;
        double v = j[key].get<double>();
        return v > 0 && v <= most ? v : fallback;
    };
    ServiceSettings s;
    s.gameId = text("gameId");
    s.siteLoginSecret = text("siteLoginSecret");
    s.halvexSecret = text("halvexSecret");
    s.halvexPlaceGuid = text("halvexPlaceGuid");
    s.purchaseReceiptKey = text("purchaseReceiptKey");
    s.portalSiteId = text("portalSiteId");
    s.roomsDocumentPath = text("roomsDocument");
    s.gameDocumentPath = text("gameDocument");
    s.campaignDocumentPath = text("campaignDocument");
    s.giftNotifications = text("giftNotifications");
    s.frameTimeoutMs = number("frameTimeoutMs", s.frameTimeoutMs, 3'600'000);
    // The cap is 64 MiB: 67108864 is accepted, 67108865 keeps the default.
    s.maxFrameBytes =
        static_cast<std::size_t>(number("maxFrameBytes", static_cast<double>(s.maxFrameBytes), 64 << 20));
    s.maxQueuedReplyBytes = static_cast<std::size_t>(
        number("maxQueuedReplyBytes", static_cast<double>(s.maxQueuedReplyBytes), 1024.0 * (1 << 20)));
    s.errorLogEntriesPerMinute = static_cast<int>(number("errorLogEntriesPerMinute", s.errorLogEntriesPerMinute, 100'000));
    s.requestsPerSecond = number("requestsPerSecond", s.requestsPerSecond, 1'000'000);
    s.requestBurst = number("requestBurst", s.requestBurst, 1'000'000);
    // 0 switches the spins' floor off (a test on a clock that stands
    // still); a value beyond a minute keeps the default.
    if (const double least = number("spinIntervalMs", -1, 60'000); least > 0) s.spinIntervalMs = least;
    else if (j.contains("spinIntervalMs") && j["spinIntervalMs"] == 0) s.spinIntervalMs = 0;
    // Counts share one cap of a million, so a maxConnections of 2000000 keeps the default rather
    // than being cut to the cap.
    auto count = [&number](const char* key, std::size_t fallback) {
        return static_cast<std::size_t>(number(key, static_cast<double>(fallback), 1'000'000));
    };
    s.maxConnections = count("maxConnections", s.maxConnections);
    s.maxConnectionsPerAddress = count("maxConnectionsPerAddress", s.maxConnectionsPerAddress);
    s.reservedDescriptors = count("reservedDescriptors", s.reservedDescriptors);
    // Only a literal true switches this on; 1 or "true" leaves it off.
    s.stampSendTimes = j.contains("stampSendTimes") && j["stampSendTimes"].is_boolean() && j["stampSendTimes"].get<bool>();
    if (j.contains("bingo")) {
        try {
            readBingoSettings(j["bingo"], s.bingo);
        } catch (const std::exception& e) {
            // Rethrown with the path, so the message names the file at fault.
            throw std::runtime_error("the settings file " + path + ": " + e.what());
        }
    }
    return s;
}

// An unset or empty XDG_DATA_HOME falls back to HOME, and an unset HOME to the working directory.
// With HOME=/home/u the result is /home/u/.local/share/bingo/gameservice.sqlite.
std::string defaultDatabasePath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    std::filesystem::path dir = xdg && *xdg ? std::filesystem::path(xdg)
                                            : std::filesystem::path(home ? home : ".") / ".local" / "share";
    dir /= "bingo";
    // Existing directories are fine; a failure to create one throws. The database file itself is
    // not created here.
    std::filesystem::create_directories(dir);
    return (dir / "gameservice.sqlite").string();
}

} // namespace gs
