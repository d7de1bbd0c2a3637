/*
 * Turns registered room ids into stored file lists and fetches the files into the asset cache. A
 * batch load brings the descriptors, descriptorsLoaded writes their entries to the room's local
 * store, and walk then takes one pending file at a time, with the chain downloaded, mark, walk
 * carrying it on after a fetch. The stores are the state these steps share: a file's "downloaded"
 * number is its progress, so changes are flushed as they are made. Apart from that chain, a timer
 * runs completionCheck, which reads the same numbers, marks finished rooms in RoomDLC and looks
 * for a moment to tell the player.
 */
#include "content/RoomDLCInfo.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "content/ContentHash.h"
#include "content/RoomData.h"
#include "framework/config/Config.h"
#include "framework/dev/Dev.h"
#include "runtime/loader/LoadItem.h"

namespace content {

namespace {

// One name serves three lookups: the room's local store, its load item and its descriptor, so room
// 7 is "room_7" in the first two and "content/room_7.xml" in the third. Changing it would orphan
// the records already on devices.
std::string roomName(std::int32_t id) { return "room_" + std::to_string(id); }

bool wellFormedEntry(const nlohmann::json& f) {
    auto has = [&f](const char* key, auto test) {
        auto it = f.find(key);
        return it != f.end() && test(*it);
    };
    return f.is_object() && has("path", [](const auto& v) { return v.is_string(); }) &&
           has("hash", [](const auto& v) { return v.is_string(); }) &&
           has("downloaded", [](const auto& v) { return v.is_number_integer(); });
}

// The record's file list. The store is a file on the device: entries that
// are not what this class writes (an altered or damaged store) are dropped
// with a line in the log, so the walk and the checks only meet entries they
// can read; the room then downloads what its list still names.
nlohmann::json& filesOf(rt::LocalStore& s) {
    // The reference leads into the store's live data, so a caller that changes an entry changes
    // the record itself and must flush the store afterwards.
    auto& d = s.data();
    if (!d.contains("files") || !d["files"].is_array()) d["files"] = nlohmann::json::array();
    auto& files = d["files"];
    // An intact list is left as it is; the copy is built when at least one entry fails the test.
    if (!std::all_of(files.begin(), files.end(), wellFormedEntry)) {
        nlohmann::json kept = nlohmann::json::array();
        for (const auto& f : files)
            if (wellFormedEntry(f)) kept.push_back(f);
        fw::Dev::log("Room record " + s.name() + ": " + std::to_string(files.size() - kept.size()) +
                     " unreadable file entries dropped");
        files = std::move(kept);
    }
    return files;
}

// The "files" array alone proves nothing, because filesOf creates an empty one for whatever room
// it is asked about. The "check" flag, set when the descriptor has been read, is what tells a room
// with no files from a room still waiting for its descriptor.
bool hasFileList(const rt::LocalStore& s) {
    const auto& d = s.data();
    auto check = d.find("check");
    auto files = d.find("files");
    return check != d.end() && check->is_boolean() && check->get<bool>() && files != d.end() && files->is_array();
}

} // namespace

// Everything but the hooks is held by reference and must outlive this object.
RoomDLCInfo::RoomDLCInfo(rt::Loop& loop, rt::LocalStores& stores, rt::LoadedItems& loads, FilesManager& files,
                         AssetsCacheManager& assets, RoomDLC& rooms, RoomDownloadHooks hooks)
    : m_loop(loop), m_stores(stores), m_loads(loads), m_files(files), m_assets(assets), m_rooms(rooms),
      m_hooks(std::move(hooks)) {}

rt::LocalStore& RoomDLCInfo::store(std::int32_t roomId) { return m_stores.store(roomName(roomId)); }

void RoomDLCInfo::initRoom(std::int32_t roomId) {
    auto& s = store(roomId);
    // The id is written once per store; descriptorsLoaded skips a store that lacks it.
    if (!s.has("roomId")) {
        s.set("roomId", roomId);
        s.flush();
    }
    m_records.push_back(roomId);
}

std::string RoomDLCInfo::getAssetByURL(const std::string& path) {
    // A room file that the resolver fetches before the download walk does
    // (its music, say) is checked like the walk's own downloads, so an
    // altered copy never lands in the cache to be served later.
    return m_assets.getAssetByURL(m_files.getURL(path, true), path, {}, listedHash(path));
}

// The latest registration is searched first. An entry with an empty hash does not end the search,
// so another room that lists the same path can still supply one.
std::string RoomDLCInfo::listedHash(const std::string& path) {
    for (auto r = m_records.rbegin(); r != m_records.rend(); ++r)
        for (const auto& f : filesOf(store(*r)))
            if (f.value("path", std::string()) == path) {
                std::string hash = f.value("hash", std::string());
                if (!hash.empty()) return hash;
            }
    return {};
}

// Returns copies, so the result stays usable while the stored list is being marked or rewritten.
std::vector<RoomDLCInfo::FileEntry> RoomDLCInfo::files(std::int32_t roomId) {
    std::vector<FileEntry> out;
    for (const auto& f : filesOf(store(roomId)))
        out.push_back({f.value("path", std::string()), f.value("hash", std::string()), f.value("downloaded", 0)});
    return out;
}

void RoomDLCInfo::checkDownload() {
    fw::Dev::log("Num. Assets para download: " + std::to_string(m_records.size()));
    runDescriptors(8);
    // Dropping the earlier timer keeps a single rerun pending however often checkDownload is
    // called. The rerun repeats the whole batch every 10 s until a load completes or fails, since
    // both outcomes cancel it.
    if (m_rerun) m_loop.cancelTimer(m_rerun);
    m_rerun = m_loop.setTimeout(kRerunMs, m_lifetime.guard([this] {
        m_rerun = 0;
        checkDownload();
    }));
}

void RoomDLCInfo::runDescriptors(int maxConnections) {
    std::vector<rt::LoadRequest> items;
    std::set<std::string> named;
    for (auto it = m_records.rbegin(); it != m_records.rend(); ++it) {
        // A room registered twice loads its descriptor once per batch.
        if (!named.insert(roomName(*it)).second) continue;
        rt::LoadRequest r;
        // descriptorsLoaded asks the loaded items for the document by this same name.
        r.name = roomName(*it);
        r.source = m_files.getURLVersioned("content/" + roomName(*it) + ".xml", true);
        r.kind = rt::LoadKind::Xml;
        r.estimatedBytes = 21000;
        items.push_back(std::move(r));
    }
    BatchCallbacks callbacks;
    callbacks.onComplete = m_lifetime.guard([this] { descriptorsLoaded(); });
    callbacks.onError = m_lifetime.guard([this](const rt::LoadItem& item) { descriptorsFailed(item); });
    m_files.makeLoader(BatchOptions{"", maxConnections, false}, std::move(callbacks), std::move(items));
}

// Zero stands for "no timer", here and for m_check, so calling this with nothing pending does
// nothing.
void RoomDLCInfo::cancelRerun() {
    if (m_rerun) m_loop.cancelTimer(m_rerun);
    m_rerun = 0;
}

// Accepts relative paths made of plain parts: "rooms/a.png" passes, while "/a.png",
// "rooms//a.png", "rooms/" and "../a.png" are refused.
bool RoomDLCInfo::safePath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos ||
        path.find(':') != std::string::npos || path.find('\0') != std::string::npos)
        return false;
    std::size_t start = 0;
    // The bound includes path.size() so that a trailing slash is caught: for "a/" the second round
    // starts at 2, finds an empty part and refuses the path.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

