/*
 * Turns a rooms document into typed records and role ids, then answers countdown and counting
 * queries over them. build() expands the document, keeps it and passes each room element to
 * buildRoom(), which fills a record, settles whether the room is open and lets applyRoles() claim
 * roles for open ones. Two views then exist side by side: the XML elements, which processRooms()
 * marks and removes, and the records, which those steps leave unchanged. processWhatsNew() waits
 * for the available list that processRooms() fills.
 */
#include "content/Rooms.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <set>

#include "content/RoomAvailability.h"
#include "framework/config/Config.h"
#include "framework/dev/Dev.h"
#include "framework/time/TimeStamp.h"

namespace content {

namespace {

constexpr std::int64_t kDaySeconds = 86400;

// The text is a copy lowered in place, but the word is compared as given and so must already be
// lower case.
bool containsNoCase(std::string text, std::string_view word) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text.find(word) != std::string::npos;
}

// Gathers the node handles first, so a caller may remove elements while it walks the result.
// Without a document or root the list is empty, which lets the queries run before the build.
std::vector<rt::XmlNode> sectionRooms(const rt::XmlDocumentPtr& doc, std::string_view section) {
    std::vector<rt::XmlNode> out;
    if (!doc || !doc->root()) return out;
    for (const auto& s : doc->root().children(section))
        for (const auto& r : s.children("room")) out.push_back(r);
    return out;
}

} // namespace

CatalogueClocks CatalogueClocks::standard() {
    return {[] { return static_cast<std::int64_t>(fw::TimeStamp::utcTime()); },
            [] {
                using namespace std::chrono;
                return static_cast<double>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
            }};
}

Rooms::Rooms(rt::Loop& loop, RoomRoles& roles, CatalogueNeighbours& neighbours, SaveAttributes& save,
             CatalogueClocks clocks)
    : m_loop(loop), m_roles(roles), m_neighbours(neighbours), m_save(save), m_clocks(std::move(clocks)) {}

void Rooms::init(rt::LoadedItems& loads) {
    if (built()) return;
    auto document = loads.xml(kLoaderName);
    if (!document) return;
    build(document);
    if (built()) loads.dispose(kLoaderName);
}

void Rooms::init(rt::XmlDocumentPtr document) {
    if (built() || !document) return;
    build(std::move(document));
}

void Rooms::build(rt::XmlDocumentPtr document) {
    try {
        fw::Config::instance().process(document, kLoaderName);
    } catch (const std::exception& e) {
        // A broken condition leaves the catalogue empty rather than half
        // expanded; a later init tries again.
        fw::Dev::log(std::string("Rooms document not usable: ") + e.what());
        return;
    }
    if (!document->root()) {
        fw::Dev::log("Rooms document has no root element");
        return;
    }
    // Setting m_document is what makes built() true, so it waits until the expansion and the root
    // check have passed. sectionRooms() below reads through it.
    m_document = std::move(document);
    m_rooms.clear();
    m_special.clear();
    for (auto& room : sectionRooms(m_document, "rooms")) buildRoom(room, m_rooms);
    for (auto& room : sectionRooms(m_document, "specialRooms")) buildRoom(room, m_special);
    chooseVintageRoom();
}

void Rooms::buildRoom(rt::XmlNode room, std::map<std::int32_t, RoomData>& into) {
    room.setAttribute("enabled", "true");
    room.setAttribute("moredate", "true");
    // The source form "yes" becomes "true" and everything else "false", even "true" itself, so an
    // element must pass through here only once.
    room.setAttribute("mysteryRoom", room.attribute("mysteryRoom") == "yes" ? "true" : "false");
    room.setAttribute("isSpecial", room.attribute("isSpecial") == "true" ? "true" : "false");

    RoomData record;
    // The element's flags were rewritten above; the record reads the
    // source forms, so fill from them first.
    fillRoomData(record, room);
    record.mysteryRoom = room.attribute("mysteryRoom") == "true";
    record.isSpecial = room.attribute("isSpecial") == "true";

    Availability a = applyAvailability(room, m_clocks.serverSeconds());
    record.enabled = a.enabled;
    record.moredate = a.moredate;

    std::string rescue = room.attribute("isRescue");
    bool rescueRoom = containsNoCase(rescue, "true") || containsNoCase(rescue, "yes");
    // A repeated id replaces the earlier record of its section. The last rescue room in document
    // order wins, open or not.
    into[record.id] = record;
    if (rescueRoom) m_rescue = record;

    fw::Dev::log("ROOM: " + std::to_string(record.id) + " ENABLED: " + room.attribute("enabled"));
    applyRoles(room, a.enabled);
}

