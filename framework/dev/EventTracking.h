#pragma once
// A once-only event tracker over the player save's "trackedEvents" table.
// No tracking service is attached by default; the tracking subsystem can
// attach one with setSender.
#include <functional>
#include <string>
#include <string_view>

namespace fw {

class EventTracking {
public:
    static constexpr const char* EventPlayGame = "EventPlayGame";
    static constexpr const char* EventWinLevel = "EventWinLevel";
    static constexpr const char* EventLostLevel = "EventLostLevel";
    static constexpr const char* EventClickMoreGames = "EventClickMoreGames";
    static constexpr const char* EventEnteredHelp = "EventEnteredHelp";
    static constexpr const char* EventEnteredCredits = "EventEnteredCredits";

    using Sender = std::function<void(const std::string& name, const std::string& value, const std::string& group)>;

    static EventTracking& create();
    // Throws IllegalStateError before create().
    static EventTracking& i();

    // Sends the event only when the save has not recorded it, then records it.
    void trackOnce(std::string_view eventName, std::string_view eventValue, std::string_view eventGroup = "noGroup");
    void trackEvent(std::string_view eventName, std::string_view eventValue = "noValue",
                    std::string_view eventGroup = "noGroup");
    void setSender(Sender sender) { m_sender = std::move(sender); }

private:
    EventTracking() = default;
    Sender m_sender;
};

} // namespace fw
