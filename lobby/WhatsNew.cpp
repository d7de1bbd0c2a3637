/*
 * Picks one current entry out of a news document and decides whether it is due, from the entry's
 * flags and the stored dismissals. init makes the pick once; the getters and due checks then read
 * that entry, and give empty values when there is none. A dismissal is written through the
 * record's hooks, which the due checks read back. A hook left empty is skipped.
 */
#include "lobby/WhatsNew.h"

#include <charconv>
#include <ctime>
#include <sstream>
#include <vector>

namespace lobby {

// Compares whole parts, so "5" is not found in "15,25". An empty list yields no parts and holds
// nothing.
bool listHolds(const std::string& list, const std::string& id) {
    std::stringstream parts(list);
    std::string part;
    while (std::getline(parts, part, ','))
        if (part == id) return true;
    return false;
}

std::optional<double> WhatsNew::dateMs(const std::string& text) {
    std::vector<int> numbers;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('-', start);
        if (end == std::string::npos) end = text.size();
        int value = 0;
        const char* first = text.data() + start;
        const char* last = text.data() + end;
        auto [stop, error] = std::from_chars(first, last, value);
        // An empty part fails too, so a leading, doubled or trailing "-" makes the whole text
        // unreadable, and no number that passes is negative.
        if (first == last || error != std::errc() || stop != last) return std::nullopt;
        numbers.push_back(value);
        start = end + 1;
    }
    if (numbers.size() != 5) return std::nullopt;
    std::tm local{};
    local.tm_year = numbers[0] - 1900;
    local.tm_mon = numbers[1] - 1;
    local.tm_mday = numbers[2];
    local.tm_hour = numbers[3];
    local.tm_min = numbers[4];
    local.tm_isdst = -1;
    // mktime rewrites its argument into a real date (31 February comes back as early March), so
    // the fields as asked are kept for the comparison.
    const std::tm asked = local;
    const std::time_t seconds = std::mktime(&local);
    // A minute that does not exist (month 13, 31 February, hour 24) is not a date.
    if (seconds == static_cast<std::time_t>(-1) || numbers[1] < 1 || numbers[1] > 12 || local.tm_mday != asked.tm_mday ||
        local.tm_mon != asked.tm_mon || numbers[3] < 0 || numbers[3] > 23 || numbers[4] < 0 || numbers[4] > 59)
        return std::nullopt;
    return static_cast<double>(seconds) * 1000.0;
}

bool WhatsNew::enabledNews(const rt::XmlNode& entry, double nowMs) const {
    // A date that does not read takes part in no rejection: such an entry
    // counts as current on that side.
    const auto publish = dateMs(entry.attribute("publish_date"));
    const auto expiration = dateMs(entry.attribute("expiration_date"));
    if (publish && expiration && *publish > *expiration) return false;
    if (expiration && *expiration < nowMs) return false;
    if (publish && *publish > nowMs) return false;
    return true;
}

void WhatsNew::init(rt::XmlDocumentPtr doc, double nowMs) {
    if (m_initialised) return;
    // Set before the null check, so a call without a document also uses up the single run.
    m_initialised = true;
    m_doc = std::move(doc);
    m_entry = rt::XmlNode();
    if (!m_doc) return;
    const auto entries = m_doc->root().children("news");
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        if (enabledNews(*it, nowMs)) {
            m_entry = *it;
            return;
        }
}

// Gives 0 for an empty, partly numeric ("12a") or overflowing attribute; WhatsNewScreen takes 0 as
// no room.
std::int32_t WhatsNew::idRoom() const {
    const std::string room = attr("id_room");
    std::int32_t value = 0;
    auto [stop, error] = std::from_chars(room.data(), room.data() + room.size(), value);
    if (room.empty() || error != std::errc() || stop != room.data() + room.size()) return 0;
    return value;
}

bool WhatsNew::enabledWhats() const {
    if (attr("showAlways") == "true") return true;
    return !listHolds(getWhatsNew(), id());
}

bool WhatsNew::enabledTime() const {
    const double last = getWhatsNewTime();
    if (last <= 0) return true;
    return !(m_record.isInToday && m_record.isInToday(last));
}

// A "once" entry is due until its id is in the list. Another entry also comes due again when the
// last dismissal, of whichever entry, was not today. "showAlways" makes either kind due every
// time.
bool WhatsNew::enabled() const {
    if (once() == "true") return enabledWhats();
    return enabledWhats() || enabledTime();
}

void WhatsNew::saveWhatsNew(const std::string& list) {
    if (m_record.setList) m_record.setList(list);
    if (m_record.save) m_record.save();
    // Without a server clock the stamp is 0, which enabledTime reads as never dismissed.
    saveWhatsNewTime(m_record.serverNow ? m_record.serverNow() : 0);
}

void WhatsNew::saveWhatsNewTime(double seconds) {
    if (m_record.setTime) m_record.setTime(seconds);
    if (m_record.save) m_record.save();
}

void WhatsNew::dismissed() {
    if (!selected()) return;
    // Every dismissal appends the id, so an entry shown always stands in
    // the list once per dismissal.
    std::string list = getWhatsNew();
    list += (list.empty() ? "" : ",") + id();
    saveWhatsNew(list);
}

void WhatsNew::removeIdRoom(const std::string& roomId) {
    if (!m_doc) return;
    for (auto& entry : m_doc->root().children("news"))
        if (entry.attribute("id_room") == roomId) entry.setAttribute("id_room", "");
}

} // namespace lobby
