#pragma once
// The base of every control, screen and popup: it wraps one display
// container, its content, handed in ready-made or made from a named
// resource of the embedded asset table.
//
// Creation is two-phase, so the most-derived overrides run in a fixed
// order: fw::create<T>(args...) constructs T (which only stores what its
// steps will read), then runs the most-derived makeContent with the
// property set, then the most-derived init, then constructed(). Every init override runs the
// inherited one first; every destroy override drops its own references and
// runs the inherited one last.
//
// Ownership: the display tree owns the content once it is attached; the
// component only refers to it. A component owns the components it makes
// with createChild: destroy() destroys them first, newest first. Listeners,
// tweens and delayed calls that a component registers are tied to
// lifetime(), which destroy() ends, so none of them runs for a destroyed
// component. Every getter answers after destroy (no content: 0, false).
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "framework/display/PropertySet.h"
#include "runtime/core/Lifetime.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/display/EventDispatcher.h"

namespace fw {

class ComponentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <class T, class... Args>
std::shared_ptr<T> create(Args&&... args);

class Component : public rt::EventDispatcher, public std::enable_shared_from_this<Component> {
public:
    // The kind named at the end of the failure text of a missing resource.
    static constexpr const char* kClipKindName = "MovieClip";

    ~Component() override = default;

    // "Ui screen <name>(<what was found>) can't be casted as a MovieClip".
    static std::string missingResourceText(const std::string& name, const rt::DisplayObject* found);

    const std::shared_ptr<rt::DisplayObjectContainer>& content() const { return m_content; }
    int x() const;
    int y() const;
    void setX(int v);
    void setY(int v);
    bool visible() const;
    void setVisible(bool v);
    void removeFromParent();
    // Destroys the owned components, then ends the lifetime and lets go of
    // the content. Overrides drop their own references and run this last.
    virtual void destroy();
    bool destroyed() const { return m_destroyed; }
    // The components this one made and still owns, oldest first.
    const std::vector<std::shared_ptr<Component>>& ownedComponents() const { return m_owned; }

    const rt::Lifetime& lifetime() const { return m_lifetime; }

    virtual const char* className() const { return "Component"; }
    // "[object ClassName]".
    std::string toString() const { return std::string("[object ") + className() + "]"; }

protected:
    explicit Component(PropertySet props = {}) : m_props(std::move(props)) {}

    virtual void makeContent(const PropertySet& props);
    virtual void init() {}
    // What a derived kind does once its content exists and is wired (the
    // rest of its construction). Overrides run the inherited one first.
    virtual void constructed() {}
    // The property set the component was made from.
    const PropertySet& props() const { return m_props; }

    // Makes a component this one owns: it is destroyed with this one.
    template <class T, class... Args>
    std::shared_ptr<T> createChild(Args&&... args) {
        std::shared_ptr<T> child = create<T>(std::forward<Args>(args)...);
        m_owned.push_back(child);
        return child;
    }
    // Destroys an owned component now (its art was replaced) and forgets it.
    void destroyChild(const std::shared_ptr<Component>& child);

    std::shared_ptr<rt::DisplayObjectContainer> m_content;

private:
    template <class T, class... Args>
    friend std::shared_ptr<T> create(Args&&... args);
    void construct() {
        makeContent(m_props);
        init();
        constructed();
    }

    PropertySet m_props;
    rt::Lifetime m_lifetime;
    std::vector<std::shared_ptr<Component>> m_owned;
    bool m_destroyed = false;
};

namespace detail {
// Lets create() reach protected constructors.
template <class T>
struct Made final : T {
    template <class... Args>
    explicit Made(Args&&... args) : T(std::forward<Args>(args)...) {}
};
} // namespace detail

template <class T, class... Args>
std::shared_ptr<T> create(Args&&... args) {
    std::shared_ptr<T> made = std::make_shared<detail::Made<T>>(std::forward<Args>(args)...);
    static_cast<Component&>(*made).construct();
    return made;
}

} // namespace fw
