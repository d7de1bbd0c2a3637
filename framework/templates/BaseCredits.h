#pragma once
// The template credits ("TaviCredits"): the logo opens the studio's web
// page (a setting) in a new window; back goes to the main menu.
#include "framework/screens/BaseUIScreen.h"

namespace fw {

class BaseCredits : public BaseUIScreen {
public:
    const char* className() const override { return "BaseCredits"; }
    void destroy() override;
    std::shared_ptr<Button> m_logoBtn;

protected:
    BaseCredits() : BaseUIScreen(PropertySet::withRes("TaviCredits")) {}
    void init() override;
    void constructed() override;
    void onBackClick() override;
};

} // namespace fw
