#pragma once
// What every screen does when it is made: stop its content on frame 1,
// localize it, and wire the standard buttons it finds by the names of the
// content's children. A missing child means no button.
#include <memory>
#include <string>
#include <vector>

#include "framework/display/Component.h"
#include "framework/ui/Button.h"

namespace fw {

class BaseScreen : public Component {
public:
    const char* className() const override { return "BaseScreen"; }
    void destroy() override;

    // The standard buttons, each null when the content lacks the child.
    std::shared_ptr<Button> m_creditsBtn, m_moreGamesBtn, m_backBtn, m_resumeBtn, m_helpBtn, m_shopBtn,
        m_soundEnableBtn, m_soundDisableBtn, m_musicEnableBtn, m_musicDisableBtn, m_mainMenu;

protected:
    explicit BaseScreen(PropertySet props = {}) : Component(std::move(props)) {}

    void init() override;

    virtual void onBackClick() {}
    virtual void onShopClick() {}
    virtual void onHelpClick();
    virtual void onCreditsClick();
    virtual void onMoreGamesClick();
    virtual void onMainMenuClick();
    virtual void onSoundEnableClick();
    virtual void onSoundDisableClick();
    virtual void onMusicEnableClick();
    virtual void onMusicDisableClick();
    // Brings the toggles in line with the sound and music switches.
    void showHideSoundButtons();
    // A hook for kinds that look at a list of their button fields.
    virtual void checkButtons(const std::vector<std::string>& variables) { (void)variables; }

private:
    std::shared_ptr<Button> wireStandard(const std::string& childName, void (BaseScreen::*handler)());
    void setSoundFlag(const char* attribute, bool value);
};

} // namespace fw
