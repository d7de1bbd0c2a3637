/*
 * Forwards calls to the hosting page's bridge, which is fetched again from the platform services
 * on each call. A null or unavailable bridge gives none, false or an empty map, but Platform must
 * be configured first, since services() throws otherwise.
 */
#include "platform/PageScripts.h"

#include "platform/Platform.h"
#include "runtime/core/DebugOut.h"

namespace bingo {

namespace {
standin::PageBridge* bridge() {
    auto* page = Platform::services().page;
    return page && page->available() ? page : nullptr;
}
} // namespace

bool PageScripts::available() { return bridge() != nullptr; }

std::optional<Record> PageScripts::call(const std::string& function, const Record& args) {
    auto* page = bridge();
    if (!page) return std::nullopt;
    try {
        return page->call(function, args);
    } catch (const std::exception& e) {
        // Only std::exception types end here as none; the log keeps at most 40 characters of the
        // function name.
        rt::debugOut("page script " + function.substr(0, 40) + " failed: " + e.what());
        return std::nullopt;
    }
}

bool PageScripts::addCallback(const std::string& name, standin::PageBridge::Callback fn) {
    auto* page = bridge();
    if (!page) return false;
    page->addCallback(name, std::move(fn));
    return true;
}

std::map<std::string, std::string> PageScripts::parameters() {
    auto* page = bridge();
    return page ? page->parameters() : std::map<std::string, std::string>{};
}

} // namespace bingo
