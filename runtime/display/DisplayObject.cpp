/*
 * Gives a node of the display tree its matrices, bounds, hit tests, mask and event dispatch.
 * Place, scale and rotation are stored apart and put together into a matrix on request; walking
 * the parent pointers then carries points and bounds between local and root space. Setters that
 * alter the picture call markDamaged before they store anything, because the damage tracker reads
 * the old state to find the old place. An object here has no content and no children of its own:
 * contentBounds and collectChildBounds yield nothing.
 */
#include "runtime/display/DisplayObject.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "runtime/core/Loop.h"
#include "runtime/display/DamageTracker.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/FrameList.h"
#include "runtime/display/MaskUse.h"
#include "runtime/display/Stage.h"

namespace rt {

namespace {

std::uint64_t g_nextSerial = 1;

constexpr double kDegrees = 180.0 / M_PI;

// The masks whose shape is being tested now. Masks may point at each other
// or at an ancestor of what they mask; a mask met again inside its own test
// is left out there, so such a cycle ends.
std::vector<const DisplayObject*> g_masksTested;

// Keeps a mask listed as under test for the length of a scope. Entries leave in the reverse order
// they came, and copying is barred because a second destructor would pop another test's entry.
struct MaskTest {
    explicit MaskTest(const DisplayObject* mask) { g_masksTested.push_back(mask); }
    ~MaskTest() { g_masksTested.pop_back(); }
    MaskTest(const MaskTest&) = delete;
    MaskTest& operator=(const MaskTest&) = delete;
};

bool maskTested(const DisplayObject* mask) {
    return std::find(g_masksTested.begin(), g_masksTested.end(), mask) != g_masksTested.end();
}

bool isBroadcast(const std::string& type) {
    return type == Event::ENTER_FRAME || type == Event::ACTIVATE || type == Event::DEACTIVATE;
}

} // namespace

// The counter is shared by all objects, so default names follow creation order: instance1,
// instance2 and so on.
DisplayObject::DisplayObject() : m_serial(g_nextSerial++) { m_name = "instance" + std::to_string(m_serial); }

DisplayObject::~DisplayObject() {
    if (m_mask) {
        // One object fewer to mask: with none left, the mask shows again.
        m_mask->markDamaged(false);
        // The count drops only after the mark above, so the tracker works out the old place while
        // the object still counts as a mask.
        if (auto* use = m_mask->findAttached<MaskUse>()) --use->users;
    }
}

bool DisplayObject::needsFrames() const {
    if (playsFrames()) return true;
    if (!hasListeners()) return false; // most objects: answered without building a type name
    static const std::string enterFrame = Event::ENTER_FRAME, activate = Event::ACTIVATE,
                             deactivate = Event::DEACTIVATE;
    return hasEventListener(enterFrame) || hasEventListener(activate) || hasEventListener(deactivate);
}

void DisplayObject::joinFrameListIfNeeded() {
    // An object already on a living list does not join twice.
    if (!m_frameList.expired() || !needsFrames()) return;
    Loop* loop = Loop::current();
    // Without a current loop or an owning shared_ptr nothing is stored, so a later call can still
    // join.
    if (!loop || weak_from_this().expired()) return;
    auto list = FrameList::of(*loop);
    list->join(*this);
    m_frameList = list;
}

void DisplayObject::listenerAdded(const std::string& type) {
    if (!isBroadcast(type)) return;
    if (auto list = m_frameList.lock()) list->noteChange(); // a member found by walks that may be kept
    joinFrameListIfNeeded();
}

std::string DisplayObject::toString() const { return std::string("[object ") + className() + "]"; }

// Folds the angle into -180..180: 270 becomes -90, -190 becomes 170 and 540 becomes 180. fmod
// keeps the sign of its input, hence a correction on either side.
void DisplayObject::setRotation(double degrees) {
    double r = std::fmod(degrees, 360.0);
    if (r > 180) r -= 360;
    if (r < -180) r += 360;
    // Only a real change marks damage, while propertyWritten is told of every write.
    if (m_rotation != r) markDamaged(false);
    m_rotation = r;
    propertyWritten(DisplayProperty::Rotation);
}

Matrix DisplayObject::matrix() const {
    // Most objects are not rotated; the walks of every frame ask for the
    // matrix of each object they reach, so the sine and cosine are not
    // worked out for them (the products keep the signs of their zeros).
    double cs = 1, sn = 0;
    if (m_rotation != 0) {
        const double rad = m_rotation / kDegrees;
        cs = std::cos(rad);
        sn = std::sin(rad);
    }
    // Scale comes first, then rotation, then the move to x and y: with scaleX 2 and rotation 90,
    // the local x axis points along (0, 2).
    return {m_scaleX * cs, m_scaleX * sn, -m_scaleY * sn, m_scaleY * cs, m_x, m_y};
}

// Takes the matrix apart into position, two scales and one angle, which is all the object stores;
// skew is not kept.
void DisplayObject::setMatrix(const Matrix& m) {
    markDamaged(false);
    m_x = m.tx;
    m_y = m.ty;
    m_scaleX = std::hypot(m.a, m.b);
    m_scaleY = std::hypot(m.c, m.d);
    // hypot gives lengths without a sign, so a mirrored matrix puts its flip on y. With a -1 and d
    // 1 this stores scaleX 1, scaleY -1 and rotation 180, from which matrix() builds the same
    // matrix.
    if (m.determinant() < 0) m_scaleY = -m_scaleY;
    // At zero x scale the first axis has no direction, so the angle is read from the second.
    m_rotation = m_scaleX != 0 ? std::atan2(m.b, m.a) * kDegrees : std::atan2(-m.c, m.d) * kDegrees;
    for (DisplayProperty p : {DisplayProperty::X, DisplayProperty::Y, DisplayProperty::ScaleX, DisplayProperty::ScaleY,
                              DisplayProperty::Rotation})
        propertyWritten(p);
}

Matrix DisplayObject::localMatrix() const {
    if (!m_scrollRect) return matrix();
    // The left factor applies first: the window's corner moves to the local origin before scale
    // and rotation, so with a scroll rectangle at (10, 5) the local point (10, 5) lands on the
    // object's x and y.
    return Matrix::translation(-m_scrollRect->x, -m_scrollRect->y) * matrix();
}

Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m = localMatrix();
    for (const DisplayObject* p = m_parent; p; p = p->m_parent) m = m * p->localMatrix();
    return m;
}

