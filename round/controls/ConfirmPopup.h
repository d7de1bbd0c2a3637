#pragma once
// The purchase panel's ok/cancel box. It is made on the panel's
// "confirmPopup" child, when the panel art has one, with buttons on its
// "okBtn" and "cancelBtn", and is kept hidden: nothing in the room asks it
// to show, so its buttons never act.
#include <memory>

#include "framework/ui/BingoButton.h"
#include "runtime/display/DisplayObjectContainer.h"

namespace bingo::round {

class ConfirmPopup {
public:
    static constexpr const char* CHILD = "confirmPopup";

    explicit ConfirmPopup(const rt::DisplayObjectContainer& panel);
    ~ConfirmPopup();
    ConfirmPopup(const ConfirmPopup&) = delete;
    ConfirmPopup& operator=(const ConfirmPopup&) = delete;

    // The box's clip; none when the panel art has no box.
    const std::shared_ptr<rt::DisplayObjectContainer>& content() const { return m_content; }
    const std::shared_ptr<fw::BingoButton>& okButton() const { return m_ok; }
    const std::shared_ptr<fw::BingoButton>& cancelButton() const { return m_cancel; }

private:
    std::shared_ptr<rt::DisplayObjectContainer> m_content;
    std::shared_ptr<fw::BingoButton> m_ok, m_cancel;
};

} // namespace bingo::round