// Rooms arrive in document order, regular before special, and the next open room that fits
// overwrites a single-id role, so the last one wins. A closed room changes nothing and leaves an
// earlier id standing.
void Rooms::applyRoles(const rt::XmlNode& room, bool open) {
    if (!open) return;
    std::int32_t id = intAttribute(room, "id");
    std::string type = room.attribute("type");
    bool mysterySpecial = room.attribute("mysteryRoom") == "true" && room.attribute("isSpecial") == "true";
    if (room.attribute("isSeasonal") == "true" || type == "blackout") {
        m_roles.addBlackOutId(id);
        // A room that is both mystery and special joins the list of blackout rooms without
        // becoming the current one.
        if (!mysterySpecial) m_roles.blackOutId = id;
    }
    if (type == "blackoutSpecial" || type == "seasonal") m_roles.blackOutId = id;
    if (type == "specialPattern") {
        m_roles.blackOutId = id;
        m_roles.specialPatternId = id;
    }
    if (type == "disco") m_roles.discoRoomId = id;
    if (type == "pattern") m_roles.patternRoomId = id;
    if (type == "puppies") m_roles.puppyRoomId = id;
    if (type == "caterpillar") m_roles.caterpillarRoomId = id;
    if (room.attribute("isNew") == "true") m_roles.specialNewRoomId = id;
    if (type == "pandaJam") m_roles.pandaJamId = id;
}

void Rooms::chooseVintageRoom() {
    m_vintage.reset();
    std::optional<std::int32_t> best;
    bool bestHasDates = false;
    std::int64_t bestEnds = 0;
    for (const auto& room : sectionRooms(m_document, "specialRooms")) {
        if (!room.child("roomSet")) continue;
        auto dates = room.child("dates");
        std::int64_t ends = intAttribute(dates, "ends");
        bool hasDates = static_cast<bool>(dates);
        // Dated rooms beat undated ones; among dated rooms the latest end wins, and ties go to the
        // later element. With an undated A, B ending at 100, C ending at 90 and an undated D, A is
        // taken first, B replaces it, and neither C nor D replaces B.
        bool better = !best || (hasDates && (!bestHasDates || ends >= bestEnds)) || (!hasDates && !bestHasDates);
        if (better) {
            best = intAttribute(room, "id");
            bestHasDates = hasDates;
            bestEnds = ends;
        }
    }
    if (!best) return;
    if (auto it = m_special.find(*best); it != m_special.end()) m_vintage = it->second;
}

std::vector<rt::XmlNode> Rooms::allRooms() const {
    auto all = sectionRooms(m_document, "rooms");
    auto special = sectionRooms(m_document, "specialRooms");
    all.insert(all.end(), special.begin(), special.end());
    return all;
}

// Ids are compared as text, so an attribute written "007" is not found by 7. The first match wins,
// regular rooms first.
rt::XmlNode Rooms::room(std::int32_t id) const {
    std::string key = std::to_string(id);
    for (const auto& r : allRooms())
        if (r.attribute("id") == key) return r;
    return {};
}

// Marks the elements but leaves them in the document; the sweep in processRooms() takes them out.
void Rooms::removeRoom(std::int32_t id) {
    std::string key = std::to_string(id);
    for (auto& r : allRooms())
        if (r.attribute("id") == key) r.setAttribute("remove", "true");
}

