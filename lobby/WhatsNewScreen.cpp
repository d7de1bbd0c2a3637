/*
 * Builds the news popup from library art, fills it from the selected entry and carries out the
 * player's answer. open creates the screen and runs setUp, which either prepares the page or backs
 * out and lets the lobby go on where that is needed. Both buttons end in dismiss, which acts at
 * most once, records the dismissal and takes the popup off the list. The lobby is reached only
 * through the service hooks.
 */
#include "lobby/WhatsNewScreen.h"

#include <stdexcept>

#include "framework/dev/Dev.h"
#include "framework/display/LibraryContent.h"
#include "framework/locale/Locale.h"
#include "framework/screens/StagePlacement.h"
#include "framework/screens/UIManager.h"
#include "framework/ui/Button.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"

namespace lobby {

namespace {

void run(const std::function<void()>& step) {
    if (step) step();
}

} // namespace

bool WhatsNewScreen::open(WhatsNewServices services) {
    auto* manager = fw::UIManager::i();
    std::shared_ptr<WhatsNewScreen> popup;
    try {
        popup = fw::create<WhatsNewScreen>(fw::fromLibrary(kLibrary, kClass, manager->popupContainer),
                                           std::move(services));
    } catch (const std::exception& e) {
        fw::Dev::log(std::string("Error en whats new: ") + e.what());
        return false;
    }
    // setUp uses the content without checking it, so missing art has to end here.
    if (!popup->content()) return false;
    if (popup->setUp()) manager->addPopUpScreen(popup);
    return true;
}

void WhatsNewScreen::init() { fw::BingoUIScreen::init(); }

// False when the entry names no room or the room is unknown; a missing player level counts as 1.
// It reads the news unchecked, which holds because setUp has already refused a null one.
bool WhatsNewScreen::roomOpen() const {
    const WhatsNew& news = *m_services.news;
    if (news.idRoom() == 0 || !m_services.roomLevel) return false;
    const auto level = m_services.roomLevel(news.idRoom());
    const int player = m_services.playerLevel ? m_services.playerLevel() : 1;
    return level && player >= *level;
}

bool WhatsNewScreen::setUp() {
    // Hidden first, so that each early return below leaves nothing on the stage.
    content()->setVisible(false);
    WhatsNew* news = m_services.news;
    if (!news || (m_services.roomTutorialShowing && m_services.roomTutorialShowing())) return false;
    // Runs before the entry is read, because it can blank the entry's room, on which the button
    // label and the title depend.
    run(m_services.processRooms);
    if (news->image().empty() || !news->enabled()) {
        run(m_services.showTopBar);
        if (m_services.lobbyCurrent && m_services.lobbyCurrent()) run(m_services.lobbyContinue);
        return false;
    }
    if (news->id().empty()) {
        run(m_services.showTopBar);
        return false;
    }
    run(m_services.hideTopBar);
    run(m_services.hideTopSettings);
    content()->setVisible(true);
    if (!news->idSound().empty() && m_services.playSound) m_services.playSound(news->idSound());
    if (auto clip = std::dynamic_pointer_cast<rt::MovieClip>(content())) {
        try {
            clip->gotoAndStop("id_" + news->id());
        } catch (const std::invalid_argument&) {
            // The art has no page for this entry: the first stays.
            fw::Dev::log("whats new: no frame for the entry " + news->id());
            clip->gotoAndStop(1);
        }
    }
    // The entry's page brings its own parts: their locale ids are read
    // again, and the page (drawn for the phones' stage) stands whole in the
    // middle of this stage over a shade of all of it.
    if (const fw::Locale* locale = fw::Locale::i()) locale->localizeScreen(*content());
    if (auto panel = content()->getChildByName("panel"))
        fw::centrePanelOnStage(*content(), *panel, content()->getChildByName("background").get());
    auto mc = content()->getChildByNameAs<rt::DisplayObjectContainer>("mc");
    if (auto playClip = mc ? mc->getChildByNameAs<rt::MovieClip>("playBtn") : nullptr) {
        auto button = addButtonInstance(playClip, [this](rt::Event&) { play(); });
        // The label changes only for a known room above the player's level: with room level 5 and
        // player level 3 it says Continue. An entry without a room keeps the art's own label.
        const auto level = news->idRoom() != 0 && m_services.roomLevel ? m_services.roomLevel(news->idRoom()) : std::nullopt;
        if (button && level && !roomOpen())
            button->setText(fw::Locale::i() ? fw::Locale::i()->getString("WHATS_NEW_CONTINUE_TEXT").value_or("Continue")
                                            : std::string("Continue"));
    }
    if (content()->getChildByName("closeBtn")) addButton("closeBtn", [this](rt::Event&) { close(); });
    if (!news->text().empty() && mc)
        if (auto line = mc->getChildByNameAs<rt::TextField>("txt_roomName")) line->setText(news->text());
    if (auto title = content()->getChildByNameAs<rt::TextField>("roomTitle")) {
        const bool known = news->idRoom() != 0 && m_services.roomName;
        // Without a room the title is emptied, so the text drawn in the art does not show.
        title->setText(known ? m_services.roomName(news->idRoom()) : std::string());
    }
    m_shown = true;
    return true;
}

void WhatsNewScreen::dismiss(bool played) {
    // A second click, or one before setUp has finished, does nothing; otherwise the id would be
    // recorded twice.
    if (m_done || !m_shown) return;
    m_done = true;
    WhatsNew& news = *m_services.news;
    // Read before the hooks below run, since entering a room can change which screen is current.
    const bool lobby = m_services.lobbyCurrent && m_services.lobbyCurrent();
    if (played && roomOpen()) {
        if (m_services.playRoom) m_services.playRoom(news.idRoom());
    } else if (played && lobby) {
        run(m_services.lobbyContinue);
        run(m_services.showTeamBoard);
    }
    if (news.enabled()) news.dismissed();
    // On closing, the lobby goes on only after the dismissal is recorded, so what it starts sees
    // the updated list.
    if (!played && lobby) run(m_services.lobbyContinue);
    run(m_services.showTopBar);
    run(m_services.hideTopSettings);
    remove();
}

void WhatsNewScreen::remove() {
    // This reference keeps the screen alive until the manager has finished removing it.
    auto self = std::static_pointer_cast<fw::BaseUIScreen>(shared_from_this());
    fw::UIManager::i()->removePopupScreen(self);
}

} // namespace lobby
