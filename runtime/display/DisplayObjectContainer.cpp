/*
 * Edits a container's ordered child list and keeps the vector, each child's parent pointer and the
 * stage's damage marks in step. Insertions of new children go through addChildAt, and removals go
 * through removeChildAt into detach. Listeners run in the middle of both and may edit the same
 * lists, so parents and indices are looked up again after a dispatch. Old places are marked
 * damaged before the list changes, a new child's place after it is linked.
 */
#include "runtime/display/DisplayObjectContainer.h"

#include <algorithm>
#include <stdexcept>

#include "runtime/display/DamageTracker.h"
#include "runtime/display/MaskUse.h"

namespace rt {

namespace {

// Sends the event to the object first, then down its subtree. The copied vector also keeps the
// children alive during the walk, and the parent check skips a child that a listener has since
// taken out.
void broadcastStage(DisplayObject& object, const char* type) {
    Event e(type);
    object.dispatchEvent(e);
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(&object)) {
        auto children = c->children(); // listeners may change the list
        for (const auto& child : children)
            if (child->parent() == c) broadcastStage(*child, type);
    }
}

// An object used as a mask is not drawn while the tree holds the object it
// masks: masks of a subtree that comes or goes start or stop showing. A
// subtree holding masks of objects elsewhere changes where those show, and
// they cannot be found from it: rare enough to count as the whole frame.
void damageMasksOf(const DisplayObject& object, DamageTracker& tracker) {
    if (object.mask()) object.mask()->markDamaged(false);
    if (const auto* use = object.findAttached<MaskUse>(); use && use->users > 0) tracker.damageWhole();
    if (const auto* children = object.childList())
        for (const auto& child : *children) damageMasksOf(*child, tracker);
}

// Null both off the stage and when the tracker is not tracking, so callers skip the walk over the
// whole subtree that damageMasksOf would make.
DamageTracker* tracking(const DisplayObject& object) {
    DamageTracker* tracker = object.treeRoot().damageTracker();
    return tracker && tracker->tracking() ? tracker : nullptr;
}

} // namespace

// Children held elsewhere outlive the container, so their raw parent pointers must be cleared or
// they would dangle. No events are sent and childRemoved is not called.
DisplayObjectContainer::~DisplayObjectContainer() {
    for (const auto& child : m_children) child->setParent(nullptr);
}

int DisplayObjectContainer::indexOf(const DisplayObject& child) const {
    for (std::size_t i = 0; i < m_children.size(); ++i)
        if (m_children[i].get() == &child) return static_cast<int>(i);
    return -1;
}

