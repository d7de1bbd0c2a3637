#pragma once
// The application's private file storage: a per-user folder kept across
// runs, for caches and saved files. Names are relative paths with "/"
// between folders ("cachedxml/0a1b..."). Every name is confined to the
// folder (rt::confined): an absolute path, an empty name or component, a
// "." or ".." component, a backslash, or a symbolic link at any point on the
// path is refused with an error.
// Each step is opened relative to the one before without following links,
// so a link slipped in between a check and a use is refused too.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/data/Bytes.h"
#include "runtime/store/StorageResult.h"

namespace rt {

class AppStorage {
public:
    // The storage in root (created with mode 0700 when missing);
    // dataHome()/"storage" by default.
    explicit AppStorage(std::filesystem::path root);
    AppStorage();

    const std::filesystem::path& root() const { return m_root; }

    StorageResult<Bytes> read(std::string_view name) const;
    StorageResult<std::string> readText(std::string_view name) const;
    // Atomic: the new content goes to a temporary file that is synced and
    // then renamed over the name, so the file holds either the old or the
    // whole new content. Missing folders on the way are made.
    StorageStatus write(std::string_view name, const Bytes& bytes) const;
    StorageStatus writeText(std::string_view name, std::string_view text) const;
    // Removing a file that is not there succeeds.
    StorageStatus remove(std::string_view name) const;
    bool exists(std::string_view name) const;
    // Names of the regular files directly in a folder ("" for the root),
    // sorted. A folder that does not exist lists empty.
    StorageResult<std::vector<std::string>> list(std::string_view folder = "") const;
    // Bytes free for this user on the storage's file system.
    StorageResult<std::uint64_t> freeSpace() const;
    // The full path of a name after the confinement checks (for handing a
    // stored file to a loader as a file URL).
    StorageResult<std::filesystem::path> resolve(std::string_view name) const;

private:
    std::filesystem::path m_root;
};

} // namespace rt
