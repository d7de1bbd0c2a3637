/*
 * Works out what is shown about a collection room: progress, ticket bonus, tile state and expiry
 * text. The free functions compute from plain values, while the CollectionRules methods gather
 * those values from the services in m_ctx and hand them over. Progress and pet figures both start
 * from items(), so they share its choice of which items belong to a room.
 */
#include "profile/CollectionRules.h"

#include <algorithm>

#include "content/Rooms.h"
#include "economy/Tickets.h"
#include "economy/collections/Collections.h"
#include "framework/util/Utils.h"

namespace profile {

namespace {

// Text that is not entirely a number gives the fallback, so "12a" does not become 12. Where long
// has 64 bits, 3000000000 is clamped to 2147483647; where it has 32, stol throws and the fallback
// is returned.
std::int32_t intOr(const std::string& text, std::int32_t fallback) {
    try {
        std::size_t used = 0;
        const long v = std::stol(text, &used);
        return used == text.size() ? static_cast<std::int32_t>(std::clamp<long>(v, INT32_MIN, INT32_MAX)) : fallback;
    } catch (const std::exception&) {
        return fallback;
    }
}

} // namespace

Progress ordinaryProgress(const std::vector<std::int64_t>& counts) {
    Progress p;
    p.goal = static_cast<std::int64_t>(counts.size());
    // Copies beyond the first add nothing: counts {3, 0, 1} give 2 owned of 3.
    p.owned = std::count_if(counts.begin(), counts.end(), [](std::int64_t c) { return c > 0; });
    return p;
}

Progress jewelProgress(const std::vector<std::int64_t>& counts) {
    Progress p;
    p.goal = kJewelsPerItem * static_cast<std::int64_t>(counts.size());
    // Each item is capped on its own, so a surplus of one jewel can't make up for another that is
    // missing.
    for (std::int64_t c : counts) p.owned += std::clamp<std::int64_t>(c, 0, kJewelsPerItem);
    return p;
}

std::int32_t jewelNumber(const std::string& name) {
    if (name.size() <= 8) return 0;
    // Skips eight characters and reads at most eight digits, so n can't pass 99999999 and fits 32
    // bits. "abcdefgh12_b" gives 12.
    const std::string digits = name.substr(8, 8);
    std::int32_t n = 0;
    for (char ch : digits) {
        if (ch < '0' || ch > '9') break;
        n = n * 10 + (ch - '0');
    }
    return n;
}

PetsProgress petsProgress(const std::vector<PetItem>& items) {
    PetsProgress out;
    // Pets are formed by position, kItemsPerPet items in a row, so the input order matters. A
    // leftover partial group is dropped.
    const auto count = static_cast<std::int32_t>(items.size()) / kItemsPerPet;
    // Each kind's goal is half the pets, the fraction dropped, even when
    // an odd count makes one more kitten than puppies.
    out.kittenGoal = count / 2;
    out.puppyGoal = count / 2;
    for (std::int32_t p = 0; p < count; ++p) {
        Pet pet;
        pet.index = p;
        pet.kitten = p % 2 == 0;
        pet.number = p / 2 + 1;
        const auto first = static_cast<std::size_t>(p * kItemsPerPet);
        pet.complete = std::all_of(items.begin() + static_cast<std::ptrdiff_t>(first),
                                   items.begin() + static_cast<std::ptrdiff_t>(first + kItemsPerPet),
                                   [](const PetItem& i) { return i.count > 0; });
        const std::string& reward = items[first].reward;
        const std::size_t comma = reward.find(',');
        // In "5,20,1" the commas are at 1 and 4, so 4 - 1 - 1 = 2 characters from position 2 give
        // "20". With no second comma the length becomes huge and substr stops at the end of the
        // text.
        if (comma != std::string::npos) pet.ticketReward = reward.substr(comma + 1, reward.find(',', comma + 1) - comma - 1);
        if (pet.complete) ++(pet.kitten ? out.completeKittens : out.completePuppies);
        out.pets.push_back(std::move(pet));
    }
    return out;
}

TicketBonus ticketBonus(std::int64_t glimmoTickets, std::int64_t dailyTickets) {
    if (glimmoTickets > 0) return {std::to_string(glimmoTickets), false};
    return {"+" + std::to_string(dailyTickets), true};
}

RoomFacts RoomFacts::of(const rt::XmlNode& room) {
    RoomFacts f;
    f.id = intOr(room.attribute("id"), 0);
    f.level = intOr(room.attribute("level"), 1);
    f.type = room.attribute("type");
    f.enabled = room.attribute("enabled") == "true";
    const rt::XmlNode dates = room.child("dates");
    f.hasDates = static_cast<bool>(dates);
    if (dates) {
        f.starts = intOr(dates.attribute("starts"), 0);
        if (dates.attribute("changeSign") == "true") f.starts = -f.starts;
    }
    return f;
}

bool isNewRoom(const RoomFacts& room, double nowMs, std::int32_t days) {
    // The start is in seconds, hence the factor 1000. With 7 days the limit lies 604800000 ms
    // before now; a start in the future passes too.
    return room.hasDates && room.enabled && room.starts * 1000 >= nowMs - static_cast<double>(days) * 86400000.0;
}

TileState tileState(const RoomFacts& room, bool complete, std::int32_t playerLevel, double nowMs, std::int32_t daysToBeNew,
                    bool wheelRoomEnded) {
    TileState t;
    // The order decides: a complete room stays complete even when it is not enabled, and a room
    // above the player's level is locked whether or not it is enabled.
    if (complete) t.state = RoomState::Complete;
    else if (room.level > playerLevel) t.state = RoomState::Locked;
    else if (!room.enabled) t.state = RoomState::Expired;
    else t.isNew = isNewRoom(room, nowMs, daysToBeNew);
    // A wheel collection can be shown as expired while its state still says something else, such
    // as Complete.
    t.shownExpired = t.state == RoomState::Expired || (room.type == "wheelCollection" && wheelRoomEnded);
    return t;
}

std::string expiryMessage(const std::string& type, std::int64_t secondsLeft, std::int32_t daysLeft) {
    const auto duration = [](std::int64_t t) {
        return fw::Utils::getTimeAsString(static_cast<std::int32_t>(std::min<std::int64_t>(t, INT32_MAX)));
    };
    if (type == "wheelCollection") return secondsLeft > 0 ? "Expires in " + duration(secondsLeft) : "";
    if (secondsLeft <= 0 || secondsLeft >= kExpiryHorizon) return "";
    // 86399 seconds left are written as a duration, 86400 as a number of days.
    if (secondsLeft < 86400) return "Room Expires in " + duration(secondsLeft);
    return "Room Expires in " + std::to_string(daysLeft) + " days";
}

std::vector<eco::CollectionItemPtr> CollectionRules::items(std::int32_t roomId) const {
    eco::Collections* c = collections();
    if (!c) return {};
    const bool everyItem = m_ctx.mobile || (m_ctx.isDownloaded && m_ctx.isDownloaded(roomId));
    return everyItem ? c->getItemsByArchitecture(roomId) : c->getItemsByRoom(roomId);
}

std::vector<std::int64_t> CollectionRules::counts(std::int32_t roomId) const {
    std::vector<std::int64_t> out;
    // items() is empty when there is no Collections object, so collections() is not null inside
    // the loop.
    for (const auto& item : items(roomId)) out.push_back(collections()->count(item->key));
    return out;
}

Progress CollectionRules::progress(std::int32_t roomId, bool forTile) const {
    if (roomId == kJewelRoom) return jewelProgress(counts(roomId));
    // For a tile the pets room counts single items; otherwise it counts whole pets.
    if (!forTile)
        if (auto p = pets(roomId)) {
            Progress out;
            out.owned = p->completeKittens + p->completePuppies;
            out.goal = static_cast<std::int64_t>(p->pets.size());
            return out;
        }
    return ordinaryProgress(counts(roomId));
}

std::optional<PetsProgress> CollectionRules::pets(std::int32_t roomId) const {
    if (!m_ctx.puppyRoomId || roomId != m_ctx.puppyRoomId()) return std::nullopt;
    std::vector<PetItem> list;
    for (const auto& item : items(roomId)) list.push_back({collections()->count(item->key), item->reward});
    return petsProgress(list);
}

TicketBonus CollectionRules::ticketBonus(std::int32_t roomId) const {
    if (!m_ctx.tickets) return profile::ticketBonus(0, 0);
    // The profile:: prefix is needed because the member function hides the free one of the same
    // name.
    return profile::ticketBonus(m_ctx.tickets->getGlimmoTicketsByRoom(roomId), m_ctx.tickets->getDaylyTicketsByRoom(roomId));
}

TileState CollectionRules::tile(const rt::XmlNode& room) const {
    const RoomFacts facts = RoomFacts::of(room);
    const content::Rooms* rooms = m_ctx.rooms ? m_ctx.rooms() : nullptr;
    const std::uint32_t wheel = m_ctx.wheelRoom ? m_ctx.wheelRoom() : 0;
    const bool wheelEnded = !rooms || rooms->isRoomExpired(static_cast<std::int32_t>(wheel));
    return tileState(facts, progress(facts.id, true).complete(), m_ctx.playerLevel ? m_ctx.playerLevel() : 1,
                     m_ctx.nowMs ? m_ctx.nowMs() : 0, m_ctx.daysToBeNew, wheelEnded);
}

std::string CollectionRules::expiryMessage(const rt::XmlNode& room) const {
    const RoomFacts facts = RoomFacts::of(room);
    const content::Rooms* rooms = m_ctx.rooms ? m_ctx.rooms() : nullptr;
    if (!rooms) return "";
    const std::int64_t left = rooms->timeLeftBeforeExpiry(facts.id);
    // The days left are asked for only when the message shows them: the
    // catalogue reports a room whose end has passed as an error.
    const bool days = facts.type != "wheelCollection" && left >= 86400 && left < kExpiryHorizon;
    return profile::expiryMessage(facts.type, left, days ? rooms->dayLeftEndBlackOut(facts.id) : 0);
}

} // namespace profile
