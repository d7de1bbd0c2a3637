/*
 * Builds the popup from its library art and turns the tick box into a saved flag. `wanted` reads
 * the flag that `close` writes; `open` does not look at it, so a caller has to ask `wanted` first
 * for the player's choice to count.
 */
#include "rooms/tournament/PowerupsAvailablePopUp.h"

#include "framework/context/AppContext.h"
#include "framework/dev/Dev.h"
#include "framework/display/ClipUtil.h"
#include "framework/display/LibraryContent.h"
#include "framework/locale/Locale.h"
#include "framework/screens/UIManager.h"
#include "framework/screens/StagePlacement.h"
#include "runtime/display/Event.h"
#include "runtime/display/MovieClip.h"

namespace rooms {

namespace {

// The art keeps its parts inside an unnamed panel: the first of that name
// at any depth.
std::shared_ptr<rt::DisplayObject> findNamed(const rt::DisplayObjectContainer& parent, const std::string& name) {
    // Direct children are tried before going deeper. After that the first subtree with a match
    // wins, even over a shallower match in a later one.
    if (auto child = parent.getChildByName(name)) return child;
    for (int i = 0; i < parent.numChildren(); ++i)
        if (auto inner = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(parent.getChildAt(i)))
            if (auto found = findNamed(*inner, name)) return found;
    return nullptr;
}

} // namespace

bool PowerupsAvailablePopUp::wanted(const fw::SaveAccess* save) {
    if (!save) return false;
    const nlohmann::json value = save->attribute(SHOW_KEY);
    // A value that is not a boolean counts as yes; only a stored false keeps the popup away.
    return !value.is_boolean() || value.get<bool>();
}

std::shared_ptr<PowerupsAvailablePopUp> PowerupsAvailablePopUp::open(std::shared_ptr<const TournamentServices> services) {
    fw::UIManager* manager = fw::UIManager::i();
    std::shared_ptr<PowerupsAvailablePopUp> popup;
    try {
        popup = fw::create<PowerupsAvailablePopUp>(fw::fromLibrary(LIBRARY, CLASS, manager->popupContainer), services);
    } catch (const std::exception& e) {
        fw::Dev::log(std::string("Error loading PowerupsAvailablePopUp: ") + e.what());
        if (services && services->errorNotice) services->errorNotice("Error loading PowerupsAvailablePopUp", 5000);
        return nullptr;
    }
    // The popup joins the manager only after a successful build, so a failed one leaves nothing to
    // remove.
    manager->addPopUpScreen(popup);
    return popup;
}

void PowerupsAvailablePopUp::init() {
    fw::BingoUIScreen::init();
    if (!m_content) return;
    fw::ClipUtil::stopAllTimelines(m_content.get());
    // Drawn for the web page's stage: on every stage it stands whole in the middle.
    fw::centreNamedPanelOnStage(content().get(), "shade");
    addButton("closeBtn", [this](rt::Event&) { close(); });
    addButton("continueBtn", [this](rt::Event&) { close(); });
    if (auto box = std::dynamic_pointer_cast<rt::MovieClip>(findNamed(*m_content, "checkBox"))) {
        m_check = createChild<fw::CheckBox>(fw::PropertySet::withContent(box));
        m_check->uncheck();
    }
    // A missing hook gives an empty list, and then no clip is greyed.
    const std::vector<std::string> barred =
        m_services && m_services->barredPowerUps ? m_services->barredPowerUps() : std::vector<std::string>{};
    for (const std::string& id : barred)
        if (auto clip = std::dynamic_pointer_cast<rt::MovieClip>(findNamed(*m_content, id))) {
            clip->gotoAndStop(2);
            // The barred look's frame carries its own name label.
            if (fw::AppContext::exists() && fw::AppContext::current().hasLocale()) fw::Locale::i()->localizeScreen(*clip);
        }
}

void PowerupsAvailablePopUp::close() {
    // Two buttons lead here; without the guard a second call would save and remove the popup
    // again.
    if (m_closed) return;
    m_closed = true;
    if (fw::SaveAccess* save = m_services ? m_services->save : nullptr) {
        // The flag is the opposite of the tick: a ticked box stores false, while an unticked box,
        // or none in the art, stores true.
        save->setAttribute(SHOW_KEY, !(m_check && m_check->isChecked()));
        save->requestSave();
    }
    fw::UIManager::i()->removePopupScreen(std::static_pointer_cast<PowerupsAvailablePopUp>(shared_from_this()));
}

} // namespace rooms
