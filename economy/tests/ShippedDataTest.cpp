// The shipped game data feeds the managers: the nine power-ups with their
// texts, the smiley shop and the level table.
#include <gtest/gtest.h>

#include <set>

#include "EconomyWorld.h"
#include "economy/Coins.h"
#include "economy/PowerUps.h"
#include "economy/Smilies.h"
#include "economy/XP.h"
#include "runtime/data/XmlDocument.h"

namespace eco {
namespace {

// A failed parse is recorded with its path but does not stop the test here, so the caller asserts
// on the returned pointers before it reads through them.
rt::XmlDocumentPtr load(const char* path) {
    auto doc = rt::XmlDocument::parseFile(std::string(BINGO_DATA_DIR) + "/" + path);
    EXPECT_TRUE(doc.ok()) << path;
    return doc.document;
}

TEST(ShippedDataTest, PowerUpsSmileysAndLevelsComeFromTheDataFolder) {
    testing::EconomyWorld w;
    auto game = load("content/game.xml");
    auto locale = load("content/locale.xml");
    auto levels = load("content/levelProgression.xml");
    ASSERT_TRUE(game && locale && levels);

    std::map<std::string, std::string> texts;
    for (const rt::XmlNode& s : locale->root().descendants("s")) texts[s.attribute("id")] = s.attribute("t");
    PowerUpSources src;
    src.powerUps = game->root().child("powerUps");
    // The lambda reads texts by reference, so the map has to stay alive while the lookup is in
    // use. An unknown id gives nullopt, not an empty string.
    src.text = [&](const std::string& id) -> std::optional<std::string> {
        auto it = texts.find(id);
        if (it == texts.end()) return std::nullopt;
        return it->second;
    };
    PowerUps powerUps(*w.kit, src);
    std::vector<std::string> ids;
    // Repeats collapse in the set: the check below asks that 0, 1 and 2 each occur and no other
    // amount does, not how many kinds share one.
    std::set<int> perGame;
    for (const PowerUpKind& k : powerUps.kinds()) {
        ids.push_back(k.id);
        perGame.insert(k.amountPerGame);
        EXPECT_GT(k.chances, 0) << k.id;
        EXPECT_NE(powerUps.getName(k.id), "") << k.id;
        EXPECT_NE(powerUps.getInfo(k.id), "") << k.id;
    }
    EXPECT_EQ(ids, PowerUps::POWER_UPS());
    EXPECT_EQ(perGame, (std::set<int>{0, 1, 2}));

    Coins coins(*w.kit, CoinServices{});
    SmileySources shop;
    shop.shop = game->root().child("smiliesShop");
    Smilies smilies(*w.kit, coins, shop);
    int premium = 0, plain = 0;
    for (const SmileyRecord& r : smilies.getSmilies(nullptr, true)) {
        if (r.premium) {
            ++premium;
            // A key "abc" would look up "IDS_TAVI_BUY_ABC_TITLE". A missing id makes operator[]
            // insert an empty text, so it fails here just as an empty title does. The unsigned
            // char cast is needed because toupper is undefined for negative values.
            EXPECT_NE(texts["IDS_TAVI_BUY_" + [&] {
                std::string u = r.key;
                for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                return u;
            }() + "_TITLE"], "") << r.key;
            EXPECT_TRUE(std::filesystem::exists(std::string(BINGO_DATA_DIR) + "/content/facebook/buy/" + r.key + ".png"))
                << r.key;
        } else {
            ++plain;
            EXPECT_GT(r.price, 0) << r.key;
        }
    }
    EXPECT_EQ(premium, 2);
    EXPECT_EQ(plain, 6);

    XP xp(*w.kit);
    xp.init(levels->root());
    EXPECT_GE(xp.MAX_LEVEL(), 10);
    // Level 2 is pinned to its exact cost, while the level count and the tutorial reward have only
    // a lower bound.
    EXPECT_EQ(xp.getXPByLevel(2), 90);
    EXPECT_GT(xp.tutorialCoinsReward(), 0);
}

} // namespace
} // namespace eco
