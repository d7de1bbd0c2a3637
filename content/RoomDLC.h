#pragma once
// The lobby's room lists, from the minimal room list and the records kept
// on the device: the door rooms (open classic rooms whose content is on the
// device), the special doors, the rooms whose content came by download,
// and the current blackout room. Rooms whose content must be downloaded are
// registered with the room content download; when that completes, the
// completion pass lets them into the lobby.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/RoomRoles.h"
#include "content/WrpRoom.h"
#include "runtime/core/Lifetime.h"
#include "runtime/data/XmlDocument.h"
#include "runtime/store/LocalStores.h"

namespace content {

class FilesManager;

// What the lists hand to the room content download.
class RoomDownloadRegistry {
public:
    virtual ~RoomDownloadRegistry() = default;
    virtual void initRoom(std::int32_t roomId) = 0;
    virtual void checkDownload() = 0;
};

class RoomDLC {
public:
    static constexpr const char* kLoaderName = "minimal_rooms";
    static constexpr const char* kPath = "content/minimal_rooms.xml";
    static constexpr std::int32_t kDevTestRoom = 7357;

    struct Hooks {
        std::function<std::int64_t()> serverSeconds;
        bool isDev = false;
        // Completion pass: the guest's download flag ("isDownloading" of
        // local store "guest") is cleared here; the hooks tell the guest
        // profile, make the asset cache forget its completion callback and
        // rebuild the lobby when it is the current screen.
        std::function<void()> clearGuestDownloading;
        std::function<void()> removeAssetCallback;
        std::function<void()> rebuildLobbyIfCurrent;
    };

    RoomDLC(rt::LocalStores& stores, RoomRoles& roles, Hooks hooks);

    void setDownloads(RoomDownloadRegistry* downloads) { m_downloads = downloads; }

    // Load the minimal list through the files manager and run a pass on it.
    void init(FilesManager& files);
    void checkUpdate(FilesManager& files);
    // The passes on a document in hand.
    void firstPass(rt::XmlDocumentPtr document);
    void updatePass(rt::XmlDocumentPtr document);
    void activeRooms();

    bool isDownloading(std::int32_t roomId) const;
    std::vector<WrpRoomPtr> roomsTotal();
    void setRoomsTotal(std::vector<WrpRoomPtr> list);
    // Marks a room's content downloaded in the stored list (once).
    void markDownloaded(std::int32_t roomId);

    const std::vector<WrpRoomPtr>& roomsDoor() const { return m_door; }
    const std::vector<WrpRoomPtr>& roomsSpecial() const { return m_special; }
    const std::vector<WrpRoomPtr>& roomsDownloaded() const { return m_downloaded; }
    std::int32_t roomBlackout() const { return m_blackout; }

private:
    void pass(rt::XmlDocumentPtr document, bool first);
    void applyListRules(const WrpRoomPtr& record, bool onlyNew);
    void sortList(std::vector<WrpRoomPtr>& list);
    void load(FilesManager& files, bool first);

    rt::LocalStores& m_stores;
    RoomRoles& m_roles;
    Hooks m_hooks;
    RoomDownloadRegistry* m_downloads = nullptr;
    rt::XmlDocumentPtr m_last;
    std::vector<WrpRoomPtr> m_total;
    bool m_totalRead = false;
    std::vector<WrpRoomPtr> m_door;
    std::vector<WrpRoomPtr> m_special;
    std::vector<WrpRoomPtr> m_downloaded;
    std::int32_t m_blackout = 0;
    rt::Lifetime m_lifetime;
};

} // namespace content
