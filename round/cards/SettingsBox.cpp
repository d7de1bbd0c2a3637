/*
 * Builds the in-room settings clip, wraps its named children as buttons and turns their clicks
 * into hook calls. The constructor does all the wiring and leaves the box closed; `openBox` and
 * `closeBox` then swap the two toggle buttons and attach or detach the drop-down. A switch click
 * writes the choice through the hooks, and `refreshSoundButtons` reads it back, so the buttons
 * follow the stored state, not the argument. Each callback hook is optional and tested before its
 * call. One stage listener closes an open box when a click lands outside it.
 */
#include "round/cards/SettingsBox.h"

#include "framework/context/AppContext.h"
#include "round/cards/InRoomClip.h"
#include "runtime/core/DebugOut.h"
#include "runtime/display/Event.h"
#include "runtime/display/Stage.h"

namespace bingo::round {

namespace {
constexpr const char* ON_BTN = "settingsOnBtn";
constexpr const char* OFF_BTN = "settingsOffBtn";
} // namespace

SettingsBox::SettingsBox(SettingsBoxHooks hooks, const std::string& library) : m_hooks(std::move(hooks)) {
    std::string error;
    // On failure `m_content` stays null, and `openBox`, `closeBox` and `refreshSoundButtons`
    // return early on that.
    m_content = makeInRoomClip(library, CLIP, {m_hooks.mobile, true}, &error);
    if (!m_content) {
        rt::debugOut("SettingsBox: " + error);
        if (m_hooks.assetFail) m_hooks.assetFail(FAILURE, FAILURE_MS);
        // This runs while the constructor is still working, so the hook can't rely on a finished
        // box.
        if (m_hooks.leaveRoom) m_hooks.leaveRoom();
        return;
    }
    // The in-room clip maker makes a picture; this one is pressed.
    m_content->setMouseEnabled(true);
    m_content->setMouseChildren(true);
    makeButton(*m_content, "lobbyBtn", [this] { onLobbyClick(); });
    makeButton(*m_content, ON_BTN, [this] { openBox(); });
    makeButton(*m_content, OFF_BTN, [this] { closeBox(); });
    // This pointer keeps the drop-down alive while `closeBox` has it off the display list.
    m_dropDown = m_content->getChildByNameAs<rt::DisplayObjectContainer>("settingsBoxMc");
    if (m_dropDown) {
        makeButton(*m_dropDown, "helpBtn", [this] {
            if (m_hooks.openHelp) m_hooks.openHelp();
        });
        makeButton(*m_dropDown, "soundEnableBtn", [this] { setSound(true); });
        makeButton(*m_dropDown, "soundDisableBtn", [this] { setSound(false); });
        makeButton(*m_dropDown, "musicEnableBtn", [this] { setMusic(true); });
        makeButton(*m_dropDown, "musicDisableBtn", [this] { setMusic(false); });
    } else {
        rt::debugOut("SettingsBox: the clip has no drop-down box \"settingsBoxMc\"");
    }
    m_stage = m_hooks.stage;
    // A stage given in the hooks wins over the current one. With neither, clicks elsewhere don't
    // close the box.
    if (!m_stage && fw::AppContext::exists()) m_stage = &fw::AppContext::current("SettingsBox").stage();
    if (m_stage)
        m_stageListener = m_stage->addEventListener(rt::MouseEvent::CLICK, m_life, [this](rt::Event& e) { stageClick(e); });
    closeBox();
    // This also calls `roomTrack`, so building the box already resumes or pauses the room's track.
    refreshSoundButtons();
}

SettingsBox::~SettingsBox() {
    // The click handlers capture `this`, so their lifetime ends before the buttons are destroyed.
    m_life.reset();
    for (auto& [name, b] : m_buttons) b->destroy();
}

std::shared_ptr<fw::BingoButton> SettingsBox::makeButton(rt::DisplayObjectContainer& parent, const char* name,
                                                         std::function<void()> onClick) {
    auto clip = parent.getChildByNameAs<rt::MovieClip>(name);
    if (!clip) {
        rt::debugOut(std::string("SettingsBox: no button \"") + name + "\"");
        return nullptr;
    }
    // The drop-down's buttons leave the stage with it whenever it closes.
    fw::ButtonOptions options;
    options.autoDestroy = false;
    auto made = fw::create<fw::BingoButton>(fw::PropertySet::withContent(clip), false, false, options);
    made->addEventListener(rt::MouseEvent::CLICK, m_life, [fn = std::move(onClick)](rt::Event&) { fn(); });
    m_buttons[name] = made;
    return made;
}

std::shared_ptr<fw::BingoButton> SettingsBox::button(const std::string& name) const {
    auto it = m_buttons.find(name);
    return it == m_buttons.end() ? nullptr : it->second;
}

// Visibility and enabling change together, so a hidden button isn't left enabled. A name the art
// lacks is ignored, which lets callers skip the check.
void SettingsBox::showButton(const char* name, bool on) const {
    if (auto b = button(name); b && b->content()) {
        b->content()->setVisible(on);
        b->setEnabled(on);
    }
}

void SettingsBox::openBox() {
    if (!m_content) return;
    m_open = true;
    showButton(ON_BTN, false);
    showButton(OFF_BTN, true);
    if (m_dropDown) {
        // The parent test keeps a second `openBox` from adding the box again.
        if (!m_dropDown->parent()) m_content->addChild(m_dropDown);
        m_dropDown->setVisible(true);
    }
    refreshSoundButtons();
}

void SettingsBox::closeBox() {
    if (!m_content) return;
    m_open = false;
    showButton(ON_BTN, true);
    showButton(OFF_BTN, false);
    if (m_dropDown && m_dropDown->parent()) m_dropDown->parent()->removeChild(*m_dropDown);
}

// True when the click's target is the area itself or lies anywhere inside it; a null area gives
// false.
bool SettingsBox::hits(const rt::Event& event, const std::shared_ptr<rt::DisplayObjectContainer>& area) const {
    auto* target = dynamic_cast<rt::DisplayObject*>(event.target());
    return area && target && (target == area.get() || area->contains(*target));
}

void SettingsBox::stageClick(rt::Event& event) {
    if (!m_open) return;
    // The toggle buttons lie outside the drop-down, so they need their own test. Otherwise the
    // click that opens the box could reach the stage with `m_open` already true and close it
    // again.
    auto offButton = button(OFF_BTN), onButton = button(ON_BTN);
    if (hits(event, m_dropDown) || (offButton && hits(event, offButton->content())) ||
        (onButton && hits(event, onButton->content())))
        return;
    closeBox();
}

void SettingsBox::refreshSoundButtons() {
    if (!m_content) return;
    // Without a reader the choice counts as on.
    const bool sound = m_hooks.soundEnabled ? m_hooks.soundEnabled() : true;
    const bool music = m_hooks.musicEnabled ? m_hooks.musicEnabled() : true;
    // Each pair shows the action still possible: with sound off, only "soundEnableBtn" is visible.
    showButton("soundEnableBtn", !sound);
    showButton("soundDisableBtn", sound);
    showButton("musicEnableBtn", !music);
    showButton("musicDisableBtn", music);
    if (m_hooks.roomTrack) m_hooks.roomTrack(music);
}

// The choice is stored before `save` runs, so the save includes it, and the refresh comes last
// because it reads the choice back. Only switching off is tracked.
void SettingsBox::setSound(bool on) {
    if (m_hooks.storeSound) m_hooks.storeSound(on);
    if (m_hooks.effects) m_hooks.effects(on);
    if (m_hooks.save) m_hooks.save();
    if (!on && m_hooks.track) m_hooks.track(SWITCH_OFF_EVENT, {{"object_set_off", "SN"}});
    refreshSoundButtons();
}

void SettingsBox::setMusic(bool on) {
    if (m_hooks.storeMusic) m_hooks.storeMusic(on);
    if (m_hooks.music) m_hooks.music(on);
    if (m_hooks.save) m_hooks.save();
    if (m_hooks.musicManager) m_hooks.musicManager(on);
    if (!on && m_hooks.track) m_hooks.track(SWITCH_OFF_EVENT, {{"object_set_off", "MS"}});
    refreshSoundButtons();
}

void SettingsBox::lobbyVisible(bool value) {
    m_lobbyEnabled = value;
    if (auto b = button("lobbyBtn")) b->setEnabled(value);
}

void SettingsBox::onLobbyClick() {
    // The placement request goes out before the extra-balls test, so it is sent even when the
    // click then does nothing more.
    if (m_hooks.mobile && !m_hooks.amazon && m_hooks.contentRequest) m_hooks.contentRequest(LOBBY_PLACEMENT);
    if (m_hooks.extraBallsRunning && m_hooks.extraBallsRunning()) return;
    if (m_hooks.resetBoardWhilePlaying) m_hooks.resetBoardWhilePlaying();
    if (m_hooks.roundOverInterstitial) m_hooks.roundOverInterstitial();
    closeBox();
    if (m_hooks.swipeTutorialCleanup) m_hooks.swipeTutorialCleanup();
    // Leaving comes last; no member is used after it.
    if (m_hooks.leaveRoom) m_hooks.leaveRoom();
}

} // namespace bingo::round
