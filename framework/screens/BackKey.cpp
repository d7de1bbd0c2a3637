#include "framework/screens/BackKey.h"

#include <string>
#include <vector>

#include "runtime/display/Event.h"

namespace fw {

namespace {

// The names of the controls a player leaves a popup with, the plainest first.
constexpr const char* kWaysBack[] = {"closeBtn",       "backBtn",         "resumeBtn",    "cancelBtn",
                                     "noBtn",          "notNowBtn",       "closeLoginBtn", "closeBackBtn",
                                     "closeRefundBtn", "detailsCloseBtn", "skipBtn",      "skipTutBtn"};

bool onShow(const rt::DisplayObject& o) {
    for (const rt::DisplayObject* p = &o; p; p = p->parent())
        if (!p->visible() || p->alpha() <= 0) return false;
    return o.stage() != nullptr;
}

// The first object of that name on show at or below `from` that takes clicks.
std::shared_ptr<rt::DisplayObject> clickableNamed(const std::shared_ptr<rt::DisplayObject>& from, const std::string& name) {
    if (!from->visible()) return nullptr;
    if (from->name() == name && from->hasEventListener(rt::MouseEvent::CLICK) && onShow(*from)) return from;
    if (const auto* children = from->childList())
        for (const auto& child : *children)
            if (auto found = clickableNamed(child, name)) return found;
    return nullptr;
}

// Every named object on show at or below `from` that takes clicks.
void clickables(const std::shared_ptr<rt::DisplayObject>& from, std::vector<std::shared_ptr<rt::DisplayObject>>& out) {
    if (!from->visible()) return;
    if (!from->name().empty() && from->hasEventListener(rt::MouseEvent::CLICK) && onShow(*from)) out.push_back(from);
    if (const auto* children = from->childList())
        for (const auto& child : *children) clickables(child, out);
}

} // namespace

bool leaveByBackKey(BaseUIScreen& popup) {
    const auto content = popup.content();
    if (!content) return false;
    for (const char* name : kWaysBack) {
        const std::shared_ptr<rt::DisplayObject> control = clickableNamed(content, name);
        if (!control) continue;
        rt::MouseEvent click(rt::MouseEvent::CLICK);
        control->dispatchEvent(click);
        return true;
    }
    // A notice's one button is its way out.
    std::vector<std::shared_ptr<rt::DisplayObject>> controls;
    clickables(content, controls);
    if (controls.size() != 1) return false;
    rt::MouseEvent click(rt::MouseEvent::CLICK);
    controls.front()->dispatchEvent(click);
    return true;
}

bool backKeyToPopups(UIManager& manager) {
    const auto& list = manager.popupScreens();
    if (!list) return false;
    // A copy: leaving the popup changes the list.
    const std::vector<std::shared_ptr<BaseUIScreen>> open = *list;
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        if (!*it || !(*it)->content() || !onShow(*(*it)->content())) continue;
        leaveByBackKey(**it);
        return true;
    }
    return false;
}

} // namespace fw
