#include "runtime/loader/LibraryCacheFolder.h"

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "runtime/assets/LibraryCache.h"
#include "runtime/core/DebugOut.h"
#include "runtime/data/Crypto.h"

namespace rt {
namespace {

std::filesystem::path& folderSetting() {
    static std::filesystem::path folder;
    return folder;
}

// One file per library source; its content names the XML it was made from.
std::filesystem::path formPath(const std::string& source) {
    return folderSetting() / (sha256Hex(source).substr(0, 32) + ".lib");
}

// A form is at most this many times the XML it stands for (its numbers are
// binary, its names written once); anything larger is not a form of it and
// is not read, so a huge or sparse file in its place costs no start.
constexpr std::uintmax_t kMostFormPerXmlByte = 16;
constexpr std::uintmax_t kMostFormOverhead = 64 * 1024;

void skipForm(const std::filesystem::path& path, const std::string& why) {
    debugOut("library cache: " + path.string() + " " + why + "; the library is parsed and its form written again");
}

// The form at `path`, or nothing when there is none or what is there is not
// a plain file of a sane size. Checked before it is opened (a named pipe
// would block the open), and again on what was opened, without following a
// link planted in between.
std::string readForm(const std::filesystem::path& path, std::size_t xmlBytes) {
    std::error_code ec;
    const auto status = std::filesystem::symlink_status(path, ec);
    if (ec || status.type() == std::filesystem::file_type::not_found) return {};
    const std::uintmax_t most = kMostFormPerXmlByte * xmlBytes + kMostFormOverhead;
    if (status.type() != std::filesystem::file_type::regular) return skipForm(path, "is not a regular file"), std::string();
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return {};
    struct stat st {};
    std::string out;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) skipForm(path, "is not a regular file");
    else if (static_cast<std::uintmax_t>(st.st_size) > most) skipForm(path, "is larger than a form of its library can be");
    else {
        out.resize(static_cast<std::size_t>(st.st_size));
        std::size_t got = 0;
        while (got < out.size()) {
            const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        out.resize(got);
    }
    ::close(fd);
    return out;
}

bool writeAll(int fd, const std::string& bytes) {
    std::size_t put = 0;
    while (put < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + put, bytes.size() - put);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        put += static_cast<std::size_t>(n);
    }
    return true;
}

// Written beside and renamed over, so a start never reads half a form. The
// part is made new (never opened through a link or an old file at its name,
// which is removed first), so nothing planted there is written through.
void writeForm(const std::filesystem::path& path, const std::string& form) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    const std::filesystem::path part = path.string() + "." + std::to_string(getpid()) + ".part";
    ::unlink(part.c_str());
    const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    bool ok = fd >= 0;
    if (ok) {
        ok = writeAll(fd, form);
        ok = ::close(fd) == 0 && ok;
    }
    if (ok) std::filesystem::rename(part, path, ec);
    if (!ok || ec) {
        if (fd >= 0) std::filesystem::remove(part, ec);
        debugOut("library cache: " + path.string() + " not written; the library is parsed again next time");
    }
}

} // namespace

void setLibraryCacheFolder(const std::filesystem::path& folder) { folderSetting() = folder; }

const std::filesystem::path& libraryCacheFolder() { return folderSetting(); }

LibraryParseResult parseLibraryKept(const Bytes& xml, const std::string& source, std::string xmlSha256) {
    const std::string_view text(reinterpret_cast<const char*>(xml.data()), xml.size());
    if (folderSetting().empty()) return parseLibrary(text, source);
    const std::string xmlSha = xmlSha256.empty() ? sha256Hex(ByteView(xml)) : std::move(xmlSha256);
    const std::filesystem::path path = formPath(source);
    if (auto kept = readLibraryCache(readForm(path, xml.size()), xmlSha, source)) return {std::move(kept), {}};
    LibraryParseResult parsed = parseLibrary(text, source);
    if (parsed.ok()) writeForm(path, writeLibraryCache(*parsed.definition, xmlSha));
    return parsed;
}

} // namespace rt