void RoomDLCInfo::descriptorsLoaded() {
    cancelRerun();
    for (auto it = m_records.rbegin(); it != m_records.rend(); ++it) {
        auto& s = store(*it);
        if (!s.has("roomId")) continue;
        auto doc = m_loads.xml(roomName(*it));
        // A room whose document did not arrive is passed over and keeps no file list, which holds
        // completionCheck back.
        if (!doc || !doc->root()) continue;
        // One descriptor that cannot be processed must not stop the others, so the exception ends
        // this room's turn and not the loop.
        try {
            fw::Config::instance().process(doc, roomName(*it));
        } catch (const std::exception& e) {
            fw::Dev::log("Room descriptor " + roomName(*it) + " not usable: " + e.what());
            continue;
        }
        // The room element may be the root itself or lie deeper; in the second case the first one
        // found is used. Without any, the three attributes are stored as empty text.
        auto rooms = doc->root().name() == "room" ? std::vector<rt::XmlNode>{doc->root()}
                                                  : doc->root().descendants("room");
        rt::XmlNode room = rooms.empty() ? rt::XmlNode() : rooms.front();
        s.set("daub", room ? room.attribute("daub") : "");
        s.set("bg", room ? room.attribute("bg") : "");
        s.set("music", room ? room.attribute("music") : "");
        // The list is built once per store. Building it again on a later load would put the
        // "downloaded" numbers back to 0 and lose the progress kept on the device.
        if (!hasFileList(s)) {
            nlohmann::json list = nlohmann::json::array();
            for (const auto& f : doc->root().descendants("file")) {
                std::string path = f.attribute("path");
                std::string hash = f.attribute("hash");
                // Names from a downloaded descriptor become cache requests
                // and lobby paths: only plain relative content paths with a
                // hash to check the bytes against are taken.
                if (!safePath(path) || !isHashForm(hash)) {
                    fw::Dev::log("Room descriptor " + roomName(*it) + ": file entry skipped (" + path + ")");
                    continue;
                }
                list.push_back({{"path", path}, {"hash", hash}, {"downloaded", 0}});
            }
            s.set("files", list);
            s.set("check", true);
        }
        s.flush();
    }
    walk();
    scheduleCheck(kFirstCheckMs);
}

