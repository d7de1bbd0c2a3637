// The store's art library, as the data holds it, loads: one broken class
// (a duplicate child name, a missing class) leaves every shop without art.
#include <gtest/gtest.h>

#include "runtime/assets/AssetLibrary.h"

TEST(StoreArt, TheLibraryOfTheShopsLoads) {
    const auto loaded = rt::AssetLibrary::loadFile(BINGO_DATA_DIR "/content/store/library.xml");
    EXPECT_TRUE(loaded.ok()) << loaded.error;
}

// The collection popups' art: each library loads and has the classes the
// popups build from.
TEST(StoreArt, TheCollectionPopupsFindTheirClasses) {
    struct Case { const char* file; const char* className; };
    const Case cases[] = {
        {"/content/profile/library.xml", "itemPopup"},
        {"/content/profile/library.xml", "popuppowerupMc"},
        {"/content/ui_extras/library.xml", "SinglePanelPopup"},
        {"/content/rescueRoomStories/library.xml", "c36"},
    };
    for (const Case& c : cases) {
        const auto loaded = rt::AssetLibrary::loadFile(std::string(BINGO_DATA_DIR) + c.file);
        ASSERT_TRUE(loaded.ok()) << c.file << ": " << loaded.error;
        EXPECT_TRUE(loaded.library->hasClass(c.className)) << c.file << " " << c.className;
    }
}