void Rooms::processRooms(const std::vector<std::string>& enabledIds) {
    std::set<std::int32_t> answer;
    m_available.clear();
    for (const auto& text : enabledIds) {
        std::int32_t id = wholeInt(text);
        // insert() reports whether the id is new, so "5", "7", "5" gives 5, 7 in the service's
        // order.
        if (answer.insert(id).second) m_available.push_back(id);
    }
    // Collection items of rooms the service did not enable go; those of
    // room 0 belong to no room and stay.
    m_neighbours.keepCollectionItems([&](std::int32_t room) { return room == 0 || answer.count(room) > 0; });
    // The available list is the answer itself. Deriving it from the kept
    // collection items would treat an enabled room without collection items
    // as unavailable and clear the level reward that unlocks it.
    if (!m_neighbours.slotMachineUserValid())
        if (auto slot = room(kSlotMachineRoom)) slot.setAttribute("remove", "true");

    auto available = [&](std::int32_t id) {
        return std::find(m_available.begin(), m_available.end(), id) != m_available.end();
    };
    for (int level = 1; level <= m_neighbours.maxLevel(); ++level)
        for (int which = 1; which <= 2; ++which) {
            auto reward = m_neighbours.levelReward(level, which);
            if (reward.kind == "Room" && !available(reward.value)) m_neighbours.clearLevelReward(level, which);
        }

    // Set before the call below, because processWhatsNew() returns at once while this is false. If
    // the news is not loaded yet, a later processWhatsNew() call does the filtering.
    m_processed = true;
    if (m_neighbours.whatsNewLoaded()) processWhatsNew();

    // Takes out whatever carries the mark, be it from removeRoom() or the slot machine check.
    // Absence from the service's answer alone does not remove an element.
    for (auto& r : allRooms())
        if (r.attribute("remove") == "true") r.remove();

    if (m_neighbours.isWebBuild()) m_neighbours.testAssets();
    refreshDoorsWhenRendered();
    if (m_neighbours.isWebBuild()) m_neighbours.updateTeamBoardBlackout();
}

// Polls until the lobby is rendered: each unsuccessful try arms one timer that calls this method
// again.
void Rooms::refreshDoorsWhenRendered() {
    if (m_neighbours.lobbyRendered()) {
        m_neighbours.updateDoors();
        return;
    }
    m_loop.setTimeout(1000, m_lifetime.guard([this] { refreshDoorsWhenRendered(); }));
}

void Rooms::processWhatsNew() {
    if (!m_processed) return;
    auto ids = m_neighbours.whatsNewRoomIds();
    for (auto it = ids.rbegin(); it != ids.rend(); ++it)
        if (std::find(m_available.begin(), m_available.end(), *it) == m_available.end())
            m_neighbours.removeWhatsNewRoom(*it);
}

// A missing room or dates element yields zeros rather than an error, and the callers compute with
// them: such a room counts as expired, and its time since start is the whole server time.
Rooms::Dates Rooms::datesOf(std::int32_t roomId) const {
    Dates d;
    auto r = room(roomId);
    if (!r) return d;
    auto dates = r.child("dates");
    if (!dates) return d;
    d.starts = intAttribute(dates, "starts");
    d.ends = intAttribute(dates, "ends");
    d.changeSign = dates.attribute("changeSign") == "true";
    return d;
}

int Rooms::dayLeftStartBlackOut(std::int32_t roomId) const {
    Dates d = datesOf(roomId);
    // With changeSign the stored start is negated before use, so -1000 reads as 1000.
    std::int64_t s = d.changeSign ? -d.starts : d.starts;
    // Integer division drops the part day: 200000 seconds ahead gives 2, and 80000 seconds ahead
    // gives 0.
    return static_cast<int>((s - m_clocks.serverSeconds()) / kDaySeconds);
}

