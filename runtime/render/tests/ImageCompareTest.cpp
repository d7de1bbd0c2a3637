/*
 * Checks image comparison, the PNG round trip and the comparison of a drawn surface with a
 * reference file. Solid-colour surfaces with a few altered pixels give counts that can be worked
 * out by hand. The tests that touch files share a fixture that gives each its own empty directory
 * and unsets BINGO_UPDATE_REFERENCES, so reference checks start out comparing, not rewriting.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "runtime/render/ImageCompare.h"
#include "runtime/render/Png.h"

using namespace rt;
namespace fs = std::filesystem;

namespace {

Surface filled(int w, int h, std::uint32_t word) {
    Surface s(w, h);
    s.beginPixels();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) s.row(y)[x] = word;
    s.endPixels();
    return s;
}

void setPixel(Surface& s, int x, int y, std::uint32_t word) {
    s.beginPixels();
    s.row(y)[x] = word;
    s.endPixels();
}

class ReferenceDir : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::path(BINGO_TEST_OUTPUT_DIR) / "render-compare" /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Files left by an earlier run would spoil the tests: an old ref.png would make the
        // missing-reference case pass its check.
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Copied into a string before unsetenv, which may invalidate the pointer getenv returned.
        if (const char* v = std::getenv("BINGO_UPDATE_REFERENCES")) saved = v;
        unsetenv("BINGO_UPDATE_REFERENCES");
    }
    // A developer regenerating references keeps the setting for later tests.
    void TearDown() override {
        if (saved) setenv("BINGO_UPDATE_REFERENCES", saved->c_str(), 1);
        else unsetenv("BINGO_UPDATE_REFERENCES");
    }
    fs::path dir;
    // Empty when the variable was not set, which differs from set to an empty string.
    std::optional<std::string> saved;
};

} // namespace

TEST(ImageCompare, CountsPixelsBeyondTheChannelTolerance) {
    Surface a = filled(10, 10, 0xFF102030);
    Surface b = filled(10, 10, 0xFF102030);
    setPixel(b, 1, 1, 0xFF102033); // off by 3
    setPixel(b, 2, 2, 0xFF10203A); // off by 10
    // At tolerance 4 the delta of 3 is ignored and 0x3A - 0x30 = 10 counts. One pixel of 100 is a
    // share of 0.01, so the limit itself still passes.
    const ImageDifference d = compareImages(a, b, 4);
    EXPECT_TRUE(d.sameSize);
    EXPECT_EQ(d.differingPixels, 1);
    EXPECT_EQ(d.maxChannelDelta, 10);
    EXPECT_TRUE(d.within(0.01));
    EXPECT_FALSE(d.within(0.005));
    // Different sizes fail even with the loosest tolerance and share.
    EXPECT_FALSE(compareImages(a, filled(10, 11, 0xFF102030), 255).within(1.0));
}

TEST_F(ReferenceDir, PngRoundTripKeepsPremultipliedPixels) {
    Surface a = filled(3, 2, 0x80400000); // half-transparent dark red
    setPixel(a, 0, 0, 0);
    ASSERT_TRUE(writePng(a, (dir / "a.png").string()));
    std::optional<Surface> back = readPng((dir / "a.png").string());
    ASSERT_TRUE(back);
    // PNG stores straight colour: red 0x40 at alpha 0x80 becomes 127.5, so rounding there and back
    // may cost one step.
    EXPECT_EQ(compareImages(a, *back, 1).differingPixels, 0);
}

TEST_F(ReferenceDir, UnreadableFilesGiveAReason) {
    std::string error;
    EXPECT_FALSE(readPng((dir / "missing.png").string(), &error));
    EXPECT_NE(error.find("missing.png"), std::string::npos);
    std::FILE* f = std::fopen((dir / "junk.png").c_str(), "wb");
    std::fputs("not a png", f);
    std::fclose(f);
    EXPECT_FALSE(readPng((dir / "junk.png").string()));
    EXPECT_FALSE(writePng(filled(1, 1, 0), (dir / "no/such/dir/x.png").string(), &error));
}

TEST_F(ReferenceDir, MismatchWritesTheActualImageAndUpdateModeRewritesTheReference) {
    const std::string ref = (dir / "ref.png").string();
    const std::string out = (dir / "out").string();
    Surface actual = filled(4, 4, 0xFF00FF00);

    // The steps build on each other: no reference exists yet, update mode then writes it, and the
    // next plain check passes only if it was written.
    ReferenceCheck missing = checkAgainstReference(actual, ref, out, 2, 0.0);
    EXPECT_FALSE(missing.passed);
    EXPECT_NE(missing.message.find("BINGO_UPDATE_REFERENCES"), std::string::npos);
    EXPECT_TRUE(fs::exists(dir / "out" / "ref-actual.png"));

    setenv("BINGO_UPDATE_REFERENCES", "1", 1);
    EXPECT_TRUE(checkAgainstReference(actual, ref, out, 2, 0.0).passed);
    unsetenv("BINGO_UPDATE_REFERENCES");
    EXPECT_TRUE(checkAgainstReference(actual, ref, out, 2, 0.0).passed);

    // Removed so that the last check proves the second mismatch wrote the image again.
    fs::remove(dir / "out" / "ref-actual.png");
    ReferenceCheck changed = checkAgainstReference(filled(4, 4, 0xFFFF0000), ref, out, 2, 0.0);
    EXPECT_FALSE(changed.passed);
    EXPECT_NE(changed.message.find("16 of 16"), std::string::npos);
    EXPECT_TRUE(fs::exists(dir / "out" / "ref-actual.png"));
}
