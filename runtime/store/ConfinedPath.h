#pragma once
// One rule for names that must stay inside a folder, and the file steps
// that keep them there, shared by everything that turns outside text into
// a file: application storage, developer files, the loader's data folder
// and content addresses.
//
// A name is a relative path with "/" between components. It is refused
// when it is empty, absolute, holds a NUL or a backslash, or has an empty,
// "." or ".." component. Opening walks the folders one step at a time,
// each relative to the one before and without following symbolic links,
// so neither a link inside the folder nor one slipped in after the check
// reaches a file outside it.
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

#include "runtime/data/Bytes.h"
#include "runtime/store/FileOps.h"
#include "runtime/store/StorageResult.h"

namespace rt::confined {

// The components of a name, or why it is refused ("refused '<name>': ...").
// An empty name is the folder itself when allowEmpty is set.
StorageResult<std::vector<std::string>> splitName(std::string_view name, bool allowEmpty = false);
// The same check alone: empty when the name is acceptable.
std::string nameError(std::string_view name);

// "%41" -> "A"; a malformed escape is kept as it is. This is the decoding
// the file:// transport applies, so checks of addresses use it too.
std::string percentDecoded(std::string_view text);
// The rule for the path part of an address, applied after decoding, so
// "%2e%2e" counts as the ".." it becomes.
std::string addressPathError(std::string_view path);

struct Folder {
    fileops::UniqueFd fd;
    bool missing = false; // a folder on the way does not exist (and was not to be made)
};

// Opens root/parts[0]/.../parts[count-1] one step at a time without
// following links; makes missing folders (mode 0700) when `create` is set.
StorageResult<Folder> openFolder(const std::filesystem::path& root, const std::vector<std::string>& parts,
                                 std::size_t count, bool create);

// The folder holding a name's last component, plus that component.
// Refused when the last component is a symbolic link.
struct Location {
    Folder folder;
    std::string leaf;
};
StorageResult<Location> locate(const std::filesystem::path& root, std::string_view name, bool create);

// A whole regular file; refused when larger than maxBytes.
StorageResult<Bytes> readFile(const std::filesystem::path& root, std::string_view name,
                              std::uintmax_t maxBytes = std::numeric_limits<std::uintmax_t>::max());
// Replaces a file atomically (see fileops::replaceFileAt); missing folders
// on the way are made when makeFolders is set.
StorageStatus replaceFile(const std::filesystem::path& root, std::string_view name, const Bytes& bytes, mode_t mode,
                          bool makeFolders);

} // namespace rt::confined
