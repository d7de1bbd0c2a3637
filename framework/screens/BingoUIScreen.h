#pragma once
// The client's own base for screens and popups: its buttons are
// BingoButtons (flattened on the device path) whose clicks are not
// reported to tracking. The standard buttons stay framework buttons.
#include "framework/screens/BaseUIScreen.h"

namespace fw {

class BingoUIScreen : public BaseUIScreen {
public:
    const char* className() const override { return "BingoUIScreen"; }

protected:
    explicit BingoUIScreen(PropertySet props = {}) : BaseUIScreen(std::move(props)) {}
    std::shared_ptr<Button> makeButton(const std::shared_ptr<rt::MovieClip>& clip) override;
};

} // namespace fw
