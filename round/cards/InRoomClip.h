#pragma once
// Makes a clip of an in-room overlay from a loaded asset library: not
// clickable, stopped at frame 1 when asked, its texts as bitmap text on
// phones. None, with the reason in `error`, when the library or the class is
// missing or the class is not a timeline clip.
#include <memory>
#include <string>

#include "runtime/display/MovieClip.h"

namespace bingo::round {

struct InRoomClipOptions {
    bool mobile = false;
    bool stopAtFirstFrame = true;
};

std::shared_ptr<rt::MovieClip> makeInRoomClip(const std::string& library, const std::string& className,
                                              InRoomClipOptions options, std::string* error = nullptr);

} // namespace bingo::round
