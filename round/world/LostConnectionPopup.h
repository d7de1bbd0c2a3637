#pragma once
// The drawn lost-connection popup: the clip "lostConnection" of the library
// "ui" on the popup layer, its text field "text" and the buttons "waitBtn",
// "closeBtn" and "closeRefundBtn" showing what the popup's state offers and
// handing their clicks to it.
#include <memory>

#include "framework/screens/BingoUIScreen.h"
#include "round/world/LostConnection.h"

namespace fw {
class Button;
}

namespace bingo::round {

class LostConnectionPopup : public fw::BingoUIScreen {
public:
    static constexpr const char* kLibrary = "ui";
    static constexpr const char* kClass = "lostConnection";
    const char* className() const override { return "LostConnectionPopup"; }

    // Made and put on the screen manager's popup layer; null, with the
    // reason logged, when there is no manager or the art is missing (the
    // popup's state still works, only nothing is drawn).
    static std::shared_ptr<LostConnectionPopup> show(LostConnection& state);

    LostConnectionPopup(fw::PropertySet props, LostConnection& state)
        : fw::BingoUIScreen(std::move(props)), m_state(&state) {}

    // The text and the buttons as the state has them now.
    void refresh();
    // Off the popup layer, once.
    void close();
    // The state is going away: the buttons do nothing from now on.
    void detach() { m_state = nullptr; }

protected:
    void init() override;
    void destroy() override;

private:
    void pressed(void (LostConnection::*action)());

    LostConnection* m_state;
    std::shared_ptr<fw::Button> m_wait, m_close, m_closeRefund;
    bool m_closed = false;
};

} // namespace bingo::round
