/*
 * Loads the game's real art, sound and configuration files from the data folder and checks that
 * the names the app looks up are in them. The usual path runs from a library.xml through
 * loadStartupLibrary into an rt::LoadedItems, then through fw::LibraryClass, which creates a
 * display object or yields a sound by class name. No screen is started, so a failure points at the
 * content or at the path rules. The tests share only the data root, except that the last one sets
 * up the process-wide asset holder and has to undo that before it ends.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/Bingo.h"
#include "app/startup/GameData.h"
#include "app/platform/InstalledLibraryTransport.h"
#include "app/startup/LibraryStartup.h"
#include "app/startup/StartupBatches.h"
#include "framework/assets/Assets.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/data/XmlDocument.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/MovieClip.h"
#include "runtime/loader/LoadedItems.h"
#include "runtime/loader/SourceTransport.h"

namespace {

namespace fs = std::filesystem;
// The build has to define BINGO_DATA_DIR as a path string. The relative paths in the tables below
// start at this folder.
const fs::path kData = BINGO_DATA_DIR;

TEST(StartupData, EveryLibraryOfTheBatchLoadsFromWhereBothBuildsAskForIt) {
    rt::Loop loop(true);
    rt::LoadedItems loaded;
    // The checks in this loop are EXPECTs, so one run reports every library that fails instead of
    // stopping at the first.
    for (const auto& entry : bingo::startupLibraries()) {
        const std::string web = std::string(entry.path) + "/" + entry.file + "/library.xml";
        EXPECT_EQ(bingo::installedLibraryFolder(entry.file) + "/library.xml", web) << "one copy for both builds";
        std::string error;
        EXPECT_TRUE(bingo::loadStartupLibrary(loop, loaded, kData, entry.lookup, web, &error)) << error;
    }
    // A device suffix stays part of the folder name. The two world names go under content/world,
    // while ui_extras sits directly under content.
    EXPECT_EQ(bingo::installedLibraryFolder("world_Ipad"), "content/world/world_Ipad");
    EXPECT_EQ(bingo::installedLibraryFolder("ui_extras_Iphone5"), "content/ui_extras_Iphone5");
    EXPECT_EQ(bingo::installedLibraryFolder("worldSpecial_Ipad"), "content/world/worldSpecial_Ipad");
}

// The lobby and its top bar are laid out twice: the web page's copy (on the
// content store) for its 760 x 580 stage, the installed one for the devices'
// 960 x 640. A device asks for the installed copy by its bare name, its
// tablet and wide-phone variants included.
TEST(StartupData, DevicesReadTheInstalledLobbyArtAndTheWebItsOwn) {
    rt::Loop loop(true);
    rt::SourceTransport files(loop, kData, nullptr);
    // Only this transport's path rule is asked below. The layouts further down are loaded by
    // loadStartupLibrary from explicit paths, so a wrong mapping and wrong art fail separately.
    bingo::InstalledLibraryTransport installed(files, kData);
    // The first three rows lose the _ipa of the root and the device suffix of the folder:
    // swf_ipa/topbar_0_Iphone5 becomes swf/topbar_0. The ui rows go to the content tree and drop a
    // query such as ?v=3, which is no part of a file name. The last two rows must come back
    // unchanged.
    const struct {
        const char* source;
        const char* folder;
    } mapped[] = {
        {"swf_ipa/world/library.xml", "swf/world/library.xml"},
        {"swf/world_Ipad/library.xml", "swf/world/library.xml"},
        {"swf_ipa/topbar_0_Iphone5/library.xml", "swf/topbar_0/library.xml"},
        {"swf/ui/library.xml", "content/ui/library.xml"},
        {"swf/ui/library.xml?v=3", "content/ui/library.xml"},
        {"swf/upsell/library.xml", "swf/upsell/library.xml"},
        {"content/world/world/library.xml", "content/world/world/library.xml"},
    };
    for (const auto& m : mapped) EXPECT_EQ(installed.map(m.source), m.folder) << m.source;

    // Lookup name, class and folder are separate spellings: the top bar is looked up as topBar_0,
    // its class is topBar and its folder topbar_0. Width and height are the stage that the copy
    // was drawn for, and parts are direct children found by instance name.
    const struct {
        const char* lookup;
        const char* cls;
        const char* path;
        double width, height;
        std::vector<std::string> parts;
    } layouts[] = {
        {"world", "world", "content/world/world/library.xml", 760, 580,
         {"moreRoomsLBtn", "moreRoomsRBtn", "playMc", "roomHolder1", "roomHolder3", "roomHolder4", "roomHolder6",
          "bgMain", "newSign", "leaderboardLoading"}},
        {"world", "world", "swf/world/library.xml", 960, 640,
         {"moreRoomsLBtn", "moreRoomsRBtn", "playMc", "roomHolder1", "roomHolder3", "roomHolder4", "roomHolder6",
          "bgMain", "newSign", "leaderboardLoading"}},
        {"topBar_0", "topBar", "content/topbar/topbar_0/library.xml", 760, 580,
         {"xpBar", "moneyBar", "money_2Bar", "bingoBar", "pupBar", "buttonBar", "topSettings"}},
        {"topBar_0", "topBar", "swf/topbar_0/library.xml", 960, 640,
         {"xpBar", "moneyBar", "money_2Bar", "bingoBar", "pupBar", "buttonBar", "topSettings"}},
    };
    for (const auto& l : layouts) {
        // Two rows share each lookup name, so every layout gets its own LoadedItems and cannot be
        // answered with the copy loaded before it.
        rt::LoadedItems loaded;
        std::string error;
        auto library = bingo::loadStartupLibrary(loop, loaded, kData, l.lookup, l.path, &error);
        ASSERT_TRUE(library) << l.path << ": " << error;
        // The cast gives null both when nothing was created and when the class is not a container,
        // so the next assertion covers both.
        auto art = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(fw::LibraryClass(library, l.cls).create());
        ASSERT_TRUE(art) << l.path;
        for (const auto& name : l.parts) {
            auto part = art->getChildByName(name);
            ASSERT_TRUE(part) << l.path << " " << name;
            // The rectangle is measured in the coordinates of the whole art, so it can be compared
            // with the stage size. A part at x 900 that is 100 wide ends at 1000 and fails the 960
            // stage.
            const auto r = part->getRect(art.get());
            EXPECT_GE(r.x, 0) << l.path << " " << name;
            EXPECT_GE(r.y, 0) << l.path << " " << name;
            EXPECT_LE(r.x + r.width, l.width) << l.path << " " << name << " leaves the stage";
            EXPECT_LE(r.y + r.height, l.height) << l.path << " " << name << " leaves the stage";
        }
    }
}

// Every room of the catalogue has its door frame in both copies of the door
// art, so no door of the carousel opens on the "Error in MainButton.setDoor"
// notice.
TEST(StartupData, EveryCatalogueRoomHasItsDoorFrame) {
    // An unreadable file gives an empty string here, not an error. The count assertion below is
    // what turns that into a failure.
    std::ifstream in(kData / "content/rooms.xml");
    const std::string rooms((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::set<std::string> wanted;
    // The id has to be the first attribute, one space after the tag name. Group 1 holds its digits
    // and group 2 the remaining attributes, which are searched for the disco type.
    const std::regex room(R"re(<room id="(\d+)"([^>]*)>)re");
    for (auto it = std::sregex_iterator(rooms.begin(), rooms.end(), room); it != std::sregex_iterator(); ++it) {
        const std::string id = (*it)[1];
        // The disco room's door has a frame per mode of the day.
        const bool disco = id == "60" || (*it)[2].str().find("type=\"disco\"") != std::string::npos;
        // Room 60 counts as disco by its id alone and wants the labels d60saturday and d60week. An
        // ordinary room 12 wants just d12.
        if (disco) {
            wanted.insert("d" + id + "saturday");
            wanted.insert("d" + id + "week");
        } else {
            wanted.insert("d" + id);
        }
    }
    // Without this floor an empty or unmatched catalogue would leave no labels to look for, and
    // the test would pass having checked nothing.
    ASSERT_GT(wanted.size(), 10u);
    rt::Loop loop(true);
    for (const char* path : {"content/world/world/library.xml", "swf/world/library.xml"}) {
        rt::LoadedItems loaded;
        std::string error;
        auto library = bingo::loadStartupLibrary(loop, loaded, kData, "world", path, &error);
        ASSERT_TRUE(library) << path << ": " << error;
        for (const char* cls : {"jewelRooms_btns", "specialRooms_btns"}) {
            auto clip = std::dynamic_pointer_cast<rt::MovieClip>(fw::LibraryClass(library, cls).create());
            ASSERT_TRUE(clip) << path << " " << cls;
            std::set<std::string> labels;
            // Labels are gathered into a set first, so extra frames in the art do no harm; only a
            // wanted label that is absent fails.
            for (const auto& label : clip->currentLabels()) labels.insert(label.name);
            for (const auto& label : wanted) EXPECT_TRUE(labels.count(label)) << path << " " << cls << " lacks " << label;
        }
    }
}

// The top bar's special-rooms tab says it is new only through the bar's own
// label, which is emptied once the list is no longer new: a label inside the
// tab's art would go on saying "NEW" for good. The jewel tab's own label is
// removed when it is not new.
TEST(StartupData, TheSpecialRoomTabsCarryNoNewLabelOfTheirOwn) {
    rt::Loop loop(true);
    rt::LoadedItems loaded;
    std::string error;
    auto library = bingo::loadStartupLibrary(loop, loaded, kData, "leaderBoard", "content/leaderBoard/library.xml", &error);
    ASSERT_TRUE(library) << error;
    for (const char* cls : {"specialRoom_101", "specialRoom_60_week", "specialRoom_SA_101"}) {
        auto clip = std::dynamic_pointer_cast<rt::MovieClip>(fw::LibraryClass(library, cls).create());
        ASSERT_TRUE(clip) << cls;
        // Frames count from 1. Each one is visited because a child can be present on some frames
        // of a clip and absent on others.
        for (int frame = 1; frame <= clip->totalFrames(); ++frame) {
            clip->gotoAndStop(frame);
            EXPECT_EQ(clip->getChildByName("text_new"), nullptr) << cls << " frame " << frame;
        }
    }
    // This is also the counter-check for the loop above: it shows that the lookup by the name
    // text_new does find such a label where the art has one.
    auto jewel = std::dynamic_pointer_cast<rt::MovieClip>(fw::LibraryClass(library, "jewelRooms_1").create());
    ASSERT_TRUE(jewel);
    EXPECT_NE(jewel->getChildByName("text_new"), nullptr) << "the jewel tab keeps its own";
}

TEST(StartupData, TheConfigurationFilesAreThereAndWellFormed) {
    for (const auto& file : bingo::startupConfigFiles()) {
        const fs::path path = kData / file.path;
        ASSERT_TRUE(fs::exists(path)) << path;
        // Files of other kinds are checked for presence only; just the XML ones are parsed.
        if (file.kind == rt::LoadKind::Xml) {
            auto parsed = rt::XmlDocument::parseFile(path);
            EXPECT_TRUE(parsed.ok()) << parsed.error;
        }
    }
    // Well-formed is not enough for game.xml: these sections have to stand directly under its
    // root.
    auto game = rt::XmlDocument::parseFile(kData / "content" / "game.xml");
    ASSERT_TRUE(game.ok());
    for (const char* element : {"money", "tickets", "gifts", "dailyBonus", "tournament", "weeklyBonus"})
        EXPECT_TRUE(game.document->root().child(element)) << element;
}

TEST(StartupData, TheArtHasTheClassesAndChildrenTheShellLooksUp) {
    rt::Loop loop(true);
    rt::LoadedItems loaded;
    // An empty class list means that only the loading is checked in the class loop. The sounds
    // library is such a row, and its classes come from the game's own sound table further down.
    struct Need {
        const char* library;
        const char* path;
        std::vector<const char*> classes;
    } needs[] = {
        {"preloader", "content/preloader/library.xml",
         {"preloader_mobile", "preloader_Ipad", "preloader_mobile_Iphone5"}},
        {"loadingOverlay", "content/loadingOverlay/library.xml", {"loadingOverlay"}},
        {"ui_extras", "content/ui_extras/library.xml", {"newVersion_popUp"}},
        {"sounds", "content/sounds/library.xml", {}},
    };
    for (const auto& need : needs) {
        std::string error;
        auto library = bingo::loadStartupLibrary(loop, loaded, kData, need.library, need.path, &error);
        ASSERT_TRUE(library) << error;
        for (const char* cls : need.classes) {
            auto object = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(fw::LibraryClass(library, cls).create());
            ASSERT_TRUE(object) << need.library << "." << cls;
            // The conversion to std::string makes this compare the text; two const char pointers
            // would be compared by address.
            if (std::string(need.library) == "preloader") {
                for (const char* child : {"pct", "msgTxt", "errorPopUp"}) EXPECT_TRUE(object->getChildByName(child)) << cls << "." << child;
                auto popup = object->getChildByNameAs<rt::DisplayObjectContainer>("errorPopUp");
                ASSERT_TRUE(popup);
                EXPECT_TRUE(popup->getChildByName("txt"));
                EXPECT_TRUE(popup->getChildByName("retryBtn"));
            }
        }
        // Reading the ids from soundTable keeps this check in step with the game: a sound added
        // there without art in the library fails here.
        if (std::string(need.library) == "sounds") {
            for (const auto& sound : bingo::Bingo::soundTable()) {
                EXPECT_TRUE(fw::LibraryClass(library, sound.id).sound()) << sound.id;
            }
        }
    }
}

// What a room entry registers from the in-room library: every class a
// sound, the dog's id reading the class "bingos_dog", and the 75 ball calls.
TEST(StartupData, TheInRoomLibraryHasEverySoundARoomEntryRegisters) {
    rt::Loop loop(true);
    rt::LoadedItems loaded;
    std::string error;
    auto library = bingo::loadStartupLibrary(loop, loaded, kData, "inGameSounds", "content/inGameSounds/library.xml", &error);
    ASSERT_TRUE(library) << error;
    std::vector<std::string> classes = {
        "Vo_bad_bingo", "Vo_bingo", "Vo_Ready", "Vo_round_over", "powerup_coin_reward", "powerup_color",
        "powerup_double_payout", "powerup_double_rayo", "powerup_double_xp", "powerup_extra_coin2", "powerup_gift_box",
        "powerup_instant_bingo", "powerup_randomizer", "powerup_rayo", "powerup_single_daub", "daub", "daubPatterns",
        "powerup_charge", "powerup_cooldown", "powerup_ready", "bingo_alert", "winner_board", "bingo_solo", "bingo_cat",
        "bingos_dog", "bingos_left_15", "place_bingo_1", "place_bingo_2", "place_bingo_3", "snake_glow"};
    // Pins the handwritten list before the ball calls are added, so a name lost in an edit is
    // noticed. With the 75 calls the loop checks 105 classes.
    ASSERT_EQ(classes.size(), 30u);
    // The numbers carry no leading zeros: the names run from Vo_1 to Vo_75.
    for (int ball = 1; ball <= 75; ++ball) classes.push_back("Vo_" + std::to_string(ball));
    for (const auto& cls : classes) EXPECT_TRUE(fw::LibraryClass(library, cls).sound()) << cls;
}

} // namespace

namespace {

TEST(StartupData, TheHolderCarriesTheLocaleAndRoutesTheTemplateArtToTheUiLibrary) {
    std::string error;
    ASSERT_TRUE(bingo::BingoAssets::registerTable(kData / "content" / "locale.xml", &error)) << error;
    fw::Assets::setAssetsClassPath(bingo::BingoAssets::kQualifiedName);
    rt::Loop loop(true);
    rt::LoadedItems loaded;
    fw::Assets::setLoads(&loaded);
    auto locale = fw::Assets::getXml("LocaleData");
    ASSERT_NE(locale, nullptr);
    EXPECT_EQ(locale->root().name(), "locale");
    // This has to come before the ui library is loaded, since it checks that template art yields
    // null while its library is absent.
    EXPECT_EQ(fw::Assets::getAsset("TaviConfirm"), nullptr) << "no ui library: nothing to build";
    ASSERT_TRUE(bingo::loadStartupLibrary(loop, loaded, kData, "ui", "content/ui/library.xml", &error)) << error;
    // The class is found now because the holder sends the name on to the ui library that was just
    // added to loaded.
    EXPECT_TRUE(fw::Assets::hasClass("TaviHelp"));
    // The holder outlives this test but loaded is a local, so the pointer is cleared before loaded
    // goes away. The class path and table are reset too, or later tests in the process would
    // inherit them.
    fw::Assets::setLoads(nullptr);
    fw::Assets::setAssetsClassPath(fw::Assets::kDefaultClassPath);
    bingo::BingoAssets::unregisterTable();
}

// Every room of the catalogue has its door in both carousels: a room without
// one shows the lobby's missing-asset notice over the doors.

} // namespace
