#include "runtime/display/Stage.h"

#include "runtime/core/DebugOut.h"

#include <algorithm>

#include "runtime/display/FrameList.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"

namespace rt {

namespace {

// What a pointer at a point lands on inside one object.
struct Pick {
    InteractiveObject* target = nullptr; // the object taking the event
    bool hit = false;                    // something drawn is under the point
};

// Whether the object is some sprite's hit area (those take no pointer events).
bool isHitAreaOf(const DisplayObject& object, const Sprite* owner) {
    if (!owner) return false;
    auto area = owner->hitArea();
    return area && area.get() == &object;
}

Pick pick(const DisplayObject& object, const Point& local) {
    if (!object.visible() || !object.clipAllows(local)) return {};
    auto* interactive = dynamic_cast<const InteractiveObject*>(&object);
    bool enabled = interactive && interactive->mouseEnabled();
    auto* self = const_cast<InteractiveObject*>(interactive);
    if (auto* container = dynamic_cast<const DisplayObjectContainer*>(&object)) {
        const auto* sprite = dynamic_cast<const Sprite*>(&object);
        const bool hasHitArea = sprite && sprite->hitArea();
        const auto& children = container->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            const DisplayObject& child = **it;
            if (isHitAreaOf(child, sprite)) continue;
            Pick inner = pick(child, child.localMatrix().inverted().transformPoint(local));
            if (!inner.hit) continue;
            // With a hit area only that area makes the sprite itself a target.
            if (hasHitArea && !inner.target) continue;
            if (!container->mouseChildren()) {
                if (enabled && !hasHitArea) return {self, true};
                continue;
            }
            if (inner.target) return inner;
            if (enabled) return {self, true}; // a plain shape or bitmap: its container takes it
        }
        if (hasHitArea) {
            if (sprite->hitAreaCovers(local)) return {enabled ? self : nullptr, enabled};
            return {};
        }
        if (object.hitTestContent(local)) return {enabled ? self : nullptr, enabled};
        return {};
    }
    if (!object.hitTestContent(local)) return {};
    if (interactive) return {enabled ? self : nullptr, enabled};
    return {nullptr, true};
}

std::shared_ptr<InteractiveObject> held(InteractiveObject* object) {
    if (!object) return nullptr;
    return std::dynamic_pointer_cast<InteractiveObject>(object->weak_from_this().lock());
}

// The object and its ancestors, innermost first.
std::vector<std::shared_ptr<InteractiveObject>> chainOf(const std::shared_ptr<InteractiveObject>& object) {
    std::vector<std::shared_ptr<InteractiveObject>> out;
    for (InteractiveObject* o = object.get(); o; o = o->parent())
        if (auto h = held(o)) out.push_back(std::move(h));
    return out;
}

bool inChain(const std::vector<std::shared_ptr<InteractiveObject>>& chain, const InteractiveObject* o) {
    return std::any_of(chain.begin(), chain.end(), [o](const auto& c) { return c.get() == o; });
}

} // namespace

Stage::Stage(Loop& loop, int width, int height) : m_loop(loop), m_width(width), m_height(height) {
    m_frameHandler = m_loop.addPhaseHandler(Phase::EnterFrame, [this] { enterFrame(); });
}

Stage::~Stage() { m_loop.removePhaseHandler(m_frameHandler); }

void Stage::setStageSize(int width, int height) {
    if (width == m_width && height == m_height) return;
    m_damage.damageWhole();
    m_width = width;
    m_height = height;
    Event e(Event::RESIZE);
    dispatchEvent(e);
}

void Stage::appendTree(const std::shared_ptr<DisplayObject>& object, std::vector<std::shared_ptr<DisplayObject>>& out,
                       std::uint64_t stamp) {
    // Only objects that take part in the frame step are listed: the walk
    // then reads little more than each object's first bytes, which keeps
    // the step's cost in proportion to the scene. Every object reached is
    // stamped, so the frame list passes over those on this stage without
    // asking each for its stage (a climb to the root).
    object->m_walkStamp = stamp;
    if (object->needsFrames()) out.push_back(object);
    if (const auto* children = object->childList())
        for (const auto& child : *children) appendTree(child, out, stamp);
}

std::vector<std::shared_ptr<DisplayObject>> Stage::frameObjectsInOrder() {
    std::vector<std::shared_ptr<DisplayObject>> out;
    out.reserve(m_lastWalkSize);
    // Numbered across all stages, so a stamp left by another stage's walk
    // never passes for one of this walk.
    static std::uint64_t walksOnAnyStage = 0;
    const std::uint64_t stamp = m_walks = ++walksOnAnyStage;
    if (auto self = weak_from_this().lock()) {
        appendTree(self, out, stamp);
    } else if (!m_warnedUnshared) {
        // The tree walk keeps every object alive through shared_ptr; a stage
        // made on the stack or with new has none, so its tree cannot be walked.
        m_warnedUnshared = true;
        debugOut("Stage: not held by a shared_ptr (make it with rt::make<rt::Stage>); its clips and frame events will not run");
    }
    // Off the stage only the objects that asked for frames are reached: the
    // loop's frame list, not a scan of every object there is.
    const auto reached = [stamp](const DisplayObject& o) { return o.m_walkStamp == stamp || o.stage() != nullptr; };
    for (auto& object : FrameList::of(m_loop)->members(reached)) out.push_back(std::move(object));
    m_lastWalkSize = out.size();
    return out;
}

