/*
 * Builds the text of a log call and passes it first to the debug output, then to the registered
 * listeners of the one shared instance. The static log reaches them through instance().
 */
#include "framework/dev/Logger.h"

#include "runtime/core/DebugOut.h"

namespace fw {

Logger& Logger::instance() {
    static Logger logger;
    return logger;
}

std::string Logger::log(std::string_view format, const std::vector<std::string>& values) {
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        // A '%' that ends the format, or stands before another letter, is copied like ordinary
        // text.
        if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == 's') {
            if (next < values.size()) out += values[next];
            ++next;
            ++i;
        } else {
            out += format[i];
        }
    }
    rt::debugOut(out);
    // A copy: a listener may remove itself.
    const auto listeners = instance().m_listeners;
    // The map is ordered by id, so listeners run in the order they were added.
    for (const auto& [id, listener] : listeners) listener(out);
    return out;
}

std::uint64_t Logger::addDataListener(DataListener listener) {
    const std::uint64_t id = m_nextListener++;
    m_listeners[id] = std::move(listener);
    return id;
}

void Logger::removeDataListener(std::uint64_t id) { m_listeners.erase(id); }

} // namespace fw
