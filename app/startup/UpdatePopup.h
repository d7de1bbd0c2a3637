#pragma once
// The popup that cannot be closed when the installed app is older than the
// newest one of its store: the bootstrap's title and text, and a button that
// opens the store page.
#include <memory>
#include <string>

#include "framework/screens/BingoUIScreen.h"
#include "service/BootstrapSwitches.h"

namespace bingo {

class UpdatePopup : public fw::BingoUIScreen {
public:
    static constexpr const char* kLibrary = "ui_extras";
    static constexpr const char* kClass = "newVersion_popUp";
    const char* className() const override { return "UpdatePopup"; }

    static void init(const svc::UpdatePopupData& data);
    static const svc::UpdatePopupData& data();
    // Shows it on the current screen manager; null (and a logged line) when
    // its art is missing.
    static std::shared_ptr<UpdatePopup> show();
    void destroy() override;
    void pressUpdate();

    explicit UpdatePopup(fw::PropertySet props) : fw::BingoUIScreen(std::move(props)) {}

protected:
    void init() override;

private:
    std::shared_ptr<fw::Button> m_updateBtn;
};

} // namespace bingo
