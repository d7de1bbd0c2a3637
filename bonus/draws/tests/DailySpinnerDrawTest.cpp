// The daily spinner's draw: the first spin lands on the marked prize, every
// other spin on each prize with the same chance, and a wheel or a source that
// cannot land lands on nothing.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "bonus/draws/DailySpinnerDraw.h"
#include "runtime/data/XmlDocument.h"

namespace bonus {
namespace {

// A failed parse is reported with EXPECT because ASSERT can't be used in a function that returns a
// value; the empty list then lets the test go on.
std::vector<DailyPrize> prizesOf(const std::string& xml, std::vector<std::string>* notes = nullptr) {
    auto parsed = rt::XmlDocument::parse(xml);
    EXPECT_TRUE(parsed.ok());
    return parsed.ok() ? readDailyPrizes(parsed.document->root(), notes) : std::vector<DailyPrize>{};
}

// The engine is held by reference, so it must outlive the returned function and moves on with each
// draw. The max < min case is answered here because uniform_int_distribution requires min <= max.
WholeDraw seeded(std::mt19937_64& engine) {
    return [&engine](std::int64_t min, std::int64_t max) {
        return max < min ? min : std::uniform_int_distribution<std::int64_t>(min, max)(engine);
    };
}

// An unreadable amount keeps its place on the wheel as 0, so the positions after it don't shift,
// and it is the one thing noted. A firstTimeSpin of "2" marks nothing and adds no note.
TEST(DailySpinnerDraw, ReadsThePrizesInWheelOrderAndNotesWhatIsNotANumber) {
    std::vector<std::string> notes;
    const auto prizes = prizesOf("<dailySpinner><prize amount=\"100\"/><prize amount=\"2500\" firstTimeSpin=\"1\"/>"
                                 "<prize amount=\"lots\"/><prize amount=\"50\" firstTimeSpin=\"2\"/></dailySpinner>",
                                 &notes);
    const std::vector<DailyPrize> expected = {{100, false}, {2500, true}, {0, false}, {50, false}};
    EXPECT_EQ(prizes, expected);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find("\"lots\""), std::string::npos);
}

TEST(DailySpinnerDraw, TheFirstSpinLandsOnTheLastMarkedPrizeAndLaterSpinsOnAnyPrize) {
    struct Case {
        const char* wheel;
        bool firstSpin;
        std::optional<std::size_t> always; // the prize every spin lands on, or none: any prize
    };
    // The second wheel marks two prizes and expects the later one. The last two cover an unmarked
    // draw reached in both ways: a later spin on a marked wheel, and a first spin on a wheel
    // without a mark.
    const Case cases[] = {
        {"<w><prize amount=\"1\"/><prize amount=\"2\" firstTimeSpin=\"1\"/><prize amount=\"3\"/></w>", true, 1},
        {"<w><prize amount=\"1\" firstTimeSpin=\"1\"/><prize amount=\"2\"/><prize amount=\"3\" firstTimeSpin=\"1\"/></w>",
         true, 2},
        {"<w><prize amount=\"1\"/><prize amount=\"2\" firstTimeSpin=\"1\"/><prize amount=\"3\"/></w>", false, std::nullopt},
        {"<w><prize amount=\"1\"/><prize amount=\"2\"/><prize amount=\"3\"/></w>", true, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto prizes = prizesOf(c.wheel);
        // A new engine with the same seed for each case keeps its draws independent of the cases
        // before it.
        std::mt19937_64 engine(11);
        std::map<std::size_t, int> landed;
        for (int spin = 0; spin < 3000; ++spin) {
            const auto drawn = drawDailyPrize(prizes, c.firstSpin, seeded(engine));
            ASSERT_TRUE(drawn) << c.wheel;
            ASSERT_LT(*drawn, prizes.size());
            ++landed[*drawn];
        }
        if (c.always) {
            EXPECT_EQ(landed.size(), 1u) << c.wheel;
            EXPECT_EQ(landed.begin()->first, *c.always) << c.wheel;
            continue;
        }
        // Each of the three prizes about a third of the time.
        ASSERT_EQ(landed.size(), 3u) << c.wheel;
        // Of 3000 spins each prize should get about 1000, with a standard deviation near 26, so
        // the limits of 850 and 1150 leave almost six deviations of room.
        for (const auto& [prize, count] : landed) {
            EXPECT_GT(count, 850) << c.wheel << " prize " << prize;
            EXPECT_LT(count, 1150) << c.wheel << " prize " << prize;
        }
    }
}

TEST(DailySpinnerDraw, AnEmptyWheelOrAStraySourceLandsOnNothing) {
    const auto three = prizesOf("<w><prize amount=\"1\"/><prize amount=\"2\"/><prize amount=\"3\"/></w>");
    // These two sources answer just past either end of whatever range they are asked for, so they
    // test the result check without knowing which range the draw uses.
    const WholeDraw stray = [](std::int64_t, std::int64_t max) { return max + 1; };
    const WholeDraw below = [](std::int64_t min, std::int64_t) { return min - 1; };
    std::mt19937_64 engine(3);
    // The empty wheel is tried with both values of firstSpin, since the marked prize is looked for
    // only on a first spin.
    EXPECT_FALSE(drawDailyPrize({}, false, seeded(engine)));
    EXPECT_FALSE(drawDailyPrize({}, true, seeded(engine)));
    EXPECT_FALSE(drawDailyPrize(three, false, stray));
    EXPECT_FALSE(drawDailyPrize(three, false, below));
    // An empty std::function throws when called, so getting no prize here shows that the draw
    // tests the source first.
    EXPECT_FALSE(drawDailyPrize(three, false, WholeDraw{}));
}

} // namespace
} // namespace bonus
