#pragma once
// "Do you want to delete this message?" with a don't-ask-again box, ticked
// at first. Yes hands the box's state to its callback.
#include <functional>
#include <memory>

#include "framework/screens/BingoUIScreen.h"

namespace fw {
class CheckBox;
}

namespace social {

class DeleteConfirm : public fw::BingoUIScreen {
public:
    DeleteConfirm(fw::PropertySet props, std::function<void(bool ticked)> yes, std::function<void()> no = {});
    const char* className() const override { return "DeleteConfirm"; }
    // Lists the popup; none when its art is missing.
    static std::shared_ptr<DeleteConfirm> show(std::function<void(bool ticked)> yes, std::function<void()> no = {});
    bool ticked() const;
    void destroy() override;

protected:
    void init() override;

private:
    void leave(bool yes);

    std::function<void(bool)> m_yes;
    std::function<void()> m_no;
    std::shared_ptr<fw::CheckBox> m_check;
};

} // namespace social
