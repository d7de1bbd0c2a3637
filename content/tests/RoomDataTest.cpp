/*
 * Checks how fillRoomData reads a room's XML element into a RoomData record, and how the two
 * integer readers treat odd text. Each test passes a small XML string to the fill helper and
 * compares the fields of the record it returns, covering the defaults, the nested groups, the
 * lists tied to a room type and the accepted spellings of flags.
 */
#include <gtest/gtest.h>

#include "content/RoomData.h"
#include "runtime/data/XmlDocument.h"

namespace {

using content::RoomData;

// The document is gone once this returns, so a RoomData has to own the strings it keeps.
RoomData fill(const std::string& xml) {
    auto doc = rt::XmlDocument::parseOrThrow(xml);
    RoomData r;
    content::fillRoomData(r, doc->root());
    return r;
}

TEST(RoomDataTest, ANewRecordHoldsFourZeroPricesAndEmptyRewards) {
    RoomData r = fill(R"(<room id="9" type="classic"/>)");
    EXPECT_EQ(r.cardPrices, (std::array<std::int32_t, 4>{0, 0, 0, 0}));
    EXPECT_TRUE(r.rankRewards.empty());
    EXPECT_EQ(r.coinsPerBingo, 0);
    // Unset means the room has no such list, which differs from an empty one: a disco room without
    // disco rewards holds an empty list.
    EXPECT_FALSE(r.rankRewardsDisco.has_value());
    EXPECT_FALSE(r.daubColors.has_value());
    EXPECT_FALSE(r.vintageRoomSet.has_value());
    EXPECT_FALSE(r.hasAutoMode);
    EXPECT_EQ(r.artId, 0) << "no artId: the room's own art";
    EXPECT_EQ(fill(R"(<room id="1002" artId="2"/>)").artId, 2) << "a pro room shows its newbie room's art";
}

TEST(RoomDataTest, FillsEveryGroupOfFields) {
    RoomData r = fill(R"(<room id="3" level="7" name="Gold Room" bg="gold_room.jpg" music="rome" colorDaub="0xFF8204"
        type="disco" achievementsRarity="1" isStandAlone="true" newRoomItemChance="35" parentVintageId="12" artId="7">
      <prices cards1="1" cards2="2" cards3="3" cards4="4" lottery="5"/>
      <powerup coolDown="20" machesToTips="3"/>
      <specialTile minThunderTile="8" minDoubleThunder="8" coinsPerNumber="50"/>
      <rankDoor coins="25-800" tickets="1"/>
      <rewards xpPerNumber="2" coinsPerBingo="25-800" ticketsCollections="" coinsPerLosing="4">
        <rankRewards pos="1" tickets="10" coins="100" xp="50"/>
        <rankRewards pos="4" tickets="2" coins="20" xp="5"/>
        <rankRewardsDisco pos="1" tickets="20" coins="200" xp="90"/>
      </rewards>
      <rarity rare="5" uncommon="15"/>
      <dates starts="100" ends="200" changeSign="true"/>
    </room>)");
    EXPECT_EQ(r.id, 3);
    EXPECT_EQ(r.level, 7);
    EXPECT_EQ(r.name, "Gold Room");
    EXPECT_EQ(r.colorDaub, "0xFF8204");
    EXPECT_TRUE(r.isStandAlone);
    // cards1 to cards4 land in slots 0 to 3, so the price for n cards is at index n - 1.
    EXPECT_EQ(r.cardPrices, (std::array<std::int32_t, 4>{1, 2, 3, 4}));
    EXPECT_EQ(r.lotteryPrice, 5);
    // Filled from the attribute machesToTips, so that spelling has to stay as the XML has it.
    EXPECT_EQ(r.matchesToTips, 3);
    EXPECT_EQ(r.coinsPerNumber, 50);
    EXPECT_EQ(r.coinsPerBingo, 25); // leading number of "25-800"
    // The attribute is present but empty, which reads as 0.
    EXPECT_EQ(r.ticketsCollections, 0);
    EXPECT_EQ(r.coinsPerLosing, 4);
    ASSERT_EQ(r.rankRewards.size(), 2u);
    // Entries keep the document's order, and pos is data, not an index: position 4 sits at index
    // 1.
    EXPECT_EQ(r.rankRewards[1].pos, 4);
    EXPECT_EQ(r.rankRewards[1].coins, 20);
    ASSERT_TRUE(r.rankRewardsDisco.has_value());
    EXPECT_EQ(r.rankRewardsDisco->at(0).xp, 90);
    EXPECT_EQ(r.rare, 5);
    EXPECT_EQ(r.newRoomItemChance, 35);
    EXPECT_EQ(r.parentVintageRoomId, 12);
    EXPECT_EQ(r.startDate, 100u); // as written, before the sign change
    EXPECT_EQ(r.endDate, 200u);
    EXPECT_EQ(r.artId, 7);
}

TEST(RoomDataTest, KindSpecificListsAndSets) {
    RoomData disco = fill(R"(<room type="disco"><rewards/></room>)");
    // The disco type is enough to set the list, even with nothing to put in it, whereas a classic
    // room ignores its rankRewardsDisco entries.
    ASSERT_TRUE(disco.rankRewardsDisco.has_value());
    EXPECT_TRUE(disco.rankRewardsDisco->empty());
    EXPECT_FALSE(fill(R"(<room type="classic"><rewards><rankRewardsDisco pos="1"/></rewards></room>)")
                     .rankRewardsDisco.has_value());

    RoomData pattern =
        fill(R"(<room type="pattern"><daubColors><color colorDaub="0x1"/><color colorDaub="0x2"/></daubColors></room>)");
    // Colours stay as the text written, without conversion to numbers.
    EXPECT_EQ(*pattern.daubColors, (std::vector<std::string>{"0x1", "0x2"}));

    // The trailing comma leaves an empty last piece, which reads as 0.
    EXPECT_EQ(*fill(R"(<room><roomSet>3,4,</roomSet></room>)").vintageRoomSet, (std::vector<std::int32_t>{3, 4, 0}));
    EXPECT_EQ(fill(R"(<room newRoomItemChance="12%"/>)").newRoomItemChance, 0); // whole text only
}

TEST(RoomDataTest, FlagForms) {
    // The flags differ in the words they accept. The rescue flag takes true, t and Y, and the sale
    // flag takes 1 and Y. mysteryRoom takes yes but not true, while isSpecial takes true but not
    // yes.
    struct Case {
        const char* xml;
        bool rescue, saleOn, mystery, special;
    } cases[] = {
        {R"(<room isRescue="true"/>)", true, false, false, false},
        {R"(<room isRescue="t"/>)", true, false, false, false},
        {R"(<room isRescue="Y"/>)", true, false, false, false},
        {R"(<room isRescue="no"/>)", false, false, false, false},
        {R"(<room isRescue="false"/>)", false, false, false, false},
        {R"(<room><autoDaub isSaleOn="1"/></room>)", false, true, false, false},
        {R"(<room><autoDaub isSaleOn="Y"/></room>)", false, true, false, false},
        {R"(<room><autoDaub isSaleOn="false"/></room>)", false, false, false, false},
        {R"(<room mysteryRoom="yes" isSpecial="true"/>)", false, false, true, true},
        {R"(<room mysteryRoom="true" isSpecial="yes"/>)", false, false, false, false},
    };
    for (const auto& c : cases) {
        RoomData r = fill(c.xml);
        EXPECT_EQ(r.isRescueRoom, c.rescue) << c.xml;
        EXPECT_EQ(r.isAutoModeSaleOn, c.saleOn) << c.xml;
        EXPECT_EQ(r.mysteryRoom, c.mystery) << c.xml;
        EXPECT_EQ(r.isSpecial, c.special) << c.xml;
    }
}

TEST(RoomDataTest, IntegerReadingForms) {
    // leadingInt stops where the number ends, so "25-800" gives 25. wholeInt wants the whole text
    // to be a number, apart from spaces around it, and gives 0 here. Both hold a value that is too
    // large at the 32-bit maximum instead of wrapping.
    struct Case {
        const char* text;
        std::int32_t leading, whole;
    } cases[] = {{"25-800", 25, 0}, {"-7", -7, -7}, {"", 0, 0}, {"abc", 0, 0}, {" 12 ", 12, 12},
                 {"99999999999", 2147483647, 2147483647}};
    for (const auto& c : cases) {
        EXPECT_EQ(content::leadingInt(c.text), c.leading) << c.text;
        EXPECT_EQ(content::wholeInt(c.text), c.whole) << c.text;
    }
}

} // namespace
