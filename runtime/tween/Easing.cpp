/*
 * Builds easing functions from a small set of "in" curves. One helper derives the out and in-out
 * forms from an "in" curve, and a wrapper fixes the ends and keeps the formulas from seeing
 * progress outside 0 to 1. Back goes through the same two steps with its overshoot bound in, while
 * elastic writes out its three modes by hand and uses only the wrapper.
 */
#include "runtime/tween/Easing.h"

#include <cmath>
#include <numbers>

namespace rt {

namespace {

constexpr double kPi = std::numbers::pi;

double quadIn(double t) { return t * t; }
double cubicIn(double t) { return t * t * t; }
double quartIn(double t) { return t * t * t * t; }
double quintIn(double t) { return t * t * t * t * t; }
double sineIn(double t) { return 1.0 - std::cos(t * kPi / 2.0); }
// The power alone would give 2 to the -10, about 0.001, at t = 0, so the start is set to 0
// explicitly.
double expoIn(double t) { return t <= 0.0 ? 0.0 : std::pow(2.0, 10.0 * (t - 1.0)); }
// The square root needs t within -1 to 1, which the pinned wrapper guarantees.
double circIn(double t) { return 1.0 - std::sqrt(1.0 - t * t); }

// Four parabolas with the same steepness, each shifted so that neighbours meet at height 1. At t =
// 1 / 2.75 the first gives 7.5625 / 7.5625 = 1, and the second gives 0.25 + 0.75 = 1.
double bounceOut(double t) {
    if (t < 1.0 / 2.75) return 7.5625 * t * t;
    if (t < 2.0 / 2.75) {
        t -= 1.5 / 2.75;
        return 7.5625 * t * t + 0.75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return 7.5625 * t * t + 0.9375;
    }
    t -= 2.625 / 2.75;
    return 7.5625 * t * t + 0.984375;
}
double bounceIn(double t) { return 1.0 - bounceOut(1.0 - t); }

// Builds a mode from the "in" curve: out mirrors it, in-out joins the two halves.
Ease fromIn(std::function<double(double)> in, EaseMode mode) {
    switch (mode) {
    case EaseMode::In: return in;
    case EaseMode::Out: return [in](double t) { return 1.0 - in(1.0 - t); };
    case EaseMode::InOut:
        // Each half runs the "in" curve at double speed and half height. For the quadratic, t =
        // 0.25 gives 0.25 / 2 = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875.
        return [in](double t) { return t < 0.5 ? in(2.0 * t) / 2.0 : 1.0 - in(2.0 - 2.0 * t) / 2.0; };
    }
    return in;
}

// Every curve is pinned to exact ends, so a tween never lands a rounding
// error away from where it started or should stop.
Ease pinned(Ease curve) {
    return [curve = std::move(curve)](double t) {
        if (t <= 0.0) return 0.0;
        if (t >= 1.0) return 1.0;
        return curve(t);
    };
}

} // namespace

Ease backEase(EaseMode mode, double overshoot) {
    // The in-out form uses a larger overshoot so each half swings as far as the single forms.
    const double s = mode == EaseMode::InOut ? overshoot * 1.525 : overshoot;
    // The "in" curve is negative while t is below s / (s + 1), about 0.63 for the default
    // overshoot, which makes the pull back before the move.
    return pinned(fromIn([s](double t) { return t * t * ((s + 1.0) * t - s); }, mode));
}

Ease elasticEase(EaseMode mode, double amplitude, double period) {
    const double p = period > 0.0 ? period : (mode == EaseMode::InOut ? 0.45 : 0.3);
    double a = amplitude;
    double s = 0.0;
    // An amplitude below 1 is raised to 1, because the arcsine in the other branch is defined only
    // for 1 / a up to 1. At exactly 1 both branches give a quarter period.
    if (a < 1.0) {
        a = 1.0;
        s = p / 4.0;
    } else {
        s = p / (2.0 * kPi) * std::asin(1.0 / a);
    }
    // The shift s makes wave(0) equal to -1 for any amplitude. That is what brings the out form to
    // 0 at t = 0 and the in form to 1 at t = 1.
    auto wave = [a, s, p](double u) { return a * std::sin((u - s) * 2.0 * kPi / p); };
    switch (mode) {
    case EaseMode::In:
        return pinned([=](double t) { return -std::pow(2.0, 10.0 * (t - 1.0)) * wave(t - 1.0); });
    case EaseMode::Out:
        return pinned([=](double t) { return std::pow(2.0, -10.0 * t) * wave(t) + 1.0; });
    case EaseMode::InOut:
        return pinned([=](double t) {
            // Progress is remapped to -1 to 1 around the middle. Both halves give 0.5 at u = 0, so
            // they join without a jump.
            const double u = 2.0 * t - 1.0;
            if (u < 0.0) return -0.5 * std::pow(2.0, 10.0 * u) * wave(u);
            return 0.5 * std::pow(2.0, -10.0 * u) * wave(u) + 1.0;
        });
    }
    return pinned([](double t) { return t; });
}

Ease ease(EaseFamily family, EaseMode mode) {
    switch (family) {
    case EaseFamily::Linear: return pinned([](double t) { return t; });
    case EaseFamily::Quad: return pinned(fromIn(quadIn, mode));
    case EaseFamily::Cubic: return pinned(fromIn(cubicIn, mode));
    case EaseFamily::Quart: return pinned(fromIn(quartIn, mode));
    case EaseFamily::Quint: return pinned(fromIn(quintIn, mode));
    case EaseFamily::Sine: return pinned(fromIn(sineIn, mode));
    case EaseFamily::Expo: return pinned(fromIn(expoIn, mode));
    case EaseFamily::Circ: return pinned(fromIn(circIn, mode));
    case EaseFamily::Back: return backEase(mode);
    case EaseFamily::Elastic: return elasticEase(mode);
    case EaseFamily::Bounce: return pinned(fromIn(bounceIn, mode));
    }
    return pinned([](double t) { return t; });
}

} // namespace rt
