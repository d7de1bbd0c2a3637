#pragma once
// The base of everything on the display list.
//
// Ownership: objects live in std::shared_ptr (make them with rt::make<T>()).
// A container owns its children; parent() is a plain back pointer that is
// cleared when the child is removed. Objects that nobody holds are
// destroyed, and with them their listeners.
//
// Spaces: an object's own (local) space is mapped into its parent's space by
// matrix() (scale, then rotation, then position). With a scroll rectangle the
// content is also shifted by (-scrollRect.x, -scrollRect.y) and clipped to
// the rectangle's size; localMatrix() includes that shift.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "runtime/display/ColorTransform.h"
#include "runtime/display/EventDispatcher.h"
#include "runtime/display/Filters.h"
#include "runtime/display/Geometry.h"

namespace rt {

class DisplayObject;
class DamageTracker;
class DisplayObjectContainer;
class FrameList;
class Stage;

// Makes a display object (or anything else) in a shared_ptr. A display
// object that already needs the frame step when made (a clip that plays, a
// listener added by its constructor) joins the frame list here, as only now
// can it be reached through a weak reference.
// The properties whose writes an object is told of (propertyWritten).
enum class DisplayProperty { X, Y, ScaleX, ScaleY, Rotation, Alpha, Visible, ColorTransform, Filters };

// How an object's pixels combine with what lies under it in its parent.
enum class BlendMode { Normal, Multiply, Screen, Overlay, Add };

template <class T, class... Args>
std::shared_ptr<T> make(Args&&... args) {
    auto made = std::make_shared<T>(std::forward<Args>(args)...);
    if constexpr (std::is_base_of_v<DisplayObject, T>) made->joinFrameListIfNeeded();
    return made;
}

class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject();
    ~DisplayObject() override;

