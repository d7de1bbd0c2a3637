#pragma once
// The shell's room content on a device: the rooms that come by download
// (their descriptors, then their files one at a time into the asset cache),
// the content resolver every room picture and track goes through, and the
// XML and image caches, all in the application's storage folder. A web page keeps no caches: its content comes from the
// content store every time, and no room is downloaded.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/room/PlayerSaveAttributes.h"
#include "app/profile/ProfileNeighbours.h"
#include "app/specialrooms/MegaCardNeighbours.h"
#include "app/store/StoreNeighbours.h"
#include "content/AssetsCacheManager.h"
#include "content/FilesManager.h"
#include "content/ImageCacheManager.h"
#include "content/RetryingDownload.h"
#include "content/RoomDLC.h"
#include "content/RoomDLCInfo.h"
#include "content/XmlCacheManager.h"
#include "runtime/core/Lifetime.h"
#include "runtime/http/HttpClient.h"
#include "runtime/loader/LoadedItems.h"
#include "runtime/store/AppStorage.h"
#include "runtime/store/LocalStores.h"

namespace bingo {

struct RoomContentHooks {
    bool android = false;
    bool amazon = false;
    // The bootstrap's minimum free space, "name=MB" per device kind.
    std::function<std::string()> minSpaceAvailable;
    // The game service's error log (none before a connection).
    std::function<void(const std::string& title, const std::string& details)> writeErrorLog;
    std::function<bool()> tutorialShowing;
    // The lobby's entry popups are still to come: their chain has not reached its end.
    std::function<bool()> entryPopupsUnderWay;
    // A room is being entered from the lobby: the lobby is on its way out.
    std::function<bool()> roomEntryUnderWay;  // optional: absent (a unit on its own), the lobby on show is enough
    // A popup the player asked for loads its art before it shows (optional, as above).
    std::function<bool()> popupOnItsWay;
    std::function<void()> showLoading;
    std::function<void()> hideLoading;
    // Today's UTC midnight by the service's clock, in seconds.
    std::function<std::int64_t()> todayMidnight;
};

class RoomContent final : public StoreRoomContent, public MegaCardPaths, public ProfilePaths {
public:
    // mobile false: nothing is cached or downloaded; the resolver gives the
    // content address.
    RoomContent(rt::Loop& loop, rt::HttpClient& http, rt::LocalStores& stores, rt::LoadedItems& loads,
                content::FilesManager& files, content::RoomDLC& rooms, std::filesystem::path storageRoot, bool mobile,
                RoomContentHooks hooks);
    ~RoomContent();
    RoomContent(const RoomContent&) = delete;
    RoomContent& operator=(const RoomContent&) = delete;

    // The lobby chain's content step: the descriptors, then the files.
    void checkDownload();
    // The late services' XML cache wipe (every start but the first).
    void startXmlCache();
    // The platform's image cache: the 30-day wipe.
    void initImageCache();
    std::string imageByUrl(const std::string& url);
    // Where a content path is loaded from: on a device the asset cache's
    // copy (its download starts at the first ask), else the content address.
    std::string resolve(const std::string& path) override;
    bool roomDownloaded(std::int32_t roomId) const override { return m_rooms.isDownloading(roomId); }

    const rt::AppStorage& storage() const { return m_storage; }
    content::RoomDLCInfo* downloads() { return m_dlc.get(); }
    content::AssetsCacheManager& assets() { return m_assets; }

private:
    content::RoomDownloadHooks downloadHooks();
    void showDownloadComplete();

    rt::LocalStores& m_stores;
    content::FilesManager& m_files;
    content::RoomDLC& m_rooms;
    bool m_mobile;
    RoomContentHooks m_hooks;
    rt::AppStorage m_storage;
    content::RetryingDownloads m_downloads;
    content::AssetsCacheManager m_assets;
    content::XmlCacheManager m_xml;
    content::ImageCacheManager m_images;
    std::unique_ptr<content::RoomDLCInfo> m_dlc;
    PlayerSaveAttributes m_saveAttributes; // the image cache's last wipe
    bool m_completeShown = false;
    rt::Lifetime m_life;
};

} // namespace bingo
