#pragma once
// The reminder that the round is about to start, opened over the slot
// machine or the power-up store for a player who has paid for cards: it
// counts the last seconds and then says the round has started. Its texts
// are locale ids; the popup layer draws them ("nextRoundMsg" of
// "ui_extras").
#include <functional>
#include <string>

namespace bingo::round {

struct NextRoundHooks {
    bool mobile = false;
    std::function<bool()> popupOpen;       // some popup is open
    std::function<void()> closeAllPopups;  // the slot machine and the store included
    std::function<void()> closed;          // the reminder leaves the popup layer; optional: its view alone learns it
};

class NextRound {
public:
    explicit NextRound(NextRoundHooks hooks);
    // Its drawing is told at every change; `gone` once it has closed or is
    // replaced (destroyed), after which it no longer reads the reminder.
    ~NextRound();
    NextRound(const NextRound&) = delete;
    NextRound& operator=(const NextRound&) = delete;
    void setView(std::function<void(bool gone)> view) { m_view = std::move(view); }

    // The seconds left; 0 or less: the round has started.
    void updateSeconds(int seconds);
    void onClose();
    // Back to the room: every popup closes.
    void onBack();

    bool open() const { return m_open; }
    const std::string& msgTxt() const { return m_msgTxt; }
    const std::string& roundTxt() const { return m_roundTxt; }
    const std::string& number() const { return m_number; }
    const std::string& seconds() const { return m_seconds; }
    bool countShown() const { return m_countShown; } // msgTxt, its number and seconsTxt
    bool roundShown() const { return m_roundShown; }

private:
    void close();
    void tellView(bool gone) const {
        if (m_view) m_view(gone);
    }

    NextRoundHooks m_hooks;
    bool m_open = true;
    std::string m_msgTxt, m_roundTxt = "IDS_TAVI_NEXTROUND_STARTED", m_number, m_seconds;
    bool m_countShown = true;
    bool m_roundShown = false;
    std::function<void(bool gone)> m_view;
};

} // namespace bingo::round
