#pragma once
// File steps shared by the stores: descriptors that close themselves, and
// the atomic replace of a file inside an open folder.
#include <string>
#include <sys/types.h>

#include "runtime/data/Bytes.h"

namespace rt::fileops {

class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : m_fd(fd) {}
    ~UniqueFd();
    UniqueFd(UniqueFd&& o) noexcept : m_fd(o.release()) {}
    UniqueFd& operator=(UniqueFd&& o) noexcept;
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;

    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    int release() {
        int fd = m_fd;
        m_fd = -1;
        return fd;
    }

private:
    int m_fd = -1;
};

// The message for errno, e.g. "No such file or directory".
std::string errnoText(int err);

// Reads a whole open file; false (errno set) on a read error.
bool readAll(int fd, Bytes& out);

// Replaces `leaf` in the folder `dirFd` with `bytes`: written to a new
// temporary file (created with `mode`), synced, renamed over `leaf`, and
// the folder synced. Refuses a leaf that is a symbolic link or a folder.
// Returns an error message, empty on success.
std::string replaceFileAt(int dirFd, const std::string& leaf, const Bytes& bytes, mode_t mode);

// Prefix of the temporary files replaceFileAt makes.
inline constexpr const char* kTempPrefix = ".tmp-";

} // namespace rt::fileops
