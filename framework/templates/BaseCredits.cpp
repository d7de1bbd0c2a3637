/*
 * Wires the credits screen's logo to the host's URL hook and its back action to the main menu
 * role.
 */
#include "framework/templates/BaseCredits.h"

#include "framework/context/ScreenHooks.h"
#include "framework/templates/TemplateFlow.h"
#include "framework/templates/TemplateGame.h"
#include "runtime/core/DebugOut.h"

namespace fw {

void BaseCredits::init() {
    BaseUIScreen::init();
    m_logoBtn = addButton("logoBtn", [](rt::Event&) {
        // Address and hook are both read at the click, so values set after the screen was built
        // still count. If either is empty, the click only writes a debug line.
        const std::string& url = TemplateSettings::current().studioUrl;
        const auto& open = ScreenHooks::current().openUrl;
        if (url.empty() || !open) {
            rt::debugOut("BaseCredits: no studio address or no way to open it");
            return;
        }
        open(url, "_blank");
    });
}

void BaseCredits::constructed() {
    BaseUIScreen::constructed();
    checkButtons({"m_backBtn"});
}

void BaseCredits::onBackClick() { templateflow::switchToRole(&UIManager::defaultMainMenu, "defaultMainMenu"); }

void BaseCredits::destroy() {
    m_logoBtn.reset();
    BaseUIScreen::destroy();
}

} // namespace fw
