#pragma once
// Room content download. Each registered room has a descriptor, a small
// XML file listing its content files with their hashes; the files are
// fetched into the asset cache one at a time while the player is in the
// lobby. When every file is there the rooms are marked downloaded in the
// stored room list and the player is told; the player's confirmation lets
// the rooms into the lobby.
//
// Also the content resolver used all over the client: getAssetByURL gives,
// for a content path, the file URL of its cached copy, or the CDN URL while
// the copy is fetched.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "content/AssetsCacheManager.h"
#include "content/FilesManager.h"
#include "content/RoomDLC.h"
#include "runtime/core/Lifetime.h"
#include "runtime/core/Loop.h"
#include "runtime/loader/LoadedItems.h"
#include "runtime/store/LocalStores.h"

namespace content {

// What the download reaches of the lobby, the tutorial, the bootstrap and
// the service. Defaults do nothing, so the download runs headless.
struct RoomDownloadHooks {
    std::function<std::uint64_t()> freeBytes;             // free bytes of the storage volume
    std::function<std::string()> minSpaceAvailable;      // bootstrap switch, "name=MB,name=MB,name=MB"
    bool isAndroid = false;
    bool isAmazon = false;
    std::function<void()> showStorageFull;               // the storage-full popup
    std::function<bool()> lobbyIsCurrent;
    std::function<bool()> teamBoardHasIndicator;         // the lobby's team board has its download indicator
    std::function<void()> showIndicator;
    std::function<void()> completeIndicator;             // shows the completed state and the popup once
    std::function<bool()> tutorialShowing;
    std::function<void(const std::string& title, const std::string& details)> writeErrorLog;
    // The download-complete popup's continue action.
    std::function<void()> showLoading;
    std::function<void()> hideLoading;
    std::function<void()> finishIndicator;
    std::function<void()> closeOtherPopups;              // all but the daily spinner
};

class RoomDLCInfo final : public RoomDownloadRegistry {
public:
    static constexpr double kRerunMs = 10000;
    static constexpr double kFirstCheckMs = 10000;
    static constexpr double kCheckMs = 5000;
    static constexpr int kMaxRetries = 15;
    static constexpr int kDefaultMinimumMB = 50;

    RoomDLCInfo(rt::Loop& loop, rt::LocalStores& stores, rt::LoadedItems& loads, FilesManager& files,
                AssetsCacheManager& assets, RoomDLC& rooms, RoomDownloadHooks hooks);

    void initRoom(std::int32_t roomId) override;
    void checkDownload() override;
    std::string getAssetByURL(const std::string& path);
    // The download-complete popup's button: the loading overlay shows, and
    // 0.5 s later the rooms join the lobby, the other popups and this one
    // (closePopup) close and the overlay goes.
    void downloadCompleteContinue(std::function<void()> closePopup = {});

    struct FileEntry {
        std::string path;
        std::string hash;
        int downloaded = 0;
    };
    // A room's stored file list, in descriptor order (empty until built).
    std::vector<FileEntry> files(std::int32_t roomId);
    std::size_t recordCount() const { return m_records.size(); }
    int retries() const { return m_retries; }
    // The minimum free megabytes for this device from the bootstrap switch.
    int minimumMB() const;

private:
    rt::LocalStore& store(std::int32_t roomId);
    // The hash a room's file list gives for a path, or "" for a path no
    // registered room lists.
    std::string listedHash(const std::string& path);
    void runDescriptors(int maxConnections);
    void descriptorsLoaded();
    void descriptorsFailed(const rt::LoadItem& item);
    void walk();
    void downloaded(const std::string& path);
    void mark(const std::string& path);
    void completionCheck();
    void scheduleCheck(double ms);
    void cancelRerun();
    static bool safePath(const std::string& path);

    rt::Loop& m_loop;
    rt::LocalStores& m_stores;
    rt::LoadedItems& m_loads;
    FilesManager& m_files;
    AssetsCacheManager& m_assets;
    RoomDLC& m_rooms;
    RoomDownloadHooks m_hooks;
    std::vector<std::int32_t> m_records; // registration order; a room may stand twice
    int m_retries = 0;
    rt::TimerId m_rerun = 0;
    rt::TimerId m_check = 0;
    rt::Lifetime m_lifetime;
};

} // namespace content
