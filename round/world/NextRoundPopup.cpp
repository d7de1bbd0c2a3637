/*
 * Shows a next-round reminder on the popup layer and follows its changes. show() gives the
 * reminder a callback: with false it refreshes the text fields, with true it drops the reminder
 * and closes the popup. Clicks go the other way, to the reminder's onClose or onBack.
 */
#include "round/world/NextRoundPopup.h"

#include "framework/dev/Dev.h"
#include "framework/display/LibraryContent.h"
#include "framework/screens/UIManager.h"
#include "framework/ui/Button.h"
#include "runtime/core/Lifetime.h"
#include "runtime/display/TextField.h"

namespace bingo::round {

std::shared_ptr<NextRoundPopup> NextRoundPopup::show(NextRound& state, Text text) {
    fw::UIManager* manager = fw::UIManager::i();
    if (!manager) return nullptr;
    std::shared_ptr<NextRoundPopup> popup;
    try {
        popup = fw::create<NextRoundPopup>(fw::fromLibrary(kLibrary, kClass, manager->popupContainer), state,
                                           std::move(text));
    } catch (const std::exception& e) {
        fw::Dev::log(std::string("NextRound: no popup art: ") + e.what());
        return nullptr;
    }
    NextRoundPopup* view = popup.get();
    // The callback captures a plain pointer, because a shared one would let the reminder keep the
    // popup alive.
    state.setView(rt::owned(popup->lifetime(), std::function<void(bool)>([view](bool gone) {
                                if (!gone) return view->refresh();
                                // Cleared before close(), so destroy() does not call setView() on
                                // a reminder that has ended.
                                view->m_state = nullptr;
                                view->close();
                            })));
    manager->addPopUpScreen(popup);
    popup->refresh();
    return popup;
}

void NextRoundPopup::init() {
    fw::BingoUIScreen::init();
    addButton("closeBtn", [this](rt::Event&) { pressed(&NextRound::onClose); });
    addButton("backBtn", [this](rt::Event&) { pressed(&NextRound::onBack); });
    refresh();
}

void NextRoundPopup::pressed(void (NextRound::*action)()) {
    if (m_closed || !m_state) return;
    // The reminder's close takes this popup off the layer.
    auto self = shared_from_this();
    (m_state->*action)();
}

// The message, number and seconds share one visibility flag, while the round line has its own. The
// message and round line are ids looked up through text(), which gives back the id itself when no
// lookup was supplied; number and seconds are shown as they come.
void NextRoundPopup::refresh() {
    auto art = content();
    if (!art || !m_state) return;
    auto field = [&art](const char* name) { return art->getChildByNameAs<rt::TextField>(name); };
    if (auto f = field("msgTxt")) {
        f->setText(text(m_state->msgTxt()));
        f->setVisible(m_state->countShown());
    }
    if (auto f = field("msgTxt_number")) {
        f->setText(m_state->number());
        f->setVisible(m_state->countShown());
    }
    if (auto f = field("seconsTxt")) {
        f->setText(m_state->seconds());
        f->setVisible(m_state->countShown());
    }
    if (auto f = field("roundTxt")) {
        f->setText(text(m_state->roundTxt()));
        f->setVisible(m_state->roundShown());
    }
}

void NextRoundPopup::close() {
    if (m_closed) return;
    m_closed = true;
    if (auto* manager = fw::UIManager::i())
        manager->removePopupScreen(std::static_pointer_cast<fw::BaseUIScreen>(shared_from_this()));
}

void NextRoundPopup::destroy() {
    m_closed = true;
    // Takes the callback back while the reminder is still there, so it cannot call into a
    // destroyed popup.
    if (m_state) m_state->setView(nullptr);
    m_state = nullptr;
    fw::BingoUIScreen::destroy();
}

} // namespace bingo::round
