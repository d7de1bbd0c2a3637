/*
 * Converts between positions and scroll fractions and limits swipe steps; the functions hold no
 * state, so the caller passes in each position and length.
 */
#include "framework/controls/ScrollMath.h"

namespace fw::scrollmath {

double rulerFraction(double rulerPos, double trackLength, double rulerLength) {
    const double span = trackLength - rulerLength;
    if (span <= 0) return 0;
    return rulerPos / span;
}

double contentFraction(double contentPos, double maskPos, double maskLength, double contentLength, bool clampToOne) {
    // Negative when the content is longer than the window: maskPos 0, window 100, content 300 and
    // position -50 give -50 / -200 = 0.25.
    const double span = maskLength - contentLength;
    if (span == 0) return 0;
    double fraction = (contentPos - maskPos) / span;
    if (clampToOne && fraction > 1) fraction = 1;
    return fraction;
}

double clampSwipeStep(double step, double contentPos, double maskPos, double lowestPos) {
    if (step > 0 && contentPos + step > maskPos) return maskPos - contentPos;
    if (step < 0 && contentPos + step < lowestPos) return lowestPos - contentPos;
    return step;
}

} // namespace fw::scrollmath
