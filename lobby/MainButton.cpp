#include "lobby/MainButton.h"

#include "framework/dev/Dev.h"
#include "framework/screens/UIManager.h"
#include "framework/ui/Label.h"
#include "lobby/MainMenuMgr.h"
#include "lobby/Notices.h"
#include "lobby/RoomLock.h"
#include "runtime/display/TextField.h"

namespace lobby {

namespace {

bool hasLabel(const rt::MovieClip& clip, const std::string& label) {
    for (const auto& l : clip.currentLabels())
        if (l.name == label) return true;
    return false;
}

// The badge's place on the door art (150 x 190): across its middle, below
// the title, so the room's name stays readable beside the lock.
constexpr double kLockX = 7, kLockY = 74, kLockWidth = 136, kLockHeight = 60;

} // namespace

std::string doorPicturePath(std::int32_t roomId) {
    return "mobile/btn_main/btn_main_" + std::to_string(roomId) + "_carrousel.png";
}

MainButton::MainButton(std::shared_ptr<rt::MovieClip> clip, int index, Mastery mastery, DoorPictures pictures,
                       LockLevel lockLevel)
    : m_clip(std::move(clip)), m_index(index), m_pos(index), m_mastery(std::move(mastery)), m_pictures(std::move(pictures)),
      m_lockLevel(std::move(lockLevel)) {
    if (!m_clip) return;
    m_clip->setMouseEnabled(false);
    m_clip->stop();
    const std::int32_t room = MainMenuMgr::doorPos(index);
    if (room < 0)
        m_clip->setVisible(false);
    else
        setDoor(room);
}

MainButton::~MainButton() { dropPicture(); }

void MainButton::dropPicture() {
    if (!m_picture) return;
    m_picture->destroy(true);
    if (const auto& spinner = m_picture->spinner(); spinner && spinner->parent()) spinner->parent()->removeChild(*spinner);
    m_picture.reset();
}

// The door of a downloaded room: the "holder" frame with its placeholder
// hidden, "Loading" and a spinner until the picture from the content store
// is there. A picture that does not come leaves both in place.
void MainButton::showDownloaded(std::int32_t roomId) {
    m_clip->gotoAndStop(std::string("holder"));
    auto button = m_clip->getChildByNameAs<rt::DisplayObjectContainer>("button");
    if (!button) return;
    if (button->numChildren() > 0) button->getChildAt(0)->setVisible(false);
    if (auto label = button->getChildByNameAs<rt::TextField>("text_room")) label->setText("Loading");
    // The name in the built-in doors' own title field. Until the rooms' data
    // knows the room the field stays off, not empty: the doors are set again
    // once that data is processed.
    if (auto title = m_clip->getChildByNameAs<rt::TextField>("title")) {
        const std::string name = m_pictures.name ? m_pictures.name(roomId) : std::string();
        title->setText(name);
        title->setVisible(!name.empty());
    }
    const double w = button->width(), h = button->height();
    m_picture = std::make_shared<fw::LoadingImage>(doorPicturePath(roomId), button, 0, 0, false);
    if (const auto& spinner = m_picture->spinner(); spinner && spinner->parent() == button.get())
        spinner->setPosition(w / 2, h / 2);
}

void MainButton::setDoor(std::int32_t roomId) {
    m_room = roomId;
    if (!m_clip) return;
    dropPicture();
    const std::string label = "d" + std::to_string(roomId) + (m_pictures.mode ? m_pictures.mode(roomId) : std::string());
    // The pattern and pets rooms keep their built-in doors.
    const bool downloaded = roomId != 13 && roomId != 14 && m_pictures.downloaded && m_pictures.downloaded(roomId) &&
                            hasLabel(*m_clip, "holder");
    if (downloaded) {
        showDownloaded(roomId);
    } else if (hasLabel(*m_clip, label)) {
        m_clip->gotoAndStop(label);
    } else {
        fw::Dev::log("Error in MainButton.setDoor: " + std::to_string(roomId));
        if (auto notice = AssetFail::make("Error in MainButton.setDoor: " + std::to_string(roomId), 5000))
            fw::UIManager::i()->addPopUpScreen(notice);
    }
    if (!downloaded)
        if (auto button = m_clip->getChildByNameAs<rt::MovieClip>("button")) {
            button->gotoAndStop(std::string("normal"));
            if (auto roomText = button->getChildByNameAs<rt::TextField>("text_room")) roomText->setText("");
            if (button->numChildren() > 0) button->getChildAt(0)->setVisible(true);
        }
    m_clip->setVisible(true);
    MainMenuMgr::setDoorPos(m_index, roomId);
    setNew(false);
    if (auto tag = m_clip->getChildByNameAs<rt::MovieClip>("masteredTag")) {
        bool mastered = false;
        if (m_mastery && roomId != 400) {
            const auto [owned, total] = m_mastery(roomId);
            // A room with no collection items has nothing to master.
            mastered = total > 0 && owned >= total;
        }
        tag->gotoAndStop(std::string(mastered ? "disable" : "hidden"));
    }
    m_lockedBelow = m_lockLevel && roomId >= 0 ? m_lockLevel(roomId) : 0;
    showLock();
}

void MainButton::showLock() {
    const bool shown = m_lockedBelow > 0 && m_masked;
    if (!m_lock && !shown) return;
    if (!m_lock) {
        m_lock = rt::make<rt::Sprite>();
        m_lock->setName(LOCK_TAG);
        m_lock->setMouseEnabled(false);
        m_lock->setMouseChildren(false);
        m_lock->setPosition(kLockX, kLockY);
        auto& g = m_lock->graphics();
        g.beginFill(0x1B1F3A, 0.88);
        g.drawRoundRect(0, 0, kLockWidth, kLockHeight, 14, 14);
        g.endFill();
        g.lineStyle(2, 0xFFD43B, 0.8);
        g.drawRoundRect(0, 0, kLockWidth, kLockHeight, 14, 14);
        m_lock->addChild(fw::centredLabel(17, kLockWidth, 17 + 10, 5));
        m_lock->addChild(fw::centredLabel(12, kLockWidth, 12 + 10, 32));
    }
    // The frame change of a new room may have dropped it: it goes on top again.
    if (m_lock->parent() != m_clip.get() || m_clip->getChildIndex(*m_lock) != m_clip->numChildren() - 1) {
        if (m_lock->parent()) m_lock->parent()->removeChild(*m_lock);
        m_clip->addChild(m_lock);
    }
    if (m_lockedBelow > 0) {
        std::static_pointer_cast<rt::TextField>(m_lock->getChildAt(0))->setText(roomLockedWord());
        std::static_pointer_cast<rt::TextField>(m_lock->getChildAt(1))->setText(unlockAtLevelText(m_lockedBelow));
    }
    m_lock->setVisible(shown);
}

void MainButton::setNew(bool on) {
    if (!m_clip) return;
    if (auto button = m_clip->getChildByNameAs<rt::DisplayObjectContainer>("button"))
        if (auto word = button->getChildByName("new_word")) word->setVisible(on);
}

void MainButton::setMask(bool on) {
    if (!m_clip) return;
    m_masked = on;
    showLock();
    for (const char* name : {"maskBtns", "maskBtnSlots"})
        if (auto mask = m_clip->getChildByName(name)) mask->setVisible(on);
    if (auto tag = m_clip->getChildByNameAs<rt::MovieClip>("masteredTag")) {
        const std::string now = tag->currentLabel();
        if (!on && now == "disable") tag->gotoAndStop(std::string("enable"));
        if (on && now == "enable") tag->gotoAndStop(std::string("disable"));
    }
}

} // namespace lobby
