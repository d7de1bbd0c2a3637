/*
 * Builds the two story popups and runs them from opening to continuation. The intro popup only
 * waits for a button. The cut-scene fills its art from a CutsceneRequest in init; proceed then
 * either finishes or, when the last suspect is guilty, turns the same popup into the solved stage,
 * where collect pays the tickets and plays the ticket animation before finishing. The flags
 * m_solved and m_collecting keep these steps in order and stop each from running twice. Parts
 * missing from the art are skipped, and the story goes on without them.
 */
#include "rooms/mystery/MysteryPopups.h"

#include <sstream>

#include "framework/controls/CheckBox.h"
#include "framework/dev/Dev.h"
#include "framework/display/ClipUtil.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"

namespace rooms::mystery {

namespace {

constexpr const char* LIBRARY_STEM = "mystery";

bool firstRoom(int roomId) { return roomId == IntroPopup::FIRST_MYSTERY_ROOM; }

int currentRoom(const StoryPopupServices& s) { return s.currentRoomId ? s.currentRoomId() : -1; }

// The art of a story popup; empty (logged) when the library lacks it.
fw::PropertySet storyArt(const std::string& stem, int roomId) {
    // A failed lookup is only logged. The popup is still constructed with what popupArt returned,
    // and init later deals with missing content.
    std::string error;
    fw::PropertySet art = eco::popupArt(storyLibrary(roomId), storySymbol(stem, roomId), &error);
    if (!error.empty()) fw::Dev::log("mystery room popup " + storySymbol(stem, roomId) + ": " + error);
    return art;
}

// A button's caption: its own "labelTxt" or "text" field.
void captionOf(rt::DisplayObjectContainer* button, const std::string& text) {
    // Callers pass the result of a lookup directly, so a null button is normal here. If both field
    // names exist, both get the text.
    if (!button) return;
    for (const char* name : {"labelTxt", "text"})
        if (auto label = button->getChildByNameAs<rt::TextField>(name)) label->setText(text);
}

} // namespace

// Room 331 gives "mystery_331", while the first mystery room gives plain "mystery".
std::string storyLibrary(int roomId) {
    return firstRoom(roomId) ? LIBRARY_STEM : std::string(LIBRARY_STEM) + "_" + std::to_string(roomId);
}

std::string storySymbol(const std::string& stem, int roomId) {
    return firstRoom(roomId) ? stem : stem + "_" + std::to_string(roomId);
}

// ---- the story intro ----

IntroPopup::IntroPopup(int roomId, std::function<void()> callback)
    : eco::RewardPopup(storyArt("popup", roomId)), m_callback(std::move(callback)) {}

void IntroPopup::init() {
    eco::RewardPopup::init();
    if (!content()) return close();
    for (const char* name : {"continueBtn", "closeBtn"}) addButton(name, [this](rt::Event&) { close(); });
    captionOf(content()->getChildByNameAs<rt::DisplayObjectContainer>("continueBtn").get(), eco::localeText("IDS_TAVI_CONTINUE"));
}

// Both buttons and the missing-art path in init lead here; the guard keeps the callback from
// running a second time.
void IntroPopup::close() {
    if (closed()) return;
    finishWith(m_callback);
}

// ---- the cut-scene ----

CutscenePopup::CutscenePopup(std::shared_ptr<const StoryPopupServices> services, CutsceneRequest request)
    : eco::RewardPopup(storyArt("cutscene_Popup", services && services->currentRoomId ? services->currentRoomId() : -1)),
      m_s(std::move(services)), m_r(std::move(request)) {}

// Each caller casts the result and tests it, so a missing child and one of the wrong type are
// handled alike: that part is left out.
std::shared_ptr<rt::DisplayObject> CutscenePopup::find(const std::string& path) const {
    return fw::ClipUtil::childAtPath(content(), path);
}

std::string CutscenePopup::textOf(const std::string& path) const {
    auto field = std::dynamic_pointer_cast<rt::TextField>(find(path));
    return field ? field->text() : std::string();
}

std::string CutscenePopup::frameOf(const std::string& path) const {
    auto clip = std::dynamic_pointer_cast<rt::MovieClip>(find(path));
    return clip ? clip->currentFrameLabel() : std::string();
}

// A frame is given by label or by number. On the non-mobile path an unknown label is logged and
// the clip stays as it is, so one missing label does not stop the popup.
void CutscenePopup::showFrame(rt::MovieClip& clip, const fw::FrameRef& frame) const {
    if (m_s && m_s->mobile) fw::GPUTools::stopAtFrame(clip, frame);
    else if (const auto* label = std::get_if<std::string>(&frame)) {
        try {
            clip.gotoAndStop(*label);
        } catch (const std::exception&) {
            fw::Dev::log("mystery room popup: no frame \"" + *label + "\" in " + clip.name());
        }
    } else {
        clip.gotoAndStop(std::get<int>(frame));
    }
}

void CutscenePopup::setCaption(const std::string& button, const std::string& text) {
    captionOf(std::dynamic_pointer_cast<rt::DisplayObjectContainer>(find(button)).get(), text);
}

// Runs at init and again in the solved stage, so the previous wrapper is destroyed before a new
// one is made around the current "shareCheck". The box starts ticked but is enabled only with a
// social connection; a disabled box later means no post at all, whatever its tick says.
void CutscenePopup::setShareBox() {
    if (m_share) destroyChild(m_share);
    m_share.reset();
    auto box = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(find("shareCheck"));
    if (!box) return;
    m_share = createChild<fw::CheckBox>(fw::PropertySet::withContent(box));
    m_share->check();
    m_share->setEnabled(m_s && m_s->socialConnected && m_s->socialConnected());
}

void CutscenePopup::init() {
    eco::RewardPopup::init();
    auto popup = std::dynamic_pointer_cast<rt::MovieClip>(content());
    if (!popup || !m_s) {
        // Without its art the story goes on as if the popup had been closed.
        finishWith(m_r.continuation);
        return;
    }
    // The frame comes first, because a timeline can hold different children on each frame and the
    // lookups below must find those of the chosen one.
    showFrame(*popup, m_r.clue.cutscene());
    for (const char* name : {"closeBtn", "continueBtn"}) addButton(name, [this](rt::Event&) { proceed(); });
    setCaption("continueBtn", eco::localeText("IDS_TAVI_CONTINUE"));
    if (auto title = std::dynamic_pointer_cast<rt::TextField>(find("dialog.title"))) title->setText(m_r.clue.title);
    if (auto text = std::dynamic_pointer_cast<rt::TextField>(find("dialog.text"))) text->setText(m_r.clue.text);
    if (auto stolen = std::dynamic_pointer_cast<rt::MovieClip>(find("stolen_object"))) showFrame(*stolen, m_r.stolenObject);
    setShareBox();
    // Slots are numbered from 1, so suspects[0] fills "suspect_1". The introduction passes all
    // suspects, a clue passes just one.
    for (std::size_t n = 0; n < m_r.suspects.size(); ++n) {
        const Suspect& she = m_r.suspects[n];
        const std::string slot = "suspect_" + std::to_string(n + 1);
        if (auto picture = std::dynamic_pointer_cast<rt::MovieClip>(find(slot + ".picture"))) showFrame(*picture, she.artId);
        if (auto name = std::dynamic_pointer_cast<rt::TextField>(find(slot + ".suspect_name"))) name->setText(she.name);
    }
}

void CutscenePopup::proceed() {
    if (closed() || m_solved) return;
    if (m_share && m_share->enabled()) {
        const auto& post = m_r.introduction ? m_s->postInvestigation : m_s->postInterrogation;
        if (post) post(currentRoom(*m_s), m_share->isChecked());
    }
    // Only the request for the final clue carries a guilty suspect, so the introduction and the
    // earlier clues go straight to finish.
    if (!m_r.suspects.empty() && m_r.suspects.back().isGuilty) return showSolved();
    finish();
}

void CutscenePopup::showSolved() {
    // Set before anything else so that proceed returns early from now on; it is also the
    // precondition collect checks.
    m_solved = true;
    // The old handlers call proceed. They are removed before the frame changes, and closeBtn is
    // then wired again to collect, so closing the solved stage also pays the reward.
    for (const char* name : {"closeBtn", "continueBtn"})
        if (auto button = find(name)) removeButton(button.get());
    if (m_share) destroyChild(m_share);
    m_share.reset();
    if (auto popup = std::dynamic_pointer_cast<rt::MovieClip>(content())) showFrame(*popup, std::string("mysterySolved"));
    if (auto stolen = std::dynamic_pointer_cast<rt::MovieClip>(find("stolen_object"))) showFrame(*stolen, m_r.stolenObject);
    const Suspect* culprit = nullptr;
    for (const auto& she : m_r.suspects)
        if (she.isGuilty) culprit = &she;
    if (auto suspect = std::dynamic_pointer_cast<rt::MovieClip>(find("suspect")); suspect && culprit)
        showFrame(*suspect, culprit->artId);
    // The mask must let clicks through until Collect is pressed; collect turns it back on.
    if (auto mask = std::dynamic_pointer_cast<rt::InteractiveObject>(find("alphaMask"))) mask->setMouseEnabled(false);
    for (const char* name : {"closeBtn", "collectBtn"}) addButton(name, [this](rt::Event&) { collect(); });
    const std::int64_t reward = m_s->ticketsReward ? m_s->ticketsReward() : 0;
    // With a reward of 25, "$$tickets$$" in the localized caption becomes "25".
    setCaption("collectBtn", replaceFirst(eco::localeText("MYSTERY_ROOM_COLLECT_BTN_TEXT"), "$$tickets$$", std::to_string(reward)));
    if (auto ticket = std::dynamic_pointer_cast<rt::MovieClip>(find("collectBtn.ticket"))) showFrame(*ticket, std::string("static"));
    setShareBox();
}

void CutscenePopup::collect() {
    if (closed() || !m_solved || m_collecting) return;
    // The mask takes every click from here on: the reward is paid once.
    m_collecting = true;
    // Read before the credit, since the ending balance reported later is computed as before +
    // reward: 100 and 25 give 125.
    const std::int64_t before = m_s->tickets ? m_s->tickets() : 0;
    const std::int64_t reward = m_s->ticketsReward ? m_s->ticketsReward() : 0;
    const int room = m_r.roomId;
    // The starting balance is recorded before the credit is requested, the ending one only after
    // its save; -1 marks the side not given.
    if (m_s->backup) m_s->backup(room, static_cast<double>(before), -1);
    if (auto mask = std::dynamic_pointer_cast<rt::InteractiveObject>(find("alphaMask"))) mask->setMouseEnabled(true);
    if (auto button = find("closeBtn")) {
        removeButton(button.get());
        button->setVisible(false);
    }
    if (m_share && m_share->enabled() && m_s->postSolved) m_s->postSolved(currentRoom(*m_s), m_share->isChecked());
    if (m_s->addTickets) {
        // The credit is confirmed by its save, maybe after the popup has gone.
        auto services = m_s;
        // Captures the shared services and plain values but not the popup, so the callback stays
        // valid after the popup is destroyed.
        m_s->addTickets(reward, [services, room, before, reward] {
            if (services->backup) services->backup(room, -1, static_cast<double>(before + reward));
        });
    }
    auto ticket = std::dynamic_pointer_cast<rt::MovieClip>(find("collectBtn.ticket"));
    if (ticket) showFrame(*ticket, std::string("anim"));
    if (m_s->mobile) fw::GPUTools::replaceTextfields(content().get());
    auto ani = ticket ? ticket->getChildByNameAs<rt::MovieClip>("ani") : nullptr;
    // Without the animation clip nothing would ever call back, so the ticket display is refreshed
    // and the popup finished right here.
    if (!ani) {
        if (m_s->refreshTickets) m_s->refreshTickets();
        return finish();
    }
    auto self = std::static_pointer_cast<CutscenePopup>(shared_from_this());
    // A weak pointer lets the popup be destroyed during the animation. If it has gone or closed,
    // the callback does nothing.
    fw::ClipUtil::playOnce(ani, [weak = std::weak_ptr<CutscenePopup>(self)](rt::MovieClip&) {
        auto popup = weak.lock();
        if (!popup || popup->closed()) return;
        if (popup->m_s->refreshTickets) popup->m_s->refreshTickets();
        popup->finish();
    });
}

void CutscenePopup::finish() {
    if (closed()) return;
    finishWith(m_r.continuation);
}

} // namespace rooms::mystery