// The arguments are checked before anything changes. An index equal to numChildren() appends.
void DisplayObjectContainer::addChildAt(std::shared_ptr<DisplayObject> child, int index) {
    if (!child) throw std::invalid_argument("addChild: the child is null");
    if (index < 0 || index > numChildren()) throw std::out_of_range("addChildAt: index out of range");
    if (child.get() == this) throw std::invalid_argument("addChild: an object cannot be its own child");
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(child.get()); c && c->contains(*this))
        throw std::invalid_argument("addChild: the child is an ancestor of this container");
    if (child->parent() == this) {
        // Moving within the same container sends no events. addChild passes numChildren(), which
        // is one past the last valid position here: with 3 children, 3 becomes 2, the top.
        setChildIndex(*child, std::min(index, numChildren() - 1));
        return;
    }
    if (DisplayObjectContainer* old = child->parent()) {
        old->removeChild(*child);
        index = std::min(index, numChildren()); // listeners may have changed this list
        if (child->parent()) return;            // a listener placed it elsewhere
    }
    // The child must be linked both ways before the calls below, as the stage is found through
    // parent pointers and "added" bubbles along them.
    m_children.insert(m_children.begin() + index, child);
    child->setParent(this);
    // A faded container with children is drawn as one picture, without as
    // its own drawing: the first child changes how all of it looks.
    if (numChildren() == 1) markDamaged(false);
    child->markAppeared();
    if (DamageTracker* tracker = tracking(*this)) damageMasksOf(*child, *tracker);
    Event added(Event::ADDED, true);
    child->dispatchEvent(added);
    // An "added" listener may already have removed the child again, in which case it gets no
    // "addedToStage" from here.
    if (child->parent() == this && stage()) broadcastStage(*child, Event::ADDED_TO_STAGE);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChild(const DisplayObject& child) {
    int i = indexOf(child);
    if (i < 0) throw std::invalid_argument("removeChild: the object is not a child of this container");
    return removeChildAt(i);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChildAt(int index) {
    if (index < 0 || index >= numChildren()) throw std::out_of_range("removeChildAt: index out of range");
    // This reference keeps the child alive through its listeners and after the list lets go of it.
    std::shared_ptr<DisplayObject> child = m_children[static_cast<std::size_t>(index)];
    Event removed(Event::REMOVED, true);
    child->dispatchEvent(removed);
    if (child->parent() == this && stage()) broadcastStage(*child, Event::REMOVED_FROM_STAGE);
    // The result is -1 when a listener has already removed the child; it is then returned without
    // a second detach.
    int now = indexOf(*child); // listeners may have moved it
    if (now >= 0) detach(now);
    return child;
}

// Unlinks without sending events. The damage calls come first because they need the parent link to
// reach the stage; childRemoved comes last and sees the child already gone from the list.
void DisplayObjectContainer::detach(int index) {
    std::shared_ptr<DisplayObject> child = m_children[static_cast<std::size_t>(index)];
    child->markDamaged(); // where it showed is uncovered
    if (numChildren() == 1) markDamaged(false); // the last child: see addChildAt
    if (DamageTracker* tracker = tracking(*this)) damageMasksOf(*child, *tracker);
    m_children.erase(m_children.begin() + index);
    child->setParent(nullptr);
    childRemoved(*child);
}

void DisplayObjectContainer::removeChildren(int begin, int end) {
    if (numChildren() == 0) return;
    // With 5 children the default end becomes 4. A begin past the last child then exceeds end and
    // throws, while an empty container has already returned whatever the range.
    end = std::min(end, numChildren() - 1);
    if (begin < 0 || begin > end) throw std::out_of_range("removeChildren: range out of bounds");
    // Going down keeps the lower indices valid as children leave; the bound check covers listeners
    // that remove more.
    for (int i = end; i >= begin; --i)
        if (i < numChildren()) removeChildAt(i);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) throw std::out_of_range("getChildAt: index out of range");
    return m_children[static_cast<std::size_t>(index)];
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildByName(const std::string& name) const {
    for (const auto& child : m_children)
        if (child->name() == name) return child;
    return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject& child) const {
    int i = indexOf(child);
    if (i < 0) throw std::invalid_argument("getChildIndex: the object is not a child of this container");
    return i;
}

void DisplayObjectContainer::setChildIndex(const DisplayObject& child, int index) {
    int from = getChildIndex(child);
    if (index < 0 || index >= numChildren()) throw std::out_of_range("setChildIndex: index out of range");
    if (from == index) return;
    auto held = m_children[static_cast<std::size_t>(from)];
    held->markDamaged(); // what overlaps it may now show above or below it
    // index is the final position, counted after the erase: moving A from 0 to 2 in A B C D leaves
    // B C D, then gives B C A D.
    m_children.erase(m_children.begin() + from);
    m_children.insert(m_children.begin() + index, std::move(held));
}

void DisplayObjectContainer::swapChildren(const DisplayObject& a, const DisplayObject& b) {
    swapChildrenAt(getChildIndex(a), getChildIndex(b));
}

void DisplayObjectContainer::swapChildrenAt(int i, int j) {
    if (i < 0 || j < 0 || i >= numChildren() || j >= numChildren())
        throw std::out_of_range("swapChildrenAt: index out of range");
    if (i == j) return;
    m_children[static_cast<std::size_t>(i)]->markDamaged();
    m_children[static_cast<std::size_t>(j)]->markDamaged();
    std::swap(m_children[static_cast<std::size_t>(i)], m_children[static_cast<std::size_t>(j)]);
}

// Climbs from the object through its parents, so the cost depends on depth, not on the size of
// this subtree.
bool DisplayObjectContainer::contains(const DisplayObject& object) const {
    for (const DisplayObject* o = &object; o; o = o->parent())
        if (o == this) return true;
    return false;
}

void DisplayObjectContainer::collectChildBounds(const Matrix& toTarget, bool includeStrokes,
                                                std::optional<Rect>& acc) const {
    // The left matrix applies first: child space to this container's space, then on to the target.
    for (const auto& child : m_children) child->collectBounds(child->localMatrix() * toTarget, includeStrokes, acc);
}

bool DisplayObjectContainer::hitTestSubtree(const Point& local, bool shapeFlag) const {
    // Starts with the topmost child and stops at the first hit. The point is taken into each
    // child's space by the inverse of its localMatrix().
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it) {
        const DisplayObject& child = **it;
        if (child.covers(child.localMatrix().inverted().transformPoint(local), shapeFlag)) return true;
    }
    return InteractiveObject::hitTestSubtree(local, shapeFlag);
}

} // namespace rt
