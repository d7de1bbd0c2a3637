/*
 * Supplies the base screen's button factory with BingoButton children wrapped around the given
 * clip.
 */
#include "framework/screens/BingoUIScreen.h"

#include "framework/ui/BingoButton.h"

namespace fw {

std::shared_ptr<Button> BingoUIScreen::makeButton(const std::shared_ptr<rt::MovieClip>& clip) {
    return createChild<BingoButton>(PropertySet::withContent(clip), false);
}

} // namespace fw
