// The room link's side of the start-up: the catalogue's room roles, the
// room downloads, the player's record, the post loader's queue and whether
// the application is in front, read from the start-up's module at each use.
#include "app/room/RoomLinkProviders.h"
#include "app/startup/StartupModule.h"

namespace bingo {

namespace {

class StartupRoomLinkReads final : public RoomLinkStartup {
public:
    explicit StartupRoomLinkReads(StartupModule& startup) : m_startup(startup) {}
    const content::RoomRoles* roles() override { return &m_startup.roles; }
    bool roomDownloaded(int roomId) override { return m_startup.roomDLC && m_startup.roomDLC->isDownloading(roomId); }
    bool saveLoaded() override { return m_startup.save && m_startup.save->loadedData(); }
    void closeLoadQueue() override {
        if (!m_startup.postLoader) return;
        m_startup.postLoader->removeDoneCallbacks();
        m_startup.postLoader->setCanAddCallbacks(false);
    }
    void openLoadQueue() override {
        if (m_startup.postLoader) m_startup.postLoader->setCanAddCallbacks(true);
    }
    bool appActive() override { return !m_startup.activation || m_startup.activation->active(); }

private:
    StartupModule& m_startup;
};

} // namespace

std::shared_ptr<RoomLinkStartup> roomLinkStartup(StartupModule& startup) {
    return std::make_shared<StartupRoomLinkReads>(startup);
}

} // namespace bingo
