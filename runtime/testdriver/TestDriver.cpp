/*
 * Turns name paths into display objects and sends input to them through the stage's own pointer,
 * key and text entry points, so listeners run as they would for real input. Path lookup is shared:
 * get() builds on find(), and text() builds on get(). A click first checks that the target is
 * shown and takes the pointer at its centre, and only then sends the pointer events; a refused
 * click sends none and leaves its reason in the last error.
 */
#include "runtime/testdriver/TestDriver.h"

#include <deque>
#include <sstream>
#include <stdexcept>

#include "runtime/display/KeyCodes.h"
#include "runtime/display/TextHtml.h"
#include "runtime/render/Png.h"

namespace rt {

namespace {

// Empty parts are dropped, so "/menu//playBtn/" gives "menu" and "playBtn", and "" gives an empty
// list.
std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::stringstream in(path);
    for (std::string part; std::getline(in, part, '/');)
        if (!part.empty()) parts.push_back(part);
    return parts;
}

const DisplayObjectContainer* asContainer(const DisplayObject* o) {
    return dynamic_cast<const DisplayObjectContainer*>(o);
}

// The queue holds containers level by level, so when a name occurs more than once the shallowest
// match wins, and among equals the one that comes first in child order.
std::shared_ptr<DisplayObject> findBelow(const DisplayObjectContainer& root, const std::string& name) {
    std::deque<const DisplayObjectContainer*> queue{&root};
    while (!queue.empty()) {
        const DisplayObjectContainer* c = queue.front();
        queue.pop_front();
        for (const auto& child : c->children()) {
            if (child->name() == name) return child;
            if (const auto* inner = asContainer(child.get())) queue.push_back(inner);
        }
    }
    return nullptr;
}

// Shown on screen: it and every ancestor visible.
bool shown(const DisplayObject& o) {
    for (const DisplayObject* p = &o; p; p = p->parent())
        if (!p->visible()) return false;
    return true;
}

bool generatedName(const std::string& name) { return name.rfind("instance", 0) == 0; }

// A hidden object cuts off its whole subtree. An object with a generated name adds nothing to the
// path, but its children are still visited with the prefix it was given, so "menu" inside an
// unnamed layer is listed as plain "menu".
void collectNames(const DisplayObject& o, const std::string& prefix, std::vector<std::string>& out) {
    if (!o.visible()) return;
    std::string path = prefix;
    if (!generatedName(o.name())) {
        path = prefix.empty() ? o.name() : prefix + "/" + o.name();
        out.push_back(path);
    }
    if (const auto* c = asContainer(&o))
        for (const auto& child : c->children()) collectNames(*child, path, out);
}

// Both cases of a letter share one key code: 'b' and 'B' give Key::A + 1. Characters outside these
// ranges, such as 'é', give 0.
unsigned keyCodeOf(char32_t c) {
    if (c >= 'a' && c <= 'z') return Key::A + (c - 'a');
    if (c >= 'A' && c <= 'Z') return Key::A + (c - 'A');
    if (c >= '0' && c <= '9') return Key::NUMBER_0 + (c - '0');
    if (c == ' ') return Key::SPACE;
    return 0;
}

} // namespace

std::shared_ptr<DisplayObject> TestDriver::find(const std::string& path) const {
    const std::vector<std::string> parts = splitPath(path);
    if (parts.empty()) return nullptr;
    std::shared_ptr<DisplayObject> current = m_stage.getChildByName(parts[0]);
    // The deeper search runs only for the first name, and only when the stage has no direct child
    // called that.
    if (!current) current = findBelow(m_stage, parts[0]);
    for (std::size_t i = 1; current && i < parts.size(); ++i) {
        const auto* c = asContainer(current.get());
        current = c ? c->getChildByName(parts[i]) : nullptr;
    }
    return current;
}

DisplayObject& TestDriver::get(const std::string& path) const {
    if (auto found = find(path)) return *found;
    std::string names;
    for (const std::string& n : visibleNames()) names += "\n  " + n;
    throw std::runtime_error("no display object at \"" + path + "\"; visible names:" + names);
}

bool TestDriver::click(const std::string& path) {
    auto target = find(path);
    if (!target) {
        m_lastError = "no display object at \"" + path + "\"";
        return false;
    }
    if (!shown(*target) || target->stage() != &m_stage) {
        m_lastError = "\"" + path + "\" is not shown on the stage";
        return false;
    }
    // The bounds are taken in stage coordinates, the same space hitTarget() and the pointer calls
    // use. Bounds at (20, 20) sized 40 by 20 put the click at (40, 30).
    const Rect bounds = target->getBounds(&m_stage);
    const double x = bounds.x + bounds.width / 2;
    const double y = bounds.y + bounds.height / 2;
    // What takes the pointer must be the object (for plain shapes: the
    // interactive object holding it), something inside it, or a container
    // around it that takes input on its children's behalf.
    const InteractiveObject* hit = m_stage.hitTarget(x, y);
    // A target that is not interactive itself is represented by its nearest interactive ancestor,
    // so clicking a shape inside a sprite expects the sprite as the hit.
    const DisplayObject* owner = target.get();
    while (owner && !dynamic_cast<const InteractiveObject*>(owner)) owner = owner->parent();
    const auto* targetContainer = asContainer(target.get());
    const auto* hitContainer = asContainer(hit);
    const bool reaches = hit && (hit == owner || (targetContainer && targetContainer->contains(*hit)) ||
                                 (hitContainer && !hitContainer->mouseChildren() && hitContainer->contains(*target)));
    if (!reaches) {
        m_lastError = "\"" + path + "\" is covered at its centre by " + (hit ? "\"" + hit->name() + "\"" : "nothing");
        return false;
    }
    clickAt(x, y);
    m_lastError.clear();
    return true;
}

void TestDriver::clickAt(double x, double y) {
    // The pointer moves first, so the press and release happen where the stage already has it.
    m_stage.pointerMove(x, y);
    m_stage.pointerDown(x, y);
    m_stage.pointerUp(x, y);
}

void TestDriver::moveTo(double x, double y) { m_stage.pointerMove(x, y); }

void TestDriver::pressKey(unsigned keyCode, unsigned charCode, KeyModifiers mods) {
    m_stage.keyDown(keyCode, charCode, mods);
    m_stage.keyUp(keyCode, charCode, mods);
}

void TestDriver::typeText(const std::string& utf8) {
    for (const char32_t cp : utf8ToChars(utf8)) {
        const unsigned code = keyCodeOf(cp);
        // The text goes in between key down and key up. A character without a key code still sends
        // both key events, with code 0 and its character code.
        m_stage.keyDown(code, cp);
        m_stage.textInput(charsToUtf8(std::u32string(1, cp)));
        m_stage.keyUp(code, cp);
    }
}

std::string TestDriver::text(const std::string& path) const {
    // get() has already thrown for a missing path, so a failed cast here means an object of
    // another type.
    const auto* field = dynamic_cast<const TextField*>(&get(path));
    if (!field) throw std::runtime_error("\"" + path + "\" is not a text field");
    return field->text();
}

std::vector<std::string> TestDriver::visibleNames() const {
    std::vector<std::string> out;
    for (const auto& child : m_stage.children()) collectNames(*child, "", out);
    return out;
}

const Surface& TestDriver::screenshot() { return m_renderer.render(); }

bool TestDriver::screenshot(const std::string& pngPath) { return writePng(screenshot(), pngPath); }

} // namespace rt
