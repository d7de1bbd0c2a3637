/*
 * Wires a window's callbacks to the stage and the host input. The stage hears of pointer presses,
 * releases and activation changes before the host does, while moves, wheel, text and key releases
 * go to the stage alone. The callbacks keep bare pointers to both objects, so these must outlive
 * the window's use of them.
 */
#include "apps/bingo/WindowInput.h"

namespace bingo {

namespace {

rt::KeyModifiers modifiers(const rt::KeyPress& k) { return {.ctrl = k.ctrl, .shift = k.shift, .alt = k.alt}; }

} // namespace

void routeWindowInput(rt::Window& window, rt::Stage& stage, HostInput& host) {
    rt::Stage* s = &stage;
    HostInput* h = &host;
    window.setCallbacks({
        .pointerMove = [s](rt::StagePoint p) { s->pointerMove(p.x, p.y); },
        .pointerDown =
            [s, h](rt::StagePoint p) {
                s->pointerDown(p.x, p.y);
                h->pointerDown(p);
            },
        .pointerUp =
            [s, h](rt::StagePoint p) {
                s->pointerUp(p.x, p.y);
                h->pointerUp(p);
            },
        .wheel =
            [s](rt::StagePoint p, int delta) {
                // The stage's wheel call takes only a delta, so the pointer is first brought to
                // where the wheel turned.
                s->pointerMove(p.x, p.y);
                s->wheel(delta);
            },
        .keyDown =
            [s, h](const rt::KeyPress& k) {
                // Done before the host is asked, so the stage's modifiers stay current even for a
                // key the host keeps.
                s->setModifiers(modifiers(k));
                // A key the host acts on (Back quits on some hosts) goes no further.
                if (!h->keyDown(k.keyCode)) return;
                s->keyDown(static_cast<unsigned>(k.keyCode), k.charCode, modifiers(k));
            },
        .keyUp =
            [s](const rt::KeyPress& k) {
                s->setModifiers(modifiers(k));
                s->keyUp(static_cast<unsigned>(k.keyCode), k.charCode, modifiers(k));
            },
        .textInput = [s](const std::string& utf8) { s->textInput(utf8); },
        .activate =
            [s, h] {
                s->activate();
                h->activate();
            },
        .deactivate =
            [s, h] {
                s->deactivate();
                h->deactivate();
            },
        .quit = [s] { s->loop().quit(); },
    });
}

} // namespace bingo
