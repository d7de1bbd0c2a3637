#pragma once
// One logger: fills the "%s" placeholders of a format, traces the result and
// hands it to every "data" listener. Values are substituted as text, never
// passed to a printf-style formatter.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

class Logger {
public:
    using DataListener = std::function<void(const std::string& data)>;

    static Logger& instance();

    // Each "%s" in turn takes the next value; a "%s" without a value becomes
    // empty. Returns the traced text.
    static std::string log(std::string_view format, const std::vector<std::string>& values = {});

    std::uint64_t addDataListener(DataListener listener);
    void removeDataListener(std::uint64_t id);

private:
    Logger() = default;
    std::map<std::uint64_t, DataListener> m_listeners;
    std::uint64_t m_nextListener = 1;
};

} // namespace fw