int Rooms::dayLeftEndBlackOut(std::int32_t roomId) const {
    Dates d = datesOf(roomId);
    // This countdown follows the device clock, unlike the other date queries, and rounds up to a
    // whole second.
    auto now = static_cast<std::int64_t>(std::ceil(m_clocks.deviceMs() / 1000.0));
    // The running day counts as one, so an end 100000 seconds ahead gives 1 + 1 = 2. Division
    // rounds toward zero, so the result turns negative, and is logged, from two full days after
    // the end.
    int days = static_cast<int>((d.ends - now) / kDaySeconds) + 1;
    if (days < 0) {
        auto r = room(roomId);
        fw::Dev::log("------------------- Error ----------------");
        fw::Dev::log("TIME: " + std::to_string(now));
        fw::Dev::log("ENDS: " + std::to_string(d.ends));
        fw::Dev::log("ROOM ID: " + std::to_string(roomId));
        fw::Dev::log("ITEMS.DATE: " + (r && r.child("dates") ? r.child("dates").toString(false) : std::string()));
        fw::Dev::log("XML: " + (r ? r.toString(false) : std::string()));
    }
    return days;
}

std::int64_t Rooms::timeLeftBeforeExpiry(std::int32_t roomId) const {
    return datesOf(roomId).ends - m_clocks.serverSeconds();
}

bool Rooms::isRoomExpired(std::int32_t roomId) const { return datesOf(roomId).ends <= m_clocks.serverSeconds(); }

std::int64_t Rooms::timeSinceStart(std::int32_t roomId) const {
    return m_clocks.serverSeconds() - datesOf(roomId).starts;
}

// True from one full day ahead, since shorter waits divide to 0. With no blackout room found the
// id is 0, and if no room has that id the zero dates make this false.
bool Rooms::blackOutStartsLater() const { return dayLeftStartBlackOut(m_roles.blackOutId) > 0; }

rt::XmlNode Rooms::highestClassicRoomUnlocked() const {
    bool anyType = blackOutStartsLater();
    int playerLevel = m_neighbours.playerLevel();
    rt::XmlNode best;
    for (const auto& r : sectionRooms(m_document, "rooms")) {
        if (r.attribute("enabled") != "true" || r.attribute("moredate") != "true") continue;
        if (intAttribute(r, "id") == kSlotMachineRoom) continue;
        if (!anyType && r.attribute("type") != "classic") continue;
        if (!best) {
            best = r;
            continue;
        }
        // With rooms at levels 1, 5 and 9 and a player at level 6, the first room seeds best, 5
        // replaces it and 9 is skipped. An equal level keeps the earlier room.
        int level = intAttribute(r, "level");
        if (level <= playerLevel && level > intAttribute(best, "level")) best = r;
    }
    return best;
}

int Rooms::countRooms(bool countProRooms) {
    // A positive count is kept and returned from then on; 0 is not kept, so a call before the
    // build does not fix the answer.
    if (m_roomCount > 0) return m_roomCount;
    bool strict = blackOutStartsLater();
    std::map<std::int32_t, bool> candidates;
    for (const auto& r : allRooms()) {
        std::int32_t id = intAttribute(r, "id");
        if (id == kSlotMachineRoom || r.attribute("moredate") != "true") continue;
        if (strict && r.attribute("enabled") != "true") continue;
        candidates[id] = true;
    }
    std::set<std::int32_t> ids;
    for (const auto& [id, _] : candidates)
        if (id != kLobbyOnlyRoom && id != kSlotMachineRoom && id != m_roles.blackOutId) ids.insert(id);
    if (m_roles.blackOutId != 0) ids.insert(m_roles.blackOutId);
    int count = 0;
    for (std::int32_t id : ids) {
        // blackOutId was added from the roles, not from the elements, so it still has to prove
        // itself a candidate here.
        if (!candidates.count(id)) continue;
        if (!countProRooms && m_isProRoom && m_isProRoom(id)) continue;
        ++count;
    }
    if (count > 0) m_roomCount = count;
    return count;
}

// Holds for every special room with a room set, not just the one chosen for vintageRoomData().
bool Rooms::isVintageRoom(std::int32_t roomId) const {
    auto it = m_special.find(roomId);
    return it != m_special.end() && it->second.vintageRoomSet.has_value();
}

double Rooms::checkUpdate() const {
    auto value = m_save.get("updateCheck");
    return value.is_number() ? value.get<double>() : 0.0;
}

void Rooms::setCheckUpdate(double unixSeconds) {
    m_save.set("updateCheck", unixSeconds);
    m_save.save();
}

} // namespace content