namespace {

void dispatchToEach(const std::vector<std::shared_ptr<DisplayObject>>& objects, const char* type) {
    for (const auto& object : objects) {
        if (!object || !object->hasEventListener(type)) continue;
        Event e(type);
        object->EventDispatcher::dispatchEvent(e);
    }
}

} // namespace

void Stage::broadcast(const char* type) { dispatchToEach(frameObjectsInOrder(), type); }

void Stage::enterFrame() {
    std::vector<std::shared_ptr<DisplayObject>> objects = frameObjectsInOrder();
    const std::shared_ptr<FrameList> frameList = FrameList::of(m_loop);
    const std::uint64_t revision = contentRevision(), changes = frameList->changes();
    for (const auto& object : objects)
        if (object->playsFrames())
            if (auto* clip = dynamic_cast<MovieClip*>(object.get())) clip->advanceFrame();
    // The clips' new frames can add, remove, restack or wake objects, and
    // the event goes to the tree as it is after them. When none of that
    // happened (the tree's revision grows with every change in it, the
    // frame list's count with every object that may have started to need
    // frames) the walk still holds, but for objects the clips let go of or
    // put on another stage: only the walk kept the first, which end as a
    // walk made afresh would leave them, and the others are that stage's.
    if (contentRevision() != revision || frameList->changes() != changes) {
        objects.clear();
        objects = frameObjectsInOrder();
    } else {
        for (auto& object : objects)
            if (object->m_walkStamp != m_walks)
                if (const Stage* on = object->stage(); on && on != this) object.reset();
        for (bool released = true; released;) {
            released = false;
            for (auto& object : objects)
                if (object && object.use_count() == 1) {
                    object.reset();
                    released = true;
                }
        }
    }
    dispatchToEach(objects, Event::ENTER_FRAME);
}

void Stage::activate() { broadcast(Event::ACTIVATE); }

void Stage::deactivate() { broadcast(Event::DEACTIVATE); }

InteractiveObject* Stage::focus() const {
    auto f = m_focus.lock();
    return f && f->stage() == this ? f.get() : nullptr;
}

void Stage::setFocus(InteractiveObject* object) {
    auto old = held(focus());
    auto next = held(object);
    if (old == next) return;
    m_focus = next;
    if (old) {
        FocusEvent out(FocusEvent::FOCUS_OUT, next.get());
        old->dispatchEvent(out);
    }
    if (next) {
        FocusEvent in(FocusEvent::FOCUS_IN, old.get());
        next->dispatchEvent(in);
    }
}

InteractiveObject* Stage::hitTarget(double x, double y) const { return pointerTarget(x, y).get(); }

std::shared_ptr<InteractiveObject> Stage::pointerTarget(double x, double y) const {
    Pick p = pick(*this, {x, y});
    if (p.target) return held(p.target);
    return held(const_cast<Stage*>(this));
}

void Stage::dispatchMouse(InteractiveObject& target, const char* type, InteractiveObject* related) {
    MouseEvent e(type);
    e.stageX = m_pointer.x;
    e.stageY = m_pointer.y;
    Point local = target.globalToLocal(m_pointer);
    e.localX = local.x;
    e.localY = local.y;
    e.buttonDown = m_buttonDown;
    e.ctrlKey = m_mods.ctrl;
    e.shiftKey = m_mods.shift;
    e.altKey = m_mods.alt;
    e.relatedObject = related;
    target.dispatchEvent(e);
}

void Stage::updateOver(const std::shared_ptr<InteractiveObject>& target) {
    auto old = m_over.lock();
    if (old == target) return;
    m_over = target;
    auto oldChain = chainOf(old);
    auto newChain = chainOf(target);
    if (old) {
        dispatchMouse(*old, MouseEvent::MOUSE_OUT, target.get());
        for (const auto& o : oldChain)
            if (!inChain(newChain, o.get())) dispatchMouse(*o, MouseEvent::ROLL_OUT, target.get());
    }
    if (target) {
        for (auto it = newChain.rbegin(); it != newChain.rend(); ++it)
            if (!inChain(oldChain, it->get())) dispatchMouse(**it, MouseEvent::ROLL_OVER, old.get());
        dispatchMouse(*target, MouseEvent::MOUSE_OVER, old.get());
    }
}