void DisplayObject::setMask(std::shared_ptr<DisplayObject> mask) {
    if (mask.get() == this) return;
    if (m_mask == mask) return;
    // A mask is not drawn itself: the old one shows again, the new one goes.
    markDamaged(false);
    if (m_mask) m_mask->markDamaged(false);
    if (mask) mask->markDamaged(false);
    // The tracker reads these counts to tell masks from drawn objects, so they change only after
    // all three marks above.
    if (m_mask)
        if (auto* use = m_mask->findAttached<MaskUse>()) --use->users;
    if (mask) ++mask->attached<MaskUse>().users;
    m_mask = std::move(mask);
}

// Null unless the topmost object is a Stage, which is how an object off the stage is told apart.
Stage* DisplayObject::stage() const { return const_cast<Stage*>(dynamic_cast<const Stage*>(&treeRoot())); }

const DisplayObject& DisplayObject::treeRoot() const {
    const DisplayObject* o = this;
    while (o->m_parent) o = o->m_parent;
    return *o;
}

std::optional<Rect> DisplayObject::contentBounds(bool) const { return std::nullopt; }

// Must run before the change. Every ancestor's revision grows, which makes the child extents kept
// for them stale; the object's own grows only when its content changes, so a mere move leaves it
// as it is.
void DisplayObject::markDamaged(bool ownContent) {
    if (ownContent) ++m_contentRevision;
    DisplayObject* root = this;
    for (DisplayObject* p = m_parent; p; p = p->m_parent) {
        ++p->m_contentRevision;
        root = p;
    }
    if (DamageTracker* tracker = root->damageTracker()) tracker->willChange(*this);
}

