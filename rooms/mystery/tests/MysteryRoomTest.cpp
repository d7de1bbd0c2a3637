/*
 * Runs the detective story against a fixture that keeps everything in memory and closes each popup
 * at once. A test sets the stored progress and the owned items, builds a room with make(), runs
 * one of its entry points, then reads the recorded popups and the state left in the save. Progress
 * lives in the save and not in the room object, so a second make() on the same fixture acts as a
 * later visit. Changes to the document, the items or the draw are made before the call that reads
 * them.
 */
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "rooms/mystery/MysteryRoom.h"
#include "runtime/data/XmlDocument.h"
#include "service/Save.h"

namespace {

using rooms::mystery::CutsceneRequest;
using rooms::mystery::MysteryRoom;
using rooms::mystery::MysteryRoomList;

// A save that stays in memory: the attributes come from the base class, while the overrides keep
// loading and saving from doing any work. The request counter lets a test prove that the story
// asks for no save.
class MemorySave : public svc::Save {
public:
    // The override of save below would hide the base's other overloads of that name, hence the
    // using declaration after this constructor.
    MemorySave() : svc::Save(svc::SaveContext{}, svc::SaveParams{}) {}
    using svc::Save::save;
    bool isLoggedIn() const override { return true; }
    void save(SaveCallback, ErrorCallback) override { ++requests; }
    // The callback is dropped without being called, so nothing here may wait for a load to finish.
    void load(std::function<void(const svc::SaveResult&)>) override {}
    int requests = 0;
};

// Items c1 to c3 point at Ann, c4 to c6 at Bea, c7 to c9 at Cat, and c10 to c12 at all three. The
// first cut-scene's title names the suspect twice, which the placeholder test relies on. Room 331
// exists but has no story.
constexpr const char* kRooms = R"(<rooms><room id="330"><extra><mysteryData>
  <randomizeHostess value="0.5"/><stolenObject artId="necklace"/><rewards tickets="25"/>
  <hostess1 name="Ann" job="cook" artId="a" clue1="c1" clue2="c2" clue3="c3"/>
  <hostess2 name="Bea" job="maid" artId="b" clue1="c4" clue2="c5" clue3="c6"/>
  <hostess3 name="Cat" job="nurse" artId="c" clue1="c7" clue2="c8" clue3="c9"/>
  <commonClues clue1="c10" clue2="c11" clue3="c12"/>
  <introduction text="Someone took it."/>
  <cutscene1 title="$$name$$ the $$job$$, $$name$$" text="Ask $$name$$."/>
  <cutscene2 title="Two: $$name$$" text="t2"/><cutscene3 title="Three: $$name$$" text="t3"/>
</mysteryData></extra></room><room id="331"/></rooms>)";

// The lambdas handed to a room capture this fixture, so a room must not outlive it. Each test gets
// a fresh fixture; tests that loop over cases reset the parts they reuse themselves.
struct Story : ::testing::Test {
    MemorySave save;
    rt::XmlDocumentPtr doc = rt::XmlDocument::parse(kRooms).document;
    std::vector<std::string> items;
    std::map<std::string, int> owned;
    std::vector<CutsceneRequest> shown;
    double nextRandom = 0.0;
    int continued = 0;

