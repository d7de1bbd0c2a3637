// The player save object: attributes with defaults stored by reference, the
// "localdata" mirror of web builds, sound flags, the one-off flags and the
// conversion of the properties to the service's typed values.
#include <gtest/gtest.h>

#include "runtime/store/LocalStores.h"
#include "service/Save.h"
#include "service/SaveValues.h"
#include "service/StoredCounter.h"
#include "service/Updates.h"
#include "ServiceTestFolder.h"

namespace svc {
namespace {

using nlohmann::json;

// The base save with the operations a service would give it.
struct MemorySave : Save {
    using Save::Save;
    using Save::save;
    bool isLoggedIn() const override { return true; }
    // Counts the request and reports success before returning, so no loop has to run. The using
    // declaration above keeps the base's other save overloads visible, which this override would
    // otherwise hide.
    void save(SaveCallback success, ErrorCallback) override {
        ++requests;
        if (success) success();
    }
    // Never answers; the tests bring in a record through setCommonProperties or loadedAhead
    // instead.
    void load(std::function<void(const SaveResult&)>) override {}
    int requests = 0;
};

// The members depend on their order: the folder must exist before the stores open in it, and it is
// removed only after they are destroyed. local refers to the same "localdata" store that context()
// hands to each save.
struct SaveTest : ::testing::Test {
    testing::FreshFolder folder{"save-object"};
    rt::LocalStores stores{folder.path};
    rt::LocalStore& local = stores.store("localdata");
    // mobile false makes the save use the local mirror as a web build does; true leaves the mirror
    // unread.
    SaveContext context(bool mobile) {
        SaveContext c;
        c.localData = &local;
        c.mobile = mobile;
        return c;
    }
};

TEST_F(SaveTest, StoredValuesWinOverDefaultsAndDefaultsAreStoredByReference) {
    MemorySave save(context(true), SaveParams{});
    struct Case { const char* key; json stored; };
    // These values are all falsy, yet they count as stored. A lookup that tested for truth instead
    // of presence would return "default" for them.
    for (const Case& c : {Case{"flag", false}, Case{"count", 0}, Case{"name", ""}}) {
        save.setAttribute(c.key, c.stored);
        EXPECT_EQ(save.getAttribute(c.key, "default"), c.stored) << c.key;
    }
    // The caller edits the returned default in place: the attribute changes.
    save.getAttribute("powerUps", json::object())["randomizer"] = 3;
    EXPECT_EQ(save.commonProperties()["powerUps"]["randomizer"], 3);
    json& list = save.getAttribute("mobilePopup", json::array());
    list.push_back("p1");
    EXPECT_EQ(save.attribute("mobilePopup"), json::array({"p1"}));
    // Without a default, a read gives null and must not leave a member behind in the properties.
    EXPECT_TRUE(save.getAttribute("missing").is_null());
    EXPECT_FALSE(save.commonProperties().contains("missing"));
    EXPECT_EQ(save.requests, 0) << "attribute operations never save by themselves";
}

TEST_F(SaveTest, FirstSaveIsTheInstanceAndRegistersItself) {
    MemorySave first(context(true), SaveParams{});
    {
        // Neither constructing nor destroying a second save may disturb the instance. The check
        // after this block would catch a destructor that clears the pointer without looking whose
        // it is.
        MemorySave second(context(true), SaveParams{});
        EXPECT_EQ(Save::i(), &first);
    }
    EXPECT_EQ(Save::i(), &first);
    EXPECT_EQ(fw::SaveAccess::current(), &first);
    // Goes through the framework's access point, which must reach the same attributes and the same
    // save() as the object itself.
    fw::SaveAccess::current()->setAttribute(std::string_view("xp"), json(5));
    EXPECT_EQ(first.attribute("xp"), 5);
    fw::SaveAccess::current()->requestSave();
    EXPECT_EQ(first.requests, 1);
}

TEST_F(SaveTest, UpdatesReadDefaultsIntoANewRecordAndSaveOnSet) {
    MemorySave save(context(true), SaveParams{});
    EXPECT_TRUE(Updates::isFirstTime());
    EXPECT_FALSE(Updates::likes());
    // The two reads above have written their defaults into the record. The extra parentheses keep
    // the commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ(save.commonProperties()["updates"], (json{{"ft", true}, {"like", false}}));
    Updates::setBoughtFBItems(true);
    EXPECT_TRUE(Updates::boughtFBItems());
    Updates::setIsFirstTime(false);
    EXPECT_FALSE(Updates::isFirstTime());
    // One request per setter; the reads in between add none.
    EXPECT_EQ(save.requests, 2);
}

TEST_F(SaveTest, WebBuildReadsTheLocalMirrorUntilTheLoad) {
    // The mirror is filled before the save is made, as if left over from an earlier session.
    local.set("xp", storedCounter(40));
    MemorySave save(context(false), SaveParams{});
    EXPECT_FALSE(save.loadedLocal());
    EXPECT_EQ(counterValue(save.getAttribute("xp")), 40);
    // A pre-load read with a default stores it in the mirror at once.
    json& tw = save.getAttribute("transWatch", json::array());
    EXPECT_EQ(tw, json::array());
    EXPECT_TRUE(local.has("transWatch"));
    // Before the load, a set attribute also goes straight to the mirror.
    save.setAttribute("tickets", json{{"tickets", storedCounter(3)}});
    EXPECT_EQ(local.get("tickets")["tickets"], storedCounter(3));

    int ranLoaded = 0;
    save.setLoadedFunction([&] { ++ranLoaded; });
    // Plays the part of the finished load. The record replaces what was there: xp goes from 40 to
    // 90 in the mirror, and tickets, which the record lacks, disappears from it.
    save.setCommonProperties(json{{"xp", storedCounter(90)}, {"transWatch", json::array({json{{"hash", "h"}}})}});
    EXPECT_EQ(ranLoaded, 1);
    EXPECT_EQ(local.get("xp"), storedCounter(90));
    EXPECT_FALSE(local.has("tickets")) << "an absent value is mirrored as absent";
    EXPECT_TRUE(save.loadedLocal());
    // The record's list with one entry wins over the empty default stored before the load.
    EXPECT_EQ(save.getAttribute("transWatch", json::array()).size(), 1u);
    save.setCommonProperties(json::object());
    EXPECT_EQ(ranLoaded, 1) << "the loaded function runs once";

    // A device build never reads the mirror and is always "loaded locally".
    MemorySave device(context(true), SaveParams{});
    EXPECT_TRUE(device.loadedLocal());
}

TEST_F(SaveTest, TheMirrorWritesTheTicketsAsTheyAreNowEditedInPlaceIncluded) {
    {
        // The inner block matters: the save has to be destroyed before the last check, because its
        // end is what writes the final edit.
        MemorySave save(context(false), SaveParams{});
        save.setCommonProperties(json{{"tickets", json{{"tickets", storedCounter(5)}}}, {"bonus", json::object()}});
        // Edited in place, as the counters do, then a write of another mirror.
        save.getAttribute("tickets")["tickets"] = storedCounter(9);
        // Writing xp must also carry the tickets edited through the reference, 5 to 9, although no
        // call announced that edit.
        save.setAttribute("xp", storedCounter(1));
        // A second LocalStores on the same folder reads what is on disk; the fixture's own object
        // could show values held only in memory.
        rt::LocalStores reread(folder.path);
        EXPECT_EQ(reread.store("localdata").get("tickets")["tickets"], storedCounter(9));
        // An edit with no write after it reaches the disk when the client ends.
        save.getAttribute("bonus")["weeklyTime"] = 7;
    }
    rt::LocalStores reread(folder.path);
    EXPECT_EQ(reread.store("localdata").get("bonus")["weeklyTime"], 7);
}

TEST_F(SaveTest, AdoptsARecordLoadedAheadAndSoundFlagsDefaultOn) {
    SaveContext c = context(true);
    // loadedFBManager set to true is the mark that lets the save take over this record at
    // construction.
    c.loadedAhead = json{{"loadedFBManager", true}, {"xp", 12}};
    MemorySave save(c, SaveParams{});
    EXPECT_TRUE(save.loadedData());
    EXPECT_EQ(save.attribute("xp"), 12);
    EXPECT_TRUE(save.soundEnabled());
    save.setMusicEnabled(false);
    // Changing one flag stores both, the untouched one with its default of true.
    EXPECT_EQ(save.attribute("sound"), (json{{"musicEnabled", false}, {"soundEnabled", true}}));

    SaveContext plain = context(true);
    plain.loadedAhead = json{{"xp", 12}};
    MemorySave other(plain, SaveParams{});
    EXPECT_FALSE(other.loadedData()) << "only a record marked as loaded ahead is adopted";
}

// Flags of a stored record that are not booleans (an old or damaged record)
// read as their defaults instead of stopping the client, and stay stored.
TEST_F(SaveTest, FlagsOfTheWrongTypeReadAsTheirDefaults) {
    // Asking the JSON library for a bool throws on each of these types, so the flag readers have
    // to check the type first.
    for (const json& bad : {json("yes"), json(1), json::array(), json::object()}) {
        SCOPED_TRACE(bad.dump());
        SaveParams params;
        params.commonProperties = json{{"sound", {{"soundEnabled", bad}, {"musicEnabled", bad}}}};
        MemorySave save(context(true), params);
        EXPECT_TRUE(save.soundEnabled());
        EXPECT_TRUE(save.musicEnabled());
        // Reading falls back to the default but does not rewrite the stored value.
        EXPECT_EQ(save.attribute("sound")["soundEnabled"], bad);

        SaveContext ahead = context(true);
        // The mark follows the same rule: a value such as 1 or "yes" is not true, so the record is
        // not adopted.
        ahead.loadedAhead = json{{"loadedFBManager", bad}, {"xp", 12}};
        MemorySave other(ahead, SaveParams{});
        EXPECT_FALSE(other.loadedData());
    }
}

TEST_F(SaveTest, NotificationRecordsLiveInNotificationsData) {
    MemorySave save(context(true), SaveParams{});
    EXPECT_FALSE(save.entry("giftReceived"));
    save.setEntry("giftReceived", {1234.0, "A gift"});
    auto e = save.entry("giftReceived");
    // Stops the test here if there is no entry, since the lines below dereference the optional.
    ASSERT_TRUE(e);
    EXPECT_EQ(e->fireDate, 1234.0);
    EXPECT_EQ(e->alertBody, "A gift");
    // Puts a string where an entry object belongs; the lookup has to report no entry rather than
    // throw.
    save.commonProperties()["notificationsData"]["broken"] = "text";
    EXPECT_FALSE(save.entry("broken")) << "a damaged entry reads as none";
}

TEST(SaveValuesTest, PropertiesRoundTripThroughTheServiceTypesWithDates) {
    // Covers text, numbers, a boolean, a mixed list and nested objects. jsonDate marks the
    // timestamp as a date, so that it does not come back as a plain number.
    json props = {{"xp", storedCounter(10)},
                  {"name", "Ann"},
                  {"ratio", 0.5},
                  {"on", true},
                  {"list", json::array({1, "two", json::object()})},
                  {"completedCollections",
                   {{"room7", {{"startingBalance", 100}, {"endingBalance", 140}, {"timestamp", jsonDate(1700000000123)}}}}}};
    gs::DbObject db = toDbObject(props);
    // Checks the typed side on its own: a round trip alone would also pass if the date travelled
    // as some other type in both directions.
    const gs::Value* ts = db.getObject("completedCollections")->getObject("room7")->find("timestamp");
    ASSERT_TRUE(ts && ts->date());
    EXPECT_EQ(ts->date()->ms, 1700000000123);
    EXPECT_EQ(toJson(db), props);
    EXPECT_EQ(toDbObject(json{{"gone", nullptr}}).size(), 0u) << "an absent value is not stored";
    // Properties that are not an object at the top give an empty result.
    EXPECT_EQ(toDbObject(json::array()).size(), 0u);
}

} // namespace
} // namespace svc