// Runs once the object is in its place. It had no old place on this stage, so the tracker hears
// appeared() in place of willChange().
void DisplayObject::markAppeared() {
    DisplayObject* root = this;
    for (DisplayObject* p = m_parent; p; p = p->m_parent) {
        ++p->m_contentRevision;
        root = p;
    }
    if (DamageTracker* tracker = root->damageTracker()) tracker->appeared(*this);
}

std::optional<Rect> DisplayObject::paintedExtent(const Matrix& toDevice) const {
    auto own = contentBounds(true);
    if (!own) return std::nullopt;
    return toDevice.transformRect(*own);
}

bool DisplayObject::hitTestContent(const Point& local) const {
    auto b = contentBounds(false);
    return b && b->containsPoint(local);
}

void DisplayObject::collectBounds(const Matrix& toTarget, bool includeStrokes, std::optional<Rect>& acc) const {
    auto add = [&](const Rect& local) {
        Rect r = toTarget.transformRect(local);
        // Starting from no rectangle, not a zero one, keeps the origin out of the union: content
        // from 50 to 80 gives 50 to 80, not 0 to 80.
        if (!acc) {
            acc = r;
            return;
        }
        double l = std::min(acc->x, r.x), t = std::min(acc->y, r.y);
        acc = Rect(l, t, std::max(acc->right(), r.right()) - l, std::max(acc->bottom(), r.bottom()) - t);
    };
    if (m_scrollRect) { // shows exactly its window, whatever the content
        add(*m_scrollRect);
        return;
    }
    if (auto own = contentBounds(includeStrokes)) add(*own);
    collectChildBounds(toTarget, includeStrokes, acc);
}

void DisplayObject::collectChildBounds(const Matrix&, bool, std::optional<Rect>&) const {}

Rect DisplayObject::getBounds(const DisplayObject* targetSpace) const {
    Matrix toTarget;
    // Goes up to the root and back down into the target's space. A null target keeps the identity,
    // the same as asking for the object's own space.
    if (targetSpace && targetSpace != this) toTarget = concatenatedMatrix() * targetSpace->concatenatedMatrix().inverted();
    std::optional<Rect> acc;
    collectBounds(toTarget, true, acc);
    if (!acc) {
        // With nothing to measure, the answer is a rectangle of no size at this object's origin as
        // the target sees it.
        Point origin = toTarget.transformPoint({0, 0});
        return {origin.x, origin.y, 0, 0};
    }
    return *acc;
}

Rect DisplayObject::getRect(const DisplayObject* targetSpace) const {
    Matrix toTarget;
    if (targetSpace && targetSpace != this) toTarget = concatenatedMatrix() * targetSpace->concatenatedMatrix().inverted();
    std::optional<Rect> acc;
    // Differs from getBounds in this flag alone: strokes are left out.
    collectBounds(toTarget, false, acc);
    if (!acc) {
        Point origin = toTarget.transformPoint({0, 0});
        return {origin.x, origin.y, 0, 0};
    }
    return *acc;
}

// Measured along the parent's axes, strokes included: a 100 x 50 object turned by 90 degrees is 50
// wide.
double DisplayObject::width() const {
    std::optional<Rect> acc;
    collectBounds(localMatrix(), true, acc);
    return acc ? acc->width : 0;
}

double DisplayObject::height() const {
    std::optional<Rect> acc;
    collectBounds(localMatrix(), true, acc);
    return acc ? acc->height : 0;
}

void DisplayObject::setWidth(double w) {
    // The width in the object's own space ignores its present scale: when it is 50, setWidth(100)
    // sets scaleX to 2. With no width there is nothing to scale, and the call does nothing.
    double own = getBounds(this).width;
    if (own > 0) setScaleX(w / own);
}

