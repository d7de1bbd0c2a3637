#pragma once
// A label drawn in code where no art holds one (a locked door's words, an
// ad card's lines): white, bold, centred in its width, taking neither the
// pointer nor a selection, so a click goes through its words to what lies
// under them.
#include <memory>
#include <string>

#include "runtime/display/TextField.h"

namespace fw {

// `size` is the type's size; the field is `width` x `height` at `y` (x 0 in
// its parent). With no text the caller writes it later.
std::shared_ptr<rt::TextField> centredLabel(double size, double width, double height, double y,
                                            const std::string& text = {});

} // namespace fw
