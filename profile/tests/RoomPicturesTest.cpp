// The room pictures the profile (its highest room, the collection tiles) and
// the store's rooms tab load from mobile/btn_main: each of those screens
// writes the room's name in a text field of its own beside the picture, so a
// picture holds no lettering of its own, only the room's colour and emblem.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "runtime/render/Png.h"

namespace {

namespace fs = std::filesystem;

// Above and below the emblem in the picture's middle, each row inside the
// rim and the rounded corners is one colour (the gradient runs downwards).
TEST(RoomPictures, NoRoomPictureWritesTheRoomsNameIntoItsPixels) {
    const std::regex name(R"(btn_main_[0-9]+_carrousel\.png)");
    int pictures = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(BINGO_DATA_DIR) / "mobile" / "btn_main")) {
        if (!std::regex_match(entry.path().filename().string(), name)) continue;
        std::string error;
        const auto picture = rt::readPng(entry.path().string(), &error);
        ASSERT_TRUE(picture) << entry.path() << ": " << error;
        // The downloaded rooms' tall door pictures are the lobby's (its own test).
        if (picture->width() != 180 || picture->height() != 100) continue;
        ++pictures;
        for (int y = 4; y < 96; ++y) {
            if (y >= 26 && y < 75) continue;
            const std::uint32_t plain = picture->pixel(16, y);
            for (int x = 16; x < 164; ++x)
                ASSERT_EQ(picture->pixel(x, y), plain) << entry.path().filename() << " is drawn on at " << x << "," << y;
        }
    }
    EXPECT_GE(pictures, 20) << "the room pictures are not where the screens load them";
}

} // namespace