    // Unnamed objects are called "instance" followed by a serial number.
    const std::string& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }
    // "[object ClassName]".
    std::string toString() const;
    virtual const char* className() const { return "DisplayObject"; }

    double x() const { return m_x; }
    double y() const { return m_y; }
    // Every setter below tells propertyWritten after the write, so an
    // object that stands in for another can carry the write over to it.
    void setX(double v) {
        if (!(m_x == v)) markDamaged(false);
        m_x = v;
        propertyWritten(DisplayProperty::X);
    }
    void setY(double v) {
        if (!(m_y == v)) markDamaged(false);
        m_y = v;
        propertyWritten(DisplayProperty::Y);
    }
    void setPosition(double px, double py) {
        setX(px);
        setY(py);
    }
    double scaleX() const { return m_scaleX; }
    double scaleY() const { return m_scaleY; }
    void setScaleX(double v) {
        if (!(m_scaleX == v)) markDamaged(false);
        m_scaleX = v;
        propertyWritten(DisplayProperty::ScaleX);
    }
    void setScaleY(double v) {
        if (!(m_scaleY == v)) markDamaged(false);
        m_scaleY = v;
        propertyWritten(DisplayProperty::ScaleY);
    }
    // Degrees, kept within -180..180.
    double rotation() const { return m_rotation; }
    void setRotation(double degrees);
    double alpha() const { return m_alpha; }
    void setAlpha(double v) {
        if (!(m_alpha == v)) markDamaged(false);
        m_alpha = v;
        propertyWritten(DisplayProperty::Alpha);
    }
    bool visible() const { return m_visible; }
    void setVisible(bool v) {
        if (m_visible != v) markDamaged(false);
        m_visible = v;
        propertyWritten(DisplayProperty::Visible);
    }

    // Size of the bounds in the parent's space. Setting it changes the scale
    // (text fields override it to change their box instead); nothing
    // happens for an object without content.
    double width() const;
    double height() const;
    virtual void setWidth(double w);
    virtual void setHeight(double h);

    // Position, scale and rotation as one matrix (without the scroll shift).
    Matrix matrix() const;
    // Decomposes into position, scale and rotation.
    void setMatrix(const Matrix& m);
    // matrix() preceded by the scroll rectangle's shift: local to parent.
    Matrix localMatrix() const;
    // Local to the space of the root of this object's tree (the stage when on it).
    Matrix concatenatedMatrix() const;

    const ColorTransform& colorTransform() const { return m_colorTransform; }
    void setColorTransform(const ColorTransform& ct) {
        if (!(m_colorTransform == ct)) markDamaged(false);
        m_colorTransform = ct;
        propertyWritten(DisplayProperty::ColorTransform);
    }
    const FilterList& filters() const { return m_filters; }
    void setFilters(FilterList filters) {
        markDamaged(false);
        m_filters = std::move(filters);
        propertyWritten(DisplayProperty::Filters);
    }

    // The mask's shape (drawn in its own place in the tree, not shown
    // itself) clips what this object shows and where it can be hit.
    const std::shared_ptr<DisplayObject>& mask() const { return m_mask; }
    void setMask(std::shared_ptr<DisplayObject> mask);
    const std::optional<Rect>& scrollRect() const { return m_scrollRect; }
    void setScrollRect(std::optional<Rect> r) {
        if (!(m_scrollRect == r)) markDamaged();
        m_scrollRect = std::move(r);
    }
    // Renderers keep the drawn content (not the object's own alpha, colour
    // transform, filters, mask or scroll rectangle) as a picture and reuse it
    // while contentRevision() and the object's scale, rotation and fraction
    // of a pixel in position stay the same: for containers whose content
    // rarely changes. Has no effect on the display list itself.
    BlendMode blendMode() const { return m_blendMode; }
    void setBlendMode(BlendMode mode) {
        if (m_blendMode != mode) markDamaged(false);
        m_blendMode = mode;
    }
    bool cacheAsBitmap() const { return m_cacheAsBitmap; }
    void setCacheAsBitmap(bool v) {
        if (m_cacheAsBitmap != v) markDamaged(false);
        m_cacheAsBitmap = v;
    }

    // Marks where this object shows now, and where it will show at the next
    // frame, for drawing again. Every setter of a drawn property, drawing
    // command and content change calls it before the change; code that
    // changes what an object shows some other way calls it too. Cheap when
    // the object is off the stage or no renderer follows the stage.
    // ownContent false: only the object's placement or look as a whole
    // changes (position, alpha, filters...), not what it draws inside.
    void markDamaged(bool ownContent = true);
    // Grows whenever what the object draws in its own space changes: its
    // content, or anything about a descendant (added, removed, moved...).
    std::uint64_t contentRevision() const { return m_contentRevision; }
    // The damage tracker of the stage, for the root of a tree (nullptr for
    // trees that are not on a stage).
    virtual DamageTracker* damageTracker() const { return nullptr; }
    // Where own content (not children) can put pixels in the space toDevice
    // maps to, strokes, antialiasing aside, included; nothing when empty.
    virtual std::optional<Rect> paintedExtent(const Matrix& toDevice) const;

    DisplayObjectContainer* parent() const { return m_parent; }
    // The stage this object is on, or nullptr.
    Stage* stage() const;
    // The topmost ancestor (this object when it has no parent).
    const DisplayObject& treeRoot() const;

    // Bounds of this object and its subtree in targetSpace's coordinates
    // (nullptr or this: own space). getBounds includes stroke widths,
    // getRect does not. Invisible children count.
    Rect getBounds(const DisplayObject* targetSpace) const;
    Rect getRect(const DisplayObject* targetSpace) const;
    Point localToGlobal(const Point& local) const;
    Point globalToLocal(const Point& global) const;
    // The pointer position in this object's space (0, 0 off stage).
    double mouseX() const;
    double mouseY() const;

    // (x, y) in stage (root) coordinates. Without shapeFlag against the
    // bounds; with it against the actual drawn content, within masks
    // and scroll rectangles.
    bool hitTestPoint(double x, double y, bool shapeFlag = false) const;
    bool hitTestObject(const DisplayObject& other) const;
    // Bounds in the space localToGlobal maps into (the stage's when on it).
    Rect globalBounds() const;

    // Capture (root down to the parent), target, then bubble (parent up to
    // the root, for bubbling events). The path is fixed and kept alive when
    // the dispatch starts, so listeners may remove objects safely.
    bool dispatchEvent(Event& event) override;
    using EventDispatcher::dispatchEvent;

    // Own content (not children) bounds in local space; nullopt when empty.
    virtual std::optional<Rect> contentBounds(bool includeStrokes) const;
    // Own content (not children) covers the local point.
    virtual bool hitTestContent(const Point& local) const;
    // Own content and children cover the local point (each child through
    // covers()). Without shapeFlag content counts by its bounds.
    virtual bool hitTestSubtree(const Point& local, bool shapeFlag) const;
    // The children of a container, nullptr for other objects: lets tree
    // walks that run every frame go without a cast per object.
    virtual const std::vector<std::shared_ptr<DisplayObject>>* childList() const { return nullptr; }
    // Timeline clips: whether the timeline moves on each frame.
    virtual bool playsFrames() const { return false; }

    // State another layer keeps on this object rather than in a table of its
    // own (a pending play of the timeline helpers, a tooltip registration):
    // at most one T per object, gone with the object.
    template <class T>
    T& attached() {
        if (T* found = findAttached<T>()) return *found;
        if (!m_attachments) m_attachments = std::make_unique<Attachments>();
        auto made = std::make_shared<T>();
        T& ref = *made;
        m_attachments->emplace_back(std::type_index(typeid(T)), std::move(made));
        return ref;
    }
    template <class T>
    T* findAttached() const {
        if (!m_attachments) return nullptr;
        for (const auto& [type, value] : *m_attachments)
            if (type == std::type_index(typeid(T))) return static_cast<T*>(value.get());
        return nullptr;
    }
    template <class T>
    void dropAttached() {
        if (!m_attachments) return;
        std::erase_if(*m_attachments, [](const auto& a) { return a.first == std::type_index(typeid(T)); });
    }

    // Needs the frame step off the stage: listens for "enterFrame",
    // "activate" or "deactivate", or (clips) plays its timeline.
    bool needsFrames() const;
    // Joins the running loop's frame list when it needs frames and is not a
    // member yet (see FrameList).
    void joinFrameListIfNeeded();

    // Visible, inside the scroll rectangle and the mask, and hit by the subtree.
    bool covers(const Point& local, bool shapeFlag) const;
    // Inside the scroll rectangle and the mask (where the object can show at all).
    bool clipAllows(const Point& local) const;

