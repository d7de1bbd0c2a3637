#pragma once
// Easing curves: each maps progress t in [0, 1] to an eased ratio that is
// exactly 0 at t = 0 and exactly 1 at t = 1 (back and elastic overshoot in
// between). The in-out forms are symmetric about (0.5, 0.5).
#include <functional>

namespace rt {

using Ease = std::function<double(double)>;

enum class EaseFamily { Linear, Quad, Cubic, Quart, Quint, Sine, Expo, Circ, Back, Elastic, Bounce };
enum class EaseMode { In, Out, InOut };

// The curve of a family in a mode, with the usual defaults for back
// (overshoot 1.70158) and elastic (amplitude 1, period 0.3, or 0.45 in-out).
Ease ease(EaseFamily family, EaseMode mode);

// Back with a chosen overshoot.
Ease backEase(EaseMode mode, double overshoot = 1.70158);
// Elastic with a chosen amplitude and period; a period of 0 picks the default.
Ease elasticEase(EaseMode mode, double amplitude = 1.0, double period = 0.0);

} // namespace rt
