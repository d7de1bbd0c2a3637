#include <gtest/gtest.h>

#include <functional>

#include "runtime/render/KeptFilterPictures.h"

namespace rt {
namespace {

const PixelRect kBand{10, 20, 30, 40};

FilterPictureSource source() {
    FilterPictureSource s;
    s.toDevice = Matrix(1, 0, 0, 1, 12.5, 7);
    s.revision = 3;
    s.smooth = true;
    return s;
}

FilterList glow() { return {GlowFilter{.color = 0x00AAFF, .blurX = 4, .blurY = 4, .quality = 2}}; }

// Keeps one picture for source() and glow() at kBand.
const Surface& keepOne(KeptFilterPictures& kept) { return kept.keep(source(), glow(), kBand, Surface(30, 40)); }

// The kept picture's pixels (the parts move inside the list as they are used).
cairo_surface_t* pixelsOf(const Surface* picture) { return picture ? picture->cairo() : nullptr; }

TEST(KeptFilterPictures, TheSamePartOfAnUnchangedObjectIsThePictureKept) {
    KeptFilterPictures kept;
    EXPECT_EQ(kept.find(source(), glow(), kBand), nullptr) << "nothing kept yet";
    cairo_surface_t* picture = keepOne(kept).cairo();
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(pixelsOf(kept.find(source(), glow(), kBand)), picture) << frame;

    // Another part of the same object is a picture of its own; both stay.
    const PixelRect below{10, 60, 30, 40};
    EXPECT_EQ(kept.find(source(), glow(), below), nullptr);
    cairo_surface_t* other = kept.keep(source(), glow(), below, Surface(30, 40)).cairo();
    EXPECT_EQ(pixelsOf(kept.find(source(), glow(), kBand)), picture);
    EXPECT_EQ(pixelsOf(kept.find(source(), glow(), below)), other);
}

// Whatever the picture was drawn from changes, it is drawn again, and the
// old one is not found even when the change is undone (it was let go).
TEST(KeptFilterPictures, AnyChangeOfContentPlacementOrFilterDrawsItAgain) {
    struct Change {
        const char* name;
        std::function<void(FilterPictureSource&, FilterList&)> apply;
    };
    const Change changes[] = {
        {"content", [](FilterPictureSource& s, FilterList&) { s.revision += 1; }},
        {"moved by part of a pixel", [](FilterPictureSource& s, FilterList&) { s.toDevice.tx += 0.25; }},
        {"scaled", [](FilterPictureSource& s, FilterList&) { s.toDevice.a = 1.5; }},
        {"tinted", [](FilterPictureSource& s, FilterList&) { s.transform.redOffset = 40; }},
        {"drawn unsmoothed", [](FilterPictureSource& s, FilterList&) { s.smooth = false; }},
        {"drawn only in part", [](FilterPictureSource& s, FilterList&) { s.limited = true; }},
        {"from its own kept picture", [](FilterPictureSource& s, FilterList&) { s.cachedContent = true; }},
        {"glow colour", [](FilterPictureSource&, FilterList& f) { std::get<GlowFilter>(f[0]).color = 0xFF0000; }},
        {"glow blur", [](FilterPictureSource&, FilterList& f) { std::get<GlowFilter>(f[0]).blurY = 5; }},
        {"glow inner", [](FilterPictureSource&, FilterList& f) { std::get<GlowFilter>(f[0]).inner = true; }},
        {"another kind of filter", [](FilterPictureSource&, FilterList& f) { f[0] = BlurFilter{4, 4, 2}; }},
        {"a filter more", [](FilterPictureSource&, FilterList& f) { f.push_back(DropShadowFilter{}); }},
        {"no filters", [](FilterPictureSource&, FilterList& f) { f.clear(); }},
    };
    for (const auto& c : changes) {
        KeptFilterPictures kept;
        keepOne(kept);
        FilterPictureSource changed = source();
        FilterList filters = glow();
        c.apply(changed, filters);
        EXPECT_EQ(kept.find(changed, filters, kBand), nullptr) << c.name;
        EXPECT_EQ(kept.find(source(), glow(), kBand), nullptr) << c.name << ": let go once it changed";

        // The new picture is kept in its place and found for the new source.
        cairo_surface_t* again = kept.keep(changed, filters, kBand, Surface(30, 40)).cairo();
        EXPECT_EQ(pixelsOf(kept.find(changed, filters, kBand)), again) << c.name;
    }
}

} // namespace
} // namespace rt
