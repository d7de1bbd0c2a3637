#pragma once
// Calls of the hosting page's scripts from anywhere in the client. With no
// page bridge (every installed application, and pages without script
// access) nothing is called and the answer is none.
#include <map>
#include <optional>
#include <string>

#include "platform/PlatformTypes.h"
#include "standins/webpage/PageBridge.h"

namespace bingo {

class PageScripts {
public:
    static bool available();
    // The script's answer; none without a bridge or when the script fails (logged).
    static std::optional<Record> call(const std::string& function, const Record& args = Record::array());
    // Lets the page call the client; false without a bridge.
    static bool addCallback(const std::string& name, standin::PageBridge::Callback fn);
    static std::map<std::string, std::string> parameters();
};

} // namespace bingo
