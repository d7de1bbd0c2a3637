#pragma once
// Frame navigation that warns instead of failing, and hide-and-stop of a
// subtree. Distinct from fw::Utils (display geometry helpers).
#include <string>

#include "runtime/display/MovieClip.h"

namespace fw::qor {

class Utils {
public:
    // Moves the clip to the label and stops (or plays on with andPlay). A
    // missing clip, an empty label or a label the clip lacks writes one
    // warning to the developer log and changes nothing.
    static void goTo(rt::MovieClip* clip, const std::string& label, bool andPlay = false);
    // Hides the object and stops every clip of its subtree, itself last.
    static void hide(rt::DisplayObject* object);
    // The object's name unless the runtime invented it, else its text form.
    static std::string displayName(const rt::DisplayObject& object);
};

} // namespace fw::qor
