/*
 * Each callback holds a bare pointer to the stage, so the stage must outlive the callbacks and the
 * window they are installed in. Points arrive already converted to stage coordinates and pass
 * through unchanged.
 */
#include "runtime/window/StageInput.h"

namespace rt {

KeyModifiers keyModifiers(const KeyPress& k) { return {.ctrl = k.ctrl, .shift = k.shift, .alt = k.alt}; }

WindowCallbacks stageInputCallbacks(Stage& stage) {
    Stage* s = &stage;
    return {
        .pointerMove = [s](StagePoint p) { s->pointerMove(p.x, p.y); },
        .pointerDown = [s](StagePoint p) { s->pointerDown(p.x, p.y); },
        .pointerUp = [s](StagePoint p) { s->pointerUp(p.x, p.y); },
        .wheel =
            [s](StagePoint p, int delta) {
                // The wheel call carries only the delta, so the pointer is moved first to the
                // place where the wheel turned.
                s->pointerMove(p.x, p.y);
                s->wheel(delta);
            },
        .keyDown =
            [s](const KeyPress& k) {
                // The modifiers are set before the key is delivered, so the stage already has this
                // press's state while it handles the key.
                s->setModifiers(keyModifiers(k));
                s->keyDown(static_cast<unsigned>(k.keyCode), k.charCode, keyModifiers(k));
            },
        .keyUp =
            [s](const KeyPress& k) {
                s->setModifiers(keyModifiers(k));
                s->keyUp(static_cast<unsigned>(k.keyCode), k.charCode, keyModifiers(k));
            },
        .textInput = [s](const std::string& utf8) { s->textInput(utf8); },
        .activate = [s] { s->activate(); },
        .deactivate = [s] { s->deactivate(); },
        .quit = [s] { s->loop().quit(); },
    };
}

void routeInputToStage(Window& window, Stage& stage) { window.setCallbacks(stageInputCallbacks(stage)); }

} // namespace rt
