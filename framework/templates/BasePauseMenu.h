#pragma once
// The template pause menu: the class "TaviPauseMenu" of the library "ui"
// (device variant first). Retry restarts the level; back and resume
// unpause and return to the in-game role.
#include "framework/screens/BaseUIScreen.h"

namespace fw {

class BasePauseMenu : public BaseUIScreen {
public:
    const char* className() const override { return "BasePauseMenu"; }
    void destroy() override;
    std::shared_ptr<Button> m_retryBtn;

protected:
    BasePauseMenu() : BaseUIScreen(contentProps()) {}
    void init() override;
    void onBackClick() override;

private:
    static PropertySet contentProps();
};

} // namespace fw
