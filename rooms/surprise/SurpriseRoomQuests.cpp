/*
 * Counts quest events per kind in the player save and turns them into completions and medal
 * payments. Each kind has a saved total and an in-memory run count that is rebuilt as the saved
 * total modulo the target. setUp() loads the limit and the run counts, clearing everything first
 * when the quest version differs. Events then raise both counts, and completeRound() checks the
 * target and the limit, stores the completions, calls back and pays. Storing must come before
 * paying, because it works out how many completions may still be paid.
 */
#include "rooms/surprise/SurpriseRoomQuests.h"

#include <algorithm>

namespace rooms {

namespace {
// Returns a reference to the pointer itself, so the constructor and destructor can assign through
// it.
SurpriseRoomQuestManager*& instance() {
    static SurpriseRoomQuestManager* manager = nullptr;
    return manager;
}

// Joins the lines with "; " and does nothing when the caller passed no string.
void note(std::string* problems, const std::string& line) {
    if (!problems) return;
    if (!problems->empty()) *problems += "; ";
    *problems += line;
}
} // namespace

QuestData QuestData::fromXml(const rt::XmlNode& quest, std::string* problems) {
    QuestData q;
    if (!quest) {
        note(problems, "no quest element");
        return q;
    }
    q.id = quest.attribute("id");
    q.description = quest.attribute("desc");
    q.version = quest.attribute("questVersion");
    q.roomName = quest.attribute("quest_room_name");
    q.target = static_cast<int>(quest.attributeInt("target", 1));
    q.reward = static_cast<int>(quest.attributeInt("reward", 0));
    q.startTime = quest.attributeDouble("startTime", 0);
    q.endTime = quest.attributeDouble("endTime", 0);
    q.roomId = static_cast<int>(quest.attributeInt("quest_room_id", 0));
    q.playableCount = static_cast<int>(quest.attributeInt("quest_playable_count", 5));
    if (q.target < 1) {
        note(problems, "quest target " + std::to_string(q.target) + " is below 1; 1 is used");
        q.target = 1;
    }
    if (q.playableCount < 0) {
        note(problems, "quest playable count " + std::to_string(q.playableCount) + " is below 0; 0 is used");
        q.playableCount = 0;
    }
    if (q.reward < 0) {
        note(problems, "quest reward " + std::to_string(q.reward) + " is below 0; 0 is used");
        q.reward = 0;
    }
    // The unknown id is kept in the result and only reported here; checkTargetAcheived() later
    // refuses it.
    if (SurpriseRoomQuests::kindIndex(q.id) < 0) note(problems, "quest kind \"" + q.id + "\" is unknown; it never completes");
    return q;
}

// ---- counters ----

const std::array<const char*, SurpriseRoomQuests::KINDS>& SurpriseRoomQuests::kinds() {
    // A kind's position here is also its index in m_run. The save is keyed by the id text, so the
    // order does not affect stored counts.
    static const std::array<const char*, KINDS> table = {
        QUEST_BINGOSB,     QUEST_BINGOSI,   QUEST_BINGOSN,      QUEST_BINGOSG,         QUEST_BINGOSO,       QUEST_BINGOSHORIZONTAL,
        QUEST_BINGOSCENTER, QUEST_1PLACE,   QUEST_AMOUNTBINGOS, QUEST_PLAYCARDS,       QUEST_BINGOSCORNER,  QUEST_BINGOSDIAGONAL};
    return table;
}

int SurpriseRoomQuests::kindIndex(const std::string& questId) {
    const auto& table = kinds();
    for (std::size_t i = 0; i < table.size(); ++i)
        if (questId == table[i]) return static_cast<int>(i);
    return -1;
}

nlohmann::json& SurpriseRoomQuests::record() const {
    // Callers write through this reference. An attribute that is not an object is replaced first,
    // since indexing it by a string key would throw.
    nlohmann::json& r = m_save.getAttribute(ATTRIBUTE, nlohmann::json::object());
    if (!r.is_object()) r = nlohmann::json::object();
    return r;
}

std::uint32_t SurpriseRoomQuests::savedCount(const std::string& questId) const {
    const nlohmann::json& r = record();
    auto it = r.find(questId);
    if (it == r.end() || !it->is_number()) return 0;
    // Read as a double so that a negative value becomes 0 and one too large for 32 bits stops at
    // 4294967295 before the cast.
    const double v = it->get<double>();
    return v > 0 ? static_cast<std::uint32_t>(std::min(v, 4294967295.0)) : 0;
}

void SurpriseRoomQuests::count(const std::string& questId, std::uint32_t amount) {
    const int k = kindIndex(questId);
    if (k < 0 || amount == 0) return;
    record()[questId] = savedCount(questId) + amount;
    // The run count does not wrap at the target. With target 3 and a run count of 2, two more
    // events give 4, which is one completion and a surplus of 1.
    m_run[static_cast<std::size_t>(k)] += amount;
    m_save.save();
}

// Clears only the saved count; the run count stays until initializeAllCurrentSessionBingoCounts()
// rebuilds it.
void SurpriseRoomQuests::resetQuest(const std::string& questId) {
    record()[questId] = 0;
    m_save.save();
}

void SurpriseRoomQuests::resetAllQuest() {
    for (const char* kind : kinds()) resetQuest(kind);
}

void SurpriseRoomQuests::initializeAllCurrentSessionBingoCounts(int target) {
    // A target below 1 is raised to 1 so the modulo never divides by zero. With 5 saved and target
    // 3 the run starts at 2.
    const std::uint32_t t = static_cast<std::uint32_t>(std::max(1, target));
    const auto& table = kinds();
    for (std::size_t i = 0; i < table.size(); ++i) m_run[i] = savedCount(table[i]) % t;
}

std::uint32_t SurpriseRoomQuests::getBingoCount(const std::string& questId) const {
    const int k = kindIndex(questId);
    return k < 0 ? 0 : m_run[static_cast<std::size_t>(k)];
}

// ---- manager ----

SurpriseRoomQuestManager::SurpriseRoomQuestManager(QuestManagerServices services)
    : m_s(std::move(services)), m_quests(*m_s.save) {
    // The newest manager becomes the shared one. The services must carry a save, as the
    // initializer above dereferences it.
    instance() = this;
}

SurpriseRoomQuestManager::~SurpriseRoomQuestManager() {
    // Destroying an older manager must not unregister a newer one that has taken its place.
    if (instance() == this) instance() = nullptr;
}

SurpriseRoomQuestManager* SurpriseRoomQuestManager::getInstance() { return instance(); }

void SurpriseRoomQuestManager::setUp() {
    const QuestData q = quest();
    // Versions are compared for equality only, so a lower version clears the counts just as a
    // higher one does.
    if (getBigDBQuestVersion() != q.version) {
        resetQuestCompletedCountForADay();
        m_quests.resetAllQuest();
        setBigDBQuestVersion(q.version);
    }
    // Has to follow the clearing above, or the run counts would start from the previous version's
    // totals.
    m_quests.initializeAllCurrentSessionBingoCounts(q.target);
    m_surpriseRoom = q.roomId;
    m_quests.maxPlayableCount = q.playableCount;
}

bool SurpriseRoomQuestManager::checkTargetAcheived(const std::string& questId) const {
    if (SurpriseRoomQuests::kindIndex(questId) < 0) return false;
    return static_cast<int>(m_quests.getBingoCount(questId)) >= quest().target;
}

bool SurpriseRoomQuestManager::checkQuestAlreadyCompleted() const {
    // With a playable count of 0 this is true from the start, so such a quest never pays.
    return getQuestCompletedCountForADay() >= m_quests.maxPlayableCount;
}

// Recomputes the stored completions from the saved total instead of adding to them, and leaves in
// m_payable what awardBingoMedal() may pay. With target 1, limit 5, 4 completions stored and 3 new
// events, the total is 7, so 5 is stored and 1 is payable.
void SurpriseRoomQuestManager::setQuestCompletedCountForADay(const std::string& questId) {
    const int target = std::max(1, quest().target);
    // Read before the attribute is overwritten below, since the payable number depends on the old
    // value.
    const int before = getQuestCompletedCountForADay();
    const int n = std::min(static_cast<int>(getQuestTargetCompletedCount(questId) / static_cast<std::uint32_t>(target)),
                           m_quests.maxPlayableCount);
    m_payable = std::max(0, m_quests.maxPlayableCount - before);
    m_s.save->setAttribute(COMPLETED_COUNT, n);
    m_s.save->save();
}

int SurpriseRoomQuestManager::getQuestCompletedCountForADay() const {
    const nlohmann::json& v = m_s.save->getAttribute(COMPLETED_COUNT, 0);
    return v.is_number() ? v.get<int>() : 0;
}

void SurpriseRoomQuestManager::resetQuestCompletedCountForADay() {
    m_s.save->setAttribute(COMPLETED_COUNT, 0);
    m_s.save->save();
}

std::string SurpriseRoomQuestManager::getBigDBQuestVersion() const {
    const nlohmann::json& v = m_s.save->getAttribute(VERSION, "");
    return v.is_string() ? v.get<std::string>() : std::string();
}

void SurpriseRoomQuestManager::setBigDBQuestVersion(const std::string& version) {
    m_s.save->setAttribute(VERSION, version);
    m_s.save->save();
}

std::int64_t SurpriseRoomQuestManager::awardBingoMedal(const std::string& questId) {
    const QuestData q = quest();
    const std::uint32_t target = static_cast<std::uint32_t>(std::max(1, q.target));
    // Completions beyond the cap pay nothing.
    const std::int64_t completions = std::min<std::int64_t>(m_quests.getBingoCount(questId) / target, m_payable);
    // Cleared once used, so a second call without a newly stored completion pays nothing.
    m_payable = 0;
    const std::int64_t medals = static_cast<std::int64_t>(q.reward) * completions;
    if (medals > 0 && m_s.addMedals) m_s.addMedals(medals);
    // Drops the completions just handled and keeps the surplus: a total of 7 with target 3 leaves
    // a run count of 1.
    m_quests.initializeAllCurrentSessionBingoCounts(q.target);
    return medals;
}

// Despite the name this is the raw number of events saved for the kind; the caller divides it by
// the target.
std::uint32_t SurpriseRoomQuestManager::getQuestTargetCompletedCount(const std::string& questId) const {
    return SurpriseRoomQuests::kindIndex(questId) < 0 ? 0 : m_quests.savedCount(questId);
}

std::int64_t SurpriseRoomQuestManager::completeRound(const std::function<void()>& completed) {
    // The id is taken once, so the check, the storing and the payment all use the same kind even
    // though quest() is read anew each time.
    const std::string kind = quest().id;
    // Below the target or at the limit nothing is stored, the callback is not called and the
    // counts stay as they are.
    if (!checkTargetAcheived(kind) || checkQuestAlreadyCompleted()) return 0;
    setQuestCompletedCountForADay(kind);
    if (completed) completed();
    return awardBingoMedal(kind);
}

} // namespace rooms
