#pragma once
// An overlay popup showing the text of a caught error (a context line and
// the error's details) on every build: a translucent blue panel of
// 760 x 560 with the text wrapped in white, cut at the bottom edge. It has
// no buttons; the popup manager removes it. The caller shows it with
// UIManager::addPopUpScreen.
#include <string>

#include "framework/screens/BingoUIScreen.h"
#include "runtime/display/TextField.h"

namespace fw {

class CrashScreen : public BingoUIScreen {
public:
    static constexpr double kWidth = 760;
    static constexpr double kHeight = 560;

    const char* className() const override { return "CrashScreen"; }
    std::shared_ptr<rt::TextField> textField() const;

protected:
    explicit CrashScreen(const std::string& text);

private:
    static PropertySet drawing(const std::string& text);
};

} // namespace fw
