#pragma once
// One local reminder (fire time, text, type) and the per-type rules of the
// bootstrap document that say whether it may be scheduled now. The last
// reminder recorded for each type lives in the player save under
// "notificationsData".
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <pugixml.hpp>

namespace bingo {

// The player save's "notificationsData" entries (the save belongs to the
// service connection): one {fireDate, alertBody} per type.
class NotificationRecords {
public:
    virtual ~NotificationRecords() = default;
    struct Entry { double fireDate = 0; std::string alertBody; };
    virtual std::optional<Entry> entry(const std::string& type) = 0;
    virtual void setEntry(const std::string& type, const Entry& entry) = 0;
    virtual void save() = 0;
};

class Notifications {
public:
    static constexpr const char* TICKETS_READY = "ticketsReady";
    static constexpr const char* TOURNAMENT_TRIES = "tournamentTries";
    static constexpr const char* GIFT_RECEIVED = "giftReceived";
    static constexpr const char* TEAMMATE_PLAYING = "teamMatePlaying";
    static constexpr const char* SEASONAL_ROOM_COUNTDOWN_AVAILABILITY = "countdownAvailability";
    static constexpr const char* PLAYER_HAS_NOT_RETURNED_HOURS = "playerHasNotReturnedInHours";
    static constexpr const char* PLAYER_HAS_NOT_RETURNED_DAYS = "playerHasNotReturnedInDays";
    static constexpr const char* PLAYER_HAS_NOT_RETURNED = "playerHasNotReturned";

    Notifications(double date, std::string text, std::string type = {});

    // The rules document (the bootstrap's "notifications" element, as XML text).
    static void data(const std::string& rulesXml);
    static void setRecords(NotificationRecords* records);
    // Milliseconds since the epoch, UTC (the system clock by default).
    static void setClock(std::function<double()> nowMs);

    double date() const { return m_date; }
    const std::string& text() const { return m_text; }
    const std::string& type() const { return m_type; }

    bool canBeSent() const;
    std::function<void()> getOnSendCallback() const;

private:
    pugi::xml_node rule() const;

    double m_date;
    std::string m_text;
    std::string m_type;
    bool m_overwrite;
};

} // namespace bingo
