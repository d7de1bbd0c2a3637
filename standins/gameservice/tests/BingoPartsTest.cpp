// The bingo rooms' parts that read outside input or decide a rule on their
// own: pattern descriptions, names and chat lines, settings, the blackout
// choice of descriptions and the statistics key.
#include <gtest/gtest.h>

#include <bitset>
#include <filesystem>

#include "standins/gameservice/service/RoomsCatalogue.h"
#include "standins/gameservice/service/bingo/BingoCard.h"
#include "standins/gameservice/service/bingo/BingoRooms.h"
#include "standins/gameservice/service/bingo/BingoSettingsJson.h"
#include "standins/gameservice/service/bingo/BingoText.h"
#include "standins/gameservice/service/bingo/PatternDescription.h"
#include "standins/gameservice/service/bingo/RoomStatistics.h"

namespace gs {
namespace {

// Checks the bingo rules by calling their functions directly, with no service, room or clock
// running. Refusals show up in two ways: the pattern parser returns nothing and fills an error
// text, while the settings functions throw std::invalid_argument. Cards are sets of 25 cells
// counted down each column, so column 2, row 3 (code "23") is cell 1*5+2 = 7; this helper takes
// such indexes, and daubsOf further down converts a drawing to the same numbering. Many tests loop
// over a table and stream the row into the failure text to tell which one broke.
std::bitset<25> daubs(std::initializer_list<int> cells) {
    std::bitset<25> out;
    for (int c : cells) out.set(static_cast<std::size_t>(c));
    return out;
}

TEST(PatternDescription, ReadsEntriesAndKeepsUnusableOnesInPlace) {
    // A code is column then row, both from 1, so "33" is cell 12 and "16" names a sixth row that
    // does not exist. The entry without a name is still usable; the bare 7 is kept as an unusable
    // entry, not a reason to refuse the whole list.
    std::string error;
    auto d = PatternDescription::parse(R"([{"name":"b","daubs":"11,12,13,14,15","isNew":1},
        {"name":"bad","daubs":"11,16"}, {"name":"empty","daubs":""}, {"daubs":"33"}, 7])",
                                       &error);
    // The later lines dereference d, so a failed parse has to stop the test here.
    ASSERT_TRUE(d) << error;
    ASSERT_EQ(d->entries().size(), 5u);
    EXPECT_EQ(d->entries()[0].cells, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_FALSE(d->entries()[1].usable);
    EXPECT_FALSE(d->entries()[2].usable);
    EXPECT_FALSE(d->entries()[4].usable);
    // With all 25 cells daubed, whatever is missing from the list below is missing because its
    // entry is unusable, not because a daub is lacking.
    std::bitset<25> all;
    all.set();
    // Positions stay, so a pattern id still names the right entry.
    EXPECT_EQ(d->completeList(all), "11,12,13,14,15|33|");
    // An entry is listed when all its cells are daubed, followed by "|". Cell 12 alone completes
    // "33" and nothing else.
    EXPECT_EQ(d->completeList(daubs({12})), "33|");
    // The second argument limits the check to the entry at that position: 3 is the "33" entry, and
    // 1 is an unusable one, which stays incomplete even on a full card.
    EXPECT_EQ(d->completeList(all, 3), "33|");
    EXPECT_EQ(d->completeList(all, 1), "");
}

TEST(PatternDescription, RefusesTextsBeyondItsBounds) {
    // The "too large" text is blanks between brackets, a valid empty list, so its size alone must
    // get it refused.
    struct Case {
        const char* name;
        std::string text;
    } cases[] = {
        {"not a list", R"({"daubs":"33"})"},
        {"not JSON", "[{"},
        {"too deep", R"([{"daubs":"33","x":[[[1]]]}])"},
        {"too large", "[" + std::string(PatternDescription::kMaxBytes, ' ') + "]"},
        {"too many entries", "[" + [] {
             // The loop includes kMaxEntries itself, so it writes one object more than the limit
             // allows.
             std::string s;
             for (std::size_t i = 0; i <= PatternDescription::kMaxEntries; ++i) s += (i ? ",{}" : "{}");
             return s;
         }() + "]"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(PatternDescription::parse(c.text, &error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
}

TEST(PatternDescription, TheShippedFilesAreReadable) {
    // Counting the files keeps the test from passing on a directory that holds none or too few.
    int files = 0;
    for (const auto& f : std::filesystem::directory_iterator(std::string(BINGO_DATA_DIR) + "/content/patterns")) {
        std::string error;
        auto d = PatternDescription::load(f.path().string(), &error);
        ASSERT_TRUE(d) << f.path() << ": " << error;
        // Loading succeeds even when some entries are unusable, so each one has to be checked as
        // well.
        for (const PatternEntry& e : d->entries()) EXPECT_TRUE(e.usable) << f.path() << " " << e.name;
        ++files;
    }
    EXPECT_GT(files, 2);
}

TEST(BingoText, NamesLoseTheWinnerSeparatorsAndControlCharacters) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"Ann", "Ann"},
        {"Jo&hn,|", "John"},
        {" \x01Zoe\x7f\t", "Zoe"},
        {"&&&", "Player"},
        {"", "Player"},
        {"Abcdefghijklmnopqrstuvwxyz", "Abcdefghijklmnopqrst"},
        {"\xc3\xa9\xc3\xa9\xc3\xa9", "\xc3\xa9\xc3\xa9"}, // cut by characters, not bytes
    };
    for (const Case& c : cases) {
        // Only the accented row uses a cap of 2. Its three characters take two bytes each, so
        // keeping two of them keeps four bytes; a byte cap would have left one.
        std::size_t cap = c.in.rfind("\xc3", 0) == 0 ? 2 : 20;
        EXPECT_EQ(cleanPlayerName(c.in, cap), c.out) << c.in;
    }
}

TEST(BingoText, ChatLinesAreTrimmedAndCutOnACharacterBoundary) {
    EXPECT_EQ(cleanChatLine(" \t hi there\r\n", 200), "hi there");
    EXPECT_EQ(cleanChatLine(" \t\r\n", 200), "");
    // The literal is split because "\x01b" would be read as a single hexadecimal escape.
    EXPECT_EQ(cleanChatLine("a\x01" "b", 200), "ab");
    // The cap for chat counts bytes, unlike the one for names. The text is four bytes long and a
    // cut at 3 would halve the last character, so that character goes entirely.
    EXPECT_EQ(cleanChatLine("ab\xc3\xa9", 3), "ab");
}

TEST(BingoSettings, RefusesUnusableTiming) {
    BingoSettings s;
    // The defaults must pass first, or the throws below would prove nothing about the changed
    // field.
    EXPECT_NO_THROW(validateBingoSettings(s));
    s.ballIntervalMs = 9000;
    EXPECT_THROW(validateBingoSettings(s), std::invalid_argument);
    // Resetting drops the refused interval, so the repeated ball is the only possible cause of the
    // next throw.
    s = {};
    s.scriptedBalls = {1, 1};
    EXPECT_THROW(validateBingoSettings(s), std::invalid_argument);
}

TEST(BingoSettings, AreReadFromTheSettingsFileObject) {
    BingoSettings s;
    readBingoSettings(nlohmann::json::parse(R"({"capacity":10,"countdownMs":2000,"ballIntervalMs":500,
        "seed":3,"scriptedBalls":[5,6],"bingosByCards":[[0,2]],"powerUpsNotAvailable":{"blackout":["instant_win"]},
        "developerMode":true})"),
                      s);
    EXPECT_EQ(s.capacity, 10);
    EXPECT_EQ(s.ballIntervalMs, 500);
    EXPECT_EQ(s.seed, 3u);
    EXPECT_EQ(s.scriptedBalls, (std::vector<int>{5, 6}));
    EXPECT_EQ(s.bingosByCards, (std::vector<std::pair<int, int>>{{0, 2}}));
    EXPECT_EQ(s.powerUpsNotAvailable["blackout"], std::vector<std::string>{"instant_win"});
    EXPECT_TRUE(s.developerMode);
    // A value of the wrong JSON type and a number outside its limits are both reported as
    // std::invalid_argument, so a caller has one exception to handle.
    BingoSettings t;
    EXPECT_THROW(readBingoSettings(nlohmann::json::parse(R"({"capacity":"many"})"), t), std::invalid_argument);
    EXPECT_THROW(readBingoSettings(nlohmann::json::parse(R"({"ballIntervalMs":12000})"), t), std::invalid_argument);
}

TEST(BingoSettings, WholeNumbersOutOfTheirTypesRangeAreRefused) {
    // Converting these to the setting's integer type would be undefined.
    const char* cases[] = {
        R"({"capacity":1e10})",         R"({"capacity":2.5})",          R"({"capacity":4294967296})",
        R"({"chatMaxBytes":-1})",       R"({"nameMaxChars":-3.0})",     R"({"scriptedBalls":[4294967297]})",
        R"({"bingosByCards":[[0,1.5]]})", R"({"powerUpChances":{"single_cover":1e12}})",
        R"({"powerUpChances":{"single_cover":2000000000,"double_cover":2000000000}})",
    };
    // Some of these would look harmless after wrapping to 32 bits: 4294967296 becomes 0 and
    // 4294967297 becomes ball 1. In the last case each chance fits an int, but their sum of
    // 4000000000 does not.
    for (const char* text : cases) {
        BingoSettings s;
        EXPECT_THROW(readBingoSettings(nlohmann::json::parse(text), s), std::invalid_argument) << text;
    }
    BingoSettings s;
    readBingoSettings(nlohmann::json::parse(R"({"capacity":50,"chatMaxBytes":80,"powerUpChances":{"randomizer":7}})"), s);
    EXPECT_EQ(s.capacity, 50);
    EXPECT_EQ(s.chatMaxBytes, 80u);
    EXPECT_EQ(s.powerUpChances, (std::map<std::string, int>{{"randomizer", 7}}));
}

TEST(BingoRoomConfigs, BlackoutRoomsShareTheirDescriptionUnlessTheCurrentOneIsSpecial) {
    // Maps each room id to its description's name. A room that is absent reads as an empty string
    // through operator[], which fails the comparison.
    auto assets = [](const std::string& xml) {
        std::map<std::string, std::string> out;
        for (const BingoRoomConfig& c : bingoRoomConfigs(RoomsCatalogue::fromText(xml), 1000))
            out[c.roomId] = c.patternAsset;
        return out;
    };
    auto plain = assets(R"(<data><rooms><room id="1" type="classic"/><room id="30" type="blackout"/></rooms></data>)");
    EXPECT_EQ(plain["1"], "patterns_1");
    EXPECT_EQ(plain["30"], "patterns_blackout");
    EXPECT_EQ(plain["200"], "patterns_200"); // the tutorial room is always there

    // With a blackoutSpecial room in the document, the ordinary blackout room 30 gets a
    // description of its own instead of the shared one.
    auto special = assets(R"(<data><rooms><room id="30" type="blackout"/>
        <room id="40" type="blackoutSpecial"/></rooms></data>)");
    EXPECT_EQ(special["30"], "patterns_30");
}

TEST(RoomStatistics, KeyIsTheWeekdayHourAndRoom) {
    // Time zero is Thursday 1 January 1970, midnight UTC. The hour has no leading zero, and the
    // minutes are dropped, so 14:30 counts as 14.
    EXPECT_EQ(statisticsKey("3", 0), "thursday_0_r3");
    // Monday 2023-11-13 14:30 UTC.
    EXPECT_EQ(statisticsKey("3", 1'699'885'800'000), "monday_14_r3");
}

} // namespace
} // namespace gs

