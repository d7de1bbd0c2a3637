/*
 * Measures how far two images differ and turns that into a pass or fail against a stored PNG.
 * checkAgainstReference either rewrites the reference or reads it, passes both surfaces to
 * compareImages and judges the counts, saving the actual image when the check fails.
 */
#include "runtime/render/ImageCompare.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "runtime/render/Pixel.h"
#include "runtime/render/Png.h"

namespace rt {

ImageDifference compareImages(const Surface& actual, const Surface& expected, int channelTolerance) {
    ImageDifference d;
    d.totalPixels = actual.width() * actual.height();
    d.sameSize = actual.width() == expected.width() && actual.height() == expected.height();
    if (!d.sameSize) {
        // With different sizes no pixels are read: all of the actual image's pixels count as
        // differing and maxChannelDelta stays 0.
        d.differingPixels = d.totalPixels;
        return d;
    }
    actual.beginPixels();
    expected.beginPixels();
    for (int y = 0; y < actual.height(); ++y) {
        const std::uint32_t* a = actual.row(y);
        const std::uint32_t* e = expected.row(y);
        for (int x = 0; x < actual.width(); ++x) {
            // A pixel counts once, by its worst channel. With tolerance 2, channel differences of
            // 1, 0, 3 and 0 give worst 3 and one differing pixel. The maximum delta also records
            // differences within the tolerance.
            int worst = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                const int ca = static_cast<int>((a[x] >> shift) & 0xFF);
                const int ce = static_cast<int>((e[x] >> shift) & 0xFF);
                worst = std::max(worst, std::abs(ca - ce));
            }
            d.maxChannelDelta = std::max(d.maxChannelDelta, worst);
            if (worst > channelTolerance) ++d.differingPixels;
        }
    }
    return d;
}

ReferenceCheck checkAgainstReference(const Surface& actual, const std::string& referencePath,
                                     const std::string& outputDir, int channelTolerance, double maxFraction) {
    namespace fs = std::filesystem;
    // Only the exact value "1" switches to updating; any other value compares as usual.
    const char* update = std::getenv("BINGO_UPDATE_REFERENCES");
    if (update && std::string_view(update) == "1") {
        std::string error;
        std::error_code ec;
        // The error code is not examined; if the folder is still absent, writePng reports the
        // failure.
        fs::create_directories(fs::path(referencePath).parent_path(), ec);
        if (!writePng(actual, referencePath, &error)) return {false, error};
        return {true, "reference updated: " + referencePath};
    }

    // Returns text in either case, so a failed write adds its error to the message and the reason
    // for the mismatch is kept.
    auto writeActual = [&]() -> std::string {
        std::error_code ec;
        fs::create_directories(outputDir, ec);
        const fs::path out = fs::path(outputDir) / (fs::path(referencePath).stem().string() + "-actual.png");
        std::string error;
        return writePng(actual, out.string(), &error) ? "actual image written to " + out.string() : error;
    };

    std::string readError;
    std::optional<Surface> expected = readPng(referencePath, &readError);
    if (!expected)
        return {false, readError + " (run with BINGO_UPDATE_REFERENCES=1 to create it); " + writeActual()};

    const ImageDifference d = compareImages(actual, *expected, channelTolerance);
    // The limit is inclusive: with maxFraction 0.01 and 10,000 pixels, 100 differing pixels pass
    // and 101 fail.
    if (d.within(maxFraction)) return {true, {}};
    std::string why = d.sameSize ? std::to_string(d.differingPixels) + " of " + std::to_string(d.totalPixels) +
                                       " pixels differ (max channel delta " + std::to_string(d.maxChannelDelta) + ")"
                                 : "size differs from the reference";
    return {false, why + "; " + writeActual()};
}

} // namespace rt
