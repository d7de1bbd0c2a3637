/*
 * Checks an address by its text alone and, if it passes, starts the desktop's opener for it
 * through one replaceable launcher, so that true means a started process and not a page shown.
 */
#include "platform/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <thread>

#include "runtime/core/DebugOut.h"

extern char** environ;

namespace bingo {

namespace {

bool spawnDetached(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    // These pointers borrow from args, which outlives the spawn call.
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    // Reap the opener when it ends, without holding up the loop.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

UrlOpener::Launcher& launcher() {
    static UrlOpener::Launcher l = spawnDetached;
    return l;
}

} // namespace

bool UrlOpener::isOpenable(const std::string& url) {
    std::string lower(url.substr(0, 8));
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    const bool scheme = lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
    const std::size_t hostStart = lower.rfind("https://", 0) == 0 ? 8 : 7;
    // No blanks or control characters: the opener gets one plain argument.
    const bool plain = std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
    return scheme && plain && url.size() > hostStart && url[hostStart] != '/';
}

bool UrlOpener::open(const std::string& url) {
    if (!isOpenable(url)) {
        rt::debugOut("open URL refused (only http and https addresses): " + url.substr(0, 200));
        return false;
    }
    if (!launcher()({"xdg-open", url})) {
        rt::debugOut("open URL: cannot start xdg-open");
        return false;
    }
    return true;
}

// An empty std::function throws when called, so it is swapped for the default here and open() can
// call without a test.
void UrlOpener::setLauncher(Launcher l) { launcher() = l ? std::move(l) : Launcher(spawnDetached); }

} // namespace bingo
