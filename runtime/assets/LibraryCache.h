#pragma once
// A parsed library kept as a compact binary form, so a later start reads it
// back instead of parsing the library's XML again. The form names the
// SHA-256 of the XML it was made from, the key of the build that wrote it
// and a 64-bit checksum of its own body: a form of other XML, of another
// layout or build of the parser, truncated, altered or out of the library's
// limits reads as nothing, and the caller parses the XML as before. What
// reads back has passed the same checks as a parsed library (references,
// cycles, nesting, paths, limits, finite numbers, and the value rules of
// LibraryValueRules.h).
#include <memory>
#include <string>
#include <string_view>

#include "runtime/assets/LibraryDefinition.h"
#include "runtime/assets/LibraryLimits.h"

namespace rt {

// The compact form of `definition`, made from XML whose SHA-256 (hex) is `xmlSha256`.
std::string writeLibraryCache(const LibraryDefinition& definition, std::string_view xmlSha256);

// The key of this build's parser and form code (a hash of their sources):
// a form names the key of the build that wrote it and is read by no other.
std::string_view libraryFormKey();

// A form around `body`, the definitions part of one (for the reader's tests
// and fuzzing: the body's own checksum is made here), kept by the build of
// `formKey`.
std::string libraryCacheForm(std::string_view body, std::string_view xmlSha256,
                             std::string_view formKey = libraryFormKey());

// The definition the form holds when it was made from XML of `xmlSha256`
// and is whole and within `limits`; null otherwise. `sourceName` becomes
// the definition's name for messages.
std::shared_ptr<LibraryDefinition> readLibraryCache(std::string_view form, std::string_view xmlSha256,
                                                    std::string_view sourceName, const LibraryLimits& limits = {});

} // namespace rt
