/*
 * Keeps the room records in step with the rooms document and builds the door and special lists
 * from them. init loads the document for the first pass, checkUpdate for later ones; both end in
 * pass, which merges it with the stored records, sorts the lists, saves, and tells the downloader
 * which rooms it has to fetch. activeRooms later lists rooms that have since been downloaded,
 * using the last document. The lists share the same record objects, so a change to a record shows
 * in all of them.
 */
#include "content/RoomDLC.h"

#include <algorithm>

#include "content/FilesManager.h"
#include "content/RoomAvailability.h"
#include "content/RoomData.h"
#include "framework/config/Config.h"
#include "framework/dev/Dev.h"
#include "runtime/loader/LoadItem.h"

namespace content {

namespace {

// Compares pointers, not ids; this works because the records read from the store are kept and
// passed on, not rebuilt.
bool holds(const std::vector<WrpRoomPtr>& list, const WrpRoomPtr& r) {
    return std::find(list.begin(), list.end(), r) != list.end();
}

// Room 101 is left out only as a tournament; its isSpecial mark still lets it in.
bool specialKind(const WrpRoom& r) {
    return (r.type == "tournament" && r.roomId != 101) || r.type == "disco" || r.type == "pattern" ||
           r.type == "puppies" || r.type == "caterpillar" || r.type == "pandaJam" || r.isSpecial == WrpRoom::IS_SPECIAL;
}

// Takes rooms at any depth, so those inside sections such as specialRooms count too. No document
// gives no rooms.
std::vector<rt::XmlNode> everyRoom(const rt::XmlDocumentPtr& doc) {
    return doc && doc->root() ? doc->root().descendants("room") : std::vector<rt::XmlNode>{};
}

} // namespace

RoomDLC::RoomDLC(rt::LocalStores& stores, RoomRoles& roles, Hooks hooks)
    : m_stores(stores), m_roles(roles), m_hooks(std::move(hooks)) {}

void RoomDLC::load(FilesManager& files, bool first) {
    rt::LoadRequest request;
    request.name = kLoaderName;
    // Asks for the server's copy, so the content store has to be known to files before this runs.
    request.source = files.getURLVersioned(kPath, true);
    request.kind = rt::LoadKind::Xml;
    request.estimatedBytes = 21000;
    request.onComplete = m_lifetime.guard([this, first](rt::LoadItem& item) {
        if (first)
            firstPass(item.xml());
        else
            updatePass(item.xml());
    });
    files.makeLoader({}, {}, {std::move(request)});
}

void RoomDLC::init(FilesManager& files) {
    m_stores.store("rooms");
    load(files, true);
}

void RoomDLC::checkUpdate(FilesManager& files) { load(files, false); }

std::vector<WrpRoomPtr> RoomDLC::roomsTotal() {
    if (!m_totalRead) {
        // A flag of its own, since an empty list is a valid result and must not cause another
        // read.
        m_totalRead = true;
        m_total.clear();
        auto stored = m_stores.store("rooms").get("roomsTotal", nlohmann::json::array());
        if (stored.is_array())
            for (const auto& value : stored) {
                auto record = std::make_shared<WrpRoom>(WrpRoom::parse(value));
                if (m_hooks.isDev && record->isTest) record->roomId = kDevTestRoom;
                m_total.push_back(record);
            }
    }
    // The caller gets its own vector but the same records, so changing a record changes it
    // everywhere.
    return m_total;
}

void RoomDLC::setRoomsTotal(std::vector<WrpRoomPtr> list) {
    m_total = std::move(list);
    // Marks the list as read, or the next roomsTotal would replace it from the store.
    m_totalRead = true;
    nlohmann::json stored = nlohmann::json::array();
    for (const auto& r : m_total) stored.push_back(r->toJson());
    auto& store = m_stores.store("rooms");
    store.set("roomsTotal", stored);
    store.flush();
}

// Leaves embed as it is, which is how later passes tell a downloaded room from an installed one.
// Nothing is written if the room is unknown or already marked.
void RoomDLC::markDownloaded(std::int32_t roomId) {
    auto list = roomsTotal();
    for (auto& r : list)
        if (r->roomId == roomId && r->downloaded != WrpRoom::DOWNLOADED) {
            r->downloaded = WrpRoom::DOWNLOADED;
            setRoomsTotal(list);
            return;
        }
}

// True for a room in m_downloaded that is not embedded; records enter that list only when marked
// DOWNLOADED.
bool RoomDLC::isDownloading(std::int32_t roomId) const {
    return std::any_of(m_downloaded.begin(), m_downloaded.end(),
                       [&](const auto& r) { return r->roomId == roomId && r->embed == WrpRoom::NO_EMBEDDED; });
}

void RoomDLC::firstPass(rt::XmlDocumentPtr document) { pass(std::move(document), true); }
void RoomDLC::updatePass(rt::XmlDocumentPtr document) { pass(std::move(document), false); }

void RoomDLC::pass(rt::XmlDocumentPtr document, bool first) {
    if (!document) return;
    try {
        fw::Config::instance().process(document, kLoaderName);
        std::int64_t now = m_hooks.serverSeconds ? m_hooks.serverSeconds() : 0;
        // Has to come before the merge, which reads the "enabled" attribute written here.
        for (auto& room : everyRoom(document)) applyAvailability(room, now, DateNumbers::Whole);
        m_last = document;

        auto stored = roomsTotal();
        // Becomes the new total, in document order, so a stored room the document no longer names
        // drops out.
        std::vector<WrpRoomPtr> fresh;
        for (const auto& room : everyRoom(document)) {
            std::int32_t id = intAttribute(room, "id");
            bool open = room.attribute("enabled") == "true";
            // Only the exact text "false" means a download; a room without the attribute counts as
            // embedded.
            bool download = room.attribute("embed") == "false";
            auto found = std::find_if(stored.begin(), stored.end(), [&](const auto& r) { return r->roomId == id; });
            WrpRoomPtr record;
            if (found == stored.end()) {
                record = std::make_shared<WrpRoom>();
                record->roomId = id;
                record->type = room.attribute("type");
                record->downloaded = download ? WrpRoom::NO_DOWNLOADED : WrpRoom::DOWNLOADED;
                record->active = open ? WrpRoom::ACTIVE : WrpRoom::NO_ACTIVE;
                record->isNew = wholeInt(room.attribute("isNew"));
                record->embed = download ? WrpRoom::NO_EMBEDDED : WrpRoom::EMBEDDED;
                record->isSpecial = room.attribute("isSpecial") == "true" ? WrpRoom::IS_SPECIAL : WrpRoom::NO_SPECIAL;
                record->level = intAttribute(room, "level");
                record->isMystery = room.hasAttribute("mysteryRoom");
            } else {
                // The stored record itself is updated, so lists already holding it see the change.
                // Its type, level and isNew stay as first recorded.
                record = *found;
                record->active = open ? WrpRoom::ACTIVE : WrpRoom::NO_ACTIVE;
                // A room that moved out of the application is fetched by
                // download from the next start on, never mid-run.
                if (first && record->downloaded == WrpRoom::DOWNLOADED && record->embed == WrpRoom::EMBEDDED &&
                    download) {
                    record->downloaded = WrpRoom::NO_DOWNLOADED;
                    record->embed = WrpRoom::NO_EMBEDDED;
                }
                record->isSpecial = room.attribute("isSpecial") == "true" ? WrpRoom::IS_SPECIAL : WrpRoom::NO_SPECIAL;
                record->isMystery = room.hasAttribute("mysteryRoom");
                // The first pass adds without looking; later passes add only records not yet in
                // the list.
                if (record->downloaded == WrpRoom::DOWNLOADED && record->embed == WrpRoom::NO_EMBEDDED &&
                    (first || !holds(m_downloaded, record)))
                    m_downloaded.push_back(record);
            }
            fresh.push_back(record);
            // Later passes must not list a room twice, hence the flag.
            applyListRules(record, !first);
        }
        // Goes from the last room to the first: 3, 5, 8 in the document are handed over as 8, 5,
        // 3. Closed rooms are passed over.
        if (m_downloads)
            for (auto it = fresh.rbegin(); it != fresh.rend(); ++it)
                if ((*it)->embed == WrpRoom::NO_EMBEDDED && (*it)->active == WrpRoom::ACTIVE)
                    m_downloads->initRoom((*it)->roomId);
        // Sorting can fill in a missing level, so it comes before the records are saved.
        sortList(m_door);
        sortList(m_special);
        setRoomsTotal(fresh);
        if (!first && m_downloads) m_downloads->checkDownload();
    } catch (const std::exception& e) {
        // The lists keep what they had got; the preloader goes on waiting
        // for a door room.
        fw::Dev::log(std::string("error onGetXmlRoomsCatch: ") + e.what());
    }
}

// Only adds, never removes. The door and special lists need a room that is both open and
// downloaded.
void RoomDLC::applyListRules(const WrpRoomPtr& r, bool onlyNew) {
    auto add = [&](std::vector<WrpRoomPtr>& list, bool front) {
        if (onlyNew && holds(list, r)) return;
        if (front)
            list.insert(list.begin(), r);
        else
            list.push_back(r);
    };
    bool present = r->active == WrpRoom::ACTIVE && r->downloaded == WrpRoom::DOWNLOADED;
    if (present && r->type == "classic") add(m_door, false);
    if (present && specialKind(*r)) add(m_special, true);
    if (present && (r->type == "blackout" || r->type == "blackoutSpecial")) {
        m_roles.addBlackOutId(r->roomId);
        // A room that is both mystery and special is registered with the roles but does not become
        // m_blackout. Otherwise the last match wins.
        if (!(r->isMystery && r->isSpecial == WrpRoom::IS_SPECIAL)) m_blackout = r->roomId;
    }
    // Applies even to a room that is closed or not downloaded, and overrides a blackout room seen
    // earlier.
    if (r->type == "seasonal" || r->type == "specialPattern") m_blackout = r->roomId;
}

void RoomDLC::sortList(std::vector<WrpRoomPtr>& list) {
    auto levelOf = [&](const WrpRoomPtr& r) {
        if (r->level == 0 && !r->levelLookedUp && m_last && m_last->root()) {
            // Set before the search, so a room missing from specialRooms is looked up only once.
            r->levelLookedUp = true;
            for (const auto& section : m_last->root().children("specialRooms"))
                for (const auto& room : section.children("room"))
                    if (intAttribute(room, "id") == r->roomId) r->level = intAttribute(room, "level");
        }
        return r->level;
    };
    // Fills in the levels before the sort starts, so the comparison works on values that no longer
    // change.
    for (auto& r : list) levelOf(r);
    // Highest level first, then highest id: level 5 rooms 3 and 9 and level 2 room 40 come out as
    // 9, 3, 40.
    std::stable_sort(list.begin(), list.end(), [](const WrpRoomPtr& a, const WrpRoomPtr& b) {
        if (a->level != b->level) return a->level > b->level;
        return a->roomId > b->roomId;
    });
}

void RoomDLC::activeRooms() {
    auto stored = roomsTotal();
    for (const auto& room : everyRoom(m_last)) {
        std::int32_t id = intAttribute(room, "id");
        auto found = std::find_if(stored.begin(), stored.end(), [&](const auto& r) { return r->roomId == id; });
        // A room with no record is skipped; only pass creates records.
        if (found == stored.end()) continue;
        if ((*found)->downloaded == WrpRoom::DOWNLOADED && !holds(m_downloaded, *found)) m_downloaded.push_back(*found);
        applyListRules(*found, true);
    }
    // Only the door list is sorted again; special rooms added just now stay in front, where
    // applyListRules puts them.
    sortList(m_door);
    auto& guest = m_stores.store("guest");
    guest.set("isDownloading", false);
    guest.flush();
    if (m_hooks.clearGuestDownloading) m_hooks.clearGuestDownloading();
    if (m_hooks.removeAssetCallback) m_hooks.removeAssetCallback();
    // Comes last, so the lobby is rebuilt from the new lists and with the guest flag already
    // cleared.
    if (m_hooks.rebuildLobbyIfCurrent) m_hooks.rebuildLobbyIfCurrent();
}

} // namespace content
