/*
 * Prepares a screen's content and gives the standard buttons their default actions. init()
 * localizes the art, then wireStandard() turns named children into buttons whose clicks reach the
 * virtual handlers, so a subclass changes an action by overriding its handler. Navigation goes
 * through UIManager, and the main menu and link actions through optional ScreenHooks. The sound
 * handlers store the choice, switch SfxMgr and then refresh the toggles from its state.
 */
#include "framework/screens/BaseScreen.h"

#include "framework/context/AppContext.h"

#include "framework/dev/Dev.h"
#include "framework/dev/EventTracking.h"
#include "framework/dev/SaveAccess.h"
#include "framework/display/GPUTools.h"
#include "framework/locale/Locale.h"
#include "framework/context/ScreenHooks.h"
#include "framework/screens/UIConfig.h"
#include "framework/screens/UIManager.h"
#include "framework/sound/SfxMgr.h"
#include "runtime/display/MovieClip.h"

namespace fw {

namespace {

// Takes a pointer to the UIManager member, so the screen kind is read at the moment of the click
// and may be set after the buttons were wired. With no manager or no kind set, it logs and the
// current screen stays.
void switchTo(const ScreenKind UIManager::*role, const char* roleName) {
    UIManager* manager = UIManager::i();
    if (!manager || !(manager->*role)) {
        Dev::log(std::string("no screen kind is set for ") + roleName);
        return;
    }
    manager->switchScreen(manager->*role);
}

} // namespace

void BaseScreen::init() {
    Component::init();
    if (!m_content) return;
    if (auto* clip = dynamic_cast<rt::MovieClip*>(m_content.get())) clip->stop();
    // Locale::i() throws ContextError when no tables were made, so Locale::create() must have run
    // before a screen with content is initialized.
    if (const Locale* locale = Locale::i()) locale->localizeScreen(*m_content);
    // Runs after localization, so it works on the final texts.
    GPUTools::syncBingoTextfields(m_content.get());
    m_creditsBtn = wireStandard("creditsBtn", &BaseScreen::onCreditsClick);
    m_moreGamesBtn = wireStandard("moreGamesBtn", &BaseScreen::onMoreGamesClick);
    m_backBtn = wireStandard("backBtn", &BaseScreen::onBackClick);
    // Resume shares the back handler, so an override of onBackClick() serves both buttons.
    m_resumeBtn = wireStandard("resumeBtn", &BaseScreen::onBackClick);
    m_helpBtn = wireStandard("helpBtn", &BaseScreen::onHelpClick);
    m_shopBtn = wireStandard("shopBtn", &BaseScreen::onShopClick);
    m_soundEnableBtn = wireStandard("soundEnableBtn", &BaseScreen::onSoundEnableClick);
    m_soundDisableBtn = wireStandard("soundDisableBtn", &BaseScreen::onSoundDisableClick);
    m_musicEnableBtn = wireStandard("musicEnableBtn", &BaseScreen::onMusicEnableClick);
    m_musicDisableBtn = wireStandard("musicDisableBtn", &BaseScreen::onMusicDisableClick);
    m_mainMenu = wireStandard("mainMenuBtn", &BaseScreen::onMainMenuClick);
    // Needs the four toggle buttons assigned above, otherwise there is nothing to show or hide.
    showHideSoundButtons();
}

// Returns null for a child that is absent, is not a container or cannot become a Button; callers
// keep that null in the member. The handler is called through a member pointer, which still
// dispatches virtually, so passing &BaseScreen::onBackClick reaches a subclass's override.
std::shared_ptr<Button> BaseScreen::wireStandard(const std::string& childName, void (BaseScreen::*handler)()) {
    auto child = m_content->getChildByNameAs<rt::DisplayObjectContainer>(childName);
    if (!child) return nullptr;
    std::shared_ptr<Button> button;
    try {
        button = createChild<Button>(PropertySet::withContent(child));
    } catch (const ComponentError& error) {
        // Art that is not a button clip: no button, the screen still works.
        Dev::log(childName + ": " + error.what());
        return nullptr;
    }
    button->addEventListener(rt::MouseEvent::CLICK, lifetime(), [this, handler](rt::Event&) {
        std::shared_ptr<Component> keep = shared_from_this(); // the handler may close this screen
        (this->*handler)();
    });
    return button;
}

void BaseScreen::onHelpClick() { switchTo(&UIManager::defaultHelp, "help"); }

void BaseScreen::onCreditsClick() { switchTo(&UIManager::defaultCredits, "credits"); }

void BaseScreen::onMoreGamesClick() {
    // Each hook may be unset, so it is tested before the call.
    if (const auto& open = ScreenHooks::current().openUrl) open(UIConfig::moreGamesUrl, "_blank");
    try {
        EventTracking::i().trackEvent(EventTracking::EventClickMoreGames);
    } catch (const std::exception&) {
        // No tracker in this run.
    }
}

// The loading cover goes up before the game is torn down, and the callback that hides it is
// registered before the switch, so it is already in place when the menu renders.
void BaseScreen::onMainMenuClick() {
    const ScreenHooks& hooks = ScreenHooks::current();
    if (hooks.showLoading) hooks.showLoading("", true);
    if (hooks.onMenuRendered) {
        // Copied into the callback, which may run after this method has returned.
        auto hide = hooks.hideLoading;
        hooks.onMenuRendered([hide] {
            if (hide) hide(true);
        });
    }
    if (hooks.destroyGame) hooks.destroyGame();
    switchTo(&UIManager::defaultMainMenu, "the main menu");
}

void BaseScreen::setSoundFlag(const char* attribute, bool value) {
    // Without a current SaveAccess the choice is not stored, but the callers still switch the
    // running sound.
    if (SaveAccess* save = SaveAccess::current()) save->setAttribute(attribute, value);
}

void BaseScreen::onSoundEnableClick() {
    setSoundFlag("soundEnabled", true);
    if (SfxMgr* sfx = SfxMgr::i()) sfx->toggleSound(true);
    // Has to follow toggleSound(), because the toggles are drawn from SfxMgr's state and not from
    // the saved flag.
    showHideSoundButtons();
}

void BaseScreen::onSoundDisableClick() {
    setSoundFlag("soundEnabled", false);
    if (SfxMgr* sfx = SfxMgr::i()) sfx->toggleSound(false);
    showHideSoundButtons();
}

void BaseScreen::onMusicEnableClick() {
    setSoundFlag("musicEnabled", true);
    if (SfxMgr* sfx = SfxMgr::i()) sfx->toggleMusic(true);
    showHideSoundButtons();
}

void BaseScreen::onMusicDisableClick() {
    setSoundFlag("musicEnabled", false);
    if (SfxMgr* sfx = SfxMgr::i()) sfx->toggleMusic(false);
    showHideSoundButtons();
}

void BaseScreen::showHideSoundButtons() {
    // A screen may show before the game has made its sounds (the loading
    // overlay does): both switches then read as on.
    const SfxMgr* sfx = AppContext::exists() && AppContext::current().hasSound() ? SfxMgr::i() : nullptr;
    const bool soundOn = sfx ? sfx->soundEnabled() : true;
    const bool musicOn = sfx ? sfx->musicEnabled() : true;
    // Works only on a complete pair, so a lone button keeps its visibility. The button shown is
    // the one that changes the state: with sound off, the enable button is visible and the disable
    // button hidden.
    if (m_soundEnableBtn && m_soundDisableBtn) {
        m_soundEnableBtn->setVisible(!soundOn);
        m_soundDisableBtn->setVisible(soundOn);
    }
    if (m_musicEnableBtn && m_musicDisableBtn) {
        m_musicEnableBtn->setVisible(!musicOn);
        m_musicDisableBtn->setVisible(musicOn);
    }
}

void BaseScreen::destroy() {
    // Drops this screen's references to its buttons before the base class tears down.
    m_creditsBtn = m_moreGamesBtn = m_backBtn = m_resumeBtn = m_helpBtn = m_shopBtn = nullptr;
    m_soundEnableBtn = m_soundDisableBtn = m_musicEnableBtn = m_musicDisableBtn = m_mainMenu = nullptr;
    Component::destroy();
}

} // namespace fw
