/*
 * Turns a relative name into an open folder and a last component without following links below the
 * root, and reads or replaces files there. splitName checks the text of a name, openFolder walks
 * its folders one descriptor at a time, and locate joins the two for readFile and replaceFile. A
 * folder that does not exist is reported through the missing flag and not as an error, so callers
 * must test that flag before using the descriptor. addressPathError applies the same text rules to
 * a percent-encoded path without touching the disk.
 */
#include "runtime/store/ConfinedPath.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rt::confined {

using fileops::errnoText;
using fileops::UniqueFd;

namespace {

// Joins the first count parts for messages: {"a", "b", "c"} with 2 gives "a/b".
std::string joined(const std::vector<std::string>& parts, std::size_t count) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i) out += (i ? "/" : "") + parts[i];
    return out;
}

// The flag makes fstatat describe the link itself and not its target. A name that cannot be
// examined, such as one that does not exist, counts as no link.
bool isLink(int dirFd, const std::string& leaf) {
    struct stat st {};
    return ::fstatat(dirFd, leaf.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode);
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

// Refuses a name outright and does not tidy it up: "a//b" and "a/" both fail on an empty
// component. On success each part is one plain folder or file name.
StorageResult<std::vector<std::string>> splitName(std::string_view name, bool allowEmpty) {
    using R = StorageResult<std::vector<std::string>>;
    std::vector<std::string> parts;
    if (name.empty()) return allowEmpty ? R::success(parts) : R::failure("refused an empty file name");
    const std::string quoted = "refused '" + std::string(name) + "': ";
    // The system calls below take C strings and would stop at the NUL, so they would act on a
    // shorter name than the one checked.
    if (name.find('\0') != std::string_view::npos) return R::failure(quoted + "it holds a NUL character");
    if (name.front() == '/') return R::failure(quoted + "absolute paths are not allowed");
    if (name.find('\\') != std::string_view::npos) return R::failure(quoted + "use '/' between folders, not '\\'");
    std::size_t start = 0;
    for (;;) {
        std::size_t slash = name.find('/', start);
        // Without a further slash the length is npos, which takes the rest of the name.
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

// An empty string means that the name is acceptable.
std::string nameError(std::string_view name) { return splitName(name).error; }

std::string percentDecoded(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie inside the text. A '%' without two hex digits after it, as in "%4"
        // or "%zz", is copied as it stands. "%2e" gives 2 * 16 + 14 = 46, a dot.
        if (text[i] == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 && hexDigit(text[i + 2]) >= 0) {
            out += static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
            // Skips the two digits; the loop itself steps past the '%'. The output is not decoded
            // again, so "%252e" becomes "%2e".
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string addressPathError(std::string_view path) {
    // The rules must see the decoded text: "%2e%2e/x" holds no ".." until it is decoded to "../x".
    const std::string decoded = percentDecoded(path);
    std::string error = nameError(decoded);
    if (!error.empty() && decoded != path) error += " (after decoding '" + std::string(path) + "')";
    return error;
}

// Opens the root and then the first count parts, each relative to the one before. With create,
// missing parts are made; without it, the first missing one sets the flag and ends the walk.
StorageResult<Folder> openFolder(const std::filesystem::path& root, const std::vector<std::string>& parts,
                                 std::size_t count, bool create) {
    using R = StorageResult<Folder>;
    Folder f;
    // Links in the root path are followed; the refusal of links starts with the parts below it.
    f.fd = UniqueFd(::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!f.fd.valid()) {
        // create covers the parts below the root and not the root, so a missing root is an error
        // when creating.
        if (errno == ENOENT && !create) {
            f.missing = true;
            return R::success(std::move(f));
        }
        return R::failure("cannot open the folder " + root.string() + ": " + errnoText(errno));
    }
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& part = parts[i];
        // O_NOFOLLOW guards just the last component of a path, which is why every part gets its
        // own openat.
        UniqueFd next(::openat(f.fd.get(), part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!next.valid() && errno == ENOENT && create) {
            // EEXIST is accepted because another process may have made the folder since the failed
            // open. The open that follows uses the same flags, so a link put there instead is
            // still refused.
            if (::mkdirat(f.fd.get(), part.c_str(), 0700) != 0 && errno != EEXIST)
                return R::failure("cannot make folder '" + joined(parts, i + 1) + "': " + errnoText(errno));
            next = UniqueFd(::openat(f.fd.get(), part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        }
        if (!next.valid()) {
            // Saved first, because the fstatat inside isLink can change errno.
            int err = errno;
            // Asked separately because the open can fail on a link with ENOTDIR as well as ELOOP,
            // and the message should name the link.
            if (isLink(f.fd.get(), part))
                return R::failure("refused '" + joined(parts, count) + "': '" + joined(parts, i + 1) +
                                  "' is a symbolic link");
            if (err == ENOENT) {
                // The descriptor now belongs to the last folder that did open, not to the one
                // asked for.
                f.missing = true;
                return R::success(std::move(f));
            }
            return R::failure("cannot open folder '" + joined(parts, i + 1) + "': " + errnoText(err));
        }
        f.fd = std::move(next);
    }
    return R::success(std::move(f));
}

// The last component need not exist; it is refused only if it is a link. When the folder is
// missing there is nothing to look at and the check is skipped.
StorageResult<Location> locate(const std::filesystem::path& root, std::string_view name, bool create) {
    using R = StorageResult<Location>;
    auto parts = splitName(name);
    if (!parts) return R::failure(parts.error);
    // The subtraction needs at least one part, which splitName gives for every non-empty name it
    // accepts.
    auto folder = openFolder(root, *parts.value, parts.value->size() - 1, create);
    if (!folder) return R::failure(folder.error);
    Location loc{std::move(*folder.value), parts.value->back()};
    if (!loc.folder.missing && isLink(loc.folder.fd.get(), loc.leaf))
        return R::failure("refused '" + std::string(name) + "': it is a symbolic link");
    return R::success(std::move(loc));
}

StorageResult<Bytes> readFile(const std::filesystem::path& root, std::string_view name, std::uintmax_t maxBytes) {
    using R = StorageResult<Bytes>;
    const std::string quoted = "'" + std::string(name) + "'";
    auto loc = locate(root, name, false);
    if (!loc) return R::failure(loc.error);
    if (loc.value->folder.missing) return R::failure(quoted + ": no such file");
    // O_NOFOLLOW is needed although locate has checked the name, since a link could take the
    // file's place in between. That case arrives below as ELOOP.
    UniqueFd fd(::openat(loc.value->folder.fd.get(), loc.value->leaf.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.valid()) {
        int err = errno;
        if (err == ENOENT) return R::failure(quoted + ": no such file");
        if (err == ELOOP) return R::failure("refused " + quoted + ": it is a symbolic link");
        return R::failure("cannot open " + quoted + ": " + errnoText(err));
    }
    struct stat st {};
    // Asks the open descriptor, so the answer concerns the very file that will be read. A folder
    // can be opened for reading too and is turned away here.
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return R::failure(quoted + " is not a file");
    // Refuses a large file before any of it is loaded. The size is tested again after reading,
    // because the file may have grown in the meantime.
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes)
        return R::failure(quoted + " is larger than " + std::to_string(maxBytes) + " bytes");
    Bytes bytes;
    if (!fileops::readAll(fd.get(), bytes)) return R::failure("cannot read " + quoted + ": " + errnoText(errno));
    if (bytes.size() > maxBytes) return R::failure(quoted + " is larger than " + std::to_string(maxBytes) + " bytes");
    return R::success(std::move(bytes));
}

StorageStatus replaceFile(const std::filesystem::path& root, std::string_view name, const Bytes& bytes, mode_t mode,
                          bool makeFolders) {
    auto loc = locate(root, name, makeFolders);
    if (!loc) return {loc.error};
    // This is the usual outcome for a missing folder when makeFolders is false, as locate then
    // reports it without an error.
    if (loc.value->folder.missing) return {"cannot write '" + std::string(name) + "': its folder does not exist"};
    // Works relative to the folder already opened, so the path is not looked up a second time. An
    // empty string means success.
    std::string error = fileops::replaceFileAt(loc.value->folder.fd.get(), loc.value->leaf, bytes, mode);
    if (!error.empty()) return {"'" + std::string(name) + "': " + error};
    return {};
}

} // namespace rt::confined
