/*
 * Holds the room's art up against the names it is expected to carry: classes in the two libraries
 * loaded by the fixture, child paths and frame labels inside the card layout, and a daub cover for
 * each room in the room list. Instances are made from a library and searched with find() and
 * labels(), which take a null object and answer with null or an empty set. A missing part
 * therefore shows up as a failed expectation with its name, not as a crash. The last test joins
 * three sources, namely the room list, the folder of downloaded rooms and the library.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "InGameArtFixture.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/display/MovieClip.h"

using namespace bingo::round::test;

namespace {
// Gives null for a null object as well as for one that can't have children, so callers need only
// one check.
std::shared_ptr<rt::DisplayObjectContainer> container(const std::shared_ptr<rt::DisplayObject>& o) {
    return std::dynamic_pointer_cast<rt::DisplayObjectContainer>(o);
}
// An object that is null or not a movie clip gives an empty set. Being a set, the result says
// which labels exist but nothing about their order or repeats.
std::set<std::string> labels(const std::shared_ptr<rt::DisplayObject>& o) {
    std::set<std::string> out;
    if (auto clip = std::dynamic_pointer_cast<rt::MovieClip>(o))
        for (const auto& l : clip->currentLabels()) out.insert(l.name);
    return out;
}
// "a/b/c": the child c of the child b of the child a.
std::shared_ptr<rt::DisplayObject> find(const std::shared_ptr<rt::DisplayObject>& root, const std::string& path) {
    std::shared_ptr<rt::DisplayObject> at = root;
    std::stringstream parts(path);
    // Walks down one name per turn: for "mc/daubMc" first the child "mc", then its child "daubMc".
    // The walk ends with null at the first name that isn't found or whose parent can't have
    // children.
    for (std::string name; at && std::getline(parts, name, '/');) {
        auto c = container(at);
        at = c ? c->getChildByName(name) : nullptr;
    }
    return at;
}
std::string readData(const std::string& path) {
    // A file that can't be opened gives an empty text and no error. The rooms test notices that
    // because it then counts no rooms.
    std::ifstream in(std::string(BINGO_DATA_DIR) + "/" + path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
} // namespace

TEST_F(InGameArtFixture, TheLibraryHoldsTheClassesTheRoundAsksFor) {
    auto ui = loads.library("ingameUI");
    // hasClass only asks whether the name is there. The classes whose inside matters are also
    // instantiated below and searched by path.
    for (const char* name :
         {"fourCards", "bingoMsgStatic", "bingoCollectibleMsgStatic", "tileThunder", "tileThunderMobile", "validBingo_anim",
          "puppyPathTile", "puppyPathTileBig", "puppyPathTileSmall", "specialPoints", "Single_daub",
          "singleDaub_animation", "InstantWin_daub", "GiftBox_daub", "CoinReward_daub", "SingleDaub_intro",
          "DoubleDaub_intro", "ExtraColor_intro", "InstantWin_intro", "GiftBox_intro", "CoinReward_intro",
          "Payout_intro", "DoubleXp_intro", "randomizer_animation", "readyGo"})
        EXPECT_TRUE(ui->hasClass(name)) << name;
    for (const char* tile : {"puppyPathTile", "puppyPathTileBig", "puppyPathTileSmall"})
        EXPECT_TRUE(find(ui->createInstance(tile), "glow")) << tile;
    auto single = ui->createInstance("singleDaub_animation");
    EXPECT_TRUE(find(single, "mc/daubMc"));
    auto points = ui->createInstance("specialPoints");
    for (const char* path : {"xpMc/xpMc/xpTxt", "coinsReward/coinsMc/cointTxt", "dobleMc", "giftMc", "thunderMc",
                             "extraXpMc", "tournament", "path_puppies"})
        EXPECT_TRUE(find(points, path)) << path;

    auto sounds = loads.library("inGameSounds");
    for (const char* name : {"daub", "daubPatterns", "TaviSfxClick", "Vo_bad_bingo", "powerup_single_daub", "bingo_alert", "Vo_Ready"})
        EXPECT_TRUE(sounds->hasClass(name)) << name;
}

// Every slot of the layout, phone and web, carries every child of a card
// and every cell its children and frames.
TEST_F(InGameArtFixture, TheLayoutsSlotsAndCellsCarryEveryPart) {
    auto layout = loads.library("ingameUI")->createInstance("fourCards");
    for (const char* path : {"centerPoint", "switchCards/upBtn", "switchCards/downBtn", "switchCards/hitArea"})
        EXPECT_TRUE(find(layout, path)) << path;
    const char* slots[] = {"card_1", "card_2", "card_3", "card_4", "bigCard", "bigCard_1", "bigCard_2", "bigCard_3", "bigCard_4"};
    for (const char* slotName : slots) {
        // The same paths are checked in each slot, so without the slot's name a failure message
        // wouldn't say which slot lacks the part.
        SCOPED_TRACE(slotName);
        auto slot = find(layout, slotName);
        ASSERT_TRUE(slot);
        for (const char* path : {"AutomaticDaub/daubMc", "bingoBtn/text", "bingoBtn/textPHWithoutCollectible",
                                 "bingoBtn/textPHWithCollectible", "bingoBtn/sparkleAnimation/bingoTxt",
                                 "bingoBtn/sparkleAnimation/textPHWithCollectible", "randomizerAniTemplate",
                                 "wrongMsg/badBingo", "wrongMsg/sealMc", "bingoBtnWrong", "cardWrong", "bingoMsg",
                                 "bingoCollectibleMsg", "shadowMc", "collectible", "collectibleSize",
                                 "collectibleSparkles", "bg", "panda_txt_B", "panda_txt_O"})
            EXPECT_TRUE(find(slot, path)) << path;
        // Compared as whole sets, so an extra label fails as well as a missing one; the background
        // below only has to include "panda".
        EXPECT_EQ(labels(find(slot, "wrongMsg/badBingo")), (std::set<std::string>{"normal", "blackout", "pattern"}));
        EXPECT_TRUE(labels(find(slot, "bg")).count("panda"));
        for (int c = 1; c <= 5; ++c)
            for (int r = 1; r <= 5; ++r) {
                auto cell = find(slot, "number_" + std::to_string(c) + "_" + std::to_string(r));
                ASSERT_TRUE(cell) << c << r;
                // All 25 cells of each slot must exist, but only column 2, row 4 is opened up.
                if (c != 2 || r != 4) continue; // one cell's inside stands for all: they share a class
                EXPECT_EQ(labels(cell), (std::set<std::string>{"normal", "over", "selected", "free"}));
                for (const char* path : {"hit", "number_txt", "numberDark_txt", "selectMc/colorMc", "selectMc/outlineMc",
                                         "selectMc/snakesMc", "specials", "daubMc", "animTiles/mc", "giro_anim",
                                         "click", "pandaCell"})
                    EXPECT_TRUE(find(cell, path)) << path;
                EXPECT_EQ(labels(find(cell, "specials")),
                          (std::set<std::string>{"normal", "free", "thunder", "doubleThunder", "win", "gift_Box", "coins_reward"}));
                EXPECT_EQ(labels(find(cell, "animTiles")), (std::set<std::string>{"extracolor", "randomizer"}));
            }
    }
    for (int n = 1; n <= 4; ++n) {
        std::set<std::string> expected;
        // Tab n is needed only when at least n cards are in play: for n = 3 that is tab3_selected3
        // and tab3_selected4, for n = 4 just tab4_selected4.
        for (int count = n; count <= 4; ++count) expected.insert("tab" + std::to_string(n) + "_selected" + std::to_string(count));
        auto tabs = labels(find(layout, "bigCard_" + std::to_string(n) + "/tabs"));
        for (const auto& label : expected) EXPECT_TRUE(tabs.count(label)) << label;
    }
}

// Built-in rooms draw their daub cover from the library, downloaded rooms
// from their picture; the pattern room's cover has its thirteen jewels.
TEST_F(InGameArtFixture, EveryRoomFindsItsDaubArt) {
    auto ui = loads.library("ingameUI");
    const std::string rooms = readData("content/rooms.xml");
    std::set<std::string> downloaded;
    for (const auto& e : std::filesystem::directory_iterator(std::string(BINGO_DATA_DIR) + "/mobile/rooms"))
        downloaded.insert(e.path().filename().string());
    // The space before id keeps it from matching the end of a longer attribute name. The re(...)re
    // delimiters are needed because those patterns contain a bracket followed by a quote, which
    // would end a plain raw string.
    const std::regex tag(R"(<room [^>]*>)"), id(R"re( id="(\d+)")re"), art(R"re(artId="(\d+)")re"), type(R"re(type="(\w+)")re");
    int rooms_seen = 0;
    for (auto it = std::sregex_iterator(rooms.begin(), rooms.end(), tag); it != std::sregex_iterator(); ++it) {
        // The match results point into this text, so it has to be a named copy that outlives them.
        // Each value is copied out of m before the next search overwrites it.
        const std::string t = it->str();
        std::smatch m;
        ASSERT_TRUE(std::regex_search(t, m, id));
        const std::string roomId = m[1];
        // A room without its own artId uses its room id for the art, and one without a type counts
        // as "classic".
        const std::string artId = std::regex_search(t, m, art) ? std::string(m[1]) : roomId;
        const std::string kind = std::regex_search(t, m, type) ? std::string(m[1]) : "classic";
        ++rooms_seen;
        if (downloaded.count(roomId)) {
            // Whether a room is downloaded goes by its room id, but the picture goes by its art
            // id: a downloaded room 40 with artId 7 needs daub_7.png.
            EXPECT_TRUE(std::filesystem::exists(std::string(BINGO_DATA_DIR) + "/mobile/daub/daub_" + artId + ".png")) << roomId;
            continue;
        }
        auto cover = ui->createInstance("daubCover_" + artId);
        ASSERT_TRUE(cover) << "room " << roomId;
        if (kind == "pattern") {
            EXPECT_TRUE(labels(cover).count("normal"));
            // The jewels are the frames of a child named "normal", which is separate from the
            // frame label of the same name checked above.
            auto jewels = std::dynamic_pointer_cast<rt::MovieClip>(find(cover, "normal"));
            ASSERT_TRUE(jewels);
            EXPECT_EQ(jewels->totalFrames(), 13);
        }
    }
    // Keeps the test from passing on nothing: if the file were empty or the tag pattern matched no
    // room, the loop above would check nothing at all.
    EXPECT_GT(rooms_seen, 20);
}
