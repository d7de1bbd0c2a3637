/*
 * Turns a library symbol into a popup, switches its pages and ends its delayed calls. The static
 * helpers serve open(), which builds the properties, creates the popup, places a dialog's panel
 * and only then lists it with the screen manager. After that showFrame() moves between the pages
 * given to setPages(), and timers run on the flow's loop. close() leaves the manager's list, while
 * destroy() drops the pending timers before the base class is torn down.
 */
#include "tutorial/TutorialPopup.h"

#include <algorithm>

#include "framework/dev/Dev.h"
#include "framework/display/LibraryContent.h"
#include "framework/screens/StagePlacement.h"
#include "framework/screens/UIManager.h"
#include "runtime/display/TextField.h"
#include "tutorial/BasicTutorial.h"

namespace tutorial {

std::optional<fw::PropertySet> TutorialPopup::props_(const std::string& symbol) {
    try {
        return fw::fromLibrary(kLibrary, symbol, fw::UIManager::i()->popupContainer);
    } catch (const std::exception& e) {
        failed(symbol, e.what());
        return std::nullopt;
    }
}

void TutorialPopup::failed(const std::string& symbol, const std::string& why) {
    fw::Dev::log("tutorial: no " + symbol + ": " + why);
}

void TutorialPopup::placeDialog(fw::BingoUIScreen& popup) {
    const auto& art = popup.content();
    if (art && art->getChildByName("shade")) fw::centreNamedPanelOnStage(art.get(), "shade");
}

void TutorialPopup::list(const std::shared_ptr<fw::BaseUIScreen>& popup) { fw::UIManager::i()->addPopUpScreen(popup); }

// The name is recorded before the button is added, so a child that is missing is logged once and
// not tried again on later calls.
void TutorialPopup::wire(const std::string& child, std::function<void()> onClick) {
    if (!m_wired.insert(child).second) return;
    if (!addButton(child, [fn = std::move(onClick)](rt::Event&) { fn(); }))
        fw::Dev::log(std::string("tutorial: ") + className() + " has no " + child);
}

// With no pages the early return also keeps std::clamp from getting an upper bound below 1, which
// is undefined. With 3 pages, 0 shows page 1 and 5 shows page 3.
void TutorialPopup::showFrame(int n) {
    if (m_pages.empty() || !content()) return;
    n = std::clamp(n, 1, frames());
    m_frame = n;
    // Every child some page owns is hidden unless this page shows it.
    for (const auto& page : m_pages)
        for (const auto& child : page.shows) showChild(child, false);
    // Showing comes after the hiding pass, so a child listed by pages 1 and 2 ends up visible on
    // both.
    const TutorialPage& page = m_pages[static_cast<std::size_t>(n - 1)];
    for (const auto& child : page.shows) showChild(child, true);
    if (!page.textId.empty()) {
        setText("text", text(page.textId));
        // The box took the height of the art's first text when the screen was
        // localized; every page's text sets it again as localizing does, so a
        // longer page is not cut at the first one's lines.
        if (auto field = content()->getChildByNameAs<rt::TextField>("text"); field && field->wordWrap())
            field->setHeight(field->textHeight() + 2 * rt::TextField::gutter());
    }
}

void TutorialPopup::showChild(const std::string& name, bool on) {
    if (!content()) return;
    if (auto child = content()->getChildByName(name)) child->setVisible(on);
}

bool TutorialPopup::childShown(const std::string& name) const {
    if (!content()) return false;
    auto child = content()->getChildByName(name);
    return child && child->visible();
}

void TutorialPopup::setText(const std::string& child, const std::string& value) {
    if (!content()) return;
    if (auto field = content()->getChildByNameAs<rt::TextField>(child)) field->setText(value);
}

std::string TutorialPopup::text(const std::string& id) const {
    const auto& t = m_flow.hooks().text;
    return t ? t(id) : id;
}

void TutorialPopup::placeOverRoom() {
    if (!content() || m_flow.hooks().mobile) return;
    content()->setX(kWebRoomDx);
    content()->setY(kWebRoomDy);
}

void TutorialPopup::setContentVisible(bool on) {
    if (content()) content()->setVisible(on);
}

// The id of a call that has already run stays in m_timers until cancelLater() empties the list.
void TutorialPopup::later(double ms, std::function<void()> fn) {
    m_timers.push_back(m_flow.loop().setTimeout(ms, lifetime().guard(std::move(fn))));
}

void TutorialPopup::cancelLater() {
    for (const rt::TimerId id : m_timers) m_flow.loop().cancelTimer(id);
    m_timers.clear();
}

// The flag is set before the manager is called, so a close() reached again during the removal
// returns at once.
void TutorialPopup::close() {
    if (m_closed) return;
    m_closed = true;
    auto* manager = fw::UIManager::i();
    manager->removePopupScreen(std::static_pointer_cast<fw::BaseUIScreen>(shared_from_this()));
}

// Marking the popup closed here makes a later close() do nothing when the manager destroyed it
// first.
void TutorialPopup::destroy() {
    m_closed = true;
    cancelLater();
    fw::BingoUIScreen::destroy();
}

} // namespace tutorial
