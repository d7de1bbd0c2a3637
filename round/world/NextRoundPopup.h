#pragma once
// The drawn next-round reminder: the class "nextRoundMsg" of the library
// "ui_extras" on the popup layer. It shows the reminder's texts ("msgTxt",
// "msgTxt_number", "seconsTxt", "roundTxt"), hands "closeBtn" and "backBtn"
// to it, and leaves the layer when the reminder closes or is replaced.
#include <functional>
#include <memory>
#include <string>

#include "framework/screens/BingoUIScreen.h"
#include "round/controls/NextRound.h"

namespace bingo::round {

class NextRoundPopup : public fw::BingoUIScreen {
public:
    static constexpr const char* kLibrary = "ui_extras";
    static constexpr const char* kClass = "nextRoundMsg";
    using Text = std::function<std::string(const std::string& id)>;
    const char* className() const override { return "NextRoundPopup"; }

    // Made and put on the screen manager's popup layer; null, with the
    // reason logged, when there is no manager or the art is missing (the
    // reminder still counts, only nothing is drawn).
    static std::shared_ptr<NextRoundPopup> show(NextRound& state, Text text);

    NextRoundPopup(fw::PropertySet props, NextRound& state, Text text)
        : fw::BingoUIScreen(std::move(props)), m_state(&state), m_text(std::move(text)) {}

    void refresh();
    // Off the popup layer, once.
    void close();

protected:
    void init() override;
    void destroy() override;

private:
    void pressed(void (NextRound::*action)());
    std::string text(const std::string& id) const { return m_text ? m_text(id) : id; }

    NextRound* m_state;
    Text m_text;
    bool m_closed = false;
};

} // namespace bingo::round
