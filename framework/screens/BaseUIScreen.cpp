/*
 * Places a screen's content under the UI container, adapts its art to the device and keeps track
 * of the click listeners the screen adds. Each listener goes through listenForClicks(), which
 * files its id under the source object's address; clickHandlers() and both removeButton() forms
 * work from that record. Buttons made from clips are also held in m_buttons until destroy().
 */
#include "framework/screens/BaseUIScreen.h"

#include <algorithm>

#include "framework/assets/DeviceProfile.h"
#include "framework/screens/TabletArtScale.h"
#include "framework/screens/UIManager.h"

namespace fw {

void BaseUIScreen::makeContent(const PropertySet& props) {
    PropertySet placed = props;
    // An explicit parent wins; the default is set on a copy because the caller's properties are
    // const.
    if (!placed.parent) placed.parent = UIManager::i()->uiContainer;
    BaseScreen::makeContent(placed);
    if (m_content) adjustForDevice();
}

// Exactly one branch applies, tested in this order, so an iPad without a retina screen is handled
// as a plain mobile device if that flag is set. On a device that matches none, the art stays as
// authored.
void BaseUIScreen::adjustForDevice() {
    const DeviceProfile& device = DeviceProfile::current();
    auto wide = m_content->getChildByName("backgroundIphone5");
    auto background = m_content->getChildByName("background");
    if (device.iphone5) {
        // Sets the position outright instead of adding to it, so any x the content had is
        // replaced.
        m_content->setX(widePhoneOffset());
        // The wide background takes the plain one's place where the art has
        // one; without it the plain one (often the popup's shade) stays.
        if (wide) {
            wide->setVisible(true);
            if (background) background->setVisible(false);
        } else {
            fillPhoneBandsOnWidePhone(*m_content);
        }
        widenPhoneShades(*m_content);
    } else if (device.ipad && device.retina) {
        // Taken out before the fitting below, which therefore does not meet the wide art. The
        // parent test keeps removeChild() to direct children.
        if (wide && wide->parent() == m_content.get()) m_content->removeChild(*wide);
        fitPhoneArtToTablet(*m_content);
    } else if (device.mobile) {
        if (wide) wide->setVisible(false);
        if (background) background->setVisible(true);
    }
}

std::shared_ptr<Button> BaseUIScreen::makeButton(const std::shared_ptr<rt::MovieClip>& clip) {
    return createChild<Button>(PropertySet::withContent(clip));
}

// Registers the click and records its id, so the screen can later remove its own listeners without
// touching those that others put on the same source.
rt::ListenerId BaseUIScreen::listenForClicks(rt::EventDispatcher& source, ClickHandler onClick) {
    rt::ListenerId id = source.addEventListener(rt::MouseEvent::CLICK, lifetime(), [this, onClick](rt::Event& e) {
        std::shared_ptr<Component> keep = shared_from_this(); // the handler may close this screen
        onClick(e);
    });
    m_clickRegistrations[&source].push_back(id);
    return id;
}

rt::ListenerId BaseUIScreen::addClickHandler(rt::EventDispatcher& source, ClickHandler onClick) {
    return listenForClicks(source, std::move(onClick));
}

std::vector<rt::ListenerId> BaseUIScreen::clickHandlers(const rt::EventDispatcher* source) const {
    auto it = m_clickRegistrations.find(source);
    // Returns a copy, so a caller can loop over it while removing handlers; an unknown source
    // gives an empty list.
    return it == m_clickRegistrations.end() ? std::vector<rt::ListenerId>{} : it->second;
}

std::shared_ptr<Button> BaseUIScreen::addButton(const std::string& childName, ClickHandler onClick) {
    if (!m_content) return nullptr;
    std::shared_ptr<rt::DisplayObject> child = m_content->getChildByName(childName);
    // A missing child is normal, since art varies, and gives null; a child of the wrong kind
    // throws below.
    if (!child) return nullptr;
    auto clip = std::dynamic_pointer_cast<rt::MovieClip>(child);
    // Wrapping another kind of object is a mistake in the screen's code.
    if (!clip)
        throw ComponentError("addButton(\"" + childName + "\"): the child is a " + child->className() +
                             ", not a timeline clip");
    return addButtonInstance(clip, std::move(onClick));
}

std::shared_ptr<Button> BaseUIScreen::addButtonInstance(const std::shared_ptr<rt::MovieClip>& clip,
                                                        ClickHandler onClick) {
    if (!clip) return nullptr;
    std::shared_ptr<Button> button = makeButton(clip);
    // An empty handler still yields a button, just without a registration.
    if (onClick) listenForClicks(*button, std::move(onClick));
    m_buttons.push_back(button);
    return button;
}

// Removes every click listener this screen recorded for the source. The button itself stays in
// m_buttons.
void BaseUIScreen::removeButton(const rt::EventDispatcher* source) {
    if (!source) return;
    auto it = m_clickRegistrations.find(source);
    if (it == m_clickRegistrations.end()) return;
    // The map is keyed by const pointer for lookups; removing a listener needs the mutable object.
    for (rt::ListenerId id : it->second) const_cast<rt::EventDispatcher*>(source)->removeEventListener(id);
    m_clickRegistrations.erase(it);
}

void BaseUIScreen::removeButton(const rt::EventDispatcher* source, rt::ListenerId handler) {
    if (!source) return;
    auto it = m_clickRegistrations.find(source);
    if (it == m_clickRegistrations.end()) return;
    auto& ids = it->second;
    if (std::find(ids.begin(), ids.end(), handler) == ids.end()) return; // not one of this screen's
    const_cast<rt::EventDispatcher*>(source)->removeEventListener(handler);
    std::erase(ids, handler);
    // Drops the entry with its last id: from ids 4 and 7, removing 7 leaves 4, and removing 4 then
    // erases the entry. The reference ids is invalid after this.
    if (ids.empty()) m_clickRegistrations.erase(it);
}

// Releases this class's records first, then BaseScreen::destroy() lets go of the standard buttons
// and continues to Component.
void BaseUIScreen::destroy() {
    m_buttons.clear();
    m_clickRegistrations.clear();
    BaseScreen::destroy();
}

} // namespace fw
