// Every test program runs headless: no window, no audio device, silent
// sound backend. Set before main() so static set-up sees it too.
#include <cstdlib>

namespace {
const bool g_headless = [] {
    setenv("BINGO_HEADLESS", "1", 0);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();
} // namespace
