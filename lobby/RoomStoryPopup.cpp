/*
 * Runs a paged popup and, on top of it, a room's story. The base class keeps the pages as frames
 * of one clip, so the current frame is the page number, and every turn moves the frame, refreshes
 * the buttons and then calls the pageTurned() hook. The story overrides those last two steps to
 * swap the page buttons for the action button on the last page and to find that page's countdown
 * fields. The button type decides which action button exists for the user and what act() does, and
 * the services tell the lobby how the story ended.
 */
#include "lobby/RoomStoryPopup.h"

#include <algorithm>

#include "framework/assets/Assets.h"
#include "framework/context/AppContext.h"
#include "framework/dev/Dev.h"
#include "framework/display/LibraryContent.h"
#include "framework/screens/StagePlacement.h"
#include "framework/screens/UIManager.h"
#include "framework/ui/Button.h"
#include "lobby/Notices.h"
#include "lobby/RoomLock.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"

namespace lobby {

namespace {

void showButton(const std::shared_ptr<fw::Button>& button, bool visible) {
    if (button && button->content()) button->content()->setVisible(visible);
}

// Gives two characters, which tick() splits over two text fields: 7 becomes "07", and a negative
// value, a time already past, becomes "00".
std::string twoDigits(std::int64_t value) {
    std::string text = std::to_string(value < 0 ? 0 : value);
    return text.size() < 2 ? "0" + text : text.substr(0, 2);
}

} // namespace

// --- MultiPanelPopup ----------------------------------------------------

std::shared_ptr<rt::DisplayObject> MultiPanelPopup::part(const char* name) const {
    return content() ? content()->getChildByName(name) : nullptr;
}

// The frame is drawn for the phones' 960 x 640 stage: on a stage of another
// size it stands whole in the middle, over a shade of the whole stage.
void MultiPanelPopup::placeOnStage() {
    auto frame = content();
    auto panel = part("panel");
    if (frame && panel) fw::centrePanelOnStage(*frame, *panel, part("background").get());
}

void MultiPanelPopup::init() {
    fw::BingoUIScreen::init();
    placeOnStage();
    m_next = addButton("nextBtn", [this](rt::Event&) { next(); });
    m_prev = addButton("prevBtn", [this](rt::Event&) { previous(); });
    // The type and the action are read at the click, not when the button is made, so a later
    // setButtonType() is respected.
    m_letsGo = addButton("letsGoBtn", [this](rt::Event&) {
        if (m_type == 2 && m_onAction) m_onAction();
    });
    m_playNow = addButton("playNowBtn", [this](rt::Event&) {
        if (m_type == 1 && m_onAction) m_onAction();
    });
    setButtonType(m_type);
}

std::shared_ptr<fw::Button> MultiPanelPopup::actionButton() const {
    return m_type == 1 ? m_playNow : m_type == 2 ? m_letsGo : nullptr;
}

// May be called before init(): the buttons are still null then and showButton() skips them, and
// init() applies the stored type once they exist.
void MultiPanelPopup::setButtonType(int type) {
    m_type = type;
    showButton(m_letsGo, type == 2);
    showButton(m_playNow, type == 1);
}

void MultiPanelPopup::setPanels(std::shared_ptr<rt::MovieClip> panels) {
    m_panels = std::move(panels);
    // Without a clip, page() and pageCount() are both 0 and next() and previous() do nothing.
    if (!m_panels) return;
    const int total = m_panels->totalFrames();
    // With 5 pages, a start of 9 is cut to 5, 0 gives 5, -2 gives 3 and -10 is raised to 1.
    const int first = m_start > 0 ? std::min(m_start, total) : std::max(1, total + m_start);
    m_panels->gotoAndStop(first);
    if (auto holder = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(part("panelContainer")))
        holder->addChild(m_panels);
    updatePageButtons();
}

int MultiPanelPopup::page() const { return m_panels ? m_panels->currentFrame() : 0; }
int MultiPanelPopup::pageCount() const { return m_panels ? m_panels->totalFrames() : 0; }

void MultiPanelPopup::updatePageButtons() {
    if (m_next) m_next->setEnabled(page() < pageCount());
    if (m_prev) m_prev->setEnabled(page() > 1);
}

void MultiPanelPopup::showNavBtns(bool visible) {
    showButton(m_next, visible);
    showButton(m_prev, visible);
}

void MultiPanelPopup::next() {
    if (!m_panels || page() >= pageCount()) return;
    m_panels->gotoAndStop(page() + 1);
    // The buttons are refreshed after the frame has moved, since they are worked out from page().
    // setPanels() does not call pageTurned(), so a subclass must handle the first page itself.
    updatePageButtons();
    pageTurned();
}

void MultiPanelPopup::previous() {
    if (!m_panels || page() <= 1) return;
    m_panels->gotoAndStop(page() - 1);
    updatePageButtons();
    pageTurned();
}

void MultiPanelPopup::close() {
    // The popup leaves the list once, however often it is closed; subclasses read the same flag
    // through closed().
    if (m_closed) return;
    m_closed = true;
    fw::UIManager::i()->removePopupScreen(std::static_pointer_cast<fw::BaseUIScreen>(shared_from_this()));
}

// --- RoomStoryPopup -----------------------------------------------------

std::shared_ptr<RoomStoryPopup> RoomStoryPopup::show(const content::RoomData& room, int buttonType, int startPage,
                                                     std::shared_ptr<const StoryServices> services) {
    auto* manager = fw::UIManager::i();
    std::shared_ptr<RoomStoryPopup> popup;
    try {
        popup = fw::create<RoomStoryPopup>(fw::fromLibrary(kLibrary, kClass, manager->popupContainer), room, buttonType,
                                           startPage, std::move(services));
    } catch (const std::exception& e) {
        fw::Dev::log(std::string("MultiPanelPopup: ") + e.what());
        if (auto notice = AssetFail::make("Error loading MultiPanelPopup", 5000)) manager->addPopUpScreen(notice);
        return nullptr;
    }
    manager->addPopUpScreen(popup);
    return popup;
}

void RoomStoryPopup::init() {
    m_onAction = [this] { act(); };
    MultiPanelPopup::init();
    // A room the player's level does not open yet is not offered: the story
    // ends in "Continue", back to the lobby, instead of a refused "Play now".
    if (m_type == 1 && !roomUnlocked(m_room, m_services->playerLevel ? m_services->playerLevel() : 1)) setButtonType(2);
    // setButtonType() has just shown the action button. It stays hidden until updatePageButtons()
    // finds the last page, so it must be hidden before setPanels(), which may open on that page.
    showButton(actionButton(), false);
    // Library names begin with a letter: a room's pages are "c" and its id.
    std::shared_ptr<rt::MovieClip> pages;
    // Missing pages do not stop the popup: the frame opens empty, with the action button still
    // hidden, and "backBtn" can close it.
    try {
        const fw::LibraryClass art = fw::Assets::getLibraryClass(kStories, "c" + std::to_string(m_room.id));
        pages = art ? std::dynamic_pointer_cast<rt::MovieClip>(art.create()) : nullptr;
    } catch (const std::exception& e) {
        fw::Dev::log(std::string("story: ") + e.what());
    }
    if (!pages) fw::Dev::log("story: no pages for room " + std::to_string(m_room.id));
    // The pages' own shop buttons belong to the collection popup that shares them.
    for (const char* shop : {"buyBtn", "playBtn"})
        if (auto button = pages ? pages->getChildByName(shop) : nullptr) button->setVisible(false);
    // The room's name and " Room"; a name that ends in "Room" already is
    // not called "... Room Room".
    const std::string& name = m_room.name;
    // The size check keeps size() - 4 from wrapping below zero on a short name. The match is
    // case-sensitive: "Tea Room" stays as it is, "Attic" becomes "Attic Room".
    const bool saysRoom = name.size() >= 4 && name.compare(name.size() - 4, 4, "Room") == 0;
    if (auto title = std::dynamic_pointer_cast<rt::TextField>(part("title"))) title->setText(saysRoom ? name : name + " Room");
    setPanels(pages);
    // The first page was not reached by a turn, so its countdown is looked for here.
    checkCountdown();
}

// The last page also drops the previous button, so from there the user cannot page back. A story
// of one page, or one opened with start 0, begins in this state.
void RoomStoryPopup::updatePageButtons() {
    if (pageCount() > 0 && page() == pageCount()) {
        showNavBtns(false);
        showButton(actionButton(), true);
        return;
    }
    MultiPanelPopup::updatePageButtons();
}

void RoomStoryPopup::pageTurned() { checkCountdown(); }

// The view follows the current page and is null on a page without a countdown. The timer is made
// once, on the first page that has one, and keeps the units found there.
void RoomStoryPopup::checkCountdown() {
    m_view = m_panels ? m_panels->getChildByNameAs<rt::DisplayObjectContainer>("countdown") : nullptr;
    if (m_view && !m_countdown) {
        std::string units;
        if (m_view->getChildByName("days1")) units += "d";
        if (m_view->getChildByName("hrs1")) units += "h";
        if (m_view->getChildByName("mins1")) units += "m";
        auto& loop = fw::AppContext::current("a story countdown").loop();
        // The end date is scaled by 1000 for the countdown. Fields for days and minutes alone
        // would give the units "dm"; with none found, "m" is used.
        m_countdown = std::make_unique<fw::Countdown>(loop, static_cast<double>(m_room.endDate) * 1000,
                                                      [this](const fw::Countdown::Remaining& left) { tick(left); }, 0,
                                                      units.empty() ? "m" : units);
    }
    // Fills the new page's fields at once rather than leaving them until the next tick.
    if (m_view && m_countdown) tick(m_countdown->remainingTime());
}

void RoomStoryPopup::tick(const fw::Countdown::Remaining& left) {
    // The timer keeps running while a page without a countdown is shown.
    if (!m_view) return;
    const auto write = [this](const char* first, const char* second, std::int64_t value) {
        auto a = m_view->getChildByNameAs<rt::TextField>(first);
        // A unit whose first field is absent is skipped. With 7 hours left, "hrs1" gets "0" and
        // "hrs2" gets "7".
        if (!a) return;
        const std::string digits = twoDigits(value);
        a->setText(digits.substr(0, 1));
        if (auto b = m_view->getChildByNameAs<rt::TextField>(second)) b->setText(digits.substr(1, 1));
    };
    write("days1", "days2", left.d);
    write("hrs1", "hrs2", left.h);
    write("mins1", "mins2", left.m);
}

void RoomStoryPopup::act() {
    // Read again at the click, as the level may have changed since init(). Without the callback
    // the player counts as level 1.
    const int level = m_services->playerLevel ? m_services->playerLevel() : 1;
    if (m_type == 2) {
        close();
    } else if (!roomUnlocked(m_room, level)) {
        // The room is not open to the player yet: they are told why, not left
        // wondering at a button that only closed the story.
        MultiPanelPopup::close();
        showRoomLocked(m_room);
        if (m_services->lobbyContinue) m_services->lobbyContinue();
    } else if (m_type == 1) {
        MultiPanelPopup::close();
        if (m_services->playRoom) m_services->playRoom(m_room.id);
    }
    if (m_services->showTopBar) m_services->showTopBar();
}

void RoomStoryPopup::close() {
    if (closed()) return;
    MultiPanelPopup::close();
    if (m_services->lobbyContinue) m_services->lobbyContinue();
}

void RoomStoryPopup::destroy() {
    // The timer's callback uses this and m_view, so the timer goes first.
    m_countdown.reset();
    m_view.reset();
    MultiPanelPopup::destroy();
}

} // namespace lobby
