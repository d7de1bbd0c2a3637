#pragma once
// The keys held down right now, kept from the stage's key events, and one
// place to attach further keyboard handlers to the stage. Handlers added
// here run before the pressed list takes the event into account: during a
// key-down they see the key not yet down, during a key-up still down.
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/Lifetime.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/display/EventDispatcher.h"
#include "runtime/display/Stage.h"

namespace fw {

class Keys {
public:
    static constexpr unsigned A = 65, B = 66, C = 67, D = 68, E = 69, F = 70, G = 71, H = 72, I = 73, J = 74,
                              K = 75, L = 76, M = 77, N = 78, O = 79, P = 80, Q = 81, R = 82, S = 83, T = 84,
                              U = 85, V = 86, W = 87, X = 88, Y = 89, Z = 90;

    // A new instance on an anchor that is on the stage, made current.
    // Throws IllegalStateError when the anchor is not on a stage.
    static Keys& create(rt::DisplayObject& anchor);
    static Keys* i();
    // Detaches the instance's own handlers and clears the current instance;
    // local handlers stay until their owners go.
    static void destroy();

    ~Keys();
    Keys(const Keys&) = delete;
    Keys& operator=(const Keys&) = delete;

    rt::DisplayObject& displayObject() const { return *m_displayObject; }
    // Subscribes handler to the stage event while owner lives, then moves the
    // own key handlers behind it.
    rt::ListenerId addLocalHandler(const std::string& event, const rt::Lifetime& owner, rt::Listener handler,
                                   int priority = 0);
    void removeLocalHandler(rt::ListenerId id);
    void resetListeners();

    void reset() { m_pressedKeys.clear(); }
    std::size_t keysCount() const { return m_pressedKeys.size(); }
    int keyIndex(unsigned keyCode) const;
    bool isDown(unsigned keyCode) const { return keyIndex(keyCode) >= 0; }
    // 0 for a position outside the list.
    unsigned getKey(std::size_t index) const { return index < m_pressedKeys.size() ? m_pressedKeys[index] : 0; }
    void removeKey(unsigned keyCode);
    void addKey(unsigned keyCode) { m_pressedKeys.push_back(keyCode); }

private:
    explicit Keys(rt::DisplayObject& anchor);
    void subscribe();
    void unsubscribe();

    std::shared_ptr<rt::DisplayObject> m_displayObject;
    std::weak_ptr<rt::DisplayObject> m_stage;
    std::vector<unsigned> m_pressedKeys;
    rt::ListenerId m_downId = 0;
    rt::ListenerId m_upId = 0;
    rt::Lifetime m_life;
};

} // namespace fw
