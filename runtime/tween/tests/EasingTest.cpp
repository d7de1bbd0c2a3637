#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>

#include "runtime/tween/Easing.h"

using rt::EaseFamily;
using rt::EaseMode;

namespace {

const EaseFamily kFamilies[] = {EaseFamily::Linear, EaseFamily::Quad, EaseFamily::Cubic, EaseFamily::Quart,
                                EaseFamily::Quint,  EaseFamily::Sine, EaseFamily::Expo,  EaseFamily::Circ,
                                EaseFamily::Back,   EaseFamily::Elastic, EaseFamily::Bounce};

class EveryEase : public ::testing::TestWithParam<std::tuple<EaseFamily, EaseMode>> {};

TEST_P(EveryEase, StartsAndEndsExactly) {
    auto [family, mode] = GetParam();
    auto f = rt::ease(family, mode);
    EXPECT_EQ(f(0.0), 0.0);
    EXPECT_EQ(f(1.0), 1.0);
    for (double t = 0.05; t < 1.0; t += 0.05) EXPECT_TRUE(std::isfinite(f(t))) << t;
}

INSTANTIATE_TEST_SUITE_P(Easing, EveryEase,
                         ::testing::Combine(::testing::ValuesIn(kFamilies),
                                            ::testing::Values(EaseMode::In, EaseMode::Out, EaseMode::InOut)));

class EveryFamily : public ::testing::TestWithParam<EaseFamily> {};

TEST_P(EveryFamily, OutMirrorsInAndInOutIsSymmetric) {
    auto in = rt::ease(GetParam(), EaseMode::In);
    auto out = rt::ease(GetParam(), EaseMode::Out);
    auto inOut = rt::ease(GetParam(), EaseMode::InOut);
    EXPECT_NEAR(inOut(0.5), 0.5, 1e-12);
    for (double t = 0.1; t < 1.0; t += 0.1) {
        EXPECT_NEAR(out(t), 1.0 - in(1.0 - t), 1e-12) << t;
        EXPECT_NEAR(inOut(t) + inOut(1.0 - t), 1.0, 1e-12) << t;
    }
}

INSTANTIATE_TEST_SUITE_P(Easing, EveryFamily, ::testing::ValuesIn(kFamilies));

TEST(Easing, KnownValuesOfTheStandardCurves) {
    struct Case { EaseFamily family; EaseMode mode; double t; double expected; };
    const Case cases[] = {
        {EaseFamily::Linear, EaseMode::In, 0.3, 0.3},
        {EaseFamily::Quad, EaseMode::In, 0.5, 0.25},
        {EaseFamily::Quad, EaseMode::Out, 0.5, 0.75},
        {EaseFamily::Cubic, EaseMode::In, 0.5, 0.125},
        {EaseFamily::Quart, EaseMode::In, 0.5, 0.0625},
        {EaseFamily::Quint, EaseMode::In, 0.5, 0.03125},
        {EaseFamily::Sine, EaseMode::In, 0.5, 1.0 - std::cos(M_PI / 4.0)},
        {EaseFamily::Expo, EaseMode::In, 0.5, 0.03125},
        {EaseFamily::Circ, EaseMode::In, 0.5, 1.0 - std::sqrt(0.75)},
        {EaseFamily::Back, EaseMode::In, 0.5, 0.25 * (2.70158 * 0.5 - 1.70158)},
        {EaseFamily::Bounce, EaseMode::Out, 0.5, 0.765625},
        {EaseFamily::Elastic, EaseMode::Out, 0.5, std::pow(2.0, -5.0) * std::sin((0.5 - 0.075) * 2 * M_PI / 0.3) + 1},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(rt::ease(c.family, c.mode)(c.t), c.expected, 1e-12)
            << static_cast<int>(c.family) << "/" << static_cast<int>(c.mode);
}

TEST(Easing, BackAndElasticOvershootAsConfigured) {
    auto minOf = [](const rt::Ease& f) { double m = 0; for (double t = 0; t <= 1; t += 0.01) m = std::min(m, f(t)); return m; };
    auto maxOf = [](const rt::Ease& f) { double m = 1; for (double t = 0; t <= 1; t += 0.01) m = std::max(m, f(t)); return m; };
    EXPECT_LT(minOf(rt::backEase(EaseMode::In)), -0.09);
    EXPECT_GT(minOf(rt::backEase(EaseMode::In, 3.0)), minOf(rt::backEase(EaseMode::In, 5.0)));
    EXPECT_EQ(minOf(rt::backEase(EaseMode::In, 0.0)), 0.0); // no overshoot: a plain cubic
    EXPECT_GT(maxOf(rt::elasticEase(EaseMode::Out)), 1.3);
    EXPECT_GT(maxOf(rt::elasticEase(EaseMode::Out, 2.0)), maxOf(rt::elasticEase(EaseMode::Out, 1.0)));
}

} // namespace
