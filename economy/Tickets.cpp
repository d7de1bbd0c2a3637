/*
 * Holds the ticket balance in the save and works out the tickets that room collections give.
 * Reading and writing both refresh m_remembered, the biased value from which a failed save is
 * retried. A write journals an increase, raises the flag, stores the value and requests a save, in
 * that order, and the adding methods all end in it. Collection rewards come from the rooms
 * document and the progress object that setCollectionSources hands over, so that call has to come
 * first.
 */
#include "economy/Tickets.h"

#include "economy/XP.h"
#include "service/StoredCounter.h"
#include "service/TransWatch.h"

namespace eco {

namespace {
Tickets* s_instance = nullptr;

// std::stoll reads leading digits, so "12a" gives 12; text without a leading number, or one out of
// range, gives 0.
std::int64_t wholeOr0(const std::string& text) {
    try {
        return text.empty() ? 0 : std::stoll(text);
    } catch (const std::exception&) {
        return 0;
    }
}
} // namespace

Tickets::Tickets(EconomyKit& kit, const XP& xp) : m_kit(kit), m_xp(xp) { s_instance = this; }
Tickets::~Tickets() {
    if (s_instance == this) s_instance = nullptr;
}
Tickets* Tickets::i() { return s_instance; }

nlohmann::json& Tickets::ticketsObj() {
    nlohmann::json& obj = m_kit.save().getAttribute(ATTRIBUTE, nlohmann::json::object());
    if (!obj.is_object()) obj = nlohmann::json::object();
    return obj;
}

std::int64_t Tickets::tickets() {
    // The default is the bias itself, which reads as a balance of 0.
    nlohmann::json& field = svc::Save::getAttributeFromObject(ticketsObj(), "tickets", svc::kStoredCounterBias);
    m_remembered = svc::storedCounter(svc::counterValue(field));
    return svc::counterValue(field);
}

void Tickets::setTickets(std::int64_t value, Done onComplete, Failed onError) {
    m_remembered = svc::storedCounter(value);
    nlohmann::json& obj = ticketsObj();
    if (obj.contains("tickets") && obj["tickets"].is_number()) {
        // Must be worked out before the new value is stored. Both sides carry the bias, so it
        // cancels: 10 stored and 15 set journals 5. A retry finds 15 already stored, gets 0 and
        // journals nothing more.
        std::int64_t increase = m_remembered - svc::storedCounter(svc::counterValue(obj["tickets"]));
        if (increase > 0) m_kit.journal(JOURNAL, increase);
    }
    m_kit.setFlag(FLAG_TICKETS);
    svc::Save::setAttributeFromObject(obj, "tickets", m_remembered);
    m_kit.requestSave(
        [this, onComplete] {
            m_kit.unsetFlag(FLAG_TICKETS);
            if (onComplete) onComplete();
        },
        [this, onComplete, onError] {
            // Runs at each failed attempt, retries included, before the popup opens.
            if (onError) onError();
            m_kit.setFlag(FLAG_ERROR);
            svc::TransWatch::saveError("Error saving tickets. User should have: " + std::to_string(m_remembered));
            m_kit.openSavingError("tickets", savingErrorMessage("tickets"), [this, onComplete, onError] {
                // Uses the value remembered when the button is pressed, so a change made after the
                // failure is kept. The bias comes off because setTickets puts it on again.
                setTickets(m_remembered - svc::kStoredCounterBias, onComplete, onError);
            });
        });
}

void Tickets::addTickets(std::int64_t delta, Done onComplete, Failed onError) {
    setTickets(tickets() + delta, std::move(onComplete), std::move(onError));
}

void Tickets::addBonusTickets(std::int64_t amount, Done onComplete, Failed onError) {
    const std::int64_t cap = m_xp.getMaxTicketsByXP(m_xp.xp());
    const std::int64_t balance = tickets();
    // A balance above the cap is never lowered here. With a cap of 10, a balance of 8 plus 5 stops
    // at 10, while 12 stays 12. On this return neither callback runs.
    if (balance >= cap) return;
    if (balance + amount > cap) setTickets(cap, std::move(onComplete), std::move(onError));
    else addTickets(amount, std::move(onComplete), std::move(onError));
}

void Tickets::log(const std::string&, std::int64_t) {
    nlohmann::json& old = m_kit.save().getAttribute("ticketsLog", nlohmann::json::array());
    // Saves only when there was something to empty, so repeated calls cost no further saves.
    if (old.is_array() && !old.empty()) {
        old = nlohmann::json::array();
        m_kit.requestSave({}, {});
    }
}

void Tickets::setCollectionSources(rt::XmlNode rooms, std::int64_t weeklyBonusGlimmo,
                                   const CollectionProgress* progress) {
    m_rooms = std::move(rooms);
    m_weeklyBonusGlimmo = weeklyBonusGlimmo;
    // Only the pointer is kept: the progress object must outlive its use here.
    m_progress = progress;
}

// The first room with the id wins, at any depth of the document. An empty node, which tests as
// false, means no such room.
rt::XmlNode Tickets::roomRewards(int roomId) const {
    if (!m_rooms) return {};
    for (const rt::XmlNode& room : m_rooms.descendants("room"))
        if (wholeOr0(room.attribute("id")) == roomId) return room.child("rewards");
    return {};
}

std::int64_t Tickets::getGlimmoTickets() {
    // Both counts start over, so collectionsCompleted() and collectionsCount() tell of the latest
    // call and not of a running sum.
    m_collectionsCompleted = 0;
    m_collectionsCount = 0;
    std::int64_t total = 0;
    if (!m_rooms) return 0;
    for (const rt::XmlNode& room : m_rooms.descendants("room")) {
        const int id = static_cast<int>(wholeOr0(room.attribute("id")));
        const int owned = m_progress ? m_progress->countPerRoom(id) : 0;
        const int all = m_progress ? m_progress->itemsByRoom(id) : 0;
        if (owned == all) {
            total += wholeOr0(room.child("rewards").attribute("dailyTicketsCollections"));
            ++m_collectionsCompleted;
        }
        ++m_collectionsCount;
    }
    return total;
}

std::int64_t Tickets::getGlimmoTicketsByRoom(int roomId) const {
    if (roomId == 0) return m_weeklyBonusGlimmo;
    rt::XmlNode rewards = roomRewards(roomId);
    if (!rewards) return 0;
    const std::int64_t oldRoom = wholeOr0(rewards.attribute("oldRoom"));
    // A completed older room makes the reward a fixed 50, and the room's own ticketsCollections is
    // not read.
    if (oldRoom > 0 && m_progress && m_progress->isOldRoomCompleted(static_cast<int>(oldRoom))) return 50;
    return wholeOr0(rewards.attribute("ticketsCollections"));
}

std::int64_t Tickets::getDaylyTicketsByRoom(int roomId) const {
    if (roomId == 0) return m_weeklyBonusGlimmo;
    return wholeOr0(roomRewards(roomId).attribute("dailyTicketsCollections"));
}

} // namespace eco
