#include "app/room/RoomContent.h"

#include <cstdint>

#include "content/DownloadPopups.h"
#include "framework/context/AppContext.h"
#include "framework/dev/Dev.h"
#include "framework/screens/UIManager.h"
#include "service/Guest.h"
#include "social/screens/TeamBoard.h"

namespace bingo {

namespace {

// The download indicator of the lobby's team board, while it has one.
social::DownLoadingContent* boardIndicator() {
    auto board = social::TeamBoard::current();
    social::DownLoadingContent* indicator = board ? board->downloading() : nullptr;
    return indicator && indicator->content() ? indicator : nullptr;
}

// How often the download notice looks again whether the lobby is free.
constexpr double kNoticeWaitMs = 250;

bool lobbyShown() {
    auto* manager = fw::UIManager::i();
    return manager && manager->screen() && std::string(manager->screen()->className()) == "MainMenu";
}

// Every open popup but the daily spinner and the download-complete popup
// (which closes itself next), the newest first.
void closeOtherPopups() {
    auto* manager = fw::UIManager::i();
    if (!manager || !manager->popupScreens()) return;
    const auto open = *manager->popupScreens();
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        const std::string name = (*it)->className();
        if (name != "DailySpinner" && name != "DownloadComplete") manager->removePopupScreen(*it);
    }
}

} // namespace

RoomContent::RoomContent(rt::Loop& loop, rt::HttpClient& http, rt::LocalStores& stores, rt::LoadedItems& loads,
                         content::FilesManager& files, content::RoomDLC& rooms, std::filesystem::path storageRoot,
                         bool mobile, RoomContentHooks hooks)
    : m_stores(stores),
      m_files(files),
      m_rooms(rooms),
      m_mobile(mobile),
      m_hooks(std::move(hooks)),
      m_storage(std::move(storageRoot)),
      m_downloads(loop, http),
      m_assets(m_downloads, m_storage),
      m_xml(m_downloads, m_storage),
      m_images(m_downloads, m_storage) {
    if (!m_mobile) return;
    // XML fetched from the content store is read from disk for the rest of
    // the run; the rooms not installed come by download.
    m_files.setXmlCache(&m_xml);
    m_dlc = std::make_unique<content::RoomDLCInfo>(loop, stores, loads, files, m_assets, rooms, downloadHooks());
    rooms.setDownloads(m_dlc.get());
}

RoomContent::~RoomContent() {
    if (!m_mobile) return;
    m_files.setXmlCache(nullptr);
    m_rooms.setDownloads(nullptr);
}

content::RoomDownloadHooks RoomContent::downloadHooks() {
    content::RoomDownloadHooks h;
    h.freeBytes = [this]() -> std::uint64_t {
        const auto free = m_storage.freeSpace();
        if (free.ok()) return *free.value;
        // An unknown figure does not stop the download: on a full volume the
        // write fails (logged) and the walk resumes with the next descriptors.
        fw::Dev::log("room downloads: the storage's free space is unknown (" + free.error + ")");
        return UINT64_MAX;
    };
    h.minSpaceAvailable = m_hooks.minSpaceAvailable;
    h.isAndroid = m_hooks.android;
    h.isAmazon = m_hooks.amazon;
    h.showStorageFull = [] { content::StorageComplete::show(); };
    h.lobbyIsCurrent = lobbyShown;
    // The devices' team board shows the download on its indicator; its
    // completion opens the download-complete popup.
    h.teamBoardHasIndicator = [] { return boardIndicator() != nullptr; };
    h.showIndicator = [] {
        if (auto board = social::TeamBoard::current()) board->setVisibleDownload(true);
    };
    h.completeIndicator = [this] {
        if (auto* indicator = boardIndicator()) indicator->completeDownloading();
        showDownloadComplete();
    };
    h.tutorialShowing = m_hooks.tutorialShowing;
    h.writeErrorLog = m_hooks.writeErrorLog;
    h.showLoading = m_hooks.showLoading;
    h.hideLoading = m_hooks.hideLoading;
    // The indicator's finish: the downloaded rooms were let in, the indicator goes.
    h.finishIndicator = [] {
        if (auto* indicator = boardIndicator()) indicator->checkDownload();
        else svc::Guest::setRoomLoad(true);
    };
    h.closeOtherPopups = closeOtherPopups;
    return h;
}

void RoomContent::showDownloadComplete() {
    if (m_completeShown) return;
    // A download ends whenever it ends: its notice waits until the player
    // is in the lobby with no popup open, so it never covers one they read,
    // nor the room a door is taking them to, nor a popup they asked for
    // that is still loading (its continue would close that popup at once).
    // It comes after the lobby's entry popups, never between two of them:
    // the pause between one closing and the next is no free lobby.
    auto* manager = fw::UIManager::i();
    const bool leaving = m_hooks.roomEntryUnderWay && m_hooks.roomEntryUnderWay();
    const bool asked = m_hooks.popupOnItsWay && m_hooks.popupOnItsWay();
    const bool chain = m_hooks.entryPopupsUnderWay && m_hooks.entryPopupsUnderWay();
    if (!lobbyShown() || leaving || asked || chain || (manager->popupScreens() && !manager->popupScreens()->empty())) {
        fw::AppContext::current("the download notice")
            .loop()
            .setTimeout(kNoticeWaitMs, m_life.guard([this] { showDownloadComplete(); }));
        return;
    }
    m_completeShown = true;
    content::DownloadComplete::show([this](std::function<void()> closePopup) {
        if (m_dlc) m_dlc->downloadCompleteContinue(std::move(closePopup));
    });
}

void RoomContent::checkDownload() {
    if (m_dlc) m_dlc->checkDownload();
}

void RoomContent::startXmlCache() {
    if (m_mobile) m_xml.init(m_stores.store("guest"));
}

void RoomContent::initImageCache() {
    if (!m_mobile) return;
    m_images.init(m_saveAttributes, m_hooks.todayMidnight ? m_hooks.todayMidnight() : 0);
}

std::string RoomContent::imageByUrl(const std::string& url) { return m_mobile ? m_images.getImageByURL(url) : url; }

std::string RoomContent::resolve(const std::string& path) {
    if (m_dlc) return m_dlc->getAssetByURL(path);
    return m_files.getURL(path);
}

} // namespace bingo
