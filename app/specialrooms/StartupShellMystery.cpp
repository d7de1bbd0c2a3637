// The shell's mystery rooms: their owner over the login, the room link, the
// record's owners read at each use and the lobby's catalogue; the room
// entry's question and the story as a mystery room is connected; and the
// pets room's asset cache, which the room entry starts and waits for.
#include "app/StartupShell.h"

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
    n.login = m_login.get();
    // The room link goes before the mystery rooms; the others are made
    // with the player's record.
    n.save = LateNeighbour<svc::Save>::of(m_save);
    n.room = LateNeighbour<MysteryRoomReads>::of(m_roomLink);
    n.economy = LateNeighbour<ShellEconomy>::of(m_economy);
    n.social = LateNeighbour<MysteryStories>::of(m_social);
    n.collections = LateNeighbour<eco::CollectionSource>::of(m_summary);
    n.tutorial = LateNeighbour<tutorial::TutorialState>::of(m_tutorialState);
    n.root = std::make_shared<RootServices>(*this);
    m_mystery = std::make_unique<ShellMystery>(std::move(n));
    m_petsCache = std::make_unique<rooms::pets::PKCache>(petsCacheServices());
    m_specialRooms = std::make_unique<ShellSpecialRooms>(*m_disco, *m_mystery, m_petsCache.get());
    m_roomLink->setSpecialRooms(m_specialRooms.get());
    m_roomLink->setRoomConnected([this](int roomId, bool mysteryRoom) {
        if (m_mystery) m_mystery->roomConnected(roomId, mysteryRoom);
    });
}

rooms::pets::PKCacheServices StartupShell::petsCacheServices() {
    rooms::pets::PKCacheServices s;
    s.transport = m_transport.get();
    s.mobile = Platform::isMobile();
    s.retina = Platform::forceRetina();
    s.resolve = [this](const std::string& path) { return m_roomContent ? m_roomContent->resolve(path) : path; };
    // The pets room's pictures, normal and premium, in catalogue order.
    s.items = [this] {
        std::vector<rooms::pets::PKCacheItem> items;
        if (!m_summary || m_roles.puppyRoomId == -1) return items;
        for (const auto& item : m_summary->collections().collections().getItemsByArchitecture(m_roles.puppyRoomId, true, true))
            items.push_back({item->key, item->path});
        return items;
    };
    s.log = [](const std::string& line) { fw::Dev::log(line); };
    return s;
}

} // namespace bingo
