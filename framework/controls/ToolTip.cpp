#include "framework/controls/ToolTip.h"

#include <map>
#include <optional>

#include "framework/locale/Locale.h"
#include "framework/util/Utils.h"
#include "runtime/core/DebugOut.h"
#include "runtime/display/TextField.h"

namespace fw {

namespace {

struct Registration {
    std::weak_ptr<rt::DisplayObjectContainer> callingMc;
    std::weak_ptr<rt::DisplayObjectContainer> tooltip;
    rt::ListenerId over = 0, out = 0;
    rt::ListenerId tooltipOver = 0, tooltipOut = 0;
};

struct Registry {
    std::map<const rt::DisplayObject*, Registration> tooltips; // by calling clip
    std::map<std::string, std::shared_ptr<Button>> buttons;    // by the calling clip's instance name
    std::map<std::string, std::weak_ptr<rt::DisplayObjectContainer>> positions;
};

std::optional<Registry>& registry() {
    static std::optional<Registry> r;
    return r;
}

// Entries whose calling clip is gone hold nothing.
void dropDeadEntries(Registry& r) {
    std::erase_if(r.tooltips, [](const auto& entry) { return entry.second.callingMc.expired(); });
    std::erase_if(r.positions, [](const auto& entry) { return entry.second.expired(); });
}

Registration* find(const rt::DisplayObject& callingMc) {
    auto& r = registry();
    if (!r) return nullptr;
    auto it = r->tooltips.find(&callingMc);
    if (it == r->tooltips.end() || it->second.callingMc.lock().get() != &callingMc) return nullptr;
    return &it->second;
}

void ignoreMouse(rt::DisplayObjectContainer& object) {
    object.setMouseEnabled(false);
    object.setMouseChildren(false);
}

} // namespace

void ToolTip::registerToolTip(const std::shared_ptr<rt::DisplayObjectContainer>& callingMc,
                              const std::shared_ptr<rt::DisplayObjectContainer>& tooltip, const ToolTipOptions& o) {
    auto& r = registry();
    if (!r) r.emplace();
    dropDeadEntries(*r);
    // A second registration of the same clip replaces the first.
    if (find(*callingMc)) unRegister(*callingMc);
    tooltip->setVisible(false);
    if (!o.tooltipEvent) ignoreMouse(*tooltip);
    if (!o.textId.empty()) {
        if (auto field = tooltip->getChildByNameAs<rt::TextField>("text")) {
            std::string text = o.textId;
            if (o.useLocale) text = Locale::i() ? Locale::i()->getString(o.textId).value_or("") : "";
            field->setText(text);
            if (o.centerTextYAxis) Utils::centerTextYAxis(*field, *field);
        } else {
            rt::debugOut("No existe la instancia text en el tooltip");
        }
    }
    if (o.configFunction) o.configFunction(*callingMc, *tooltip);
    if (o.isButton) {
        r->buttons[callingMc->name()] = create<Button>(PropertySet::withContent(callingMc));
        callingMc->setMouseChildren(false);
    }
    if (o.position) r->positions[callingMc->name()] = callingMc;

    Registration reg;
    reg.callingMc = callingMc;
    reg.tooltip = tooltip;
    rt::DisplayObjectContainer* calling = callingMc.get();
    reg.over = callingMc->addEventListener(rt::MouseEvent::MOUSE_OVER, [calling](rt::Event&) { onOver(*calling); });
    reg.out = callingMc->addEventListener(rt::MouseEvent::MOUSE_OUT, [calling](rt::Event&) { onOut(*calling); });
    if (o.isToolTipOutMc) {
        rt::DisplayObjectContainer* tip = tooltip.get();
        reg.tooltipOver = tooltip->addEventListener(rt::MouseEvent::MOUSE_OVER, [tip](rt::Event&) { onOver(*tip); });
        reg.tooltipOut = tooltip->addEventListener(rt::MouseEvent::MOUSE_OUT, [tip](rt::Event&) { onOut(*tip); });
    }
    r->tooltips[callingMc.get()] = reg;
}

void ToolTip::onOver(rt::DisplayObjectContainer& target) {
    auto& r = registry();
    if (!r) return;
    Registration* reg = find(target);
    if (auto pos = r->positions.find(target.name()); pos != r->positions.end() && !pos->second.expired() && reg) {
        if (auto tip = reg->tooltip.lock()) {
            rt::DisplayObjectContainer* holder = tip->parent();
            if (holder && holder->parent()) {
                auto keep = std::static_pointer_cast<rt::DisplayObject>(holder->shared_from_this());
                holder->parent()->addChild(keep);
            }
        }
    }
    if (reg) {
        if (auto tip = reg->tooltip.lock()) tip->setVisible(true);
    } else {
        target.setVisible(true); // a tooltip that reacts to the pointer itself
    }
}

void ToolTip::onOut(rt::DisplayObjectContainer& target) {
    if (Registration* reg = find(target)) {
        if (auto tip = reg->tooltip.lock()) tip->setVisible(false);
    } else {
        target.setVisible(false);
    }
}

void ToolTip::unRegister(const rt::DisplayObjectContainer& callingMc) {
    auto& r = registry();
    Registration* reg = find(callingMc);
    if (!reg) return;
    if (auto calling = reg->callingMc.lock()) {
        calling->removeEventListener(reg->over);
        calling->removeEventListener(reg->out);
    }
    if (auto tip = reg->tooltip.lock(); tip && reg->tooltipOver) {
        tip->removeEventListener(reg->tooltipOver);
        tip->removeEventListener(reg->tooltipOut);
    }
    r->positions.erase(callingMc.name());
    r->buttons.erase(callingMc.name());
    r->tooltips.erase(&callingMc);
}

void ToolTip::unRegisterAll() {
    auto& r = registry();
    if (!r) return;
    std::vector<std::shared_ptr<rt::DisplayObjectContainer>> clips;
    for (auto& [key, reg] : r->tooltips)
        if (auto c = reg.callingMc.lock()) clips.push_back(c);
    for (auto& c : clips) unRegister(*c);
    r.reset();
}

bool ToolTip::hasRegisteredTooltip(const rt::DisplayObjectContainer& callingMc) { return find(callingMc) != nullptr; }

std::shared_ptr<Button> ToolTip::buttonFor(const std::string& instanceName) {
    auto& r = registry();
    if (!r) return nullptr;
    auto it = r->buttons.find(instanceName);
    return it == r->buttons.end() ? nullptr : it->second;
}

} // namespace fw