void DisplayObject::setHeight(double h) {
    double own = getBounds(this).height;
    if (own > 0) setScaleY(h / own);
}

Point DisplayObject::localToGlobal(const Point& local) const { return concatenatedMatrix().transformPoint(local); }

Point DisplayObject::globalToLocal(const Point& global) const {
    return concatenatedMatrix().inverted().transformPoint(global);
}

double DisplayObject::mouseX() const {
    Stage* s = stage();
    return s ? globalToLocal({s->pointerX(), s->pointerY()}).x : 0;
}

double DisplayObject::mouseY() const {
    Stage* s = stage();
    return s ? globalToLocal({s->pointerX(), s->pointerY()}).y : 0;
}

bool DisplayObject::clipAllows(const Point& local) const {
    if (m_scrollRect && !m_scrollRect->containsPoint(local)) return false;
    if (m_mask && !maskTested(m_mask.get())) {
        // The mask counts by its drawn shape wherever it sits in the tree.
        Point inMask = m_mask->globalToLocal(localToGlobal(local));
        // Listed for the length of the test below, so that meeting this mask again inside it skips
        // the mask check.
        const MaskTest testing(m_mask.get());
        // Asks hitTestSubtree and not covers(), so the mask's own visible flag plays no part here.
        if (!m_mask->hitTestSubtree(inMask, true)) return false;
    }
    return true;
}

bool DisplayObject::covers(const Point& local, bool shapeFlag) const {
    return m_visible && clipAllows(local) && hitTestSubtree(local, shapeFlag);
}

bool DisplayObject::hitTestSubtree(const Point& local, bool shapeFlag) const {
    if (shapeFlag) return hitTestContent(local);
    auto b = contentBounds(false);
    return b && b->containsPoint(local);
}

Rect DisplayObject::globalBounds() const {
    std::optional<Rect> acc;
    collectBounds(concatenatedMatrix(), true, acc);
    return acc.value_or(Rect());
}

// Without shapeFlag only the bounding box in root space counts, even for an invisible or masked
// object; with it the point must pass covers().
bool DisplayObject::hitTestPoint(double px, double py, bool shapeFlag) const {
    if (!shapeFlag) return globalBounds().contains(px, py);
    return covers(globalToLocal({px, py}), true);
}

bool DisplayObject::hitTestObject(const DisplayObject& other) const {
    return globalBounds().intersects(other.globalBounds());
}

bool DisplayObject::dispatchEvent(Event& event) {
    // The path from the root down to the parent, held for the whole dispatch.
    std::vector<std::shared_ptr<DisplayObject>> path;
    for (DisplayObjectContainer* p = m_parent; p; p = p->parent()) {
        auto held = p->weak_from_this().lock();
        if (!held) break; // a parent being built or destroyed takes no part
        path.push_back(std::move(held));
    }
    // Holds the target as well, so a listener that drops the last other reference cannot destroy
    // it midway. It is null for an object no shared_ptr owns, and the dispatch still runs.
    auto self = weak_from_this().lock();
    event.beginDispatch(this);

    event.m_phase = EventPhase::Capturing;
    // The path is stored from the parent up, so capture walks it backwards and bubbling forwards:
    // under root, A, B, capture visits root, A, B and bubbling B, A, root.
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        (*it)->invokeListeners(event);
        // Stopping ends the walk but does not change the result, which is false only when the
        // default was prevented.
        if (event.m_stopPropagation) return !event.isDefaultPrevented();
    }
    event.m_phase = EventPhase::AtTarget;
    invokeListeners(event);
    if (event.m_stopPropagation || !event.bubbles()) return !event.isDefaultPrevented();
    event.m_phase = EventPhase::Bubbling;
    for (const auto& p : path) {
        p->invokeListeners(event);
        if (event.m_stopPropagation) break;
    }
    return !event.isDefaultPrevented();
}

} // namespace rt
