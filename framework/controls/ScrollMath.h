#pragma once
// The arithmetic of the scrolling panel along one axis, kept apart from
// the display so its corner cases (a ruler as long as its track, content
// exactly as long as the window) are plain to see.
namespace fw::scrollmath {

// Where the ruler stands in its track, 0..1; 0 when the ruler fills the
// track (there is nothing to scroll, and no 0/0).
double rulerFraction(double rulerPos, double trackLength, double rulerLength);

// Where the content goes for a scroll fraction.
inline double contentPosition(double maskPos, double maskLength, double contentLength, double fraction) {
    return maskPos + (maskLength - contentLength) * fraction;
}

// The scroll fraction of the content's position; 0 when the content is as
// long as the window. With clampToOne it is lowered to 1 when above.
double contentFraction(double contentPos, double maskPos, double maskLength, double contentLength, bool clampToOne);

// A swipe step limited so that the content never starts below the window's
// start (maskPos) nor goes further than lowestPos.
double clampSwipeStep(double step, double contentPos, double maskPos, double lowestPos);

// Whether the last swipe step (signed along the axis) was a drag rather
// than the wobble of a click.
inline bool swallowsClick(double lastStep, double tolerance) { return lastStep > tolerance; }

} // namespace fw::scrollmath