std::shared_ptr<InteractiveObject> Stage::retargetPointer() {
    auto target = pointerTarget(m_pointer.x, m_pointer.y);
    updateOver(target);
    return target;
}

void Stage::pointerMove(double x, double y) {
    m_pointer = {x, y};
    moveDragged();
    auto target = retargetPointer();
    if (target) dispatchMouse(*target, MouseEvent::MOUSE_MOVE);
}

void Stage::pointerDown(double x, double y) {
    m_pointer = {x, y};
    auto target = retargetPointer();
    m_buttonDown = true;
    m_downTarget = target;
    if (target && target->takesFocusOnClick())
        setFocus(target.get());
    else
        setFocus(nullptr);
    if (target) dispatchMouse(*target, MouseEvent::MOUSE_DOWN);
}

void Stage::pointerUp(double x, double y) {
    m_pointer = {x, y};
    auto target = retargetPointer();
    m_buttonDown = false;
    auto down = m_downTarget.lock();
    m_downTarget.reset();
    if (!target) return;
    dispatchMouse(*target, MouseEvent::MOUSE_UP);
    if (down == target) dispatchMouse(*target, MouseEvent::CLICK);
}

void Stage::wheel(int delta) {
    auto target = pointerTarget(m_pointer.x, m_pointer.y);
    if (!target) return;
    MouseEvent e(MouseEvent::MOUSE_WHEEL);
    e.stageX = m_pointer.x;
    e.stageY = m_pointer.y;
    Point local = target->globalToLocal(m_pointer);
    e.localX = local.x;
    e.localY = local.y;
    e.buttonDown = m_buttonDown;
    e.ctrlKey = m_mods.ctrl;
    e.shiftKey = m_mods.shift;
    e.altKey = m_mods.alt;
    e.delta = delta;
    target->dispatchEvent(e);
}

void Stage::keyDown(unsigned keyCode, unsigned charCode, KeyModifiers mods) {
    m_mods = mods;
    auto target = held(focus());
    KeyboardEvent e(KeyboardEvent::KEY_DOWN, keyCode, charCode, mods);
    if (target) {
        target->dispatchEvent(e);
        if (target->stage() == this) target->handleKeyDown(keyCode, charCode, mods);
    } else {
        dispatchEvent(e);
    }
}

void Stage::keyUp(unsigned keyCode, unsigned charCode, KeyModifiers mods) {
    m_mods = mods;
    KeyboardEvent e(KeyboardEvent::KEY_UP, keyCode, charCode, mods);
    if (auto target = held(focus()))
        target->dispatchEvent(e);
    else
        dispatchEvent(e);
}

void Stage::textInput(const std::string& utf8) {
    if (auto target = held(focus())) target->handleTextInput(utf8);
}

Cursor Stage::cursor() const {
    auto over = m_over.lock();
    if (!over || over->stage() != this) return Cursor::Arrow;
    // A text field under the pointer decides for itself, even inside a button.
    if (auto* t = dynamic_cast<TextField*>(over.get()))
        return t->type() == TextFieldType::Input || t->selectable() ? Cursor::IBeam : Cursor::Arrow;
    for (DisplayObject* o = over.get(); o; o = o->parent())
        if (auto* s = dynamic_cast<Sprite*>(o); s && s->buttonMode() && s->useHandCursor()) return Cursor::Hand;
    return Cursor::Arrow;
}

void Stage::beginDrag(Sprite& sprite, bool lockCenter, std::optional<Rect> bounds) {
    auto s = std::dynamic_pointer_cast<Sprite>(sprite.weak_from_this().lock());
    if (!s || !s->parent()) return;
    Point inParent = s->parent()->globalToLocal(m_pointer);
    Point offset = lockCenter ? Point() : Point(s->x() - inParent.x, s->y() - inParent.y);
    m_drag = Drag{s, offset, std::move(bounds)};
    moveDragged();
}

void Stage::endDrag(const Sprite& sprite) {
    if (m_drag && m_drag->sprite.lock().get() == &sprite) m_drag.reset();
}

void Stage::moveDragged() {
    if (!m_drag) return;
    auto s = m_drag->sprite.lock();
    if (!s || s->stage() != this || !s->parent()) {
        m_drag.reset();
        return;
    }
    Point p = s->parent()->globalToLocal(m_pointer) + m_drag->offset;
    if (const auto& b = m_drag->bounds) {
        p.x = std::clamp(p.x, std::min(b->left(), b->right()), std::max(b->left(), b->right()));
        p.y = std::clamp(p.y, std::min(b->top(), b->bottom()), std::max(b->top(), b->bottom()));
    }
    s->setPosition(p.x, p.y);
}

bool Stage::hitTestSubtree(const Point& local, bool shapeFlag) const {
    return Rect(0, 0, m_width, m_height).containsPoint(local) ||
           DisplayObjectContainer::hitTestSubtree(local, shapeFlag);
}

} // namespace rt