namespace {

// Daubs drawn row by row from the top, 'x' daubed.
std::bitset<25> daubsOf(const std::vector<std::string>& rows) {
    // The drawing is by rows but cells count down the columns: the 'x' at rows[2][1] sets cell 7.
    std::bitset<25> daubed;
    for (std::size_t r = 0; r < 5; ++r)
        for (std::size_t c = 0; c < 5; ++c) daubed.set(c * 5 + r, rows[r][c] == 'x');
    return daubed;
}

TEST(PetPath, JoinsThePetToItsHouseOverDaubs) {
    // Start and end are rows from 0: the pet stands in column 1 and the house in column 5. From
    // row 1 to row 3 the second case goes along row 2 to "52", then down to "54". A gap in the
    // way, or a start row of 5, gives an empty path.
    const struct {
        std::vector<std::string> rows;
        int start, end;
        const char* path;
    } cases[] = {
        {{".....", ".....", ".xxxx", ".....", "....."}, 2, 2, "23,33,43,53"},
        {{".....", ".xxxx", "....x", "....x", "....."}, 1, 3, "22,32,42,52,53,54"},
        // The pet's own cell need not be daubed; the house's must be.
        {{".....", ".....", ".xxx.", ".....", "....."}, 2, 2, ""},
        // The way may leave the pet's cell up or down its own column.
        {{"xxxxx", ".....", ".....", ".....", "....."}, 1, 0, "11,21,31,41,51"},
        {{".....", ".xx.x", ".....", ".....", "....."}, 1, 1, ""},
        {{".....", ".....", ".xxxx", ".....", "....."}, 5, 2, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(gs::petPath(daubsOf(c.rows), c.start, c.end), c.path) << c.path;
}

} // namespace

namespace gs {
namespace {

// A room's end as the game reads it (the prize wheel's collection follows
// it): "ends" as written, at or before now; no dates, or no room, has ended,
// though an undated room is open for play.
TEST(RoomsCatalogueEnd, FollowsTheEndAsWrittenAndCountsAnUndatedRoomAsEnded) {
    const RoomsCatalogue rooms = RoomsCatalogue::fromText(
        "<rooms><room id=\"1\" type=\"classic\"/>"
        "<room id=\"2\"><dates starts=\"100\" ends=\"500\"/></room>"
        "<room id=\"3\"><dates starts=\"100\" ends=\"500\" changeSign=\"true\"/></room></rooms>");
    // Room 2 ends at 500, so 300 is before the end, 500 is exactly on it and 501 after. Room 3 has
    // the same dates with changeSign set, which does not turn the answer at 300 around.
    const struct {
        const char* id;
        std::int64_t now;
        bool ended;
    } cases[] = {{"1", 300, true},  {"2", 300, false}, {"2", 500, true}, {"2", 501, true},
                 {"3", 300, false}, {"9", 300, true}};
    for (const auto& c : cases)
        EXPECT_EQ(rooms.ended(c.id, c.now), c.ended) << "room " << c.id << " at " << c.now;
    EXPECT_TRUE(rooms.switchedOn(300).count("1")) << "the undated room plays";
}

} // namespace
} // namespace gs
