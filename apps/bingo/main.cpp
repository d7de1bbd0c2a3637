// The bingo executable. For now it shows the runtime's demo scene on the
// chosen host profile, in a window or headless. Exit codes: 0, 1 when it
// cannot start, 2 for a bad command line.
#include <cstdio>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Run.h"
#include "runtime/render/TextCaches.h"

int main(int argc, char** argv) {
    const bingo::ParsedOptions parsed = bingo::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "bingo: %s\nTry 'bingo --help'.\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(bingo::usageText().c_str(), stdout);
        return 0;
    }
    const int code = bingo::run(parsed.options);
    rt::releaseTextCaches();
    return code;
}
