#pragma once
// The Back key over popups. The newest popup on show takes it and is left
// as a player leaves it: through its own close, back, cancel, "no" or skip
// control, so the key does exactly what that control does (a disabled one
// does nothing, as a click on it would). A notice that shows none of them
// but a single button ("OK", "Close", "Continue") is left by that button,
// its only way out. A popup that shows none of them and more than one other
// control keeps the key to itself: the screen behind and the host never
// hear a Back pressed over a popup.
#include "framework/screens/BaseUIScreen.h"
#include "framework/screens/UIManager.h"

namespace fw {

// Clicks the popup's way back; false when it shows none.
bool leaveByBackKey(BaseUIScreen& popup);
// The key for the manager's newest popup on show; true when one was on show
// (it took the key, whether or not it offered a way back).
bool backKeyToPopups(UIManager& manager);

} // namespace fw
