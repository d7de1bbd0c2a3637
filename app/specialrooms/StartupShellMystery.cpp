// The shell's mystery rooms: the bootstrap's list, the room entry's
// question, the story as a mystery room is connected; the new-pattern popup
// of the other rooms; and the pets room's asset cache, which the room entry starts and waits for.
#include "app/StartupShell.h"

#include "app/specialrooms/ShellPatterns.h"
#include "framework/assets/Assets.h"
#include "framework/dev/Dev.h"
#include "platform/Platform.h"
#include "round/world/BingoWorld.h"
#include "tutorial/TutorialState.h"

namespace bingo {

void StartupShell::createMystery() {
    MysteryParts p;
    p.list = [this] {
        const svc::MysteryRoomData& list = m_login->switches().mysteryRoom;
        return rooms::mystery::MysteryRoomList(list.mysteryRoomsId, list.profileItemDescFontSize);
    };
    p.mobile = Platform::isMobile();
    p.save = [this] { return m_save.get(); };
    p.catalogue = [this] { return catalogue(); };
    p.collections = [this]() -> eco::Collections* { return m_summary ? &m_summary->collections().collections() : nullptr; };
    p.economy = [this] { return m_economy.get(); };
    p.social = [this] { return m_social.get(); };
    p.socialConnected = [this] { return m_login->fbConneted(); };
    p.currentRoomId = [this] { return m_roomLink ? m_roomLink->room().roomId : -1; };
    p.refreshTickets = [this] { refreshTopBar("Tickets"); };
    p.patternList = [this](int roomId) {
        const content::Rooms* rooms = catalogue();
        std::string type;
        if (rooms)
            for (const auto* data : {&rooms->roomsData(), &rooms->specialRoomsData()})
                if (auto it = data->find(roomId); it != data->end()) type = it->second.type;
        const auto item = fw::Assets::loads().find(patternListName(roomId, type));
        return item ? item->text() : std::string();
    };
    p.afterNewPattern = [] { round::BingoWorld::tryToDisplaySwipeTutorial(); };
    p.patternRoom = [this] { return m_roomLink && m_roomLink->room().type == round::Room::TYPE_PATTERN; };
    p.openNewPattern = [this](const std::vector<std::string>& daubs, std::function<void()> closed) {
        if (!m_roomLink) return;
        const bool newTutorial = !m_tutorialState || m_tutorialState->flags.newTutorial;
        openNewPattern(m_roomLink->room(), daubs, newTutorial, std::move(closed));
    };
    m_mystery = std::make_unique<ShellMystery>(std::move(p));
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
