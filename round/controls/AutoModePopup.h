#pragma once
// The paged popup that explains auto mode: the frame "AutoModePopupFrame"
// around a panel set of "ui_extras" ("AutoModeHowItWorksPanels" or
// "AutoModeFreePanels"), one frame of the set per panel. Next and previous
// step through the panels (previous shown disabled on the first); on the last
// one both hide and the action button "Great!" shows, which closes the popup.
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "runtime/core/Lifetime.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"

namespace bingo::round {

class AutoModePopup {
public:
    static constexpr const char* HOW_IT_WORKS = "AutoModeHowItWorksPanels";
    static constexpr const char* FREE_FOR_WEEK = "AutoModeFreePanels";
    static constexpr const char* FRAME = "AutoModePopupFrame";
    static constexpr const char* ACTION = "Great!";
    // How an arrow with no panel beyond it is drawn.
    static constexpr double kDisabledAlpha = 0.4;

    // The panel sets already shown in this run.
    static std::set<std::string>& data();
    static std::string titleFor(const std::string& panels);

    // None of the frame or the panel set in the library leaves `content()`
    // empty, with the reason in `error()`.
    AutoModePopup(const std::string& panels, int startPanel = 1, std::string library = "ui_extras");
    ~AutoModePopup();

    const std::shared_ptr<rt::Sprite>& content() const { return m_content; }
    const std::string& error() const { return m_error; }
    int panel() const { return m_panels ? m_panels->currentFrame() : 0; }
    int panelCount() const { return m_panels ? m_panels->totalFrames() : 0; }
    void next();
    void previous();
    void close();
    // Runs once the popup is closed (the lobby resumes its screen).
    std::function<void()> closed;

private:
    void show(int panel);
    std::shared_ptr<rt::DisplayObject> part(const char* name) const;

    std::shared_ptr<rt::Sprite> m_content;
    std::shared_ptr<rt::MovieClip> m_panels;
    std::string m_error;
    rt::Lifetime m_life;
};

} // namespace bingo::round
