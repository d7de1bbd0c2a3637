#pragma once
// Where the libraries' parsed forms are kept between starts (see
// runtime/assets/LibraryCache.h). With a folder set, a library's XML is
// looked up there by its source and its SHA-256: a form that matches is read
// instead of the XML; a missing, stale or bad one is ignored, the XML parsed
// and the form written again. With none set (the default), every library is
// parsed. A form that cannot be written costs nothing but the next start's
// parse (one debug line).
#include <filesystem>
#include <string>

#include "runtime/assets/LibraryParser.h"
#include "runtime/data/Bytes.h"

namespace rt {

// Empty: no forms kept. Made when first written to.
void setLibraryCacheFolder(const std::filesystem::path& folder);
const std::filesystem::path& libraryCacheFolder();

// The library of `xml` (from `source`): from its kept form when there is a
// good one, else parsed (and its form kept).
// `xmlSha256` is the XML's SHA-256 in lowercase hex when the caller has
// already checked it (empty: worked out here).
LibraryParseResult parseLibraryKept(const Bytes& xml, const std::string& source, std::string xmlSha256 = {});

} // namespace rt
