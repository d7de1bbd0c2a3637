#pragma once
// The yes/no confirmation popup ("TaviConfirm", on the screen layer): the
// message goes into "text"; yes or no removes the popup through the
// manager first, then calls that answer's callback.
#include <functional>
#include <string>

#include "framework/screens/BaseUIScreen.h"

namespace fw {

class BaseConfirm : public BaseUIScreen {
public:
    using Callback = std::function<void()>;
    const char* className() const override { return "BaseConfirm"; }
    void destroy() override;
    // Makes UIManager::showConfirmation use this popup.
    static void install();

    std::string m_message;
    Callback m_yesCallback, m_noCallback;
    std::shared_ptr<Button> m_yesBtn, m_noBtn;

protected:
    explicit BaseConfirm(std::string message, Callback yes = {}, Callback no = {})
        : BaseUIScreen(PropertySet::withRes("TaviConfirm")),
          m_message(std::move(message)), m_yesCallback(std::move(yes)), m_noCallback(std::move(no)) {}
    void init() override;

private:
    void answer(bool yes);
};

} // namespace fw
