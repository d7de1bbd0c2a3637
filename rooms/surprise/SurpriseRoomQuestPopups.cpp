/*
 * Shows three quest popups made from library art: today's quest, the completion notice and the
 * help page. Their open functions share openFrom, which builds the popup, centres it and hands it
 * to the UIManager, or returns null. Each init fills the texts and wires the buttons from the
 * shared services, where the manager and the callbacks may be absent. Buttons end in close, which
 * takes the popup down once and may let the lobby continue.
 */
#include "rooms/surprise/SurpriseRoomQuestPopups.h"

#include "framework/dev/Dev.h"
#include "framework/display/LibraryContent.h"
#include "framework/screens/StagePlacement.h"
#include "framework/screens/UIManager.h"
#include "runtime/display/TextField.h"

namespace rooms {

namespace {

std::shared_ptr<rt::TextField> field(const std::shared_ptr<rt::DisplayObjectContainer>& content, const std::string& name) {
    return content ? content->getChildByNameAs<rt::TextField>(name) : nullptr;
}

// A button's caption: its own "labelTxt" (or "text") field.
void setCaption(const std::shared_ptr<rt::DisplayObjectContainer>& content, const std::string& button, const std::string& text) {
    auto clip = content ? content->getChildByNameAs<rt::DisplayObjectContainer>(button) : nullptr;
    if (!clip) return;
    // Both names are tried without stopping at the first, so a button that has both fields gets
    // the caption in both.
    for (const char* name : {"labelTxt", "text"})
        if (auto label = clip->getChildByNameAs<rt::TextField>(name)) label->setText(text);
}

} // namespace

// Null means that no popup was added. Without a UI manager or services it returns quietly; when
// building throws, the error is logged and the short text is shown as a notice. Callers must check
// the result.
template <class T>
std::shared_ptr<T> QuestPopupBase::openFrom(const char* symbol, std::shared_ptr<const QuestPopupServices> services,
                                            const char* failText) {
    fw::UIManager* manager = fw::UIManager::i();
    if (!manager || !services) return nullptr;
    std::shared_ptr<T> popup;
    try {
        popup = fw::create<T>(fw::fromLibrary(LIBRARY, symbol, manager->popupContainer), services);
    } catch (const std::exception& e) {
        fw::Dev::log(std::string(failText) + ": " + e.what());
        if (services->notice) services->notice(failText, NOTICE_MS);
        return nullptr;
    }
    // Its art is drawn for one stage: on each its panel stands in the
    // middle and its shade covers the whole stage.
    fw::centreNamedPanelOnStage(popup->content().get(), "shade");
    // The popup is added after it has been centred, so it does not appear at its unplaced
    // position.
    manager->addPopUpScreen(popup);
    return popup;
}

void QuestPopupBase::setText(const std::string& name, const std::string& text) {
    if (auto f = field(m_content, name)) f->setText(text);
}

// A missing field and an empty one both give an empty string, so the result cannot tell them
// apart.
std::string QuestPopupBase::textOf(const std::string& name) const {
    auto f = field(m_content, name);
    return f ? f->text() : std::string();
}

void QuestPopupBase::close() {
    // Makes a second close harmless: the popup is removed once and the lobby continued once.
    if (m_closed) return;
    m_closed = true;
    // Removing the popup may drop the last reference to it and its members with it, so the
    // services are held locally and nothing after the removal touches this object.
    std::shared_ptr<const QuestPopupServices> services = m_services;
    if (auto* manager = fw::UIManager::i())
        manager->removePopupScreen(std::static_pointer_cast<fw::BaseUIScreen>(shared_from_this()));
    if (services->inMainMenu && services->inMainMenu() && services->continueLobby) services->continueLobby();
}

// ---- today's quest ----

std::shared_ptr<SurpriseRoomQuestPopup> SurpriseRoomQuestPopup::open(std::shared_ptr<const QuestPopupServices> services) {
    return openFrom<SurpriseRoomQuestPopup>(SYMBOL, std::move(services));
}

void SurpriseRoomQuestPopup::init() {
    QuestPopupBase::init();
    if (!m_content) return;
    SurpriseRoomQuestManager* m = m_services->manager;
    // Without a manager the popup still opens, with a default quest's texts and zero counts.
    const QuestData q = m ? m->quest() : QuestData{};
    setText("questTitle", "Today's Quest!");
    setText("desc", q.description);
    setText("room_name", q.roomName);
    const std::uint32_t progress = m ? m->quests().getBingoCount(q.id) : 0;
    setText("bingo_completed", std::to_string(progress) + " / " + std::to_string(q.target));
    const int done = m ? m->getQuestCompletedCountForADay() : 0;
    // The day's limit comes from the quests when there is a manager and otherwise from the default
    // quest, so with 1 done of 3 the field reads "1 / 3".
    const int most = m ? m->quests().maxPlayableCount : q.playableCount;
    setText("quest_completed", std::to_string(done) + " / " + std::to_string(most));
    setCaption(m_content, "continueBtn", "Play!");
    addButton("continueBtn", [this](rt::Event&) { play(); });
    addButton("closeBtn", [this](rt::Event&) { close(); });
    addButton("infoicon", [this](rt::Event&) {
        if (m_services->openHelp) m_services->openHelp(std::static_pointer_cast<fw::BaseUIScreen>(shared_from_this()));
    });
}

void SurpriseRoomQuestPopup::play() {
    SurpriseRoomQuestManager* m = m_services->manager;
    if (!m) return;
    // At the day's limit the player gets a notice and the popup stays open.
    if (m->checkQuestAlreadyCompleted()) {
        if (m_services->notice) m_services->notice(LIMIT_TEXT, NOTICE_MS);
        return;
    }
    // The room is started first, so the main menu check in close sees the state that playRoom
    // left. close comes last because it may release this object.
    if (m_services->playRoom) m_services->playRoom(m->surpriseRoom());
    close();
}

// ---- the completion notice ----

std::shared_ptr<SurpriseRoomQuestCompletedPopup> SurpriseRoomQuestCompletedPopup::open(
    std::shared_ptr<const QuestPopupServices> services) {
    return openFrom<SurpriseRoomQuestCompletedPopup>(SYMBOL, std::move(services));
}

void SurpriseRoomQuestCompletedPopup::init() {
    QuestPopupBase::init();
    if (!m_content) return;
    SurpriseRoomQuestManager* m = m_services->manager;
    const QuestData q = m ? m->quest() : QuestData{};
    setText("questTitle", "Quest Progress");
    const int done = m ? m->getQuestCompletedCountForADay() : 0;
    const int most = m ? m->quests().maxPlayableCount : q.playableCount;
    // With 2 done of 3 this reads "2 / 3  Completed".
    setText("desc2", std::to_string(done) + " / " + std::to_string(most) + "  Completed");
    setText("rewards", "Rewards: " + std::to_string(q.reward) + " " + SurpriseRoomQuests::QUEST_CURRENCY);
    setCaption(m_content, "continueBtn", "Continue");
    addButton("continueBtn", [this](rt::Event&) { close(); });
    addButton("closeBtn", [this](rt::Event&) { close(); });
}

// ---- the help page ----

std::shared_ptr<SurpriseRoomQuestHelpPopup> SurpriseRoomQuestHelpPopup::open(std::shared_ptr<const QuestPopupServices> services,
                                                                         std::weak_ptr<fw::BaseUIScreen> explained) {
    auto help = openFrom<SurpriseRoomQuestHelpPopup>(SYMBOL, std::move(services), HELP_FAIL_TEXT);
    // If the help could not be built, this returns before the explained page is hidden, so the
    // player keeps that page.
    if (!help || !help->content()) return help;
    auto under = explained.lock();
    // The page is remembered just when it was visible and is hidden here. One that was already
    // hidden is left out, so destroy will not bring it up.
    if (under && under->content() && under->content()->visible()) {
        under->content()->setVisible(false);
        help->m_explained = under;
    }
    return help;
}

void SurpriseRoomQuestHelpPopup::destroy() {
    // The page is held weakly: if it was destroyed while the help was open, the lock gives null
    // and there is nothing to restore.
    if (auto under = m_explained.lock(); under && under->content()) under->content()->setVisible(true);
    // After the reset a repeated destroy does not show the page again.
    m_explained.reset();
    QuestPopupBase::destroy();
}

void SurpriseRoomQuestHelpPopup::init() {
    QuestPopupBase::init();
    if (!m_content) return;
    setCaption(m_content, "continueBtn", "Continue");
    addButton("continueBtn", [this](rt::Event&) { close(); });
    addButton("closeBtn", [this](rt::Event&) { close(); });
}

} // namespace rooms