    // The item order matters: ownFirst(n) takes the first n entries, so ownFirst(4) owns c1 to c4.
    Story() {
        for (int i = 1; i <= 12; ++i) items.push_back("c" + std::to_string(i));
    }
    MysteryRoom make(int roomId = 330) {
        rooms::mystery::MysteryServices s;
        s.save = &save;
        s.roomEntry = [this](int id) {
            for (const auto& r : doc->root().children("room"))
                if (r.attributeInt("id", -1) == id) return r;
            // An id the document lacks gives a default-made node, which stands for "no story".
            return rt::XmlNode();
        };
        s.roomItems = [this](int) { return items; };
        // The key is looked up before it is indexed, because operator[] on the map would insert
        // each key asked for.
        s.count = [this](const std::string& key) { return owned.count(key) ? owned[key] : 0; };
        s.random = [this] { return nextRandom; };
        // The popup closes at once: the story's chain goes on.
        s.openCutscene = [this](CutsceneRequest r) {
            // Recorded before the continuation runs, since the continuation may open the next
            // popup from inside this call; the other way round a chain of three would be listed
            // backwards.
            shown.push_back(r);
            if (r.continuation) r.continuation();
        };
        // Returned as a temporary, so the room is built in the caller's place and is neither
        // copied nor moved.
        return MysteryRoom(roomId, std::move(s));
    }
    void own(std::initializer_list<const char*> keys) {
        for (const char* k : keys) owned[k] = 1;
    }
    // Adds to what is owned already and never takes anything away; n must not exceed the size of
    // the item list.
    void ownFirst(int n) {
        for (int i = 0; i < n; ++i) owned[items[static_cast<std::size_t>(i)]] = 1;
    }
    nlohmann::json state(int roomId = 330) { return save.getAttribute("mysteries")["room" + std::to_string(roomId)]; }
};

// In "-330--38-" the text "-33-" does not occur, although 330 begins with 33: a search without the
// hyphens would accept both 33 and 3. An empty list accepts no room.
TEST(MysteryRoomList, AnIdCountsOnlyBetweenTwoHyphens) {
    const MysteryRoomList list("-330--38-", 12.5);
    EXPECT_TRUE(list.isMysteryRoom(330));
    EXPECT_TRUE(list.isMysteryRoom(38));
    EXPECT_FALSE(list.isMysteryRoom(33));
    EXPECT_FALSE(list.isMysteryRoom(3));
    EXPECT_FALSE(MysteryRoomList().isMysteryRoom(330));
    EXPECT_DOUBLE_EQ(list.profileItemDescFontSize(), 12.5);
}

TEST_F(Story, TheIntroductionShowsOnceAndIsMarkedBeforeItCloses) {
    MysteryRoom room = make();
    EXPECT_EQ(room.ticketsReward(), 25);
    bool markedWhileOpen = false;
    int calls = 0;
    room.displayIntroduction([&] {
        ++calls;
        // The callback runs from the popup's continuation, so finding the mark here shows that it
        // was written before the story went on.
        markedWhileOpen = state().contains("introduction_displayed");
    });
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].introduction);
    EXPECT_EQ(shown[0].clue.number, 0);
    EXPECT_EQ(shown[0].clue.cutscene(), 1);
    EXPECT_EQ(shown[0].clue.text, "Someone took it.");
    EXPECT_EQ(shown[0].stolenObject, "necklace");
    // The introduction pays no reward, so the request keeps its default of no room.
    EXPECT_EQ(shown[0].roomId, -1);
    ASSERT_EQ(shown[0].suspects.size(), 3u);
    for (const auto& s : shown[0].suspects) EXPECT_FALSE(s.isGuilty);
    EXPECT_EQ(shown[0].suspects[2].name, "Cat");
    EXPECT_TRUE(markedWhileOpen);
    EXPECT_EQ(calls, 1);
    // A new room object on the same save: only the stored mark can tell it that the introduction
    // was shown. The callback still runs, which brings the count to 2.
    make().displayIntroduction([&] { ++calls; });
    EXPECT_EQ(shown.size(), 1u) << "a later visit shows nothing";
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(save.requests, 0) << "the story asks for no save of its own";
}

// Owned items before and after a round, and the clues the round shows.
struct ClueCase {
    // The last clue is stored as an item count, not as a clue number: 8 means that clues 1 and 2
    // have been shown.
    int lastClueBefore;
    int ownedNow;
    std::vector<int> clues;
    int lastClueAfter;
};

