// The store's art library, as the data holds it, loads: one broken class
// (a duplicate child name, a missing class) leaves every shop without art.
#include <gtest/gtest.h>

#include "runtime/assets/AssetLibrary.h"

TEST(StoreArt, TheLibraryOfTheShopsLoads) {
    const auto loaded = rt::AssetLibrary::loadFile(BINGO_DATA_DIR "/content/store/library.xml");
    EXPECT_TRUE(loaded.ok()) << loaded.error;
}
