#pragma once
// The template in-game screen ("TaviIngame"): pause pauses the world and
// goes to the pause role.
#include "framework/screens/BaseUIScreen.h"

namespace fw {

class BaseIngame : public BaseUIScreen {
public:
    const char* className() const override { return "BaseIngame"; }
    void destroy() override;
    std::shared_ptr<Button> m_pause;

protected:
    BaseIngame() : BaseUIScreen(PropertySet::withRes("TaviIngame")) {}
    void init() override;
};

} // namespace fw
