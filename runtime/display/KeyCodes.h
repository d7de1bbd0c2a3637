/*
 * Names the numeric key codes that key handlers receive, as compile-time constants that can serve
 * as case labels. A code stands for a key rather than a character, so the main digit row and the
 * numeric pad have separate ranges, and what was typed travels separately as a character code.
 */
#pragma once
// The classic key codes carried by keyboard events.
namespace rt::Key {

inline constexpr unsigned BACKSPACE = 8;
inline constexpr unsigned TAB = 9;
inline constexpr unsigned ENTER = 13;
inline constexpr unsigned SHIFT = 16;
inline constexpr unsigned CONTROL = 17;
inline constexpr unsigned ALTERNATE = 18;
inline constexpr unsigned CAPS_LOCK = 20;
inline constexpr unsigned ESCAPE = 27;
inline constexpr unsigned SPACE = 32;
inline constexpr unsigned PAGE_UP = 33;
inline constexpr unsigned PAGE_DOWN = 34;
inline constexpr unsigned END = 35;
inline constexpr unsigned HOME = 36;
inline constexpr unsigned LEFT = 37;
inline constexpr unsigned UP = 38;
inline constexpr unsigned RIGHT = 39;
inline constexpr unsigned DOWN = 40;
inline constexpr unsigned INSERT = 45;
inline constexpr unsigned DELETE = 46;
// Digits 0..9 are 48..57, letters A..Z are 65..90.
inline constexpr unsigned NUMBER_0 = 48;
inline constexpr unsigned NUMBER_9 = 57;
inline constexpr unsigned A = 65;
inline constexpr unsigned Z = 90;
// The pad digits run without gaps, so a code minus NUMPAD_0 gives the digit: 101 - 96 = 5.
inline constexpr unsigned NUMPAD_0 = 96;
inline constexpr unsigned NUMPAD_9 = 105;
inline constexpr unsigned NUMPAD_MULTIPLY = 106;
inline constexpr unsigned NUMPAD_ADD = 107;
// Distinct from ENTER (13); code that accepts either key has to test both.
inline constexpr unsigned NUMPAD_ENTER = 108;
inline constexpr unsigned NUMPAD_SUBTRACT = 109;
inline constexpr unsigned NUMPAD_DECIMAL = 110;
inline constexpr unsigned NUMPAD_DIVIDE = 111;
inline constexpr unsigned F1 = 112; // F1..F15 are 112..126
inline constexpr unsigned F12 = 123;
inline constexpr unsigned SEMICOLON = 186;
inline constexpr unsigned EQUAL = 187;
inline constexpr unsigned COMMA = 188;
inline constexpr unsigned MINUS = 189;
inline constexpr unsigned PERIOD = 190;
inline constexpr unsigned SLASH = 191;
inline constexpr unsigned BACKQUOTE = 192;
inline constexpr unsigned LEFTBRACKET = 219;
inline constexpr unsigned BACKSLASH = 220;
inline constexpr unsigned RIGHTBRACKET = 221;
inline constexpr unsigned QUOTE = 222;

// Takes uppercase ASCII only: 'C' gives 67, but 'c' would give 99, which is NUMPAD_3.
inline constexpr unsigned letter(char upper) { return static_cast<unsigned>(upper); }

} // namespace rt::Key
