#include "lobby/MainButton.h"

#include "framework/dev/Dev.h"
#include "framework/screens/UIManager.h"
#include "lobby/MainMenuMgr.h"
#include "lobby/Notices.h"

namespace lobby {

namespace {

bool hasLabel(const rt::MovieClip& clip, const std::string& label) {
    for (const auto& l : clip.currentLabels())
        if (l.name == label) return true;
    return false;
}

} // namespace

MainButton::MainButton(std::shared_ptr<rt::MovieClip> clip, int index, Mastery mastery)
    : m_clip(std::move(clip)), m_index(index), m_pos(index), m_mastery(std::move(mastery)) {
    if (!m_clip) return;
    m_clip->setMouseEnabled(false);
    m_clip->stop();
    const std::int32_t room = MainMenuMgr::doorPos(index);
    if (room < 0)
        m_clip->setVisible(false);
    else
        setDoor(room);
}

void MainButton::setDoor(std::int32_t roomId) {
    m_room = roomId;
    if (!m_clip) return;
    const std::string label = "d" + std::to_string(roomId);
    if (hasLabel(*m_clip, label)) {
        m_clip->gotoAndStop(label);
    } else {
        fw::Dev::log("Error in MainButton.setDoor: " + std::to_string(roomId));
        if (auto notice = AssetFail::make("Error in MainButton.setDoor: " + std::to_string(roomId), 5000))
            fw::UIManager::i()->addPopUpScreen(notice);
    }
    if (auto button = m_clip->getChildByNameAs<rt::MovieClip>("button")) button->gotoAndStop(std::string("normal"));
    m_clip->setVisible(true);
    MainMenuMgr::setDoorPos(m_index, roomId);
    setNew(false);
    if (auto tag = m_clip->getChildByNameAs<rt::MovieClip>("masteredTag")) {
        bool mastered = false;
        if (m_mastery && roomId != 400) {
            const auto [owned, total] = m_mastery(roomId);
            mastered = owned >= total;
        }
        tag->gotoAndStop(std::string(mastered ? "disable" : "hidden"));
    }
}

void MainButton::setNew(bool on) {
    if (!m_clip) return;
    if (auto button = m_clip->getChildByNameAs<rt::DisplayObjectContainer>("button"))
        if (auto word = button->getChildByName("new_word")) word->setVisible(on);
}

void MainButton::setMask(bool on) {
    if (!m_clip) return;
    for (const char* name : {"maskBtns", "maskBtnSlots"})
        if (auto mask = m_clip->getChildByName(name)) mask->setVisible(on);
    if (auto tag = m_clip->getChildByNameAs<rt::MovieClip>("masteredTag")) {
        const std::string now = tag->currentLabel();
        if (!on && now == "disable") tag->gotoAndStop(std::string("enable"));
        if (on && now == "enable") tag->gotoAndStop(std::string("disable"));
    }
}

} // namespace lobby
