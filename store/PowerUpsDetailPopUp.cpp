/*
 * Builds a popup over a list of power-up records and pages through it. A static entry point checks
 * the list, turns a 1-based position into an index, creates the screen and hands it to the UI
 * manager. Initialisation wires the buttons and draws the starting record; from then on each arrow
 * click redraws through the same routine, which keeps the index, texts, picture and arrow
 * visibility in step.
 */
#include "store/PowerUpsDetailPopUp.h"

#include "framework/dev/Dev.h"
#include "framework/display/LibraryContent.h"
#include "framework/screens/UIManager.h"
#include "runtime/display/TextField.h"

namespace store {

namespace {
void setText(const std::shared_ptr<rt::DisplayObjectContainer>& parent, const char* name, const std::string& text) {
    if (auto field = parent ? parent->getChildByNameAs<rt::TextField>(name) : nullptr) field->setText(text);
}
} // namespace

// An empty list returns null without calling fail; fail is reserved for a popup that could not be
// built.
std::shared_ptr<PowerUpsDetailPopUp> PowerUpsDetailPopUp::show(std::vector<eco::PowerUpRecord> records, int first,
                                                               const AssetFail& fail) {
    if (records.empty()) {
        fw::Dev::log("store: no power-ups to show in detail");
        return nullptr;
    }
    // Out-of-range positions fall back to the first record: with 5 records, 3 gives index 2, while
    // 0 or 6 gives 0.
    const std::size_t index =
        first >= 1 && static_cast<std::size_t>(first) <= records.size() ? static_cast<std::size_t>(first - 1) : 0;
    std::shared_ptr<PowerUpsDetailPopUp> popup;
    try {
        popup = fw::create<PowerUpsDetailPopUp>(
            fw::fromLibrary("profile", "popuppowerupMc", fw::UIManager::i()->popupContainer), std::move(records), index);
    } catch (const std::exception& e) {
        fw::Dev::log(std::string("store: no power-up detail popup: ") + e.what());
        if (fail) fail("Error loading DetailPopUp");
        return nullptr;
    }
    fw::UIManager::i()->addPopUpScreen(popup);
    return popup;
}

void PowerUpsDetailPopUp::init() {
    fw::BingoUIScreen::init();
    addButton("detailsCloseBtn", [this](rt::Event&) { close(); });
    m_left = addButton("leftArrowBtn", [this](rt::Event&) {
        if (m_index > 0) showRecord(m_index - 1);
    });
    m_right = addButton("rightArrowBtn", [this](rt::Event&) {
        if (m_index + 1 < m_records.size()) showRecord(m_index + 1);
    });
    // Comes after the arrows are stored, because showRecord sets their visibility.
    showRecord(m_index);
}

void PowerUpsDetailPopUp::showRecord(std::size_t index) {
    if (index >= m_records.size()) return;
    m_index = index;
    const eco::PowerUpRecord& r = m_records[index];
    auto root = content();
    setText(root, "popup_title", r.name);
    setText(root, "InboxpopupText", r.info);
    auto box = root->getChildByNameAs<rt::DisplayObjectContainer>("boxcollectiblePopup");
    setText(box, "collectiblesNumbertTxt", std::to_string(r.count));
    if (auto holder = box ? box->getChildByNameAs<rt::DisplayObjectContainer>("iconHolder") : nullptr) {
        // The old picture is released before its holder is emptied, so the new one loads into a
        // bare holder.
        m_picture.reset();
        while (holder->numChildren() > 0) holder->removeChildAt(0);
        m_picture = std::make_shared<fw::LoadingImage>("content/facebook/powerUp/" + r.id + ".png", holder, 60, 60, true);
    }
    if (m_left) m_left->setVisible(index > 0);
    // Adding to the index, not subtracting from the unsigned size, keeps the test right for an
    // empty list too.
    if (m_right) m_right->setVisible(index + 1 < m_records.size());
}

void PowerUpsDetailPopUp::close() {
    fw::UIManager* manager = fw::UIManager::i();
    if (manager->hasPopupScreen())
        manager->removePopupScreen(std::static_pointer_cast<fw::BaseUIScreen>(shared_from_this()));
}

void PowerUpsDetailPopUp::destroy() {
    m_picture.reset();
    m_left.reset();
    m_right.reset();
    fw::BingoUIScreen::destroy();
}

} // namespace store
