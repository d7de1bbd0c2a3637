#pragma once
// A small stage on the virtual clock with a white background, and probes
// of the rendered frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "runtime/core/Loop.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/render/Pixel.h"
#include "runtime/render/Renderer.h"

namespace rendertest {

inline std::shared_ptr<rt::Shape> rect(double x, double y, double w, double h, std::uint32_t rgb, double alpha = 1) {
    auto s = rt::make<rt::Shape>();
    s->graphics().beginFill(rgb, alpha);
    s->graphics().drawRect(x, y, w, h);
    s->graphics().endFill();
    return s;
}

// "rrggbb" of an opaque frame pixel, for readable failures.
inline std::string hex(std::uint32_t p) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%06x", p & 0xFFFFFF);
    return buf;
}

// Every colour channel within tol of the expected 0xRRGGBB.
inline ::testing::AssertionResult near(std::uint32_t actual, std::uint32_t expected, int tol = 3) {
    for (int shift = 0; shift < 24; shift += 8) {
        const int a = static_cast<int>((actual >> shift) & 0xFF);
        const int e = static_cast<int>((expected >> shift) & 0xFF);
        if (std::abs(a - e) > tol)
            return ::testing::AssertionFailure() << "pixel " << hex(actual) << ", expected " << hex(expected);
    }
    return ::testing::AssertionSuccess();
}

class RenderFixture : public ::testing::Test {
protected:
    rt::Loop loop{true};
    std::shared_ptr<rt::Stage> stageHolder = rt::make<rt::Stage>(loop, 40, 40);
    rt::Stage& stage = *stageHolder;
    rt::Renderer renderer{stage};
    std::uint32_t at(int x, int y) { return renderer.frame().pixel(x, y); }
    void render() { renderer.render(); }
};

} // namespace rendertest
