#include "framework/controls/ToolTip.h"

#include "framework/locale/Locale.h"
#include "framework/util/Utils.h"
#include "runtime/core/DebugOut.h"
#include "runtime/display/TextField.h"

namespace fw {

namespace {

// Kept on the calling clip (DisplayObject::attached): two screens with
// same-named clips never share one, and nothing outside the clips holds them.
struct Registration {
    std::weak_ptr<rt::DisplayObjectContainer> tooltip;
    rt::ListenerId over = 0, out = 0;
    rt::ListenerId tooltipOver = 0, tooltipOut = 0;
    bool bringToFront = false;
    std::weak_ptr<Button> button;
};

// Kept on the tooltip: the button made for its calling clip lives as long
// as the tooltip does (held by the calling clip it would hold that clip
// forever, as a button holds its clip).
struct TooltipButton {
    std::shared_ptr<Button> button;
};

Registration* find(const rt::DisplayObject& callingMc) {
    Registration* reg = callingMc.findAttached<Registration>();
    return reg && reg->over ? reg : nullptr;
}

void ignoreMouse(rt::DisplayObjectContainer& object) {
    object.setMouseEnabled(false);
    object.setMouseChildren(false);
}

void removeTooltipListeners(Registration& reg) {
    if (auto tip = reg.tooltip.lock(); tip && reg.tooltipOver) {
        tip->removeEventListener(reg.tooltipOver);
        tip->removeEventListener(reg.tooltipOut);
    }
    reg.tooltipOver = reg.tooltipOut = 0;
}

void unRegisterTree(rt::DisplayObject& object) {
    if (auto* c = dynamic_cast<rt::DisplayObjectContainer*>(&object)) {
        ToolTip::unRegister(*c);
        for (const auto& child : std::vector(c->children())) unRegisterTree(*child);
    }
}

} // namespace

void ToolTip::registerToolTip(const std::shared_ptr<rt::DisplayObjectContainer>& callingMc,
                              const std::shared_ptr<rt::DisplayObjectContainer>& tooltip, const ToolTipOptions& o) {
    // A second registration of the same clip replaces only the tooltip: the
    // clip's listeners, its button and its bring-to-front stay as they are.
    Registration* earlier = find(*callingMc);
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

    Registration& reg = callingMc->attached<Registration>();
    if (earlier) {
        removeTooltipListeners(reg);
        auto old = reg.tooltip.lock();
        if (old && old != tooltip) {
            // The button moves to the new tooltip, which now keeps it.
            if (auto* kept = old->findAttached<TooltipButton>(); kept && kept->button == reg.button.lock()) {
                tooltip->attached<TooltipButton>().button = std::move(kept->button);
                old->dropAttached<TooltipButton>();
            }
        }
    }
    if (o.isButton && reg.button.expired()) {
        auto button = create<Button>(PropertySet::withContent(callingMc));
        reg.button = button;
        tooltip->attached<TooltipButton>().button = std::move(button);
        callingMc->setMouseChildren(false);
    }
    if (o.position) reg.bringToFront = true;
    reg.tooltip = tooltip;
    if (!earlier) {
        rt::DisplayObjectContainer* calling = callingMc.get();
        reg.over = callingMc->addEventListener(rt::MouseEvent::MOUSE_OVER, [calling](rt::Event&) { onOver(*calling); });
        reg.out = callingMc->addEventListener(rt::MouseEvent::MOUSE_OUT, [calling](rt::Event&) { onOut(*calling); });
    }
    if (o.isToolTipOutMc) {
        rt::DisplayObjectContainer* tip = tooltip.get();
        reg.tooltipOver = tooltip->addEventListener(rt::MouseEvent::MOUSE_OVER, [tip](rt::Event&) { onOver(*tip); });
        reg.tooltipOut = tooltip->addEventListener(rt::MouseEvent::MOUSE_OUT, [tip](rt::Event&) { onOut(*tip); });
    }
}

void ToolTip::onOver(rt::DisplayObjectContainer& target) {
    Registration* reg = find(target);
    if (reg && reg->bringToFront) {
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

void ToolTip::unRegister(rt::DisplayObjectContainer& callingMc) {
    Registration* reg = find(callingMc);
    if (!reg) return;
    callingMc.removeEventListener(reg->over);
    callingMc.removeEventListener(reg->out);
    removeTooltipListeners(*reg);
    // The button is dropped without being destroyed.
    if (auto tip = reg->tooltip.lock())
        if (auto* kept = tip->findAttached<TooltipButton>(); kept && kept->button == reg->button.lock())
            tip->dropAttached<TooltipButton>();
    callingMc.dropAttached<Registration>();
}

void ToolTip::unRegisterAll(rt::DisplayObjectContainer& root) { unRegisterTree(root); }

bool ToolTip::hasRegisteredTooltip(const rt::DisplayObjectContainer& callingMc) {
    const Registration* reg = find(callingMc);
    return reg && !reg->tooltip.expired();
}

std::shared_ptr<Button> ToolTip::buttonFor(const rt::DisplayObjectContainer& callingMc) {
    const Registration* reg = find(callingMc);
    return reg ? reg->button.lock() : nullptr;
}

} // namespace fw
