/*
 * Gives a component its content, forwards position and visibility to it, and takes it down again
 * with the components it owns. With no content, before makeContent or after destroy, the setters
 * do nothing and the getters fall back to 0 or false.
 */
#include "framework/display/Component.h"

#include <cmath>

#include "framework/assets/Assets.h"
#include "framework/display/GPUTools.h"

namespace fw {

std::string Component::missingResourceText(const std::string& name, const rt::DisplayObject* found) {
    return "Ui screen " + name + "(" + (found ? found->toString() : std::string("null")) + ") can't be casted as a " +
           kClipKindName;
}

void Component::makeContent(const PropertySet& props) {
    if (props.content) {
        m_content = *props.content;
        GPUTools::replaceTextfields(m_content.get());
    } else if (props.res) {
        std::shared_ptr<rt::DisplayObject> made = Assets::getAsset(*props.res);
        // The cast gives null both for a missing asset and for one that is not a container; the
        // error text tells them apart by what was found.
        m_content = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(made);
        if (!m_content)
            throw ComponentError(missingResourceText(*props.res, made.get()));
    }
    // Content that already sits in a tree stays where it is, even if a parent was given.
    if (m_content && !m_content->parent() && props.parent) props.parent->addChild(m_content);
}

int Component::x() const { return m_content ? static_cast<int>(std::trunc(m_content->x())) : 0; }
int Component::y() const { return m_content ? static_cast<int>(std::trunc(m_content->y())) : 0; }
void Component::setX(int v) {
    if (m_content) m_content->setX(v);
}
void Component::setY(int v) {
    if (m_content) m_content->setY(v);
}
bool Component::visible() const { return m_content && m_content->visible(); }
void Component::setVisible(bool v) {
    if (m_content) m_content->setVisible(v);
}

void Component::removeFromParent() {
    if (m_content && m_content->parent()) m_content->parent()->removeChild(*m_content);
}

void Component::destroyChild(const std::shared_ptr<Component>& child) {
    if (!child) return;
    std::erase(m_owned, child);
    child->destroy();
}

void Component::destroy() {
    // Taken out first: a child's destroy may reach back into this list.
    std::vector<std::shared_ptr<Component>> owned = std::move(m_owned);
    // A moved-from vector has no guaranteed contents, so it is emptied explicitly.
    m_owned.clear();
    for (auto it = owned.rbegin(); it != owned.rend(); ++it)
        if (!(*it)->destroyed()) (*it)->destroy();
    m_lifetime.reset();
    m_content = nullptr;
    // Set last, so destroyed() still answers false while the owned components are being destroyed.
    m_destroyed = true;
}

} // namespace fw
