#pragma once
// What the platform layer needs of a display object: whether it hangs in the
// display list, whether it is on the stage yet, and its position and scale.
// Screens wrap their display object in one of these; its address is also the
// identity of a gesture origin.
#include <functional>

namespace rt {
class DisplayObject;
}

namespace bingo {

class ScreenObject {
public:
    virtual ~ScreenObject() = default;
    virtual bool hasParent() const = 0;
    virtual void setPosition(double x, double y) = 0;
    virtual void setScale(double scaleX, double scaleY) = 0;
    virtual bool onStage() const { return true; }
    // Calls fn once, when the object is added to the stage.
    virtual void whenAddedToStage(std::function<void()> fn) { fn(); }
    // The display object this one stands for, when it is one: a swipe that
    // begins on it or inside it reaches it.
    virtual const rt::DisplayObject* displayObject() const { return nullptr; }
};

} // namespace bingo
