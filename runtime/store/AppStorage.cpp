#include "runtime/store/AppStorage.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "runtime/store/DataHome.h"
#include "runtime/store/FileOps.h"

namespace rt {

using fileops::errnoText;
using fileops::UniqueFd;

namespace {

// A name split into checked components.
StorageResult<std::vector<std::string>> splitName(std::string_view name, bool allowEmpty) {
    using R = StorageResult<std::vector<std::string>>;
    std::vector<std::string> parts;
    if (name.empty()) return allowEmpty ? R::success(parts) : R::failure("refused an empty file name");
    const std::string quoted = "refused '" + std::string(name) + "': ";
    if (name.find('\0') != std::string_view::npos) return R::failure(quoted + "it holds a NUL character");
    if (name.front() == '/') return R::failure(quoted + "absolute paths are not allowed");
    std::size_t start = 0;
    for (;;) {
        std::size_t slash = name.find('/', start);
        std::string_view part = name.substr(start, slash == std::string_view::npos ? slash : slash - start);
        if (part.empty()) return R::failure(quoted + "empty path component");
        if (part == "..") return R::failure(quoted + "'..' components are not allowed");
        if (part == ".") return R::failure(quoted + "'.' components are not allowed");
        parts.emplace_back(part);
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return R::success(std::move(parts));
}

std::string joined(const std::vector<std::string>& parts, std::size_t count) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i) out += (i ? "/" : "") + parts[i];
    return out;
}

bool isLink(int dirFd, const std::string& leaf) {
    struct stat st {};
    return ::fstatat(dirFd, leaf.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode);
}

struct Folder {
    UniqueFd fd;
    bool missing = false; // a folder on the way does not exist (and was not to be made)
};

// Opens root/parts[0]/.../parts[count-1] one step at a time without
// following links; makes missing folders when `create` is set.
StorageResult<Folder> openFolder(const std::filesystem::path& root, const std::vector<std::string>& parts,
                                 std::size_t count, bool create) {
    using R = StorageResult<Folder>;
    Folder f;
    f.fd = UniqueFd(::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!f.fd.valid()) {
        if (errno == ENOENT && !create) {
            f.missing = true;
            return R::success(std::move(f));
        }
        return R::failure("cannot open the storage folder " + root.string() + ": " + errnoText(errno));
    }
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& part = parts[i];
        UniqueFd next(::openat(f.fd.get(), part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!next.valid() && errno == ENOENT && create) {
            if (::mkdirat(f.fd.get(), part.c_str(), 0700) != 0 && errno != EEXIST)
                return R::failure("cannot make folder '" + joined(parts, i + 1) + "': " + errnoText(errno));
            next = UniqueFd(::openat(f.fd.get(), part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        }
        if (!next.valid()) {
            int err = errno;
            if (isLink(f.fd.get(), part))
                return R::failure("refused '" + joined(parts, count) + "': '" + joined(parts, i + 1) +
                                  "' is a symbolic link");
            if (err == ENOENT) {
                f.missing = true;
                return R::success(std::move(f));
            }
            return R::failure("cannot open folder '" + joined(parts, i + 1) + "': " + errnoText(err));
        }
        f.fd = std::move(next);
    }
    return R::success(std::move(f));
}

// The folder holding a file name's last component, plus that component.
struct Location {
    Folder folder;
    std::string leaf;
    std::string name;
};

StorageResult<Location> locate(const std::filesystem::path& root, std::string_view name, bool create) {
    using R = StorageResult<Location>;
    auto parts = splitName(name, false);
    if (!parts) return R::failure(parts.error);
    auto folder = openFolder(root, *parts.value, parts.value->size() - 1, create);
    if (!folder) return R::failure(folder.error);
    Location loc{std::move(*folder.value), parts.value->back(), std::string(name)};
    if (!loc.folder.missing && isLink(loc.folder.fd.get(), loc.leaf))
        return R::failure("refused '" + loc.name + "': it is a symbolic link");
    return R::success(std::move(loc));
}

} // namespace

AppStorage::AppStorage(std::filesystem::path root) : m_root(std::move(root)) {
    std::error_code ec;
    if (!std::filesystem::exists(m_root, ec)) {
        std::filesystem::create_directories(m_root, ec);
        std::filesystem::permissions(m_root, std::filesystem::perms::owner_all, ec);
    }
}

AppStorage::AppStorage() : AppStorage(dataHome() / "storage") {}

StorageResult<Bytes> AppStorage::read(std::string_view name) const {
    using R = StorageResult<Bytes>;
    auto loc = locate(m_root, name, false);
    if (!loc) return R::failure(loc.error);
    if (loc.value->folder.missing) return R::failure("'" + std::string(name) + "': no such file");
    UniqueFd fd(::openat(loc.value->folder.fd.get(), loc.value->leaf.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.valid()) {
        int err = errno;
        if (err == ENOENT) return R::failure("'" + std::string(name) + "': no such file");
        return R::failure("cannot open '" + std::string(name) + "': " + errnoText(err));
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return R::failure("'" + std::string(name) + "' is not a file");
    Bytes bytes;
    if (!fileops::readAll(fd.get(), bytes)) return R::failure("cannot read '" + std::string(name) + "': " + errnoText(errno));
    return R::success(std::move(bytes));
}

StorageResult<std::string> AppStorage::readText(std::string_view name) const {
    auto bytes = read(name);
    if (!bytes) return StorageResult<std::string>::failure(bytes.error);
    return StorageResult<std::string>::success(toText(*bytes.value));
}

StorageStatus AppStorage::write(std::string_view name, const Bytes& bytes) const {
    auto loc = locate(m_root, name, true);
    if (!loc) return {loc.error};
    std::string error = fileops::replaceFileAt(loc.value->folder.fd.get(), loc.value->leaf, bytes, 0600);
    if (!error.empty()) return {"'" + std::string(name) + "': " + error};
    return {};
}

StorageStatus AppStorage::writeText(std::string_view name, std::string_view text) const {
    return write(name, toBytes(text));
}

StorageStatus AppStorage::remove(std::string_view name) const {
    auto loc = locate(m_root, name, false);
    if (!loc) return {loc.error};
    if (loc.value->folder.missing) return {};
    const int dir = loc.value->folder.fd.get();
    struct stat st {};
    if (::fstatat(dir, loc.value->leaf.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return {};
    if (S_ISDIR(st.st_mode)) return {"'" + std::string(name) + "' is a folder"};
    if (::unlinkat(dir, loc.value->leaf.c_str(), 0) != 0 && errno != ENOENT)
        return {"cannot delete '" + std::string(name) + "': " + errnoText(errno)};
    return {};
}

bool AppStorage::exists(std::string_view name) const {
    auto loc = locate(m_root, name, false);
    if (!loc || loc.value->folder.missing) return false;
    struct stat st {};
    return ::fstatat(loc.value->folder.fd.get(), loc.value->leaf.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
           S_ISREG(st.st_mode);
}

StorageResult<std::vector<std::string>> AppStorage::list(std::string_view folder) const {
    using R = StorageResult<std::vector<std::string>>;
    auto parts = splitName(folder, true);
    if (!parts) return R::failure(parts.error);
    auto dir = openFolder(m_root, *parts.value, parts.value->size(), false);
    if (!dir) return R::failure(dir.error);
    std::vector<std::string> names;
    if (dir.value->missing) return R::success(std::move(names));
    DIR* d = ::fdopendir(dir.value->fd.release());
    if (!d) return R::failure("cannot list '" + std::string(folder) + "': " + errnoText(errno));
    const std::string prefix = fileops::kTempPrefix;
    while (dirent* e = ::readdir(d)) {
        std::string entry = e->d_name;
        if (entry.rfind(prefix, 0) == 0) continue; // an unfinished write
        struct stat st {};
        if (::fstatat(::dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
            names.push_back(std::move(entry));
    }
    ::closedir(d);
    std::sort(names.begin(), names.end());
    return R::success(std::move(names));
}

StorageResult<std::uint64_t> AppStorage::freeSpace() const {
    using R = StorageResult<std::uint64_t>;
    struct statvfs vfs {};
    if (::statvfs(m_root.c_str(), &vfs) != 0)
        return R::failure("cannot query free space of " + m_root.string() + ": " + errnoText(errno));
    return R::success(static_cast<std::uint64_t>(vfs.f_bavail) * vfs.f_frsize);
}

StorageResult<std::filesystem::path> AppStorage::resolve(std::string_view name) const {
    using R = StorageResult<std::filesystem::path>;
    auto loc = locate(m_root, name, false);
    if (!loc) return R::failure(loc.error);
    return R::success(m_root / std::string(name));
}

} // namespace rt
