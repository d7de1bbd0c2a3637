/*
 * Tests the quest counters and the manager against a save that keeps its attributes in memory and
 * only counts save requests. The fixture supplies a quest that tests may edit, collects the medals
 * paid and records what the completion callback saw. Most tests follow the same path: prepare the
 * attributes, call setUp(), count events, end the round, then compare the stored completions with
 * the medals.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "rooms/surprise/SurpriseRoomQuests.h"
#include "runtime/data/XmlDocument.h"

namespace {

class CountingSave : public svc::Save {
public:
    CountingSave() : svc::Save(svc::SaveContext{}, svc::SaveParams{}) {}
    using svc::Save::save;
    // The override below hides the other save overloads of the base class; the using declaration
    // keeps them callable on this type.
    bool isLoggedIn() const override { return true; }
    void save(SaveCallback, ErrorCallback) override { ++requests; }
    void load(std::function<void(const svc::SaveResult&)>) override {}
    int requests = 0;
};

// The manager holds the save's address and its callbacks read the fixture's members, so save,
// quest and medals are declared before it.
struct QuestFixture : ::testing::Test {
    CountingSave save;
    rooms::QuestData quest = [] {
        rooms::QuestData q;
        q.id = "BingosB";
        q.target = 3;
        q.reward = 10;
        q.version = "1";
        q.roomId = 37;
        q.playableCount = 5;
        return q;
    }();
    std::int64_t medals = 0;
    // The quest is returned from the member at each call, so a test that edits quest changes what
    // the manager sees at once.
    rooms::SurpriseRoomQuestManager manager{{&save, [this] { return quest; }, [this](std::int64_t m) { medals += m; }}};
    int popups = 0;
    // Starts at -1 so that a callback that never ran differs from one that read 0 completions.
    int popupSawCompletions = -1;

    std::int64_t endRound() {
        // The callback runs between storing and paying, which lets a test check that the new
        // completion count is already visible there.
        return manager.completeRound([this] {
            ++popups;
            popupSawCompletions = manager.getQuestCompletedCountForADay();
        });
    }
    void bingos(const std::string& kind, int n) {
        for (int i = 0; i < n; ++i) manager.quests().count(kind);
    }
};

TEST_F(QuestFixture, TheRunCountStartsFromTheSavedCountModuloTheTargetAndCarriesTheSurplus) {
    // The stored version matches the quest's, so setUp() keeps the counts written here.
    save.setAttribute("questVersion", "1");
    save.setAttribute("SurpriseRoomQuests", {{"BingosB", 5}});
    save.setAttribute("questCompletedCount", 1);
    manager.setUp();
    EXPECT_EQ(manager.surpriseRoom(), 37);
    // 5 saved events with target 3 leave 5 % 3 = 2. The next event makes the run 3 and the total
    // 6, so the stored completions become 6 / 3 = 2 and one reward is paid.
    EXPECT_EQ(manager.quests().getBingoCount("BingosB"), 2u);
    EXPECT_EQ(endRound(), 0) << "below the target nothing completes";
    bingos("BingosB", 1);
    EXPECT_EQ(endRound(), 10) << "the reward once";
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(popupSawCompletions, 2) << "the popup reads the count this completion stored";
    EXPECT_EQ(manager.quests().getBingoCount("BingosB"), 0u);
    EXPECT_EQ(medals, 10);
    EXPECT_EQ(endRound(), 0) << "paid once";
}

// Three events of two other kinds would each meet the target of 3, but only the kind named by the
// quest is checked.
TEST_F(QuestFixture, OtherKindsDoNotCountTowardsTodaysQuest) {
    manager.setUp();
    bingos("BingosI", 3);
    bingos("AmountBingos", 3);
    EXPECT_EQ(endRound(), 0);
    EXPECT_EQ(manager.quests().savedCount("BingosI"), 3u);
    EXPECT_EQ(manager.quests().savedCount("BingosB"), 0u);
}

// storedAfter includes the completions from before the round, while paid covers this round alone
// at 10 medals each.
struct CapCase {
    int target;
    int completionsBefore;
    int bingos;
    int storedAfter;
    std::int64_t paid;
};

class QuestCap : public QuestFixture, public ::testing::WithParamInterface<CapCase> {};

TEST_P(QuestCap, CompletionsAndMedalsStopAtThePlayableCount) {
    const CapCase c = GetParam();
    quest.target = c.target;
    // No version is saved yet, so this call clears the counts; the earlier completions must be
    // written after it.
    manager.setUp();
    // The earlier completions, as their saved count.
    save.setAttribute("SurpriseRoomQuests", {{"BingosB", c.completionsBefore * c.target}});
    save.setAttribute("questCompletedCount", c.completionsBefore);
    // Rebuilds the run counts from the total just written. That total is a multiple of the target,
    // so the run starts at 0.
    manager.quests().initializeAllCurrentSessionBingoCounts(c.target);
    bingos("BingosB", c.bingos);
    EXPECT_EQ(endRound(), c.paid);
    EXPECT_EQ(manager.getQuestCompletedCountForADay(), c.storedAfter);
    EXPECT_EQ(medals, c.paid);
}

// In the last case 4 earlier and 4 new events make 8, so 8 / 2 = 4 completions are stored. The run
// of 4 gives 2 new ones, within the 3 still allowed, and pays 20.
INSTANTIATE_TEST_SUITE_P(Cases, QuestCap,
                         ::testing::Values(CapCase{1, 0, 3, 3, 30},   // three completions in one round
                                           CapCase{1, 4, 3, 5, 10},   // the cap leaves one
                                           CapCase{1, 5, 3, 5, 0},    // exhausted: nothing tested or paid
                                           CapCase{3, 0, 2, 0, 0},    // below the target
                                           CapCase{3, 0, 7, 2, 20},   // two completions, one over
                                           CapCase{2, 2, 4, 4, 20}));

TEST_F(QuestFixture, ANewVersionClearsEveryCountAndTheCompletions) {
    save.setAttribute("questVersion", "1");
    save.setAttribute("questCompletedCount", 5);
    manager.setUp();
    EXPECT_TRUE(manager.checkQuestAlreadyCompleted());
    for (const char* kind : rooms::SurpriseRoomQuests::kinds()) manager.quests().count(kind, 2);
    // Changing the kind along with the version shows that the counts of all kinds are cleared, not
    // just those of the new quest.
    quest.version = "2";
    quest.id = "PlayCards";
    manager.setUp();
    for (const char* kind : rooms::SurpriseRoomQuests::kinds()) {
        EXPECT_EQ(manager.quests().savedCount(kind), 0u) << kind;
        EXPECT_EQ(manager.quests().getBingoCount(kind), 0u) << kind;
    }
    EXPECT_EQ(manager.getQuestCompletedCountForADay(), 0);
    EXPECT_EQ(manager.getBigDBQuestVersion(), "2");
    EXPECT_FALSE(manager.checkQuestAlreadyCompleted());
    // The same version again keeps the counts.
    manager.quests().count("PlayCards", 4);
    // Only the saved total is kept unchanged; the run count is rebuilt as 4 % 3 = 1.
    manager.setUp();
    EXPECT_EQ(manager.quests().savedCount("PlayCards"), 4u);
}

TEST_F(QuestFixture, AnUnknownKindNeverCompletes) {
    quest.id = "Nothing";
    // With a target of 1 a single counted event would be enough, so the zero result comes from the
    // unknown id.
    quest.target = 1;
    manager.setUp();
    manager.quests().count("Nothing", 5);
    EXPECT_EQ(manager.quests().getBingoCount("Nothing"), 0u);
    EXPECT_FALSE(manager.checkTargetAcheived("Nothing"));
    EXPECT_EQ(endRound(), 0);
    EXPECT_EQ(popups, 0);
}

// The element has a target, a reward and a playable count that are all too low, so each is
// replaced and noted. An empty node takes the other path: defaults are returned with one note.
TEST(QuestData, ReadsTheElementAndRepairsWhatCannotWork) {
    auto doc = rt::XmlDocument::parseOrThrow(
        R"(<data><quest id="BingosCorner" desc="Corners" target="0" reward="-2" questVersion="7" quest_room_id="37" )"
        R"(quest_room_name="Vintage Room" quest_playable_count="-1"/></data>)");
    ASSERT_TRUE(doc);
    std::string problems;
    const rooms::QuestData q = rooms::QuestData::fromXml(doc->root().child("quest"), &problems);
    EXPECT_EQ(q.id, "BingosCorner");
    EXPECT_EQ(q.target, 1);
    EXPECT_EQ(q.reward, 0);
    EXPECT_EQ(q.playableCount, 0);
    EXPECT_EQ(q.roomId, 37);
    EXPECT_EQ(q.roomName, "Vintage Room");
    EXPECT_NE(problems.find("target"), std::string::npos);
    problems.clear();
    const rooms::QuestData none = rooms::QuestData::fromXml(rt::XmlNode(), &problems);
    EXPECT_EQ(none.target, 1);
    EXPECT_FALSE(problems.empty());
}

} // namespace
