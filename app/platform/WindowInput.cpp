#include "app/platform/WindowInput.h"

#include "runtime/window/StageInput.h"

namespace bingo {

void routeWindowInput(rt::Window& window, rt::Stage& stage, HostInput& host) {
    rt::WindowCallbacks callbacks = rt::stageInputCallbacks(stage);
    rt::Stage* s = &stage;
    HostInput* h = &host;
    callbacks.pointerDown = [h, toStage = std::move(callbacks.pointerDown)](rt::StagePoint p) {
        toStage(p);
        h->pointerDown(p);
    };
    callbacks.pointerUp = [h, toStage = std::move(callbacks.pointerUp)](rt::StagePoint p) {
        toStage(p);
        h->pointerUp(p);
    };
    callbacks.keyDown = [s, h, toStage = std::move(callbacks.keyDown)](const rt::KeyPress& k) {
        // The host's listeners see the modifiers of this press; a key the
        // host acts on (Back quits on some hosts) goes no further.
        s->setModifiers(rt::keyModifiers(k));
        if (h->keyDown(k.keyCode)) toStage(k);
    };
    callbacks.activate = [h, toStage = std::move(callbacks.activate)] {
        toStage();
        h->activate();
    };
    callbacks.deactivate = [h, toStage = std::move(callbacks.deactivate)] {
        toStage();
        h->deactivate();
    };
    window.setCallbacks(std::move(callbacks));
}

} // namespace bingo
