#pragma once
// A rendered campaign popup on the popup layer: centred on the stage by the
// size of its first child, over a half-transparent black layer, with its
// button clicks handed to the opener.
#include <functional>
#include <memory>
#include <string>

#include "crm/Popup.h"
#include "framework/screens/BaseUIScreen.h"

namespace crm {

class CampaignPopupScreen : public fw::BaseUIScreen {
public:
    const char* className() const override { return "CampaignPopupScreen"; }
    // Opens the popup over the stage of that size and lists it with the
    // screen manager; `onButton` gets each click's button id.
    static std::shared_ptr<CampaignPopupScreen> open(std::shared_ptr<Popup> popup, double stageWidth,
                                                     double stageHeight, std::function<void(const std::string&)> onButton);
    const std::shared_ptr<Popup>& popup() const { return m_popup; }
    // Takes it off the screen (its countdowns record their stop time).
    void close();
    bool closed() const { return m_closed; }
    // Clicks the button of that id as the player would; false without one.
    bool clickButton(const std::string& id);

    CampaignPopupScreen(fw::PropertySet props, std::shared_ptr<Popup> popup,
                        std::function<void(const std::string&)> onButton)
        : fw::BaseUIScreen(std::move(props)), m_popup(std::move(popup)), m_onButton(std::move(onButton)) {}

protected:
    void init() override;
    void destroy() override;

private:
    std::shared_ptr<Popup> m_popup;
    std::function<void(const std::string&)> m_onButton;
    bool m_closed = false;
};

} // namespace crm