void RoomDLCInfo::descriptorsFailed(const rt::LoadItem& item) {
    cancelRerun();
    // The counter is not reset by a success, so the 15 retries are shared by all batches of this
    // object. A retry uses 6 connections and arms no rerun timer; after the fifteenth, a further
    // failure goes to the error log.
    if (m_retries < kMaxRetries) {
        ++m_retries;
        runDescriptors(6);
        return;
    }
    if (m_hooks.writeErrorLog) m_hooks.writeErrorLog("Error downloading rooms files", item.error() + " " + item.source());
}

// Entries are picked by position and their names are ignored. With "a=100,b=200,c=300" an Android
// device gets 200 and an Amazon device 300, even when both flags are set, because Amazon is tested
// first.
int RoomDLCInfo::minimumMB() const {
    std::string text = m_hooks.minSpaceAvailable ? m_hooks.minSpaceAvailable() : std::string();
    std::vector<std::string> entries;
    std::size_t start = 0;
    while (!text.empty()) {
        std::size_t comma = text.find(',', start);
        entries.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    std::size_t position = m_hooks.isAmazon ? 2 : m_hooks.isAndroid ? 1 : 0;
    if (position >= entries.size()) return kDefaultMinimumMB;
    auto eq = entries[position].find('=');
    if (eq == std::string::npos) return kDefaultMinimumMB;
    std::string number = entries[position].substr(eq + 1);
    std::size_t digit = number.find_first_not_of(' ');
    // wholeInt answers 0 for text it cannot read, so a value that does not start with a digit
    // takes the default here. This also refuses a minus sign, which keeps the result from going
    // negative before walk casts it to unsigned.
    if (digit == std::string::npos || !std::isdigit(static_cast<unsigned char>(number[digit]))) return kDefaultMinimumMB;
    return wholeInt(number);
}

// Each round settles one file. If the cache already holds it, it is marked and the loop goes on;
// if it must be fetched, the method returns and the callback resumes the walk through mark. Rooms
// and files are both taken from the end, last registered and last listed first.
void RoomDLCInfo::walk() {
    while (true) {
        // This points into list, which is declared outside the inner loop for that reason; the
        // loop also stops once it is set, before list could be overwritten.
        const FileEntry* next = nullptr;
        std::vector<FileEntry> list;
        for (auto r = m_records.rbegin(); r != m_records.rend() && !next; ++r) {
            list = files(*r);
            for (auto f = list.rbegin(); f != list.rend(); ++f)
                if (f->downloaded == 0) {
                    next = &*f;
                    break;
                }
        }
        if (!next) return;
        FileEntry entry = *next;
        fw::Dev::log("downloadAsset: " + entry.path);

        // The division rounds down: 52428799 bytes count as 49 MB and fail a minimum of 50.
        // Without a hook the figure is so large that the test passes.
        std::uint64_t freeMB = (m_hooks.freeBytes ? m_hooks.freeBytes() : UINT64_MAX) / 1024 / 1024;
        if (freeMB < static_cast<std::uint64_t>(minimumMB())) {
            fw::Dev::log("ERRROR! Assets storage complete.");
            if (m_hooks.showStorageFull) m_hooks.showStorageFull();
            return;
        }
        std::string url = m_files.getURL(entry.path, true);
        std::string got = m_assets.getAssetByURL(url, entry.path,
                                                 m_lifetime.guard([this](const std::string& p) { downloaded(p); }),
                                                 entry.hash);
        // Getting the CDN URL back means there is no cached copy yet and a fetch is under way.
        if (got == url) return; // the download calls back
        if (!m_assets.checkHash(url, entry.hash)) {
            // A cached copy that no longer matches is never served: fetch
            // it again.
            fw::Dev::log("Cached file does not match its hash, fetching again: " + entry.path);
            // The old copy has to go before the second request, which would otherwise be answered
            // from the cache again.
            m_assets.deleteFile(url);
            m_assets.getAssetByURL(url, entry.path, m_lifetime.guard([this](const std::string& p) { downloaded(p); }),
                                   entry.hash);
            return;
        }
        // Marking goes on with the walk itself: loop instead of recursing.
        bool marked = false;
        // One record is marked per round. If two rooms list the same path, the next round finds
        // the other entry still at 0, meets the cached copy and marks that too.
        for (auto r = m_records.rbegin(); r != m_records.rend() && !marked; ++r) {
            auto& s = store(*r);
            auto& fl = filesOf(s);
            for (auto f = fl.rbegin(); f != fl.rend(); ++f) {
                if (f->value("path", std::string()) != entry.path) continue;
                if (f->value("downloaded", 0) == 1) break;
                (*f)["downloaded"] = 1;
                s.flush();
                marked = true;
                break;
            }
        }
        // With nothing marked, the next round would choose the same entry again and never end.
        if (!marked) return;
    }
}

// The guest flag set here is what later allows completionCheck to announce the end; files that
// were already cached do not set it.
void RoomDLCInfo::downloaded(const std::string& path) {
    auto& guest = m_stores.store("guest");
    guest.set("isDownloading", true);
    guest.flush();
    if (m_hooks.lobbyIsCurrent && m_hooks.lobbyIsCurrent() && m_hooks.teamBoardHasIndicator &&
        m_hooks.teamBoardHasIndicator() && m_hooks.showIndicator)
        m_hooks.showIndicator();
    mark(path);
}

void RoomDLCInfo::mark(const std::string& path) {
    for (auto r = m_records.rbegin(); r != m_records.rend(); ++r) {
        auto& s = store(*r);
        auto& fl = filesOf(s);
        for (auto f = fl.rbegin(); f != fl.rend(); ++f) {
            if (f->value("path", std::string()) != path) continue;
            if (f->value("downloaded", 0) == 1) break;
            (*f)["downloaded"] = 1;
            s.flush();
            // The walk works on the same stored lists that f and fl refer to, so the method
            // returns right after it and touches neither again.
            walk();
            return;
        }
    }
}

// Replaces a pending check, so there is one polling timer at most.
void RoomDLCInfo::scheduleCheck(double ms) {
    if (m_check) m_loop.cancelTimer(m_check);
    m_check = m_loop.setTimeout(ms, m_lifetime.guard([this] {
        m_check = 0;
        completionCheck();
    }));
}

// Goes through the rooms until it meets one that is unfinished, then tries again in 5 s. When all
// are finished it still waits, polling at the same pace, until the lobby can show the news.
void RoomDLCInfo::completionCheck() {
    for (auto r = m_records.rbegin(); r != m_records.rend(); ++r) {
        auto& s = store(*r);
        // A room whose descriptor never arrived has no file list yet: it is
        // not complete, whatever its (absent) files say.
        if (!hasFileList(s)) {
            fw::Dev::log("Check download completed again (" + roomName(*r) + ")");
            scheduleCheck(kCheckMs);
            return;
        }
        for (const auto& f : filesOf(s))
            if (f.value("downloaded", 0) == 0) {
                fw::Dev::log("Check download completed again (" + f.value("path", std::string()) + ")");
                scheduleCheck(kCheckMs);
                return;
            }
        // Complete rooms met before an unfinished one are marked at once. With 5 and 7 registered
        // and 5 still loading, 7 is marked on each pass, which relies on markDownloaded accepting
        // repeats.
        m_rooms.markDownloaded(*r);
    }
    auto& guest = m_stores.store("guest");
    bool tell = m_hooks.lobbyIsCurrent && m_hooks.lobbyIsCurrent() && guest.get("isDownloading", false) == true &&
                !(m_hooks.tutorialShowing && m_hooks.tutorialShowing()) && m_hooks.teamBoardHasIndicator &&
                m_hooks.teamBoardHasIndicator();
    // Telling the player ends the polling: this branch returns without scheduling another check.
    if (tell) {
        if (m_hooks.completeIndicator) m_hooks.completeIndicator();
        if (m_check) m_loop.cancelTimer(m_check);
        m_check = 0;
        guest.set("downloadAll", true);
        guest.flush();
        return;
    }
    fw::Dev::log("Waiting to notify complete download.");
    scheduleCheck(kCheckMs);
}

void RoomDLCInfo::downloadCompleteContinue(std::function<void()> closePopup) {
    if (m_hooks.showLoading) m_hooks.showLoading();
    // The loading overlay is shown first and hidden last, so the lobby change and the closing
    // popups happen beneath it. The lifetime guard covers the half second in between, as this
    // timer's id is not kept.
    m_loop.setTimeout(500, m_lifetime.guard([this, closePopup] {
        m_rooms.activeRooms();
        if (m_hooks.finishIndicator) m_hooks.finishIndicator();
        if (m_hooks.closeOtherPopups) m_hooks.closeOtherPopups();
        if (closePopup) closePopup();
        if (m_hooks.hideLoading) m_hooks.hideLoading();
    }));
}

} // namespace content
