// JPEG pictures through libjpeg-turbo: a whole picture decodes opaque at its
// own size; a damaged, oversized or wrongly declared one is a clear error.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "runtime/assets/ImageDecoder.h"
#include "runtime/display/BitmapData.h"

namespace {

// A file that cannot be opened gives no bytes and no error here, so the first test checks the size
// before it decodes.
rt::Bytes botPicture() {
    std::ifstream in(std::string(BINGO_DATA_DIR) + "/content/botPictures/Maria_42.jpg", std::ios::binary);
    return rt::Bytes(std::istreambuf_iterator<char>(in), {});
}

} // namespace

TEST(ImageDecoder, AWholeJpegDecodesOpaqueAtItsOwnSize) {
    const rt::Bytes bytes = botPicture();
    ASSERT_GT(bytes.size(), 100u);
    const rt::DecodedImage image = rt::decodeImage(bytes, "Maria_42.jpg");
    ASSERT_TRUE(image.ok()) << image.error;
    EXPECT_EQ(image.bitmap->width(), 57);
    EXPECT_EQ(image.bitmap->height(), 57);
    // The corner is the light background, the bottom centre the shoulders.
    const std::uint32_t corner = image.bitmap->data()[0];
    // Rows lie one after another, 57 pixels each, so 56 * 57 + 28 = 3220 is the middle of the last
    // row.
    const std::uint32_t body = image.bitmap->data()[56 * 57 + 28];
    EXPECT_EQ(corner >> 24, 0xffu);
    // The low byte is one colour channel; above 200 it fits a light background.
    EXPECT_GT(corner & 0xff, 200u);
    EXPECT_NE(corner, body);
}

TEST(ImageDecoder, BadJpegsAreClearErrors) {
    const rt::Bytes whole = botPicture();
    struct Case {
        const char* name;
        rt::Bytes bytes;
        int width, height, maxSide;
        const char* error;
    };
    // A width and height of 0 declare no size, so the first three cases fail for other reasons.
    // The third allows sides of 32 at most, and the picture has 57.
    const Case cases[] = {
        {"only the signature", rt::Bytes{0xff, 0xd8, 0xff}, 0, 0, 8192, "does not decode"},
        {"cut after the header", rt::Bytes(whole.begin(), whole.begin() + 20), 0, 0, 8192, "does not decode"},
        {"larger than allowed", whole, 0, 0, 32, "each side must be 1 to 32"},
        {"not the declared size", whole, 40, 40, 8192, "not the declared 40 x 40"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const rt::DecodedImage image = rt::decodeImage(c.bytes, "x.jpg", c.width, c.height, c.maxSide);
        EXPECT_FALSE(image.ok());
        EXPECT_NE(image.error.find(c.error), std::string::npos) << image.error;
        // Searching backwards from position 0 can only match at the very start, so this checks
        // that the message begins with the file's name.
        EXPECT_EQ(image.error.rfind("x.jpg: ", 0), 0u) << image.error;
    }
}
