/*
 * Keeps an application's files under one root folder and reports failures as results with a
 * message. Reading and writing are handed whole to rt::confined; the other operations that take a
 * name first pass it through locate or splitName and openFolder. remove, exists and list then work
 * relative to the folder descriptor they get back, not on a path built again from text. The object
 * holds nothing but the root path, so each call looks at the disk afresh.
 */
#include "runtime/store/AppStorage.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "runtime/store/ConfinedPath.h"
#include "runtime/store/DataHome.h"
#include "runtime/store/FileOps.h"

namespace rt {

using confined::locate;
using confined::openFolder;
using confined::splitName;
using fileops::errnoText;

// Errors are dropped here and show up in later calls: without a root, read reports no such file
// and write cannot open the folder. The mode is set just for a root that was missing, so an
// existing folder keeps its permissions.
AppStorage::AppStorage(std::filesystem::path root) : m_root(std::move(root)) {
    std::error_code ec;
    if (!std::filesystem::exists(m_root, ec)) {
        std::filesystem::create_directories(m_root, ec);
        std::filesystem::permissions(m_root, std::filesystem::perms::owner_all, ec);
    }
}

AppStorage::AppStorage() : AppStorage(dataHome() / "storage") {}

StorageResult<Bytes> AppStorage::read(std::string_view name) const { return confined::readFile(m_root, name); }

StorageResult<std::string> AppStorage::readText(std::string_view name) const {
    auto bytes = read(name);
    if (!bytes) return StorageResult<std::string>::failure(bytes.error);
    return StorageResult<std::string>::success(toText(*bytes.value));
}

StorageStatus AppStorage::write(std::string_view name, const Bytes& bytes) const {
    // The file is for its owner alone (0600), and true asks for missing folders on the way to be
    // made.
    return confined::replaceFile(m_root, name, bytes, 0600, true);
}

StorageStatus AppStorage::writeText(std::string_view name, std::string_view text) const {
    return write(name, toBytes(text));
}

StorageStatus AppStorage::remove(std::string_view name) const {
    // With false, deleting a name does not create the folders leading to it.
    auto loc = locate(m_root, name, false);
    if (!loc) return {loc.error};
    if (loc.value->folder.missing) return {};
    // Borrowed from loc, which owns the descriptor and has to stay in scope until the last call
    // that uses it.
    const int dir = loc.value->folder.fd.get();
    struct stat st {};
    if (::fstatat(dir, loc.value->leaf.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return {};
    if (S_ISDIR(st.st_mode)) return {"'" + std::string(name) + "' is a folder"};
    // The file may vanish between the check above and this call; ENOENT then still counts as
    // success, since the file is gone.
    if (::unlinkat(dir, loc.value->leaf.c_str(), 0) != 0 && errno != ENOENT)
        return {"cannot delete '" + std::string(name) + "': " + errnoText(errno)};
    return {};
}

bool AppStorage::exists(std::string_view name) const {
    // A refused name and a missing folder both read as false; the reason is not passed on. A
    // folder of that name gives false as well, because of the S_ISREG test.
    auto loc = locate(m_root, name, false);
    if (!loc || loc.value->folder.missing) return false;
    struct stat st {};
    return ::fstatat(loc.value->folder.fd.get(), loc.value->leaf.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
           S_ISREG(st.st_mode);
}

StorageResult<std::vector<std::string>> AppStorage::list(std::string_view folder) const {
    using R = StorageResult<std::vector<std::string>>;
    // An empty name is allowed here and gives no parts, so openFolder stops at the root itself.
    auto parts = splitName(folder, true);
    if (!parts) return R::failure(parts.error);
    // All parts are folders here, so the full count is opened, whereas locate keeps the last part
    // back as the file name.
    auto dir = openFolder(m_root, *parts.value, parts.value->size(), false);
    if (!dir) return R::failure(dir.error);
    std::vector<std::string> names;
    if (dir.value->missing) return R::success(std::move(names));
    // The stream takes over the descriptor and closedir closes it, so dir has to give it up or it
    // would be closed twice.
    DIR* d = ::fdopendir(dir.value->fd.release());
    if (!d) return R::failure("cannot list '" + std::string(folder) + "': " + errnoText(errno));
    const std::string prefix = fileops::kTempPrefix;
    while (dirent* e = ::readdir(d)) {
        std::string entry = e->d_name;
        if (entry.rfind(prefix, 0) == 0) continue; // an unfinished write
        struct stat st {};
        // Looks at the entry itself and not at a link's target. This leaves out folders, links and
        // also "." and "..".
        if (::fstatat(::dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
            names.push_back(std::move(entry));
    }
    ::closedir(d);
    // readdir gives entries in no fixed order.
    std::sort(names.begin(), names.end());
    return R::success(std::move(names));
}

StorageResult<std::uint64_t> AppStorage::freeSpace() const {
    using R = StorageResult<std::uint64_t>;
    struct statvfs vfs {};
    if (::statvfs(m_root.c_str(), &vfs) != 0)
        return R::failure("cannot query free space of " + m_root.string() + ": " + errnoText(errno));
    // f_bavail counts blocks of f_frsize bytes open to ordinary users. The cast comes before the
    // product so that it is worked out in 64 bits.
    return R::success(static_cast<std::uint64_t>(vfs.f_bavail) * vfs.f_frsize);
}

StorageResult<std::filesystem::path> AppStorage::resolve(std::string_view name) const {
    using R = StorageResult<std::filesystem::path>;
    // Called for its checks alone; the descriptor is dropped. The file need not exist for the path
    // to be returned.
    auto loc = locate(m_root, name, false);
    if (!loc) return R::failure(loc.error);
    return R::success(m_root / std::string(name));
}

} // namespace rt
