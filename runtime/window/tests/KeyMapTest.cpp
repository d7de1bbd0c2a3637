/*
 * Checks both key tables entry by entry, printing SDL's name of the key when one fails.
 */
#include <gtest/gtest.h>

#include <SDL_keyboard.h>

#include "runtime/window/KeyMap.h"

TEST(KeyMap, GivesTheClassicKeyCodes) {
    // Left and right modifiers share one code, and so do both Enter keys. F13 and Menu stand for
    // keys without a classic code: they must give 0, the value on which Window drops the key.
    const std::pair<SDL_Keycode, int> table[] = {
        {SDLK_a, 65},         {SDLK_m, 77},         {SDLK_z, 90},      {SDLK_0, 48},      {SDLK_9, 57},
        {SDLK_ESCAPE, 27},    {SDLK_RETURN, 13},    {SDLK_KP_ENTER, 13}, {SDLK_SPACE, 32}, {SDLK_BACKSPACE, 8},
        {SDLK_TAB, 9},        {SDLK_DELETE, 46},    {SDLK_LEFT, 37},   {SDLK_UP, 38},     {SDLK_RIGHT, 39},
        {SDLK_DOWN, 40},      {SDLK_LSHIFT, 16},    {SDLK_RSHIFT, 16}, {SDLK_LCTRL, 17},  {SDLK_RCTRL, 17},
        {SDLK_F1, 112},       {SDLK_F12, 123},      {SDLK_F13, 0},     {SDLK_MENU, 0},
    };
    for (auto [key, code] : table) EXPECT_EQ(rt::classicKeyCode(key), code) << SDL_GetKeyName(key);
}

TEST(KeyMap, GivesTheCharacterAKeyCarries) {
    struct Case {
        SDL_Keycode key;
        bool shift;
        unsigned charCode;
    };
    // Shift changes the letter's case, Enter, Backspace and Delete carry control characters, and
    // arrows, function keys and modifiers carry none, given as 0.
    const Case table[] = {
        {SDLK_a, false, 'a'}, {SDLK_a, true, 'A'},   {SDLK_5, false, '5'},      {SDLK_SPACE, false, ' '},
        {SDLK_RETURN, false, 13}, {SDLK_BACKSPACE, false, 8}, {SDLK_DELETE, false, 127}, {SDLK_LEFT, false, 0},
        {SDLK_F1, false, 0}, {SDLK_LSHIFT, true, 0},
    };
    for (const Case& c : table)
        EXPECT_EQ(rt::classicCharCode(c.key, c.shift), c.charCode) << SDL_GetKeyName(c.key) << (c.shift ? "+shift" : "");
}
