/*
 * Owns file descriptors and moves whole files through them, reporting failed system calls by
 * return value. replaceFileAt writes a temporary file beside the target and renames it into place,
 * so anyone opening the name finds the old content or the new, not a part of either.
 */
#include "runtime/store/FileOps.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rt::fileops {

UniqueFd::~UniqueFd() {
    if (m_fd >= 0) ::close(m_fd);
}

UniqueFd& UniqueFd::operator=(UniqueFd&& o) noexcept {
    // Without this test a self-move would close the descriptor and then keep its stale number.
    if (this != &o) {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = o.release();
    }
    return *this;
}

std::string errnoText(int err) { return std::strerror(err); }

bool readAll(int fd, Bytes& out) {
    std::uint8_t buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        out.insert(out.end(), buf, buf + n);
    }
}

namespace {

bool writeAll(int fd, const Bytes& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // write() may take fewer bytes than asked: if the first call takes 60 of 100, done becomes
        // 60 and the next call sends the other 40.
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::string tempName(const std::string& leaf) {
    // The process id and the counter keep names apart between processes and threads:
    // .tmp-a.json-812-0, then .tmp-a.json-812-1.
    static std::atomic<unsigned> counter{0};
    return std::string(kTempPrefix) + leaf + "-" + std::to_string(::getpid()) + "-" +
           std::to_string(counter.fetch_add(1));
}

} // namespace

std::string replaceFileAt(int dirFd, const std::string& leaf, const Bytes& bytes, mode_t mode) {
    struct stat st {};
    if (::fstatat(dirFd, leaf.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISLNK(st.st_mode)) return "'" + leaf + "' is a symbolic link";
        if (S_ISDIR(st.st_mode)) return "'" + leaf + "' is a folder";
    }
    const std::string temp = tempName(leaf);
    // O_EXCL turns an existing file or link of this name into an error instead of writing through
    // it.
    UniqueFd fd(::openat(dirFd, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
    if (!fd.valid()) return "cannot create a temporary file for '" + leaf + "': " + errnoText(errno);
    if (!writeAll(fd.get(), bytes) || ::fsync(fd.get()) != 0) {
        // Saved first, because unlinkat may change errno.
        int err = errno;
        ::unlinkat(dirFd, temp.c_str(), 0);
        return "cannot write '" + leaf + "': " + errnoText(err);
    }
    fd = UniqueFd();
    if (::renameat(dirFd, temp.c_str(), dirFd, leaf.c_str()) != 0) {
        int err = errno;
        ::unlinkat(dirFd, temp.c_str(), 0);
        return "cannot replace '" + leaf + "': " + errnoText(err);
    }
    // The rename itself must reach the disk for the new content to survive a crash.
    ::fsync(dirFd);
    return {};
}

} // namespace rt::fileops
