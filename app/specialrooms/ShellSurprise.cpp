/*
 * Runs the surprise room's quest: it reads the quest from the game data, counts play towards it
 * and opens its popups. The manager holds the counts and decides completion, while this class
 * filters most events by room before passing them on. The claims' counters are wrapped so that a
 * confirmed bingo also counts for the quest, and the end of a round there lets the manager
 * complete and pay it. The popups share one set of services built in the constructor.
 */
#include "app/specialrooms/ShellSurprise.h"

#include "app/economy/ShellEconomy.h"
#include "app/startup/GameData.h"
#include "framework/dev/Dev.h"

namespace bingo {

using Q = rooms::SurpriseRoomQuests;

// Without game data an empty node is parsed, so the caller still gets a quest object. The last
// problem text is remembered across calls, so repeated reads of the same data log it once, while a
// different text is logged again.
rooms::QuestData ShellSurprise::questOfGameData() {
    const GameData* data = GameData::i();
    const rt::XmlNode node = data && data->data() ? data->data()->root().child("quest") : rt::XmlNode();
    std::string problems;
    rooms::QuestData quest = rooms::QuestData::fromXml(node, &problems);
    static std::string logged;
    if (!problems.empty() && problems != logged) {
        logged = problems;
        fw::Dev::log("surprise room: " + problems);
    }
    return quest;
}

// A room id of 0 or below counts as no room and becomes -1.
std::int32_t ShellSurprise::surpriseRoomId() {
    const rooms::QuestData quest = questOfGameData();
    return quest.roomId > 0 ? quest.roomId : -1;
}

// The manager is made before the popup services because they take its plain pointer.
ShellSurprise::ShellSurprise(SurpriseNeighbours neighbours) : m_n(std::move(neighbours)) {
    rooms::QuestManagerServices s;
    s.save = m_n.save;
    s.quest = [] { return questOfGameData(); };
    // The manager goes with the quest: it reads the set at each payment.
    s.addMedals = [this](std::int64_t medals) {
        // The medals are added before the bar is refreshed, so that it shows the new total;
        // without an economy neither happens.
        if (!m_n.economy) return;
        m_n.economy->medals().addBingoMedals(medals);
        if (m_n.root) m_n.root->refreshTopBar("BingoMedals");
    };
    m_manager = std::make_unique<rooms::SurpriseRoomQuestManager>(std::move(s));
    auto p = std::make_shared<rooms::QuestPopupServices>();
    p->manager = m_manager.get();
    // The popups may outlive the quest's owner: they hold the root's services.
    if (const std::shared_ptr<SurpriseRootServices> root = m_n.root) {
        p->notice = [root](const std::string& text, int ms) { root->notice(text, ms); };
        p->playRoom = [root](int roomId) { root->playRoom(roomId); };
        p->inMainMenu = [root] { return root->inMainMenu(); };
        p->continueLobby = [root] { root->continueLobby(); };
    }
    p->openHelp = [this](const std::shared_ptr<fw::BaseUIScreen>& explained) {
        m_help = rooms::SurpriseRoomQuestHelpPopup::open(m_popups, explained);
    };
    m_popups = std::move(p);
}

ShellSurprise::~ShellSurprise() = default;

// After this the neighbours read as absent, so notice and track do nothing, while the manager and
// its counts remain until destruction.
void ShellSurprise::release() {
    m_n = {};
    // A released set is no wiring fault.
    m_wiring = {};
}

// The id is first mapped through newbieRoomOf, so a newbie room can match the room it stands for;
// without a room link it is compared as given. The test above 0 keeps an unset surprise room from
// matching a room id of 0 or -1.
bool ShellSurprise::inSurpriseRoom(int roomId) const {
    const SurpriseRoomReads* link = m_n.room.get();
    const int room = link ? link->newbieRoomOf(roomId) : roomId;
    return m_manager->surpriseRoom() > 0 && room == m_manager->surpriseRoom();
}

bool ShellSurprise::refusesCards(int roomId) const {
    if (!inSurpriseRoom(roomId) || !questAlreadyCompleted()) return false;
    notice(rooms::QuestPopupBase::LIMIT_TEXT, rooms::QuestPopupBase::NOTICE_MS);
    return true;
}

void ShellSurprise::openQuest() {
    if (questAlreadyCompleted()) {
        notice(rooms::QuestPopupBase::LIMIT_TEXT, rooms::QuestPopupBase::NOTICE_MS);
        return;
    }
    rooms::SurpriseRoomQuestPopup::open(m_popups);
}

// The bar's button: today's quest, with its help over it the first time.
void ShellSurprise::openFromTopBar() {
    if (questAlreadyCompleted()) {
        notice(rooms::QuestPopupBase::LIMIT_TEXT, rooms::QuestPopupBase::NOTICE_MS);
        return;
    }
    // The quest is opened first because the help is laid over it and needs it as its argument.
    auto quest = rooms::SurpriseRoomQuestPopup::open(m_popups);
    // An unloaded save skips the help without marking it as viewed. Once shown, the mark is saved
    // at once, so the next click opens the quest alone.
    if (m_n.save && m_n.save->loadedData() && m_n.save->getAttribute(kHelpViewed, 0) == 0) {
        m_help = rooms::SurpriseRoomQuestHelpPopup::open(m_popups, quest);
        m_n.save->setAttribute(kHelpViewed, 1);
        m_n.save->save();
    }
    track("QUEST_BUTTONCLICK");
}

// The returned claims may be called after this object has gone. The weak token expires with it and
// is tested before a member or the quests are touched; the original counters still run then.
// Outside the surprise room the counters come back unchanged.
round::ClaimAchievements ShellSurprise::withQuests(round::ClaimAchievements claims) {
    auto counters = std::move(claims.counters);
    std::weak_ptr<bool> alive = m_alive;
    claims.counters = [this, alive, counters](int roomId) {
        round::BingoCounters c = counters ? counters(roomId) : round::BingoCounters{};
        if (alive.expired() || !inSurpriseRoom(roomId)) return c;
        Q& q = m_manager->quests();
        // One set of counters per confirmed bingo: one more bingo made.
        q.count(Q::QUEST_AMOUNTBINGOS);
        // Runs the original counter first, then adds one to the quest kind, so existing
        // achievements count with or without the quest.
        const auto also = [alive, &q](std::function<void()> first, const char* kind) {
            return [alive, &q, first = std::move(first), kind] {
                if (first) first();
                if (!alive.expired()) q.count(kind);
            };
        };
        c.center = also(std::move(c.center), Q::QUEST_BINGOSCENTER);
        c.corner = also(std::move(c.corner), Q::QUEST_BINGOSCORNER);
        c.horizontal = also(std::move(c.horizontal), Q::QUEST_BINGOSHORIZONTAL);
        c.diagonal = also(std::move(c.diagonal), Q::QUEST_BINGOSDIAGONAL);
        c.column = [alive, &q, first = std::move(c.column)](int column) {
            static const char* const kinds[] = {Q::QUEST_BINGOSB, Q::QUEST_BINGOSI, Q::QUEST_BINGOSN, Q::QUEST_BINGOSG,
                                                Q::QUEST_BINGOSO};
            if (first) first(column);
            // Columns count from 1: column 3 uses kinds[2], the N bingo. A number outside 1 to 5
            // reaches only the original counter.
            if (!alive.expired() && column >= 1 && column <= 5) q.count(kinds[column - 1]);
        };
        return c;
    };
    return claims;
}

// The quest's events name the player's bingo medals.
void ShellSurprise::track(const std::string& event) const {
    if (m_n.root) m_n.root->track(event, {{"tokens", m_n.economy ? m_n.economy->bingoMedals() : 0}});
}

void ShellSurprise::cardsBought(int roomId, int cards) {
    if (inSurpriseRoom(roomId) && cards > 0) m_manager->quests().count(Q::QUEST_PLAYCARDS, static_cast<std::uint32_t>(cards));
}

void ShellSurprise::save1stPlaceBingo(const std::string& kind) { m_manager->quests().count(kind); }

void ShellSurprise::roundEnded(int roomId) {
    if (!inSurpriseRoom(roomId)) return;
    bool completed = false;
    // The callback sets a local by reference, so it must run before completeRound returns. The
    // event is tracked only if it ran.
    m_manager->completeRound([this, &completed] {
        completed = true;
        m_completed = rooms::SurpriseRoomQuestCompletedPopup::open(m_popups);
    });
    if (!completed) return;
    track("QUEST_ACHEIVED");
}

} // namespace bingo
