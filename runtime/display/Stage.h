#pragma once
// The root of the shown display list, and the bridge from the loop and the
// window to it.
//
// Each loop frame, in Phase::EnterFrame, the stage first moves every playing
// timeline clip on by one frame, then sends "enterFrame" to every display
// object that listens, on the stage or not: first the stage's tree in
// display-list order (parents before children, lower index first), then
// the objects off the stage that need frames (the loop's FrameList: they
// listen, or are clips that play), in the order they came to need them.
// One stage per program.
//
// The window (or a test) feeds pointer and keyboard input in stage
// coordinates. Pointer events go to the topmost object under the pointer
// that takes them (visible, mouseEnabled, not inside a container with
// mouseChildren off, inside masks and scroll rectangles), or to the stage.
// Hold the stage in a shared_ptr (rt::make<Stage>(loop)): event paths and
// focus keep weak references to it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/Loop.h"
#include "runtime/display/DamageTracker.h"
#include "runtime/display/DisplayObjectContainer.h"

namespace rt {

class Sprite;

enum class StageQuality { Low, Medium, High, Best };
enum class Cursor { Arrow, Hand, IBeam };

class Stage : public DisplayObjectContainer {
public:
    // Registers the frame step on loop; the loop must outlive the stage.
    // Hold the stage in a shared_ptr (rt::make<rt::Stage>): the frame step
    // walks the tree through it.
    explicit Stage(Loop& loop, int width = 960, int height = 640);
    ~Stage() override;
    const char* className() const override { return "Stage"; }

    Loop& loop() const { return m_loop; }
    int stageWidth() const { return m_width; }
    int stageHeight() const { return m_height; }
    // What changed since each renderer last drew the stage.
    DamageTracker& damage() const { return m_damage; }
    DamageTracker* damageTracker() const override { return &m_damage; }

    // Dispatches "resize" on the stage when the size changes.
    void setStageSize(int width, int height);
    double frameRate() const { return m_loop.frameRate(); }
    void setFrameRate(double fps) { m_loop.setFrameRate(fps); }

    std::string scaleMode() const { return m_scaleMode; }
    void setScaleMode(std::string v) { m_scaleMode = std::move(v); }
    std::string align() const { return m_align; }
    void setAlign(std::string v) { m_align = std::move(v); }
    StageQuality quality() const { return m_quality; }
    void setQuality(StageQuality v) { m_quality = v; }

    // The object keys go to (nullptr: the stage itself). Changing it sends
    // "focusOut" to the old and "focusIn" to the new one (both bubble).
    InteractiveObject* focus() const;
    void setFocus(InteractiveObject* object);

    // Pointer input in stage coordinates.
    void pointerMove(double x, double y);
    void pointerDown(double x, double y);
    void pointerUp(double x, double y);
    void wheel(int delta);
    double pointerX() const { return m_pointer.x; }
    double pointerY() const { return m_pointer.y; }
    bool pointerIsDown() const { return m_buttonDown; }
    void setModifiers(KeyModifiers mods) { m_mods = mods; }

    // Key input: keyDown/keyUp events go to the focused object (bubbling to
    // the stage) or to the stage. After the keyDown event the focused object
    // handles editing keys (Backspace, Delete, arrows, Home, End, Enter);
    // characters reach it only through textInput, as the window reports
    // typed text separately from keys.
    void keyDown(unsigned keyCode, unsigned charCode, KeyModifiers mods = {});
    void keyUp(unsigned keyCode, unsigned charCode, KeyModifiers mods = {});
    void textInput(const std::string& utf8);

    // The application came to the front or went away: "activate" or
    // "deactivate" to every display object that listens.
    void activate();
    void deactivate();

    // The cursor for the object under the pointer.
    Cursor cursor() const;
    // The topmost object that would take a pointer event at (x, y).
    InteractiveObject* hitTarget(double x, double y) const;

    // The frame step (also registered on the loop).
    void enterFrame();

    // Used by Sprite::startDrag/stopDrag.
    void beginDrag(Sprite& sprite, bool lockCenter, std::optional<Rect> bounds);
    void endDrag(const Sprite& sprite);

    bool hitTestSubtree(const Point& local, bool shapeFlag) const override;

private:
    std::shared_ptr<InteractiveObject> pointerTarget(double x, double y) const;
    void updateOver(const std::shared_ptr<InteractiveObject>& target);
    // The object under the pointer's current position, with over/out sent.
    std::shared_ptr<InteractiveObject> retargetPointer();
    void dispatchMouse(InteractiveObject& target, const char* type, InteractiveObject* related = nullptr);
    void moveDragged();
    void broadcast(const char* type);
    // The objects that need the frame step (DisplayObject::needsFrames): the
    // stage's tree in display-list order, then the frame list's members off
    // the stage.
    std::vector<std::shared_ptr<DisplayObject>> frameObjectsInOrder();
    // Appends those of the object's subtree, in display-list order, marking
    // each as reached by this walk.
    static void appendTree(const std::shared_ptr<DisplayObject>& object, std::vector<std::shared_ptr<DisplayObject>>& out,
                           std::uint64_t stamp);

    Loop& m_loop;
    HandlerId m_frameHandler = 0;
    mutable DamageTracker m_damage; // followed by renderers, which only read the stage
    int m_width;
    int m_height;
    std::string m_scaleMode = "noScale";
    std::string m_align = "TL";
    StageQuality m_quality = StageQuality::High;
    std::weak_ptr<InteractiveObject> m_focus;
    std::weak_ptr<InteractiveObject> m_over;
    std::weak_ptr<InteractiveObject> m_downTarget;
    Point m_pointer;
    bool m_buttonDown = false;
    bool m_warnedUnshared = false;
    std::uint64_t m_walks = 0;
    std::size_t m_lastWalkSize = 0;
    KeyModifiers m_mods;

    struct Drag {
        std::weak_ptr<Sprite> sprite;
        Point offset;
        std::optional<Rect> bounds;
    };
    std::optional<Drag> m_drag;
};

} // namespace rt
