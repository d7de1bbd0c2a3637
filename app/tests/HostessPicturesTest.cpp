// The hostess pictures of the downloaded rooms, which phones show in the
// purchase panel's hostess circle and the summary: each is a hostess as the
// built-in ones are drawn (her face of pale skin, two dark eyes and a red
// mouth on the room's disc), in every mood the summary shows, so a phone
// never shows a bare disc where the hostess stands.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "runtime/assets/ImageDecoder.h"
#include "runtime/display/BitmapData.h"

namespace {

bool near(std::uint32_t p, std::uint32_t want, int by) {
    for (int shift : {16, 8, 0})
        if (std::abs(static_cast<int>(p >> shift & 0xFF) - static_cast<int>(want >> shift & 0xFF)) > by) return false;
    return true;
}

TEST(HostessPictures, EachDownloadedRoomsHostessHasAFaceInEveryMood) {
    for (const char* room : {"5", "32"})
        for (const char* mood : {"", "_2", "_3"}) {
            const std::string file = std::string("mobile/hostess/hostess_") + room + mood + ".png";
            SCOPED_TRACE(file);
            std::ifstream in(std::string(BINGO_DATA_DIR) + "/" + file, std::ios::binary);
            ASSERT_TRUE(in) << "no " << file;
            const rt::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            const rt::DecodedImage image = rt::decodeImage(bytes, file);
            ASSERT_TRUE(image.ok()) << image.error;
            const int w = image.bitmap->width(), h = image.bitmap->height();
            int skin = 0, eyes = 0, mouth = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const std::uint32_t p = image.bitmap->getPixel32(x, y);
                    if (p >> 24 != 0xFF) continue;
                    skin += near(p, 0xFDE3C8, 12);
                    // The eyes in the face's upper half, the mouth in its lower.
                    eyes += near(p, 0x2B2B40, 24) && y < h / 2;
                    mouth += near(p, 0xC0261A, 24) && y > h / 2;
                }
            EXPECT_GT(skin, w * h / 8) << "no face";
            EXPECT_GT(eyes, 10) << "no eyes";
            EXPECT_GT(mouth, 10) << "no mouth";
        }
}

} // namespace
