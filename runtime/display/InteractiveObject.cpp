/*
 * Default key and text handling: keys are reported unused, text is dropped.
 */
#include "runtime/display/InteractiveObject.h"

namespace rt {

bool InteractiveObject::handleKeyDown(unsigned, unsigned, KeyModifiers) { return false; }

void InteractiveObject::handleTextInput(const std::string&) {}

} // namespace rt
