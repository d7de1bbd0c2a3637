#pragma once
// The ticket balance: the save's "tickets" object, field "tickets", stored
// with the common bias. Every change goes through the guarded save; an
// increase is journalled until a confirmed save carries it. Also the tickets
// that completed room collections give, once and every day.
#include <cstdint>
#include <string>

#include "economy/CounterCallbacks.h"
#include "economy/EconomyKit.h"
#include "runtime/data/XmlNode.h"

namespace eco {

class XP;

// What the ticket rewards of collections need of the collection catalogue.
class CollectionProgress {
public:
    virtual ~CollectionProgress() = default;
    // The room's items the player owns at least once, and all its items.
    virtual int countPerRoom(int roomId) const = 0;
    virtual int itemsByRoom(int roomId) const = 0;
    virtual bool isOldRoomCompleted(int roomId) const = 0;
};

class Tickets {
public:
    static constexpr const char* ATTRIBUTE = "tickets";
    static constexpr const char* JOURNAL = "tickets";

    Tickets(EconomyKit& kit, const XP& xp);
    ~Tickets();
    Tickets(const Tickets&) = delete;
    Tickets& operator=(const Tickets&) = delete;
    static Tickets* i();

    // Reading also takes the stored value as the remembered one.
    std::int64_t tickets();
    void setTickets(std::int64_t value, Done onComplete = {}, Failed onError = {});
    void addTickets(std::int64_t delta, Done onComplete = {}, Failed onError = {});
    // Adds up to the level's cap (2 x level); at or above it nothing happens.
    void addBonusTickets(std::int64_t amount, Done onComplete = {}, Failed onError = {});
    nlohmann::json& ticketsObj();
    // Empties the old "ticketsLog"; its arguments are not kept.
    void log(const std::string& reason, std::int64_t amount);

    // Rewards of completed collections: the rooms document ("rooms"), the
    // game data's "weeklyBonusGlimmo" for room 0, and the collection counts.
    void setCollectionSources(rt::XmlNode rooms, std::int64_t weeklyBonusGlimmo, const CollectionProgress* progress);
    std::int64_t getGlimmoTickets();
    std::int64_t getGlimmoTicketsByRoom(int roomId) const;
    std::int64_t getDaylyTicketsByRoom(int roomId) const;
    int collectionsCompleted() const { return m_collectionsCompleted; }
    int collectionsCount() const { return m_collectionsCount; }

private:
    rt::XmlNode roomRewards(int roomId) const;

    EconomyKit& m_kit;
    const XP& m_xp;
    std::int64_t m_remembered = 0;  // stored (biased) form
    rt::XmlNode m_rooms;
    std::int64_t m_weeklyBonusGlimmo = 0;
    const CollectionProgress* m_progress = nullptr;
    int m_collectionsCompleted = 0;
    int m_collectionsCount = 0;
};

} // namespace eco