protected:
    friend class DamageTracker;
    friend class DisplayObjectContainer;
    friend class FrameList;
    friend class Stage;
    void listenerAdded(const std::string& type) override;
    // Told after every write through a setter of a property above (setMatrix
    // and the size setters tell each property they change). Nothing by
    // default; an object that stands in for another (a bitmap copy shown in
    // a text field's place) overrides it to make the other follow.
    virtual void propertyWritten(DisplayProperty which) { (void)which; }
    // Tells the stage's tracker the object has just come onto it.
    void markAppeared();
    // Called by the container when attached or detached.
    void setParent(DisplayObjectContainer* parent) { m_parent = parent; }
    // Adds the subtree's bounds, mapped by toTarget (local to target), to acc.
    virtual void collectBounds(const Matrix& toTarget, bool includeStrokes, std::optional<Rect>& acc) const;
    // Children's share of collectBounds (containers).
    virtual void collectChildBounds(const Matrix& toTarget, bool includeStrokes, std::optional<Rect>& acc) const;

private:
    std::string m_name;
    double m_x = 0;
    double m_y = 0;
    double m_scaleX = 1;
    double m_scaleY = 1;
    double m_rotation = 0;
    double m_alpha = 1;
    bool m_visible = true;
    bool m_cacheAsBitmap = false;
    BlendMode m_blendMode = BlendMode::Normal;
    ColorTransform m_colorTransform;
    FilterList m_filters;
    std::shared_ptr<DisplayObject> m_mask;
    std::optional<Rect> m_scrollRect;
    DisplayObjectContainer* m_parent = nullptr;
    using Attachments = std::vector<std::pair<std::type_index, std::shared_ptr<void>>>;
    std::unique_ptr<Attachments> m_attachments; // made on the first attachment
    std::weak_ptr<FrameList> m_frameList;       // set while a member
    std::uint64_t m_damageRound = 0;
    std::uint64_t m_contentRevision = 0;      // the damage round that last recorded it
    std::uint64_t m_walkStamp = 0;        // the stage's last frame walk that reached it
    std::uint64_t m_serial;
};

} // namespace rt
