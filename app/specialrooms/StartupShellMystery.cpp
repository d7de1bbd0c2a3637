// The shell's mystery rooms: their owner over the login, the room link, the
// record's owners read at each use and the lobby's catalogue; the room
// entry's question and the story as a mystery room is connected; and the
// pets room's asset cache, which the room entry starts and waits for.
#include "app/StartupShell.h"
#include "app/economy/EconomyModule.h"
#include "app/platform/PlatformModule.h"
#include "app/room/RoomModule.h"
#include "app/social/SocialModule.h"
#include "app/specialrooms/SpecialRoomsModule.h"
#include "app/startup/StartupModule.h"
#include "app/tutorial/TutorialModule.h"

#include "app/social/ShellSocial.h"
#include "app/summary/ShellSummary.h"
#include "framework/dev/Dev.h"
#include "platform/Platform.h"

namespace bingo {

void StartupShell::createMystery() {
    // What the root still provides the mystery rooms itself: the lobby's
    // catalogue and the top bar.
    class RootServices final : public MysteryRootServices {
    public:
        explicit RootServices(StartupShell& shell) : m_shell(shell) {}
        const content::Rooms* catalogue() override { return m_shell.catalogue(); }
        void refreshTickets() override { m_shell.refreshTopBar("Tickets"); }

    private:
        StartupShell& m_shell;
    };
    MysteryNeighbours n;
    n.mobile = Platform::isMobile();
    n.login = m_startupModule->login.get();
    // The room link goes before the mystery rooms; the others are made
    // with the player's record.
    n.save = LateNeighbour<svc::Save>::of(m_startupModule->save);
    n.room = LateNeighbour<MysteryRoomReads>::of(m_roomModule->roomLink);
    n.economy = LateNeighbour<ShellEconomy>::of(m_economyModule->economy);
    n.social = LateNeighbour<MysteryStories>::of(m_socialModule->social);
    n.collections = LateNeighbour<eco::CollectionSource>::of(m_summary);
    n.tutorial = LateNeighbour<tutorial::TutorialState>::of(m_tutorialModule->tutorialState);
    n.root = std::make_shared<RootServices>(*this);
    m_specialRoomsModule->mystery = std::make_unique<ShellMystery>(std::move(n));
    m_specialRoomsModule->petsCache = std::make_unique<rooms::pets::PKCache>(petsCacheServices());
    m_specialRoomsModule->specialRooms = std::make_unique<ShellSpecialRooms>(*m_specialRoomsModule->disco, *m_specialRoomsModule->mystery, m_specialRoomsModule->petsCache.get());
    m_roomModule->roomLink->setSpecialRooms(m_specialRoomsModule->specialRooms.get());
    m_roomModule->roomLink->setRoomConnected([this](int roomId, bool mysteryRoom) {
        if (m_specialRoomsModule->mystery) m_specialRoomsModule->mystery->roomConnected(roomId, mysteryRoom);
    });
}

rooms::pets::PKCacheServices StartupShell::petsCacheServices() {
    rooms::pets::PKCacheServices s;
    s.transport = m_platformModule->transport.get();
    s.mobile = Platform::isMobile();
    s.retina = Platform::forceRetina();
    s.resolve = [this](const std::string& path) { return m_roomModule->roomContent ? m_roomModule->roomContent->resolve(path) : path; };
    // The pets room's pictures, normal and premium, in catalogue order.
    s.items = [this] {
        std::vector<rooms::pets::PKCacheItem> items;
        if (!m_summary || m_startupModule->roles.puppyRoomId == -1) return items;
        for (const auto& item : m_summary->collections().collections().getItemsByArchitecture(m_startupModule->roles.puppyRoomId, true, true))
            items.push_back({item->key, item->path});
        return items;
    };
    s.log = [](const std::string& line) { fw::Dev::log(line); };
    return s;
}

} // namespace bingo
