#pragma once
// The local event log: one JSON object per line ({"t": milliseconds since
// the start, "event": the code or id, "fields": the values}) appended to a
// file in the player's data folder. When a line would take the file past
// the cap, the file becomes "<name>.1" (replacing an older one) and a new
// file starts, so the log never holds more than twice the cap. A write that
// fails is logged once and the game goes on.
#include <cstdint>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace tracking {

class EventLog {
public:
    static constexpr std::uintmax_t kDefaultCap = 1024 * 1024;
    explicit EventLog(std::filesystem::path file, std::uintmax_t cap = kDefaultCap);

    void write(double ms, const std::string& event, const nlohmann::json& fields);
    const std::filesystem::path& file() const { return m_file; }
    std::filesystem::path rotated() const;

private:
    std::filesystem::path m_file;
    std::uintmax_t m_cap;
    bool m_failureLogged = false;
};

} // namespace tracking
