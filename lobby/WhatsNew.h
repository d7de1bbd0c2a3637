#pragma once
// The web lobby's news: one entry of the news document ("newsData"), picked
// once a run, and whether the player is due to see it by its frequency
// flags and the player's dismissal history. Devices never hold a document.
//
// An entry is current from its publish minute to its expiration minute,
// both inclusive, in the device's local time, judged at the connection time
// (the selection is not revised during the run). A date that does not read
// as five numbers (year-month-day-hour-minute) is not current. Of several
// current entries the one standing last in the document wins.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "runtime/data/XmlDocument.h"
#include "runtime/data/XmlNode.h"

namespace lobby {

// The player save's dismissal record.
struct WhatsNewRecord {
    std::function<std::string()> list;  // "whatsNewXML": dismissed ids joined by ","
    std::function<void(const std::string&)> setList;
    std::function<double()> time;       // "whatsNewXMLtime": seconds of the last dismissal
    std::function<void(double)> setTime;
    std::function<void()> save;
    std::function<double()> serverNow;  // seconds, the running server time
    // Whether a moment (seconds) lies within the current UTC day of the connection.
    std::function<bool(double)> isInToday;
};

class WhatsNew {
public:
    static constexpr const char* kDocument = "newsData";

    explicit WhatsNew(WhatsNewRecord record) : m_record(std::move(record)) {}

    // Holds the processed document and selects the entry current at
    // nowMs (the connection time). Runs once; a null document selects none.
    void init(rt::XmlDocumentPtr doc, double nowMs);
    bool initialised() const { return m_initialised; }

    // A local date of five numbers joined by "-" as milliseconds; none when
    // it does not read so or names no real minute.
    static std::optional<double> dateMs(const std::string& text);
    bool enabledNews(const rt::XmlNode& entry, double nowMs) const;

    bool selected() const { return static_cast<bool>(m_entry); }
    std::string id() const { return attr("id"); }
    std::string text() const { return attr("text"); }
    std::string image() const { return attr("img"); }
    std::int32_t idRoom() const;
    std::string idSound() const { return attr("id_sound"); }
    std::string once() const { return attr("once"); }

    bool enabledWhats() const;
    bool enabledTime() const;
    bool enabled() const;

    std::string getWhatsNew() const { return m_record.list ? m_record.list() : std::string(); }
    // Stores the list and saves, then stamps the server time and saves again.
    void saveWhatsNew(const std::string& list);
    double getWhatsNewTime() const { return m_record.time ? m_record.time() : 0; }
    void saveWhatsNewTime(double seconds);
    // The selected entry was dismissed: its id is appended to the record
    // (again at each dismissal) and the time is stamped.
    void dismissed();

    // Blanks the room of every entry advertising the given room.
    void removeIdRoom(const std::string& roomId);
    const rt::XmlDocumentPtr& data() const { return m_doc; }

private:
    std::string attr(const char* name) const { return m_entry ? m_entry.attribute(name) : std::string(); }

    WhatsNewRecord m_record;
    rt::XmlDocumentPtr m_doc;
    rt::XmlNode m_entry;
    bool m_initialised = false;
};

// The ids of a "whatsNewXML" list, split at ",".
bool listHolds(const std::string& list, const std::string& id);

} // namespace lobby
