/*
 * Appends each event as one JSON line, opening and closing the file on every write. The size is
 * read from disk each time, so lines from earlier runs count towards the cap.
 */
#include "tracking/EventLog.h"

#include <fstream>
#include <system_error>

#include "framework/dev/Dev.h"

namespace tracking {

EventLog::EventLog(std::filesystem::path file, std::uintmax_t cap) : m_file(std::move(file)), m_cap(cap) {}

std::filesystem::path EventLog::rotated() const {
    std::filesystem::path p = m_file;
    p += ".1";
    return p;
}

void EventLog::write(double ms, const std::string& event, const nlohmann::json& fields) {
    nlohmann::json line = {{"t", ms}, {"event", event}, {"fields", fields}};
    // Invalid UTF-8 from outside is replaced rather than refused.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::error_code ec;
    std::filesystem::create_directories(m_file.parent_path(), ec);
    const std::uintmax_t size = std::filesystem::exists(m_file, ec) ? std::filesystem::file_size(m_file, ec) : 0;
    // With a cap of 100, a 90-byte file still takes 10 bytes but rotates for 11. An empty file is
    // never rotated.
    if (!ec && size > 0 && size + text.size() > m_cap) {
        std::filesystem::rename(m_file, rotated(), ec);
        // If the rename fails the old lines are given up, so that the file does not grow past the
        // cap.
        if (ec) std::filesystem::remove(m_file, ec);
    }
    std::ofstream out(m_file, std::ios::app | std::ios::binary);
    out << text;
    if (out) return;
    if (!m_failureLogged) fw::Dev::log("tracking: the event log " + m_file.string() + " cannot be written");
    m_failureLogged = true;
}

} // namespace tracking
