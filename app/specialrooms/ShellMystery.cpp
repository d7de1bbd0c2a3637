/*
 * Runs the story side of a room entry and the new-pattern announcement that follows it. Connecting
 * a room replaces the previous story; a mystery room plays its introduction first and then goes on
 * to the pattern step, while other rooms go straight there. The story asks for its cutscenes
 * through a callback that opens the popup with the shared popup services. Steps that cannot show
 * anything still call their continuation where one was given, so the flow around them goes on.
 */
#include "app/specialrooms/ShellMystery.h"

#include <random>

#include "app/economy/ShellEconomy.h"
#include "app/specialrooms/ShellPatterns.h"
#include "content/Rooms.h"
#include "economy/collections/Collections.h"
#include "framework/assets/Assets.h"
#include "framework/dev/Dev.h"
#include "framework/screens/UIManager.h"
#include "rooms/mystery/MysteryPopups.h"
#include "round/cards/PatternDescription.h"
#include "round/world/BingoWorld.h"
#include "service/FBManager.h"
#include "service/PlayerioDataBackUp.h"
#include "service/Save.h"
#include "tutorial/TutorialState.h"

namespace bingo {

namespace mystery = rooms::mystery;

namespace {

eco::Collections* clueCollections(const LateNeighbour<eco::CollectionSource>& source) {
    eco::CollectionSource* summary = source.get();
    return summary ? &summary->itemCollections() : nullptr;
}

} // namespace

ShellMystery::ShellMystery(MysteryNeighbours neighbours)
    : m_n(std::move(neighbours)), m_popupServices(std::make_shared<mystery::StoryPopupServices>()) {
    // The popups may stay open past this owner: their services hold the
    // neighbours' holders and the root's services, not the owner.
    mystery::StoryPopupServices& p = *m_popupServices;
    p.mobile = m_n.mobile;
    p.currentRoomId = [room = m_n.room] {
        MysteryRoomReads* reads = room.get();
        // -1 stands for no room being played.
        return reads ? reads->room().roomId : -1;
    };
    p.socialConnected = [login = m_n.login] { return login && login->fbConneted(); };
    // A local copy, so that the three lambdas capture the holder by value. Release empties the
    // member, but not the copies the popups use.
    const auto social = m_n.social;
    p.postInvestigation = [social](int roomId, bool shared) {
        if (MysteryStories* s = social.get()) s->postInvestigation(roomId, shared);
    };
    p.postInterrogation = [social](int roomId, bool shared) {
        if (MysteryStories* s = social.get()) s->postInterrogation(roomId, shared);
    };
    p.postSolved = [social](int roomId, bool shared) {
        if (MysteryStories* s = social.get()) s->postSolved(roomId, shared);
    };
    const auto economy = m_n.economy;
    p.tickets = [economy]() -> std::int64_t {
        ShellEconomy* e = economy.get();
        return e ? e->ticketCounter().tickets() : 0;
    };
    p.ticketsReward = [this] { return ticketsReward(); };
    p.addTickets = [economy](std::int64_t amount, std::function<void()> done) {
        ShellEconomy* e = economy.get();
        // Without the economy nothing is credited and the done callback does not run.
        if (!e) return fw::Dev::log("mystery room reward: no ticket counter, nothing credited");
        e->ticketCounter().addTickets(amount, std::move(done),
                                      [] { fw::Dev::log("mystery room reward: the tickets' save failed"); });
    };
    p.backup = [](int roomId, double starting, double ending) {
        svc::PlayerioDataBackUp::backupOnCollectionComplete(std::to_string(roomId), starting, ending);
    };
    p.refreshTickets = [root = m_n.root] {
        if (root) root->refreshTickets();
    };
}

ShellMystery::~ShellMystery() = default;

void ShellMystery::release() {
    m_n = {};
    // Drops the guarded step waiting behind the introduction, so it cannot run later over the
    // emptied neighbours.
    m_life.reset();
    // A released set is no wiring fault.
    m_wiring = {};
}

void ShellMystery::roomConnected(int roomId, bool mysteryRoom) {
    // The old story goes first, so a room without a story leaves none behind for the clue step or
    // the tickets reward.
    m_room.reset();
    if (!mysteryRoom) return newPatternStep(roomId);
    mystery::MysteryServices s;
    // Read once here, unlike the lookups below: the story stays with the save that was current
    // when the room was connected.
    s.save = m_n.save.get();
    s.roomEntry = [root = m_n.root](int id) {
        const content::Rooms* rooms = root ? root->catalogue() : nullptr;
        return rooms ? rooms->room(id) : rt::XmlNode();
    };
    const bool mobile = m_n.mobile;
    s.roomItems = [collections = m_n.collections, mobile](int id) {
        std::vector<std::string> keys;
        eco::Collections* c = clueCollections(collections);
        if (!c) return keys;
        // Devices pick the clue items by architecture and other platforms by room, both with the
        // same id.
        for (const auto& item : mobile ? c->getItemsByArchitecture(id) : c->getItemsByRoom(id)) keys.push_back(item->key);
        return keys;
    };
    s.count = [collections = m_n.collections](const std::string& key) -> std::int64_t {
        eco::Collections* c = clueCollections(collections);
        return c ? c->count(key) : 0;
    };
    // The engine sits behind a shared pointer so that copies of this function draw from one
    // sequence; an engine held by value would make each copy repeat the same numbers. Values run
    // from 0 up to but not including 1.
    s.random = [engine = std::make_shared<std::mt19937>(std::random_device{}())] {
        return std::uniform_real_distribution<double>(0.0, 1.0)(*engine);
    };
    s.openCutscene = [this](mystery::CutsceneRequest r) { openCutscene(std::move(r)); };
    s.log = [](const std::string& line) { fw::Dev::log(line); };
    m_room = std::make_unique<mystery::MysteryRoom>(roomId, std::move(s));
    // The story must already be in the member here, because the step that follows recognises a
    // mystery room by it.
    m_room->displayIntroduction(m_life.guard([this, roomId] { newPatternStep(roomId); }));
}

void ShellMystery::newPatternStep(int roomId) {
    // The pattern room shows no new pattern.
    MysteryRoomReads* reads = m_n.room.get();
    if (reads && reads->room().type == round::Room::TYPE_PATTERN) return;
    // The ids are compared too: with a story for room 12, a step for room 15 is treated as an
    // ordinary room.
    const bool mysteryRoom = m_room && m_room->roomId() == roomId;
    const std::string list = patternList(roomId);
    const auto description = round::PatternDescription::parse(list, "patterns");
    const round::PatternEntry* entry = description.firstNew();
    // Leaves before any popup is closed, so a room with nothing new does not disturb what is on
    // screen.
    if (!entry) return;
    fw::UIManager* manager = fw::UIManager::i();
    if (!manager) return;
    manager->removeAllPopupScreens();
    // The popup's close goes on to the play world's swipe tutorial.
    const auto afterNewPattern = [] { round::BingoWorld::tryToDisplaySwipeTutorial(); };
    // A mystery room shows its story intro in place of the pattern, though it still takes a
    // pattern marked new to get here.
    if (mysteryRoom) {
        eco::openPopup<mystery::IntroPopup>(roomId, afterNewPattern);
        return;
    }
    if (!reads) return;
    const tutorial::TutorialState* tutorial = m_n.tutorial.get();
    // Missing tutorial state is treated as the new tutorial.
    const bool newTutorial = !tutorial || tutorial->flags.newTutorial;
    openNewPattern(reads->room(), entry->codes, newTutorial, afterNewPattern);
}

std::string ShellMystery::patternList(int roomId) const {
    const content::Rooms* rooms = m_n.root ? m_n.root->catalogue() : nullptr;
    std::string type;
    // Both tables are searched and the later match wins, so an id found in both takes its type
    // from the special rooms. An id in neither leaves the type empty, and the list name is then
    // made from that.
    if (rooms)
        for (const auto* data : {&rooms->roomsData(), &rooms->specialRoomsData()})
            if (auto it = data->find(roomId); it != data->end()) type = it->second.type;
    const auto item = fw::Assets::loads().find(patternListName(roomId, type));
    return item ? item->text() : std::string();
}

rooms::mystery::MysteryRoomList ShellMystery::list() const {
    // Before login the answer is a default-made list.
    if (!m_n.login) return {};
    const svc::MysteryRoomData& list = m_n.login->switches().mysteryRoom;
    return rooms::mystery::MysteryRoomList(list.mysteryRoomsId, list.profileItemDescFontSize);
}

void ShellMystery::showClues(std::function<void()> closed) {
    if (!m_room) {
        // Without a story there is nothing to show, so the summary moves on at once.
        if (closed) closed();
        return;
    }
    m_room->showCutscene(std::move(closed));
}

void ShellMystery::openCutscene(mystery::CutsceneRequest request) {
    if (!fw::UIManager::i()) {
        // With no screen manager the popup cannot open; the continuation runs directly, or the
        // story would wait for a close that never comes.
        if (request.continuation) request.continuation();
        return;
    }
    m_cutscene = eco::openPopup<mystery::CutscenePopup>(m_popupServices, std::move(request));
}

} // namespace bingo
