#pragma once
// An ordered list of children, index 0 at the bottom.
//
// Adding a child that already has a parent moves it. Adding sends "added"
// (bubbling) to the child and, when the container is on the stage,
// "addedToStage" to the child and every descendant. Removing sends
// "removed" and "removedFromStage" before the child leaves.
// Bad indices throw std::out_of_range; an object that is not a child, or an
// insertion that would make a cycle, throws std::invalid_argument.
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/InteractiveObject.h"

namespace rt {

class DisplayObjectContainer : public InteractiveObject {
public:
    ~DisplayObjectContainer() override;
    const char* className() const override { return "DisplayObjectContainer"; }

    int numChildren() const { return static_cast<int>(m_children.size()); }
    const std::vector<std::shared_ptr<DisplayObject>>& children() const { return m_children; }
    const std::vector<std::shared_ptr<DisplayObject>>* childList() const override { return &m_children; }

    template <class T>
    std::shared_ptr<T> addChild(std::shared_ptr<T> child) {
        addChildAt(child, numChildren());
        return child;
    }
    void addChildAt(std::shared_ptr<DisplayObject> child, int index);
    std::shared_ptr<DisplayObject> removeChild(const DisplayObject& child);
    std::shared_ptr<DisplayObject> removeChildAt(int index);
    // Removes children in [begin, end] (inclusive, end clamped to the last).
    void removeChildren(int begin = 0, int end = std::numeric_limits<int>::max());

    std::shared_ptr<DisplayObject> getChildAt(int index) const;
    // The first child (lowest index) of that name, or nullptr.
    std::shared_ptr<DisplayObject> getChildByName(const std::string& name) const;
    template <class T>
    std::shared_ptr<T> getChildByNameAs(const std::string& name) const {
        return std::dynamic_pointer_cast<T>(getChildByName(name));
    }
    int getChildIndex(const DisplayObject& child) const;
    void setChildIndex(const DisplayObject& child, int index);
    void swapChildren(const DisplayObject& a, const DisplayObject& b);
    void swapChildrenAt(int i, int j);
    // True for this object itself and any descendant.
    bool contains(const DisplayObject& object) const;

    // When false no descendant is the target of pointer events; the
    // container itself takes them instead (if mouseEnabled).
    bool mouseChildren() const { return m_mouseChildren; }
    void setMouseChildren(bool v) { m_mouseChildren = v; }

    bool hitTestSubtree(const Point& local, bool shapeFlag) const override;

protected:
    void collectChildBounds(const Matrix& toTarget, bool includeStrokes, std::optional<Rect>& acc) const override;
    // Hooks for timeline clips that track which children they made.
    virtual void childRemoved(const DisplayObject&) {}

private:
    int indexOf(const DisplayObject& child) const; // -1 when absent
    void detach(int index);

    std::vector<std::shared_ptr<DisplayObject>> m_children;
    bool m_mouseChildren = true;
};

} // namespace rt
