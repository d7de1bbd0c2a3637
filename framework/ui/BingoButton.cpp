#include "framework/ui/BingoButton.h"

#include "framework/assets/DeviceProfile.h"
#include "framework/display/BingoTextField.h"
#include "framework/display/GPUTools.h"

namespace fw {

namespace {
BingoButton::ClickTracker& tracker() {
    static BingoButton::ClickTracker t;
    return t;
}
} // namespace

void BingoButton::setClickTracker(ClickTracker t) { tracker() = std::move(t); }

BingoButton::BingoButton(PropertySet props, bool trackEvents, bool dispatchFlattenedBtnEvents, ButtonOptions options)
    : Button(std::move(props), std::move(options)), _trackEvents(trackEvents), _dispatchFlattenedBtnEvents(dispatchFlattenedBtnEvents) {}

void BingoButton::init() {
    rt::MovieClip* mc = clip();
    if (mc) {
        // Registered before the button's own listeners, so the report
        // comes first; reported for disabled buttons too.
        if (_trackEvents)
            m_clickReport =
                mc->addEventListener(rt::MouseEvent::CLICK, lifetime(), [this](rt::Event&) { reportClick(); });
        GPUTools::reverseBingoTextfields(mc);
        clearFlattenedCopies();
    }
    Button::init();
    if (clip()) flatten();
}

void BingoButton::reportClick() {
    rt::MovieClip* mc = clip();
    const ClickTracker& t = tracker();
    if (!mc || !t.send) return;
    t.send("evt", {{"n", "button_click"},
                   {"s", t.userId ? t.userId() : ""},
                   {"st1", "page"},
                   {"st2", t.currentPage ? t.currentPage() : ""},
                   {"st3", mc->name()}});
}

void BingoButton::clearFlattenedCopies() {
    if (!DeviceProfile::current().mobile || !clip()) return;
    for (auto& [name, copy] : m_flattenedDisplayObjects)
        if (copy->parent()) copy->parent()->removeChild(*copy);
    m_flattenedDisplayObjects.clear();
    while (!m_held.empty()) release(m_held.begin()->first);
}

void BingoButton::release(const std::string& name) {
    const auto it = m_held.find(name);
    if (it == m_held.end()) return;
    if (auto child = it->second.child.lock()) child->setScaleX(it->second.scaleX);
    m_held.erase(it);
}

std::shared_ptr<rt::DisplayObject> BingoButton::getContentByName(const std::string& name) const {
    if (auto it = m_flattenedDisplayObjects.find(name); it != m_flattenedDisplayObjects.end()) return it->second;
    rt::MovieClip* mc = clip();
    return mc ? mc->getChildByName(name) : nullptr;
}

void BingoButton::record(const std::shared_ptr<rt::DisplayObject>& child) {
    rt::DisplayObjectContainer* parent = child->parent();
    std::shared_ptr<rt::Sprite> copy = GPUTools::flattenDisplayObject(*child);
    parent->addChildAt(copy, parent->getChildIndex(*child));
    child->setVisible(false);
    m_flattenedDisplayObjects[child->name()] = copy;
    m_held[child->name()] = {child, child->scaleX()};
    child->setScaleX(0);
}

void BingoButton::refreshChild(const std::shared_ptr<rt::DisplayObject>& child) {
    if (child) release(child->name());
    if (!child || !child->parent() || !GPUTools::shouldFlatten(child.get())) return;
    if (auto it = m_flattenedDisplayObjects.find(child->name()); it != m_flattenedDisplayObjects.end())
        if (it->second->parent()) it->second->parent()->removeChild(*it->second);
    record(child);
}

void BingoButton::flatten() {
    rt::MovieClip* mc = clip();
    if (!mc || !DeviceProfile::current().mobile) return;
    flattenIn(*mc);
    // The pass shows every child it does not flatten; the "new" badge
    // keeps following the button's flag rather than showing on every button.
    if (auto badge = mc->getChildByName("text_new")) {
        badge->setVisible(isNew() && !m_flattenedDisplayObjects.count("text_new"));
        if (auto it = m_flattenedDisplayObjects.find("text_new"); it != m_flattenedDisplayObjects.end())
            it->second->setVisible(isNew());
    }
}

void BingoButton::flattenIn(rt::DisplayObjectContainer& container) {
    for (int i = container.numChildren() - 1; i >= 0; --i) {
        std::shared_ptr<rt::DisplayObject> child = container.getChildAt(i);
        if (auto bitmapField = std::dynamic_pointer_cast<BingoTextField>(child)) {
            const int before = container.numChildren();
            bitmapField->reverse();
            i -= before - container.numChildren() - 1; // go on just below what went
        } else if (GPUTools::shouldFlatten(child.get())) {
            record(child);
        } else {
            child->setVisible(true);
            if (auto inner = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(child)) flattenIn(*inner);
        }
    }
}

void BingoButton::showFrame(rt::MovieClip& mc, const std::string& label) {
    // The labels were read from this clip, so they exist; the flattening
    // pass around every state change keeps the pictures in step.
    mc.gotoAndStop(label);
    restackCopies();
}

void BingoButton::restackCopies() {
    // A face that the new frame brings in takes its place among the
    // timeline's own children, which can be above a copy drawn for the
    // earlier frame while the child it shows stays hidden. A frame change
    // with no new pass (the click's move to "over") would then lose the
    // label, so every copy goes back directly beneath its child.
    for (auto& [name, copy] : m_flattenedDisplayObjects) {
        const auto held = m_held.find(name);
        if (held == m_held.end()) continue;
        const std::shared_ptr<rt::DisplayObject> child = held->second.child.lock();
        rt::DisplayObjectContainer* parent = copy->parent();
        if (!child || !parent || child->parent() != parent) continue;
        const int at = parent->getChildIndex(*child);
        parent->setChildIndex(*copy, parent->getChildIndex(*copy) < at ? at - 1 : at);
    }
}

void BingoButton::reflattenAround(const std::function<void()>& change) {
    clearFlattenedCopies();
    change();
    flatten();
}

void BingoButton::dispatchFlattened(const char* type) {
    if (_dispatchFlattenedBtnEvents && clip()) dispatchEvent(type);
}

void BingoButton::onMouseDown(rt::Event& event) {
    if (!clip() || !enabled()) return;
    _pressed = true;
    reflattenAround([&] { Button::onMouseDown(event); });
    dispatchFlattened(MOUSE_DOWN);
}

void BingoButton::onMouseOver(rt::Event& event) {
    if (!clip() || !enabled()) return;
    reflattenAround([&] { Button::onMouseOver(event); });
    dispatchFlattened(MOUSE_OVER);
}

void BingoButton::onMouseOut(rt::Event& event) {
    if (!clip() || !enabled()) return;
    if (onDevice()) {
        // Release and roll-out both end a press; the second is ignored.
        if (!_pressed) return;
        _pressed = false;
        reflattenAround([&] { Button::onMouseOut(event); });
        dispatchFlattened(MOUSE_UP);
        dispatchFlattened(ROLL_OUT);
        return;
    }
    _pressed = false;
    reflattenAround([&] { Button::onMouseOut(event); });
    dispatchFlattened(MOUSE_OUT);
}

void BingoButton::onMouseClick(rt::Event& event) {
    if (!clip() || !enabled()) return;
    Button::onMouseClick(event);
    dispatchFlattened(MOUSE_CLICK);
}

void BingoButton::setEnabled(bool value) {
    reflattenAround([&] { Button::setEnabled(value); });
}

void BingoButton::setText(std::optional<std::string> text) {
    reflattenAround([&] { Button::setText(std::move(text)); });
}

void BingoButton::setValue(std::optional<std::string> value) {
    reflattenAround([&] { Button::setValue(std::move(value)); });
}

void BingoButton::setCheckBoxState(bool pressed) {
    reflattenAround([&] { Button::setCheckBoxState(pressed); });
}

void BingoButton::destroy() {
    rt::MovieClip* mc = clip();
    if (!mc) return;
    if (m_clickReport) mc->removeEventListener(m_clickReport);
    m_clickReport = 0;
    GPUTools::reverseBingoTextfields(mc);
    clearFlattenedCopies();
    Button::destroy();
}

} // namespace fw
