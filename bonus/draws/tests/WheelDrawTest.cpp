// The prize wheel's turn as drawn and as told: ten slots of distinct items
// with the drawn prize last and by its chance, the collection's room left
// out once it ended, and the told slot list checked against the rewards.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "bonus/draws/WheelDraw.h"
#include "runtime/data/XmlDocument.h"

namespace bonus {
namespace {

// Twelve room prizes (items r0..r11) and ten after them (p0..p9); the last
// one after the room holds every chance but one.
WheelRewards rewards() {
    std::string xml = "<wheelRewards><iaSpinner>";
    for (int i = 0; i < 12; ++i)
        xml += "<prize probability=\"0.0001\" type=\"collectible\" key=\"k" + std::to_string(i) + "\" rewardItem=\"r" +
               std::to_string(i) + "\"/>";
    for (int i = 0; i < 10; ++i)
        xml += "<prize probability=\"" + std::string(i == 9 ? "0.9979" : "0.0001") + "\" type=\"coins\" quantity=\"" +
               std::to_string(10 * (i + 1)) + "\" rewardItem=\"p" + std::to_string(i) + "\"/>";
    xml += "</iaSpinner></wheelRewards>";
    auto parsed = rt::XmlDocument::parse(xml);
    std::string reason;
    auto read = WheelRewards::read(parsed.document->root(), &reason);
    EXPECT_TRUE(read) << reason;
    return read.value_or(WheelRewards{});
}

TEST(WheelDraw, ATurnShowsTenDistinctItemsWithTheDrawnPrizeLastByItsChance) {
    const WheelRewards r = rewards();
    ASSERT_EQ(r.prizes.size(), 22u);
    std::mt19937_64 engine(7);
    const WholeDraw between = [&engine](std::int64_t min, std::int64_t max) {
        return max < min ? min : std::uniform_int_distribution<std::int64_t>(min, max)(engine);
    };
    for (bool ended : {false, true}) {
        int heavy = 0;
        for (int turn = 0; turn < 200; ++turn) {
            const auto t = WheelDraw::draw(r, ended, between);
            ASSERT_TRUE(t);
            ASSERT_EQ(t->slots.size(), WheelRewards::SLOTS);
            std::set<std::string> items;
            for (std::size_t position : t->slots) {
                items.insert(r.prizes[position].rewardItem);
                EXPECT_TRUE(!ended || position >= WheelRewards::ROOM_PRIZES) << "an ended room's prize on the wheel";
            }
            EXPECT_EQ(items.size(), WheelRewards::SLOTS);
            if (t->drawn() == 21) ++heavy;
        }
        EXPECT_GT(heavy, 190) << "the prize with nearly every chance is nearly always drawn";
    }
    // The draw's number names the prize whose range holds it.
    const auto top = WheelDraw::draw(r, false, [](std::int64_t, std::int64_t max) { return max; });
    ASSERT_TRUE(top);
    EXPECT_EQ(top->drawn(), 21u);
    const auto lowest = WheelDraw::draw(r, false, [](std::int64_t min, std::int64_t) { return min; });
    ASSERT_TRUE(lowest);
    EXPECT_EQ(lowest->drawn(), 0u);
    const auto afterRoom = WheelDraw::draw(r, true, [](std::int64_t min, std::int64_t) { return min; });
    ASSERT_TRUE(afterRoom);
    EXPECT_EQ(afterRoom->drawn(), WheelRewards::ROOM_PRIZES);
}

TEST(WheelDraw, AToldTurnIsTenPositionsInsideTheRewards) {
    const WheelRewards r = rewards();
    struct Case {
        std::string text;
        bool accepted;
    } cases[] = {
        {"0,1,2,3,4,5,6,7,8,21", true},
        {"12,13,14,15,16,17,18,19,20,21", true},
        {"0,1,2,3,4,5,6,7,8", false},
        {"0,1,2,3,4,5,6,7,8,9,10", false},
        {"0,1,2,3,4,5,6,7,8,22", false},
        {"0,1,2,3,4,5,6,7,8,-1", false},
        {"0,1,2,3,4,5,6,7,8,", false},
        {",0,1,2,3,4,5,6,7,8", false},
        {"0,1,2,3,4,5,6,7,8 9", false},
        {"0,1,2,3,4,5,6,7,8,99999999999999999999999", false},
        {"", false},
    };
    for (const Case& c : cases) {
        const auto t = WheelDraw::parse(c.text, r);
        EXPECT_EQ(t.has_value(), c.accepted) << "'" << c.text << "'";
        if (t) {
            EXPECT_EQ(t->text(), c.text);
        }
    }
}

} // namespace
} // namespace bonus
