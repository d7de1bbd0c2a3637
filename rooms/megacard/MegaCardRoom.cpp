/*
 * Shows the mega card screen and fills it once from the stored progress. Opening hands the screen
 * to the manager, its init starts the library load, and the load's callback creates the content
 * and then sets up buttons, reward, marks and tutorial. That callback may run at once, inside
 * init, or later, when the screen may already be destroyed, so both steps check for that. The
 * screen holds its tutorial and profile popups and the picture load, and lets go of them when it
 * is destroyed.
 */
#include "rooms/megacard/MegaCardRoom.h"

#include "framework/dev/Dev.h"
#include "framework/display/ClipUtil.h"
#include "framework/display/LibraryContent.h"
#include "framework/screens/UIManager.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"

namespace rooms {

namespace {

void setText(const std::shared_ptr<rt::DisplayObjectContainer>& parent, const std::string& name, const std::string& text) {
    if (!parent) return;
    if (auto field = parent->getChildByNameAs<rt::TextField>(name)) field->setText(text);
}

// The search resumes behind the inserted text, so an item name that itself contains "$X" is not
// replaced again and the loop ends. `from` must not be empty.
std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Empties the member before calling the manager, so code reached from that call finds no popup
// here. A null or already destroyed popup is only forgotten.
void removePopup(std::shared_ptr<fw::BaseUIScreen>& popup) {
    auto held = std::move(popup);
    popup.reset();
    if (held && !held->destroyed())
        if (auto* manager = fw::UIManager::i()) manager->removePopupScreen(held);
}

} // namespace

std::shared_ptr<MegaCardRoom> MegaCardRoom::open(std::shared_ptr<const MegaCardRoomServices> services) {
    auto* manager = fw::UIManager::i();
    // The other methods use m_services without a null check, so a screen is not created without
    // it.
    if (!manager || !services) return nullptr;
    auto screen = fw::create<MegaCardRoom>(std::move(services));
    manager->switchScreenInstance(screen);
    return screen;
}

std::string MegaCardRoom::said(const std::string& id) const { return m_services->text ? m_services->text(id) : id; }

void MegaCardRoom::init() {
    fw::BingoUIScreen::init();
    if (m_built || destroyed()) return;
    if (m_services->showLoading) m_services->showLoading();
    // Ties the callback to m_life, which destroy() resets, because the load can finish after the
    // screen has gone.
    const std::function<void()> build = rt::owned(m_life, std::function<void()>([this] { this->build(); }));
    if (!m_services->loadLibrary || !m_services->loadLibrary(build)) {
        fw::Dev::log("mega card: the library \"megacard\" cannot be loaded; the screen stays empty");
        if (m_services->hideLoading) m_services->hideLoading();
    }
}

void MegaCardRoom::build() {
    if (m_built || destroyed()) return;
    // Set before the content is made, so a failed build is not tried again and built() is true
    // even then.
    m_built = true;
    if (m_services->hideLoading) m_services->hideLoading();
    try {
        makeContent(fw::fromLibrary(LIBRARY, CLASS));
    } catch (const std::exception& e) {
        fw::Dev::log(std::string("mega card: ") + e.what());
        return;
    }
    if (!m_content) return;
    // Runs the base step a second time, now that there is content. The qualified call does not
    // enter this class's own init() again.
    fw::BingoUIScreen::init();
    setUp();
}

void MegaCardRoom::setUp() {
    const MegaCardRoomServices& s = *m_services;
    fw::ClipUtil::stopAllTimelines(m_content.get());
    MegaCardNew* mega = s.megaCard;
    // True once the card number has passed the item total; the overlay then shows and no reward is
    // looked up.
    const bool allDone = mega && mega->completeAllItems();
    if (auto overlay = m_content->getChildByName("allCompleteMc")) overlay->setVisible(allDone);
    addButton("closeBtn", [this](rt::Event&) {
        if (m_services->close) m_services->close();
    });
    addButton("profileBtn", [this](rt::Event&) { onProfile(); });
    if (!allDone) showReward();

    // All marks are hidden first, so only the numbers daubed on this card appear, whatever the
    // library clip shows by default.
    for (int n = 1; n <= MegaCardNew::TOTAL_DAUBS; ++n)
        if (auto mark = m_content->getChildByNameAs<rt::MovieClip>("daub_" + std::to_string(n))) {
            mark->setVisible(false);
            mark->gotoAndStop(std::string("normal"));
        }
    m_marks = mega ? mega->currentDaubs() : std::vector<int>{};
    for (int n : m_marks) {
        if (n <= 0) continue;
        if (auto mark = m_content->getChildByName("daub_" + std::to_string(n))) mark->setVisible(true);
    }
    setText(m_content, "completedTxt", std::to_string(m_marks.size()) + "/" + std::to_string(MegaCardNew::TOTAL_DAUBS));
    // When all is done the stored card is one past the last, so the total is shown: 18 rather than
    // 19.
    setText(m_content, "number_txt",
            std::to_string(!mega ? 0 : allDone ? mega->totalItems() : mega->lastMegaCard()));

    // The tutorial is offered once: the flag is set whether or not it shows.
    if (s.tutorialPlayed && !s.tutorialPlayed()) {
        if (s.setTutorialPlayed) s.setTutorialPlayed();
        if (!(s.tutorialsSkipped && s.tutorialsSkipped()) && s.openTutorial) m_tutorial = s.openTutorial(m_content);
    }
    if (s.mobile && s.hideTopBarButtons) s.hideTopBarButtons();
    if (s.showBackground) s.showBackground();
}

void MegaCardRoom::showReward() {
    const MegaCardRoomServices& s = *m_services;
    // A missing reward becomes an empty key, which skips the lookup and ends in the log line
    // below.
    const std::string key = s.megaCard ? s.megaCard->itemReward().value_or("") : std::string();
    const auto item = s.collections && !key.empty() ? s.collections->getItem(key) : std::nullopt;
    if (!item) {
        fw::Dev::log("mega card: the reward \"" + key + "\" is not in the catalogue; no reward is shown");
        return;
    }
    if (s.mobile) {
        setText(m_content, "forItem_txt", said("IDS_TAVI_MEGACARD_FOR_ITEM_MOBILE"));
        setText(m_content, "mega_txt", item->name);
    } else {
        // Here the name goes into the sentence in place of "$X"; on mobile it has a text field of
        // its own.
        setText(m_content, "forItem_txt", replaceAll(said("IDS_TAVI_MEGACARD_FOR_ITEM"), "$X", item->name));
    }
    auto holder = m_content->getChildByNameAs<rt::DisplayObjectContainer>("imageHolder");
    if (holder && s.loadPicture)
        m_picture = s.loadPicture(holder, s.resolvePath ? s.resolvePath(item->path) : item->path, s.mobile ? WIDTH_MB : WIDTH);
}

void MegaCardRoom::onProfile() {
    const MegaCardRoomServices& s = *m_services;
    // Closes an earlier profile first, so repeated clicks do not leave several open.
    removePopup(m_profile);
    if (s.profileTutorialDue && s.profileTutorialDue()) {
        if (s.openProfileTutorial) s.openProfileTutorial();
        // With the tutorial due, the profile opens without a room; otherwise it opens at room 300.
        if (s.openProfile) m_profile = s.openProfile(std::nullopt);
    } else if (s.openProfile) {
        m_profile = s.openProfile(MegaCardNew::MEGACARD_ROOM_ID);
    }
    removePopup(m_tutorial);
}

void MegaCardRoom::destroy() {
    // The content, popups and picture are released before the base class destroys the screen.
    if (m_content)
        if (auto holder = m_content->getChildByNameAs<rt::DisplayObjectContainer>("imageHolder")) fw::ClipUtil::removeChilds(holder.get());
    removePopup(m_profile);
    // The tutorial goes when the screen leaves the stage.
    removePopup(m_tutorial);
    m_picture.reset();
    // From here on, a library load still under way no longer reaches build().
    m_life.reset();
    fw::BingoUIScreen::destroy();
}

} // namespace rooms
