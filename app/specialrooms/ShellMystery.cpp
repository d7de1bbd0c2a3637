#include "app/specialrooms/ShellMystery.h"

#include <random>

#include "app/economy/ShellEconomy.h"
#include "app/social/ShellSocial.h"
#include "content/Rooms.h"
#include "economy/collections/Collections.h"
#include "framework/dev/Dev.h"
#include "framework/screens/UIManager.h"
#include "round/cards/PatternDescription.h"
#include "service/PlayerioDataBackUp.h"
#include "service/Save.h"

namespace bingo {

namespace mystery = rooms::mystery;

ShellMystery::ShellMystery(MysteryParts parts)
    : m_parts(std::move(parts)), m_popupServices(std::make_shared<mystery::StoryPopupServices>()) {
    mystery::StoryPopupServices& p = *m_popupServices;
    p.mobile = m_parts.mobile;
    p.currentRoomId = m_parts.currentRoomId;
    p.socialConnected = m_parts.socialConnected;
    const auto social = m_parts.social;
    p.postInvestigation = [social](int roomId, bool shared) {
        if (ShellSocial* s = social ? social() : nullptr) s->gameAction().startInvestigation(roomId, shared);
    };
    p.postInterrogation = [social](int roomId, bool shared) {
        if (ShellSocial* s = social ? social() : nullptr) s->gameAction().interrogateSuspect(roomId, shared);
    };
    p.postSolved = [social](int roomId, bool shared) {
        if (ShellSocial* s = social ? social() : nullptr) s->gameAction().solveMistery(roomId, shared);
    };
    const auto economy = m_parts.economy;
    p.tickets = [economy]() -> std::int64_t {
        ShellEconomy* e = economy ? economy() : nullptr;
        return e ? e->ticketCounter().tickets() : 0;
    };
    p.ticketsReward = [this] { return ticketsReward(); };
    p.addTickets = [economy](std::int64_t amount, std::function<void()> done) {
        ShellEconomy* e = economy ? economy() : nullptr;
        if (!e) return fw::Dev::log("mystery room reward: no ticket counter, nothing credited");
        e->ticketCounter().addTickets(amount, std::move(done),
                                      [] { fw::Dev::log("mystery room reward: the tickets' save failed"); });
    };
    p.backup = [](int roomId, double starting, double ending) {
        svc::PlayerioDataBackUp::backupOnCollectionComplete(std::to_string(roomId), starting, ending);
    };
    p.refreshTickets = m_parts.refreshTickets;
}

ShellMystery::~ShellMystery() = default;

void ShellMystery::roomConnected(int roomId, bool mysteryRoom) {
    m_room.reset();
    if (!mysteryRoom) return newPatternStep(roomId);
    mystery::MysteryServices s;
    s.save = m_parts.save ? m_parts.save() : nullptr;
    s.roomEntry = [catalogue = m_parts.catalogue](int id) {
        const content::Rooms* rooms = catalogue ? catalogue() : nullptr;
        return rooms ? rooms->room(id) : rt::XmlNode();
    };
    const bool mobile = m_parts.mobile;
    s.roomItems = [collections = m_parts.collections, mobile](int id) {
        std::vector<std::string> keys;
        eco::Collections* c = collections ? collections() : nullptr;
        if (!c) return keys;
        for (const auto& item : mobile ? c->getItemsByArchitecture(id) : c->getItemsByRoom(id)) keys.push_back(item->key);
        return keys;
    };
    s.count = [collections = m_parts.collections](const std::string& key) -> std::int64_t {
        eco::Collections* c = collections ? collections() : nullptr;
        return c ? c->count(key) : 0;
    };
    s.random = [engine = std::make_shared<std::mt19937>(std::random_device{}())] {
        return std::uniform_real_distribution<double>(0.0, 1.0)(*engine);
    };
    s.openCutscene = [this](mystery::CutsceneRequest r) { openCutscene(std::move(r)); };
    s.log = [](const std::string& line) { fw::Dev::log(line); };
    m_room = std::make_unique<mystery::MysteryRoom>(roomId, std::move(s));
    m_room->displayIntroduction(m_life.guard([this, roomId] { newPatternStep(roomId); }));
}

void ShellMystery::newPatternStep(int roomId) {
    if (m_parts.patternRoom && m_parts.patternRoom()) return;
    const bool mysteryRoom = m_room && m_room->roomId() == roomId;
    const std::string list = m_parts.patternList ? m_parts.patternList(roomId) : std::string();
    const auto description = round::PatternDescription::parse(list, "patterns");
    const round::PatternEntry* entry = description.firstNew();
    if (!entry) return;
    fw::UIManager* manager = fw::UIManager::i();
    if (!manager) return;
    manager->removeAllPopupScreens();
    if (mysteryRoom) eco::openPopup<mystery::IntroPopup>(roomId, m_parts.afterNewPattern);
    else if (m_parts.openNewPattern) m_parts.openNewPattern(entry->codes, m_parts.afterNewPattern);
}

void ShellMystery::showClues(std::function<void()> closed) {
    if (!m_room) {
        if (closed) closed();
        return;
    }
    m_room->showCutscene(std::move(closed));
}

void ShellMystery::openCutscene(mystery::CutsceneRequest request) {
    if (!fw::UIManager::i()) {
        if (request.continuation) request.continuation();
        return;
    }
    m_cutscene = eco::openPopup<mystery::CutscenePopup>(m_popupServices, std::move(request));
}

} // namespace bingo
