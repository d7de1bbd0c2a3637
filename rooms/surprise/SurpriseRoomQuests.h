#pragma once
// The surprise room's quests: one bingo room named by the game data with
// today's quest (a kind of event to count, a target and a reward in bingo
// medals). Each quest kind has a saved count in the player save, kept since
// the last quest version, and a run count in memory, the progress towards
// the next completion. A completion pays the reward; a quest version can be
// completed up to its playable count.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "runtime/data/XmlNode.h"
#include "service/Save.h"

namespace rooms {

// Today's quest as the game data's "quest" element gives it.
struct QuestData {
    std::string id;
    int target = 1;
    std::string description;
    int reward = 0;
    double startTime = 0;
    double endTime = 0;
    std::string version;
    int roomId = 0;
    std::string roomName;
    int playableCount = 5;

    // Reads the element; numbers that do not read keep their defaults and a
    // target or playable count below what makes sense is raised (target 1)
    // or clamped (0), each with a line in `problems`.
    static QuestData fromXml(const rt::XmlNode& quest, std::string* problems = nullptr);
};

class SurpriseRoomQuests {
public:
    static constexpr const char* QUEST_BINGOSB = "BingosB";
    static constexpr const char* QUEST_BINGOSI = "BingosI";
    static constexpr const char* QUEST_BINGOSN = "BingosN";
    static constexpr const char* QUEST_BINGOSG = "BingosG";
    static constexpr const char* QUEST_BINGOSO = "BingosO";
    static constexpr const char* QUEST_BINGOSHORIZONTAL = "BingosHorizontal";
    static constexpr const char* QUEST_BINGOSCENTER = "BingosCenter";
    static constexpr const char* QUEST_1PLACE = "1Place";
    static constexpr const char* QUEST_AMOUNTBINGOS = "AmountBingos";
    static constexpr const char* QUEST_PLAYCARDS = "PlayCards";
    static constexpr const char* QUEST_BINGOSCORNER = "BingosCorner";
    static constexpr const char* QUEST_BINGOSDIAGONAL = "BingosDiagonal";
    static constexpr const char* DEFAULT_QUEST_VERSION = "0.0";
    static constexpr const char* QUEST_CURRENCY = "Token";
    static constexpr const char* ATTRIBUTE = "SurpriseRoomQuests";
    static constexpr int KINDS = 12;
    // The kinds in their table order.
    static const std::array<const char*, KINDS>& kinds();
    // The kind's place in the table; -1 for an id that names no kind.
    static int kindIndex(const std::string& questId);

    explicit SurpriseRoomQuests(svc::Save& save) : m_save(save) {}

    // The saved count under the id (0 when missing).
    std::uint32_t savedCount(const std::string& questId) const;
    // Adds to the saved count and the run count of the kind, then asks for a
    // save; nothing for an id that names no kind.
    void count(const std::string& questId, std::uint32_t amount = 1);
    void resetQuest(const std::string& questId);
    void resetAllQuest();
    void resetAllCurrentSessionBingoCounts() { m_run.fill(0); }
    // Each run count becomes its saved count modulo the target.
    void initializeAllCurrentSessionBingoCounts(int target);
    // The run count of the kind; 0 for an id that names no kind.
    std::uint32_t getBingoCount(const std::string& questId) const;

    int maxPlayableCount = 5;

private:
    nlohmann::json& record() const;

    svc::Save& m_save;
    std::array<std::uint32_t, KINDS> m_run{};
};

struct QuestManagerServices {
    svc::Save* save = nullptr;
    // Today's quest, read anew at each call.
    std::function<QuestData()> quest;
    // Adds bingo medals to the player's balance and refreshes the top bar.
    std::function<void(std::int64_t medals)> addMedals;
};

class SurpriseRoomQuestManager {
public:
    static constexpr const char* COMPLETED_COUNT = "questCompletedCount";
    static constexpr const char* VERSION = "questVersion";

    explicit SurpriseRoomQuestManager(QuestManagerServices services);
    ~SurpriseRoomQuestManager();
    SurpriseRoomQuestManager(const SurpriseRoomQuestManager&) = delete;
    SurpriseRoomQuestManager& operator=(const SurpriseRoomQuestManager&) = delete;
    // The run's manager; null before the player save has loaded.
    static SurpriseRoomQuestManager* getInstance();

    QuestData quest() const { return m_s.quest ? m_s.quest() : QuestData{}; }
    SurpriseRoomQuests& quests() { return m_quests; }
    const SurpriseRoomQuests& quests() const { return m_quests; }
    // The surprise room (0 before the first set-up).
    int surpriseRoom() const { return m_surpriseRoom; }

    // The main menu's opening step: a new quest version clears the counts
    // and the completions; then the run counts, the room and the limit.
    void setUp();

    bool checkTargetAcheived(const std::string& questId) const;
    bool checkQuestAlreadyCompleted() const;
    void setQuestCompletedCountForADay(const std::string& questId);
    int getQuestCompletedCountForADay() const;
    void resetQuestCompletedCountForADay();
    std::string getBigDBQuestVersion() const;
    void setBigDBQuestVersion(const std::string& version);
    // Pays the reward for each completion of the run count, up to the
    // completions the cap still allowed when the round ended; returns the
    // medals paid.
    std::int64_t awardBingoMedal(const std::string& questId);
    std::uint32_t getQuestTargetCompletedCount(const std::string& questId) const;

    // At the end of a round in the surprise room: today's kind reached its
    // target and the version is not exhausted. Stores the completions,
    // calls `completed` (the popup, which reads the stored count), then pays.
    // Returns the medals paid (0: nothing was completed).
    std::int64_t completeRound(const std::function<void()>& completed);

private:
    QuestManagerServices m_s;
    SurpriseRoomQuests m_quests;
    int m_surpriseRoom = 0;
    // Completions the cap left for this round's award.
    int m_payable = 0;
};

} // namespace rooms