// With 0 stored and 9 owned, the full fours are 4 and 8, so clues 1 and 2 show and 8 is stored;
// the ninth item waits for a twelfth. With 8 stored and only 5 owned nothing shows and the 8
// stays, so items lost and won again do not repeat a clue.
TEST_F(Story, EveryFourthOwnedItemUnlocksOneClueShownOnce) {
    const std::vector<ClueCase> cases = {
        {0, 0, {}, 0},          {0, 3, {}, 0},      {0, 4, {1}, 4},        {0, 7, {1}, 4},
        {4, 4, {}, 4},          {4, 8, {2}, 8},     {0, 9, {1, 2}, 8},     {8, 11, {}, 8},
        {0, 12, {1, 2, 3}, 12}, {8, 12, {3}, 12},   {12, 12, {}, 12},      {8, 5, {}, 8},
    };
    for (const auto& c : cases) {
        // Replaces the whole attribute, which also drops the suspects noted by the case before.
        save.setAttribute("mysteries", {{"room330", {{"lastClue", c.lastClueBefore}}}});
        owned.clear();
        shown.clear();
        ownFirst(c.ownedNow);
        continued = 0;
        make().showCutscene([this] { ++continued; });
        std::vector<int> numbers;
        for (const auto& r : shown) numbers.push_back(r.clue.number);
        const std::string label = std::to_string(c.lastClueBefore) + " -> " + std::to_string(c.ownedNow);
        EXPECT_EQ(numbers, c.clues) << label;
        EXPECT_EQ(state()["lastClue"], c.lastClueAfter) << label;
        EXPECT_EQ(continued, 1) << label << ": the continuation once";
        for (const auto& r : shown) {
            EXPECT_EQ(r.roomId, 330);
            ASSERT_EQ(r.suspects.size(), 1u);
            // Guilt follows from the clue's number, not from the document: whoever is picked for
            // clue 3 is the culprit.
            EXPECT_EQ(r.suspects[0].isGuilty, r.clue.number == 3) << label;
        }
    }
}

TEST_F(Story, AChainToTwelveItemsInterrogatesThreeSuspectsAndMarksTheStorySolved) {
    ownFirst(12);
    bool solvedAtFirst = false;
    MysteryRoom room = make();
    shown.clear();
    room.showCutscene([] {});
    ASSERT_EQ(shown.size(), 3u);
    solvedAtFirst = state().contains("solved");
    EXPECT_TRUE(solvedAtFirst);
    std::vector<std::string> names;
    for (const auto& r : shown) names.push_back(r.suspects[0].name);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Ann", "Bea", "Cat"})) << "three different suspects";
    // Three digits and two hyphens, such as "1-2-3"; the order depends on the scores and is left
    // open here.
    EXPECT_EQ(state()["hostessSelected"].get<std::string>().size(), 5u);
}

// Scores (own clues + common) of the three suspects, the tie chance and the
// random draw, and the suspect interrogated first.
struct SuspectCase {
    // The keys owned in the case; each is worth one point to its suspect, or one to all three when
    // it is a common clue.
    std::vector<const char*> owned;
    double tieChance;
    double draw;
    std::string already;
    int chosen;
};

