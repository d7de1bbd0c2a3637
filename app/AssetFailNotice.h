#pragma once
// The timed error notice of a screen whose content could not be built (the
// round summary, the room's panels and effects): on the popup layer, closing
// itself after `closeMs`.
#include <string>

namespace bingo {

void showAssetFail(const std::string& text, int closeMs);

} // namespace bingo
