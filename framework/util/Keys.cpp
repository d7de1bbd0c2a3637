/*
 * Tracks held keys by listening to key-down and key-up on the stage that the anchor was on at
 * construction. One current instance lives in a file-level pointer; create replaces it and destroy
 * clears it, and either one ends the life of the object that i() returned earlier. The stage is
 * held weakly, so the methods that use it lock it first and do nothing once it is gone.
 */
#include "framework/util/Keys.h"

#include <algorithm>

#include "framework/util/Errors.h"

namespace fw {

namespace {
std::unique_ptr<Keys> s_instance;
} // namespace

Keys& Keys::create(rt::DisplayObject& anchor) {
    if (!anchor.stage()) throw IllegalStateError("Keys.create: the anchor is not on the stage");
    // The new instance subscribes before reset deletes the old one, and it starts with an empty
    // pressed list.
    s_instance.reset(new Keys(anchor));
    return *s_instance;
}

Keys* Keys::i() { return s_instance.get(); }

void Keys::destroy() { s_instance.reset(); }

// Both shared_from_this calls need objects already owned by a shared_ptr, and the stage must not
// be null, which create has checked.
Keys::Keys(rt::DisplayObject& anchor)
    : m_displayObject(anchor.shared_from_this()), m_stage(anchor.stage()->shared_from_this()) {
    subscribe();
}

Keys::~Keys() { unsubscribe(); }

void Keys::subscribe() {
    auto stage = m_stage.lock();
    if (!stage) return;
    m_downId = stage->addEventListener(rt::KeyboardEvent::KEY_DOWN, m_life, [this](rt::Event& e) {
        const auto* key = dynamic_cast<rt::KeyboardEvent*>(&e);
        // A held key can repeat its key-down, so a code already listed is not added again.
        if (key && !isDown(key->keyCode)) m_pressedKeys.push_back(key->keyCode);
    });
    m_upId = stage->addEventListener(rt::KeyboardEvent::KEY_UP, m_life, [this](rt::Event& e) {
        if (const auto* key = dynamic_cast<rt::KeyboardEvent*>(&e)) removeKey(key->keyCode);
    });
}

void Keys::unsubscribe() {
    if (auto stage = m_stage.lock()) {
        stage->removeEventListener(m_downId);
        stage->removeEventListener(m_upId);
    }
    m_downId = m_upId = 0;
}

void Keys::resetListeners() {
    // The pressed list is untouched, so keys held during the swap stay down.
    unsubscribe();
    subscribe();
}

rt::ListenerId Keys::addLocalHandler(const std::string& event, const rt::Lifetime& owner, rt::Listener handler,
                                     int priority) {
    auto stage = m_stage.lock();
    if (!stage) return 0;
    const rt::ListenerId id = stage->addEventListener(event, owner, std::move(handler), false, priority);
    resetListeners();
    return id;
}

void Keys::removeLocalHandler(rt::ListenerId id) {
    if (auto stage = m_stage.lock()) stage->removeEventListener(id);
}

int Keys::keyIndex(unsigned keyCode) const {
    const auto it = std::find(m_pressedKeys.begin(), m_pressedKeys.end(), keyCode);
    return it == m_pressedKeys.end() ? -1 : static_cast<int>(it - m_pressedKeys.begin());
}

void Keys::removeKey(unsigned keyCode) {
    const auto it = std::find(m_pressedKeys.begin(), m_pressedKeys.end(), keyCode);
    if (it != m_pressedKeys.end()) m_pressedKeys.erase(it);
}

} // namespace fw
