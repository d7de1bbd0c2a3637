#pragma once
// The session error popup: art "ongoingSession" of the "ui" library on the
// popup layer, with one button "retryBtn". Made with the session room's id
// it offers to continue in that room (the takeover) and keeps its art's
// label; made without one (failed creates) its label is "Retry". A click
// runs the action once and removes the popup.
#include <functional>
#include <memory>
#include <string>

#include "framework/screens/BaseUIScreen.h"

namespace svc {

class SessionError : public fw::BaseUIScreen {
public:
    using Action = std::function<void(const std::string& roomId)>;

    const char* className() const override { return "SessionError"; }
    void destroy() override;

    // Shows the popup through the screen manager; null when there is none.
    static std::shared_ptr<SessionError> show(std::string roomId, Action action);

    const std::string& roomId() const { return m_roomId; }
    const std::shared_ptr<fw::Button>& retryBtn() const { return m_retryBtn; }

protected:
    SessionError(std::string roomId, Action action);
    void init() override;

private:
    void clicked();

    std::string m_roomId;
    Action m_action;
    std::shared_ptr<fw::Button> m_retryBtn;
    bool m_done = false;
};

} // namespace svc
