/*
 * Works out the folders for saved and for installed data afresh at each call, from a process-wide
 * override, the environment and the file system. The override is the only state kept and sits
 * behind a mutex, so a change shows in the next dataHome() call but not in paths already handed
 * out.
 */
#include "runtime/store/DataHome.h"

#include <cstdlib>
#include <mutex>
#include <pwd.h>
#include <unistd.h>

namespace rt {

namespace {

std::mutex g_mutex;
std::filesystem::path g_override;

std::filesystem::path fromEnv(const char* name) {
    const char* v = std::getenv(name);
    // A variable set to nothing counts as unset, so the caller moves on to its next choice.
    return (v && *v) ? std::filesystem::path(v) : std::filesystem::path();
}

std::filesystem::path homeFolder() {
    if (auto home = fromEnv("HOME"); !home.empty()) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return std::filesystem::temp_directory_path();
}

} // namespace

std::filesystem::path dataHome() {
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        if (!g_override.empty()) return g_override;
    }
    if (auto v = fromEnv("BINGO_DATA_HOME"); !v.empty()) return v;
    // Relative XDG paths are to be ignored.
    if (auto xdg = fromEnv("XDG_DATA_HOME"); !xdg.empty() && xdg.is_absolute()) return xdg / "bingo";
    return homeFolder() / ".local" / "share" / "bingo";
}

void setDataHomeOverride(const std::filesystem::path& folder) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_override = folder;
}

std::filesystem::path installedDataFolder(const std::filesystem::path& fallback) {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? fallback : installedDataFolder(program, fallback);
}

std::filesystem::path installedDataFolder(const std::filesystem::path& program, const std::filesystem::path& fallback) {
    std::error_code error;
    // Two steps up from the program file: /usr/bin/game gives /usr, and so /usr/share/bingo.
    const auto installed = program.parent_path().parent_path() / "share" / "bingo";
    // With an error code passed, exists() answers false on failure, which also selects fallback.
    return std::filesystem::exists(installed / "content" / "locale.xml", error) ? installed : fallback;
}

} // namespace rt
