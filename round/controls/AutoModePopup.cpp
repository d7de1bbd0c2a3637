/*
 * Builds a paged popup from two library clips, a frame and a panel set placed in its "holder", and
 * uses the panel clip's current frame as the page number, so no separate index is kept. The
 * constructor ends by wiring the buttons and calling show(), which next() and previous() also use
 * to redraw the buttons. If either clip is missing, content() is empty and paging or closing does
 * nothing.
 */
#include "round/controls/AutoModePopup.h"

#include <algorithm>

#include "framework/assets/Assets.h"
#include "framework/assets/LibraryClip.h"
#include "runtime/display/Event.h"
#include "runtime/display/TextField.h"

namespace bingo::round {

std::set<std::string>& AutoModePopup::data() {
    static std::set<std::string> shown;
    return shown;
}

std::string AutoModePopup::titleFor(const std::string& panels) {
    return panels == FREE_FOR_WEEK ? "AUTO MODE" : "It's So Easy!";
}

AutoModePopup::AutoModePopup(const std::string& panels, int startPanel, std::string library) {
    try {
        if (fw::LibraryClass c = fw::Assets::getLibraryClass(library, FRAME))
            m_content = std::dynamic_pointer_cast<rt::Sprite>(c.create());
    } catch (const fw::AssetsError& e) {
        // The failure is kept as text, so the constructor still returns and the caller has to look
        // at content().
        m_error = e.what();
    }
    if (!m_content) {
        if (m_error.empty()) m_error = std::string("no \"") + FRAME + "\" in \"" + library + "\"";
        return;
    }
    m_panels = fw::createLibraryClip(library, panels, &m_error);
    if (!m_panels) {
        // A frame without panels is dropped, so right after construction a non-empty content()
        // means both clips were made.
        m_content.reset();
        return;
    }
    // Recorded only once both clips exist, so a popup that failed to build does not count as
    // shown.
    data().insert(panels);
    if (auto holder = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(part("holder"))) holder->addChild(m_panels);
    if (auto title = std::dynamic_pointer_cast<rt::TextField>(part("title_txt"))) title->setText(titleFor(panels));
    if (auto action = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(part("playNowBtn")))
        if (auto text = action->getChildByNameAs<rt::TextField>("text")) text->setText(ACTION);
    auto wire = [this](const char* name, void (AutoModePopup::*step)()) {
        if (auto button = part(name))
            button->addEventListener(rt::MouseEvent::CLICK, m_life, [this, step](rt::Event&) { (this->*step)(); });
    };
    wire("nextBtn", &AutoModePopup::next);
    wire("prevBtn", &AutoModePopup::previous);
    wire("playNowBtn", &AutoModePopup::close);
    wire("closeBtn", &AutoModePopup::close);
    show(startPanel);
}

// Takes the popup off the display without running closed; only close() does that.
AutoModePopup::~AutoModePopup() {
    m_life.reset();
    if (m_content && m_content->parent()) m_content->parent()->removeChild(*m_content);
}

std::shared_ptr<rt::DisplayObject> AutoModePopup::part(const char* name) const {
    return m_content ? m_content->getChildByName(name) : nullptr;
}

void AutoModePopup::show(int panel) {
    if (!m_panels) return;
    const int last = m_panels->totalFrames();
    // Panels count from 1: in a set of 3, a start of 0 opens panel 1 and a start of 9 opens panel
    // 3.
    panel = std::clamp(panel, 1, last);
    m_panels->gotoAndStop(panel);
    const bool onLast = panel == last;
    // An arrow with no panel beyond it is shown disabled: dimmed, with no
    // hand over it and taking no clicks, so it does not pass for a live one.
    auto set = [this](const char* name, bool visible, bool enabled) {
        if (auto p = part(name)) {
            p->setVisible(visible);
            p->setAlpha(enabled ? 1.0 : kDisabledAlpha);
            if (auto s = std::dynamic_pointer_cast<rt::Sprite>(p)) {
                s->setMouseEnabled(enabled);
                s->setButtonMode(enabled);
            }
        }
    };
    set("nextBtn", !onLast, panel < last);
    set("prevBtn", !onLast, panel > 1);
    set("playNowBtn", onLast, onLast);
}

void AutoModePopup::next() {
    if (m_panels && panel() < panelCount()) show(panel() + 1);
}

void AutoModePopup::previous() {
    if (m_panels && panel() > 1) show(panel() - 1);
}

void AutoModePopup::close() {
    if (!m_content) return;
    m_life.reset();
    if (m_content->parent()) m_content->parent()->removeChild(*m_content);
    if (closed) {
        // Moved out and cleared before the call, so a second close() does not run it again; no
        // member is touched once it returns.
        auto done = std::move(closed);
        closed = nullptr;
        done();
    }
}

} // namespace bingo::round
