#pragma once
// A timeline clip made from a class of a loaded asset library. None, with
// the reason in `error`, when the library or the class is missing or the
// class is not a timeline clip: callers log the reason their own way.
#include <memory>
#include <string>

#include "runtime/display/MovieClip.h"

namespace fw {

std::shared_ptr<rt::MovieClip> createLibraryClip(const std::string& library, const std::string& className,
                                                 std::string* error = nullptr);

} // namespace fw
