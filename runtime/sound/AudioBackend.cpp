/*
 * Chooses the device or the silent backend; a device that fails to open falls back to silence, so
 * the result is not null.
 */
#include "runtime/sound/AudioBackend.h"

#include <cstdlib>
#include <string_view>

#include "runtime/sound/SdlAudioBackend.h"
#include "runtime/sound/SilentAudioBackend.h"

namespace rt {

std::shared_ptr<AudioBackend> makeAudioBackend(Loop& loop, AudioOptions options) {
    const char* headless = std::getenv("BINGO_HEADLESS");
    // Exactly "1" counts; "0" or "true" leave the device allowed.
    const bool silent = options.forceSilent || (headless && std::string_view(headless) == "1");
    if (!silent)
        if (auto device = SdlAudioBackend::open(loop)) return device;
    return std::make_shared<SilentAudioBackend>(loop);
}

} // namespace rt
