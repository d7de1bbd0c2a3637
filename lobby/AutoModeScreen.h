#pragma once
// The lobby's popup that explains auto mode: the paged panels of one set
// ("AutoModeHowItWorksPanels" or "AutoModeFreePanels") on the popup layer.
// Closing it takes it off the popup list and lets the lobby go on (its
// entry popups and the team board).
#include <functional>
#include <memory>
#include <string>

#include "framework/screens/BingoUIScreen.h"
#include "round/controls/AutoModePopup.h"

namespace lobby {

class AutoModeScreen : public fw::BingoUIScreen {
public:
    static constexpr double kNoticeMs = 5000;
    const char* className() const override { return "AutoModePopup"; }

    // Builds it and puts it on the popup list; null (with the developer log
    // line and a timed notice) when the library lacks the frame or the set.
    static std::shared_ptr<AutoModeScreen> show(const std::string& panels, std::function<void()> closed);

    AutoModeScreen(std::unique_ptr<bingo::round::AutoModePopup> popup, std::function<void()> closed);
    bingo::round::AutoModePopup& popup() { return *m_popup; }

private:
    void onClosed();

    std::unique_ptr<bingo::round::AutoModePopup> m_popup;
    std::function<void()> m_closed;
};

} // namespace lobby
