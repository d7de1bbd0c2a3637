/*
 * Shows one room's collection art inside a plain popup frame and keeps the drawn items in step
 * with what the player owns. The static show creates the screen and adds it to the popup layer;
 * init sets up the frame first, then the room's panel, its buttons and the countdown. Item colours
 * are set in refresh, which runs once at set-up and again through the callback that buyItem passes
 * to the item popup. Counts, item lists and actions come through the hooks, which are tested
 * before use because they may be empty.
 */
#include "store/RescueCollectionPopup.h"

#include "framework/assets/Assets.h"
#include "framework/context/AppContext.h"
#include "framework/controls/CountdownDigits.h"
#include "framework/controls/DisplayUtil.h"
#include "framework/dev/Dev.h"
#include "framework/locale/Locale.h"
#include "framework/display/LibraryContent.h"
#include "framework/screens/StagePlacement.h"
#include "framework/screens/UIManager.h"
#include "runtime/display/Event.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"

namespace store {

void SinglePanelPopup::init() {
    fw::BingoUIScreen::init();
    // Drawn for the phones' stage: on another stage it stands whole in the middle.
    if (auto frame = content(); frame)
        if (auto rim = frame->getChildByName("panel"))
            fw::centrePanelOnStage(*frame, *rim, frame->getChildByName("background").get());
    m_container = content()->getChildByNameAs<rt::DisplayObjectContainer>("panelContainer");
    // The container is required, because panel() has nowhere else to put the art.
    if (!m_container) throw std::runtime_error("the panel popup has no panelContainer");
    m_container->setScaleX(1);
    m_container->setScaleY(1);
}

// Swaps the hosted art. The old clip is detached before the pointer to it is overwritten, and a
// null clip just empties the frame. Without a container the clip is remembered but not displayed.
void SinglePanelPopup::panel(const std::shared_ptr<rt::DisplayObject>& clip) {
    if (m_panel && m_panel->parent()) m_panel->parent()->removeChild(*m_panel);
    m_panel = clip;
    if (clip && m_container) m_container->addChild(clip);
}

void SinglePanelPopup::close() {
    fw::UIManager* manager = fw::UIManager::i();
    if (manager->hasPopupScreen())
        manager->removePopupScreen(std::static_pointer_cast<fw::BaseUIScreen>(shared_from_this()));
}

void SinglePanelPopup::destroy() {
    // Once m_panel is null, a late refresh() finds no clip and returns at its first check.
    m_panel.reset();
    m_container.reset();
    fw::BingoUIScreen::destroy();
}

std::shared_ptr<RescueCollectionPopup> RescueCollectionPopup::show(content::RoomData room, RescueCollectionHooks hooks) {
    // Copied before hooks is moved into the new popup, since the catch block still needs it.
    const auto fail = hooks.assetFail;
    std::shared_ptr<RescueCollectionPopup> popup;
    try {
        popup = fw::create<RescueCollectionPopup>(
            fw::fromLibrary("ui_extras", "SinglePanelPopup", fw::UIManager::i()->popupContainer), std::move(room),
            std::move(hooks));
    } catch (const std::exception& e) {
        fw::Dev::log(std::string("store: no panel popup: ") + e.what());
        if (fail) fail("Error loading SinglePanelPopup");
        return nullptr;
    }
    fw::UIManager::i()->addPopUpScreen(popup);
    return popup;
}

void RescueCollectionPopup::init() {
    // Stands outside the try: a broken frame makes init throw, while a broken panel is only logged
    // and reported and leaves the frame standing.
    SinglePanelPopup::init();
    try {
        setUpPanel();
    } catch (const std::exception& e) {
        fw::Dev::log(std::string("store: rescue panel: ") + e.what());
        if (m_hooks.assetFail) m_hooks.assetFail("Error loading RescueCollectionPopup panel");
    }
}

namespace {

// The story art's buttons come with an empty label: the popup names them.
void labelButton(const std::shared_ptr<rt::DisplayObject>& button, const char* id) {
    auto box = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(button);
    auto field = box ? box->getChildByNameAs<rt::TextField>("text") : nullptr;
    // A label already drawn in the art wins; only an empty field is filled.
    if (!field || !field->text().empty()) return;
    const auto text = fw::Locale::i()->getString(id);
    // An id with no translation is shown as it is, so the button is not left blank.
    field->setText(text ? *text : std::string(id));
}

} // namespace

void RescueCollectionPopup::setUpPanel() {
    // A room with id 7 asks for the class "c7".
    const fw::LibraryClass art = fw::Assets::getLibraryClass("rescueRoomStories", "c" + std::to_string(m_room.id));
    auto clip = art ? std::dynamic_pointer_cast<rt::MovieClip>(art.create()) : nullptr;
    if (!clip) throw std::runtime_error("no panel for room " + std::to_string(m_room.id));
    // Must come before refresh() below, which gets the clip back through panel().
    panel(clip);
    clip->stop();
    if (content()) labelButton(content()->getChildByName("backBtn"), "IDS_TAVI_BACK");
    if (auto buy = clip->getChildByNameAs<rt::MovieClip>("buyBtn")) {
        labelButton(buy, "IDS_TAVI_BUY");
        // Called without a key, so buyItem opens on the first item.
        m_buy = addButtonInstance(buy, [this](rt::Event&) { buyItem(); });
    }
    if (auto play = clip->getChildByNameAs<rt::MovieClip>("playBtn")) {
        labelButton(play, "IDS_TAVI_PLAY");
        m_play = addButtonInstance(play, [this](rt::Event&) {
            // The id and the hook are copied out first because close() may end the popup's life,
            // and m_room and m_hooks with it. The room is started only after the popup is gone.
            const std::int32_t id = m_room.id;
            const auto playRoom = m_hooks.playRoom;
            close();
            if (playRoom) playRoom(id);
        });
    }
    if (auto view = clip->getChildByNameAs<rt::DisplayObjectContainer>("countdown")) {
        m_countdownView = view;
        // The popup owns the countdown, so a strong pointer in its callback would be a cycle that
        // keeps both alive.
        std::weak_ptr<RescueCollectionPopup> weak = std::static_pointer_cast<RescueCollectionPopup>(shared_from_this());
        // The end date is scaled by 1000, so 5000 becomes 5000000; the cast to double comes first,
        // so the product is not formed in the field's own type.
        m_countdown = std::make_unique<fw::Countdown>(
            fw::AppContext::current().loop(), static_cast<double>(m_room.endDate) * 1000.0,
            [weak](const fw::Countdown::Remaining& left) {
                auto self = weak.lock();
                if (auto v = self ? self->m_countdownView.lock() : nullptr) fw::writeCountdownDigits(*v, left);
            },
            0, fw::countdownUnits(*view), m_hooks.clock);
    }
    refresh();
}

// Matches the drawn children to the items by name and repaints each one. It may run any number of
// times, because listeners are added only on the first pass.
void RescueCollectionPopup::refresh() {
    auto clip = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(panel());
    if (!clip) return;
    const auto items = m_hooks.items ? m_hooks.items(m_room.id) : std::vector<eco::CollectionItemPtr>{};
    for (const auto& item : items) {
        auto child = clip->getChildByName(item->key);
        // An item that the art does not draw is skipped here, though buyItem can still list it.
        if (!child) continue;
        const bool owned = (m_hooks.count ? m_hooks.count(item->key) : 0) > 0;
        // The whole filter list is replaced each time, so an item bought since the last pass loses
        // its grey.
        child->setFilters(owned ? rt::FilterList{} : rt::FilterList{fw::DisplayUtil::desaturateFilter()});
        // The insert reports false for a key already wired. Without this, a second refresh would
        // add a second click listener and one click would open the item popup twice.
        if (!m_wired.insert(item->key).second) continue;
        if (auto sprite = std::dynamic_pointer_cast<rt::Sprite>(child)) {
            sprite->setButtonMode(true);
            sprite->setUseHandCursor(true);
        }
        // The child holds these listeners, so a strong pointer to it inside them would keep it
        // alive for good.
        std::weak_ptr<rt::DisplayObject> weakChild = child;
        child->addEventListener(rt::MouseEvent::CLICK, lifetime(), [this, key = item->key](rt::Event&) { buyItem(key); });
        child->addEventListener(rt::MouseEvent::ROLL_OVER, lifetime(), [weakChild](rt::Event&) {
            if (auto c = weakChild.lock()) c->setScaleX(1.1), c->setScaleY(1.1);
        });
        child->addEventListener(rt::MouseEvent::ROLL_OUT, lifetime(), [weakChild](rt::Event&) {
            if (auto c = weakChild.lock()) c->setScaleX(1), c->setScaleY(1);
        });
    }
    // Runs after the repaint, so a purchase that completes a collection is noticed on the refresh
    // that follows it.
    if (m_hooks.checkCompleted) m_hooks.checkCompleted();
}

void RescueCollectionPopup::buyItem(const std::string& key) {
    auto items = m_hooks.items ? m_hooks.items(m_room.id) : std::vector<eco::CollectionItemPtr>{};
    if (items.empty()) return;
    // Index 0 stands unless a key matches. The loop does not stop at a match, so for the keys a,
    // b, c, b a request for b gives index 3.
    std::size_t index = 0;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (!key.empty() && items[i]->key == key) index = i;
    // The item popup may outlive this one; its callback then finds nothing to lock and does
    // nothing.
    std::weak_ptr<RescueCollectionPopup> weak = std::static_pointer_cast<RescueCollectionPopup>(shared_from_this());
    if (m_hooks.openItem)
        m_hooks.openItem(std::move(items), index, [weak] {
            if (auto self = weak.lock()) self->refresh();
        });
}

void RescueCollectionPopup::destroy() {
    // Stopped before anything is released, so no tick writes digits into a panel that is being
    // taken down.
    if (m_countdown) m_countdown->stop();
    m_countdown.reset();
    m_buy.reset();
    m_play.reset();
    SinglePanelPopup::destroy();
}

} // namespace store
