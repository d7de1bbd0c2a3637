#pragma once
// The window system's key symbols to the key codes the game logic compares
// against (letters as upper-case ASCII, digits as ASCII, the classic codes
// for the rest).
#include <SDL_keycode.h>

namespace rt {

// 0 for keys the game has no code for.
int classicKeyCode(SDL_Keycode key);

// The character a key press carries: printable ASCII (upper-case letters
// with shift), the control characters of Enter, Backspace, Tab, Escape and
// Delete, else 0. Other characters arrive as text input.
unsigned classicCharCode(SDL_Keycode key, bool shift);

} // namespace rt