// The scores are the owned clues of each suspect plus the common ones. Owning c10, c11 and c2
// gives Ann 3 and the others 2 each, so Ann is first without a tie. With "1" already noted, Bea
// and Cat tie at 0 and a tie chance of 1 keeps Bea.
TEST_F(Story, TheSuspectWithMostCluesGoesFirstAndTiesFollowTheTieChance) {
    const std::vector<SuspectCase> cases = {
        // Scores 1, 3, 3: with tie chance 1 the earlier of the two stays, with 0 the later wins.
        {{"c1", "c4", "c5", "c6", "c7", "c8", "c9"}, 1.0, 0.99, "", 2},
        {{"c1", "c4", "c5", "c6", "c7", "c8", "c9"}, 0.0, 0.0, "", 3},
        // A draw below the chance keeps the earlier, one at or above it takes the later.
        {{"c1", "c4", "c5", "c6", "c7", "c8", "c9"}, 0.5, 0.49, "", 2},
        {{"c1", "c4", "c5", "c6", "c7", "c8", "c9"}, 0.5, 0.5, "", 3},
        // Common clues count for every suspect alike.
        {{"c10", "c11", "c2"}, 1.0, 0.0, "", 1},
        // Interrogated suspects are passed over.
        {{"c1", "c2", "c3"}, 1.0, 0.0, "1", 2},
        {{"c1", "c2", "c3"}, 1.0, 0.0, "1-3", 2},
        {{}, 1.0, 0.0, "1-2-3", 0},
    };
    for (const auto& c : cases) {
        owned.clear();
        for (const char* k : c.owned) owned[k] = 1;
        std::string xml = kRooms;
        const std::string from = "value=\"0.5\"";
        // The tie chance can only come from the document, so the text is patched and parsed again
        // before the room is built; 0.5 is written as "0.500000".
        xml.replace(xml.find(from), from.size(), "value=\"" + std::to_string(c.tieChance) + "\"");
        doc = rt::XmlDocument::parse(xml).document;
        save.setAttribute("mysteries", {{"room330", {{"hostessSelected", c.already}}}});
        nextRandom = c.draw;
        MysteryRoom room = make();
        EXPECT_EQ(room.searchHostess(), c.chosen) << c.tieChance << "/" << c.draw << "/" << c.already;
        // When nobody is left the result is 0 and nothing is checked in the store. Otherwise the
        // choice is appended: "1" becomes "1-2", and an empty text becomes "2" with no leading
        // hyphen.
        if (c.chosen) {
            EXPECT_EQ(state()["hostessSelected"], c.already + (c.already.empty() ? "" : "-") + std::to_string(c.chosen));
        }
    }
}

TEST_F(Story, OnlyTheFirstPlaceholderOfEachKindIsFilled) {
    // Four items unlock clue 1, and Ann leads with three clues against Bea's one, so the expected
    // texts do not depend on a tie.
    own({"c1", "c2", "c3", "c4"});
    make().showCutscene([] {});
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].suspects[0].name, "Ann");
    EXPECT_EQ(shown[0].clue.title, "Ann the cook, $$name$$");
    EXPECT_EQ(shown[0].clue.text, "Ask Ann.");
    EXPECT_EQ(shown[0].clue.cutscene(), 2);
}

TEST_F(Story, BadStoredStateAndAMissingStoryStartAgainWithoutACrash) {
    // Four kinds of damage: a text or a list in place of the whole attribute, a number in place of
    // the room's object, and fields of the wrong type inside it. Each must count as no progress,
    // so four items show clue 1.
    for (const nlohmann::json& stored :
         {nlohmann::json("text"), nlohmann::json::array({1}), nlohmann::json({{"room330", 5}}),
          nlohmann::json({{"room330", {{"lastClue", "x"}, {"hostessSelected", 3}}}})}) {
        save.setAttribute("mysteries", stored);
        owned.clear();
        shown.clear();
        ownFirst(4);
        make().showCutscene([] {});
        EXPECT_EQ(shown.size(), 1u) << stored.dump();
        EXPECT_EQ(state()["lastClue"], 4) << stored.dump();
    }
    // A room of the list without a story: no reward, empty texts.
    MysteryRoom bare = make(331);
    EXPECT_EQ(bare.ticketsReward(), 0);
    EXPECT_DOUBLE_EQ(bare.tieChance(), 0);
    shown.clear();
    bare.displayIntroduction([] {});
    // The popup opens even without a story, so the visit still runs through its continuation.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].clue.text, "");
}

// Sixteen items reach a fourth clue, but all three suspects are noted already. The chain passes
// over it without a popup, still stores 16, so the clue is not tried again, and calls the
// continuation once.
TEST_F(Story, AFourthClueHasNoSuspectLeftAndShowsNothing) {
    for (int i = 13; i <= 16; ++i) items.push_back("x" + std::to_string(i));
    save.setAttribute("mysteries", {{"room330", {{"lastClue", 12}, {"hostessSelected", "1-2-3"}}}});
    ownFirst(16);
    make().showCutscene([this] { ++continued; });
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(state()["lastClue"], 16);
}

} // namespace
