#pragma once
// Reads a library file into a LibraryDefinition. Strict: an unknown element
// or attribute, a bad number, a reference to a class the library lacks, a
// cycle of classes, a path leaving the library's folder or a limit passed is
// an error naming the file, the line and the class.
#include <memory>
#include <string>
#include <string_view>

#include "runtime/assets/LibraryDefinition.h"
#include "runtime/assets/LibraryLimits.h"

namespace rt {

struct LibraryParseResult {
    std::shared_ptr<LibraryDefinition> definition; // null on error
    std::string error;
    bool ok() const { return definition != nullptr; }
};

LibraryParseResult parseLibrary(std::string_view xmlText, std::string_view sourceName,
                                const LibraryLimits& limits = {});

// Empty when `path` is a plain relative path that stays inside its folder;
// otherwise why not (absolute, "..", empty, backslashes, a scheme).
std::string checkRelativePath(std::string_view path);

} // namespace rt
