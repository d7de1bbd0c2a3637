#pragma once
// The one plain look of the developer controls: dark grey panels, light
// text, DejaVu Sans 11 px, and the shared sizes the controls line up on.
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/display/Graphics.h"
#include "runtime/display/Shape.h"
#include "runtime/display/TextField.h"

namespace rt::debugstyle {

inline constexpr std::uint32_t kPanelColor = 0x333333;
inline constexpr std::uint32_t kBarColor = 0x222222;
inline constexpr std::uint32_t kControlColor = 0x555555;
inline constexpr std::uint32_t kEdgeColor = 0x777777;
inline constexpr std::uint32_t kAccentColor = 0x99BBDD;
inline constexpr std::uint32_t kTextColor = 0xDDDDDD;
inline constexpr double kFontSize = 11;
inline constexpr double kRowHeight = 18;
inline constexpr double kTitleHeight = 15;

// DejaVu Sans 11 px in the light text colour.
TextFormat textFormat();
// A one-line text that sizes itself to its text and takes no pointer input.
std::shared_ptr<TextField> makeLabelField(const std::string& text);
// Numbers as a developer reads them: whole values without decimals, others
// with up to two.
std::string formatNumber(double value);

// The sliders' track, one row high: a transparent strip across the whole
// row, so presses near the track count, with the bar trackLeft in from its ends.
void drawSliderTrack(Graphics& g, double trackLeft, double trackWidth);
// A slider handle centred on x 0, to be moved along the track.
std::shared_ptr<Shape> makeSliderHandle();

} // namespace rt::debugstyle
