#pragma once
// Opens an address in a new browser window: only http and https addresses,
// handed to the desktop's opener without a shell. Anything else is refused
// and logged.
#include <functional>
#include <string>
#include <vector>

namespace bingo {

class UrlOpener {
public:
    // Runs a program with arguments (no shell); false when it cannot start.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    static bool isOpenable(const std::string& url);
    // True when the address was handed on.
    static bool open(const std::string& url);
    // Replaces the launcher (tests); an empty one restores "xdg-open".
    static void setLauncher(Launcher launcher);
};

} // namespace bingo
