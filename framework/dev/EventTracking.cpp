/*
 * Sends named events through an attachable sender and uses the save's "trackedEvents" table to
 * send some only once. create() must run before i(), which throws otherwise.
 */
#include "framework/dev/EventTracking.h"

#include <memory>

#include "framework/dev/SaveAccess.h"
#include "framework/util/Errors.h"

namespace fw {

namespace {
std::unique_ptr<EventTracking> s_instance;
} // namespace

EventTracking& EventTracking::create() {
    // A repeated create() destroys the earlier tracker with its sender, so references to it must
    // not be kept.
    s_instance.reset(new EventTracking());
    return *s_instance;
}

EventTracking& EventTracking::i() {
    if (!s_instance) throw IllegalStateError("You need to call the create function for the event tracking object");
    return *s_instance;
}

void EventTracking::trackOnce(std::string_view eventName, std::string_view eventValue, std::string_view eventGroup) {
    SaveAccess* save = SaveAccess::current();
    nlohmann::json table = save ? save->attribute("trackedEvents") : nlohmann::json();
    // A missing or malformed table counts as empty.
    if (!table.is_object()) table = nlohmann::json::object();
    const std::string name(eventName);
    if (table.contains(name)) return;
    trackEvent(eventName, eventValue, eventGroup);
    if (!save) return;
    table[name] = "done";
    save->setAttribute("trackedEvents", table);
}

void EventTracking::trackEvent(std::string_view eventName, std::string_view eventValue, std::string_view eventGroup) {
    // Calling an empty std::function would throw, so without a sender the event is dropped.
    if (m_sender) m_sender(std::string(eventName), std::string(eventValue), std::string(eventGroup));
}

} // namespace fw
