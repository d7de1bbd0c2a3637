/*
 * Picks the instance of a room type to join and hands its id to the room, or a newly made id when
 * no listed instance fits. The waiting rule needs only the listing; the capacity rule first makes
 * sure it has tried to get the hour's average, then lists. Both end in joinChoice, which takes the
 * room id kept in m_roomId, so the entry points store it before they ask for anything.
 */
#include "round/engine/StatisticsRoom.h"

#include <algorithm>

#include "round/engine/Room.h"
#include "runtime/core/DebugOut.h"

namespace bingo::round {

namespace {
const char* const kDays[] = {"sunday", "monday", "tuesday", "wednesday", "thursday", "friday", "saturday"};

std::vector<ListedInstance> readAll(const std::vector<gs::RoomInfo>& rooms) {
    std::vector<ListedInstance> out;
    out.reserve(rooms.size());
    for (const gs::RoomInfo& r : rooms) out.push_back(readListedInstance(r));
    return out;
}

// a before b. An equal key answers false both ways here; std::stable_sort
// keeps such instances in listing order.
bool before(const ListedInstance& a, const ListedInstance& b) {
    // Waiting instances go ahead of playing ones. Among the waiting the shortest wait comes first,
    // among the playing the fewest bingos left.
    const bool aw = a.state == "waiting", bw = b.state == "waiting";
    const bool ap = a.state == "playing", bp = b.state == "playing";
    if (aw && bw) return a.waitTime < b.waitTime;
    if (aw && bp) return true;
    if (ap && bw) return false;
    if (ap && bp) return a.bingosLeft < b.bingosLeft;
    return a.onlineUsers < b.onlineUsers;
}
} // namespace

std::string StatisticsRoom::statisticsKey(std::int64_t serverMs, int roomId) {
    const std::int64_t dayMs = 86'400'000;
    // The double modulo rounds down for times before 1970 too: -1 ms gives a day start of
    // -86400000, not 0.
    std::int64_t dayStart = serverMs - ((serverMs % dayMs) + dayMs) % dayMs;
    // 1970-01-01 was a Thursday.
    const std::int64_t days = dayStart / dayMs;
    // Day 0 gives index 4, thursday. For 1700000000000 ms the day is 19675, (19675 + 4) % 7 is 2,
    // and the hour is 22, so room 3 gets "tuesday_22_r3".
    const int weekday = static_cast<int>(((days + 4) % 7 + 7) % 7);
    const std::int64_t hour = (serverMs - dayStart) / 3'600'000;
    return std::string(kDays[weekday]) + "_" + std::to_string(hour) + "_r" + std::to_string(roomId);
}

int StatisticsRoom::capFor(int instanceCount, int base, int step) {
    // With base 20 and step 5, one instance has a cap of 20 and three have 30. The sum is made in
    // long long so that large settings cannot overflow before the limit applies.
    const long long cap = static_cast<long long>(base) + static_cast<long long>(std::max(1, instanceCount) - 1) * step;
    return static_cast<int>(std::min<long long>(cap, MAX_PLAYERS_PER_ROOM));
}

std::string StatisticsRoom::chooseWaiting(const std::vector<ListedInstance>& instances) {
    // The search runs from the end, so the last listed match wins. A wait of exactly 5 is refused.
    for (auto it = instances.rbegin(); it != instances.rend(); ++it)
        if (it->state == "waiting" && it->waitTime > 5) return it->id;
    return "";
}

std::string StatisticsRoom::chooseByCapacity(std::vector<ListedInstance> instances, int base, int step,
                                             double average) {
    if (instances.empty()) return "";
    long long total = 0;
    for (const ListedInstance& i : instances) total += i.onlineUsers;
    total = std::max<long long>(total, 1);
    const int count = std::max<int>(1, static_cast<int>(instances.size()));
    const int cap = capFor(count, base, step);
    // With three instances and a cap of 30, 90 players in total call for a new instance. Below
    // that at least one instance is under the cap, so the loop finds one and the sort decides
    // which.
    if (total >= static_cast<long long>(cap) * count) return "";
    std::stable_sort(instances.begin(), instances.end(), before);
    for (const ListedInstance& i : instances)
        if (i.onlineUsers < average || i.onlineUsers < cap) return i.id;
    return "";
}

// An entry "x=20" gives 20; a missing entry, one without "=" or an unreadable number gives 0. A
// base and step of 0 make the cap 0, so each join opens a new instance.
int StatisticsRoom::assignationValue(const std::vector<std::string>& list, std::size_t index) {
    if (index >= list.size()) return 0;
    const auto eq = list[index].find('=');
    if (eq == std::string::npos) return 0;
    return parseWholeNumber(list[index].substr(eq + 1)).value_or(0);
}

void StatisticsRoom::joinChoice(const std::string& id) {
    const std::int64_t seconds = m_room.host().serverTimeMs() / 1000;
    m_room.createJoinRoom(id.empty() ? newInstanceId(m_roomId, seconds) : id, true);
}

void StatisticsRoom::load(int roomId) {
    m_roomId = roomId;
    m_room.listRooms([this](std::vector<gs::RoomInfo> rooms) { joinChoice(chooseWaiting(readAll(rooms))); });
}

void StatisticsRoom::listAndChooseByCapacity() {
    m_room.listRooms([this](std::vector<gs::RoomInfo> rooms) {
        const auto list = m_room.host().assignationPlayers();
        joinChoice(chooseByCapacity(readAll(rooms), assignationValue(list, 1), assignationValue(list, 2), m_average));
    });
}

void StatisticsRoom::loadOld(int roomId) {
    m_roomId = roomId;
    const std::string key = statisticsKey(m_room.host().serverTimeMs(), roomId);
    gs::ObjectDatabase* db = m_room.host().objectDatabase();
    // The key changes with the hour, so an average already read serves until then. Without a
    // database the average can stay at -1, which no player count is below, and the caps decide.
    if ((key == m_key && m_average != -1) || !db) {
        listAndChooseByCapacity();
        return;
    }
    m_key = key;
    ++m_reads;
    // The service keeps the rooms' statistics (a client cannot write
    // them): the room only reads this hour's, and an hour without any
    // counts as an average of 0.
    db->load(
        m_life, kTable, key,
        [this](gs::ObjectPtr object) {
            // The 0 for a missing record differs from the initial -1, so the same hour is not read
            // again.
            m_average = object ? object->props().getNumber("average", 0) : 0;
            listAndChooseByCapacity();
        },
        [this](const gs::Error& e) {
            // The average only helps the choice; without it the caps decide.
            rt::debugOut("StatisticsRoom: statistics unreadable: " + e.message);
            listAndChooseByCapacity();
        });
}

} // namespace bingo::round
