/*
 * Turns the command line into an Options value and works out how long a run lasts. parseOptions
 * walks the arguments once and stops at the first bad one with a message in the result's error;
 * when all of them pass, the whole list goes to the host profile's own parser. The help text takes
 * its profile names and data folder from the functions that supply them to the program, so it
 * follows their changes. framesToRun is kept apart because it needs the loop's frame rate, which
 * is not known while parsing.
 */
#include "app/Options.h"

#include "runtime/store/DataHome.h"

#include <charconv>
#include <cmath>

namespace bingo {

namespace {

// The refusal message in parseOptions spells this number out, so the two change together.
constexpr int kMaxSide = 8192;

// Succeeds only when the entire text is one number: from_chars stops at the first character it
// cannot use, so "12" gives 12 while "12px", "+5", a leading space or an empty text gives nothing.
// A value too large for T is refused too, not cut to fit.
template <class T>
std::optional<T> number(const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

} // namespace

std::filesystem::path defaultDataFolder() { return rt::installedDataFolder(BINGO_DATA_DIR); }

std::string usageText() {
    std::string profiles;
    for (const auto& p : standin::hostProfiles()) profiles += (profiles.empty() ? "" : ", ") + p.name;
    return "Usage: bingo [options]\n"
           "  --headless            run without a window on the virtual clock, as fast as possible\n"
           "  --frames N            run N frames, then exit\n"
           "  --seconds S           run S seconds of game time, then exit\n"
           "                        (headless without either: 48 frames)\n"
           "  --screenshot FILE     write the last frame as a PNG\n"
           "  --host-profile NAME   the kind of host to run as (default desktop); one of:\n"
           "                        " + profiles + "\n"
           "  --width W             stage width in pixels (default: the host's design width)\n"
           "  --height H            stage height in pixels (default: the host's design height)\n"
           "  --data-home DIR       keep the player's stored data in DIR\n"
           "  --service HOST:PORT[:HTTP_PORT]\n"
           "                        play against a standalone bingo-service (default: embedded); its\n"
           "                        content from HTTP_PORT, else from the data folder\n"
           "  --data-dir DIR        the game's data folder (default: share/bingo beside the program's\n"
           "                        bin folder when installed, else the source tree's; here\n"
           "                        " + defaultDataFolder().string() + ")\n"
           "  --help                show this text\n";
}

ParsedOptions parseOptions(const std::vector<std::string>& args) {
    ParsedOptions out;
    Options& o = out.options;
    // Hands back a copy of the result with error set. Options read before the bad argument stay
    // filled in, so a caller looks at error first.
    auto fail = [&](std::string why) {
        out.error = std::move(why);
        return out;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i onto the option's value, and the loop's own step then passes it. The next
        // argument is taken whatever it looks like: in "--frames --headless" the value is
        // "--headless", which then fails as a number.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) return std::nullopt;
            return args[++i];
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            // Reading goes on after this, so a bad argument further along still fails the parse.
            o.help = true;
        } else if (a == "--frames") {
            auto v = value();
            auto n = v ? number<long>(*v) : std::nullopt;
            if (!n || *n < 1) return fail("--frames needs a whole number of frames, at least 1");
            o.frames = *n;
        } else if (a == "--seconds") {
            auto v = value();
            auto s = v ? number<double>(*v) : std::nullopt;
            // from_chars accepts "inf" and "nan" as doubles, and neither can become a frame count.
            if (!s || !std::isfinite(*s) || *s <= 0) return fail("--seconds needs a number of seconds above 0");
            o.seconds = *s;
        } else if (a == "--screenshot") {
            auto v = value();
            if (!v || v->empty()) return fail("--screenshot needs a file name");
            o.screenshot = *v;
        } else if (a == "--width" || a == "--height") {
            auto v = value();
            auto n = v ? number<int>(*v) : std::nullopt;
            if (!n || *n < 1 || *n > kMaxSide) return fail(a + " needs a size from 1 to 8192 pixels");
            (a == "--width" ? o.width : o.height) = *n;
        } else if (a == "--host-profile" || a.rfind("--host-profile=", 0) == 0) {
            // The result is dropped: the call only steps over the name, which would otherwise be
            // refused as an unknown option. "--host-profile=NAME" is a single argument and needs
            // no step.
            if (a == "--host-profile") value(); // the name: read below with the option's own parser
        } else if (a == "--data-home" || a == "--data-dir") {
            auto v = value();
            if (!v || v->empty()) return fail(a + " needs a folder");
            if (a == "--data-home") o.dataHome = *v;
            else o.dataFolder = *v;
        } else if (a == "--service") {
            auto v = value();
            if (!v || v->find(':') == std::string::npos) return fail("--service needs HOST:PORT");
            o.service = *v;
        } else {
            return fail("unknown option \"" + a + "\"");
        }
    }
    if (o.frames && o.seconds) return fail("give --frames or --seconds, not both");
    // An argv-style list starts with the program's name, so one is put in front. The pointers
    // borrow from args, which stays alive throughout the call.
    std::vector<const char*> argv{"bingo"};
    for (const auto& a : args) argv.push_back(a.c_str());
    std::string profileError;
    auto profile = standin::parseHostProfile(static_cast<int>(argv.size()), argv.data(), &profileError);
    if (!profile) return fail(profileError);
    o.profile = std::move(*profile);
    return out;
}

std::optional<long> framesToRun(const Options& options, double frameRate, std::optional<long> fallback) {
    if (options.frames) return options.frames;
    // Part of a frame counts as a whole one: 0.11 s at 24 frames a second is 2.64, so 3. The small
    // subtraction keeps a product that rounding left just above a whole number from gaining a
    // frame, and the lower bound of 1 covers times so short that it would leave none.
    if (options.seconds) return std::max(1L, static_cast<long>(std::ceil(*options.seconds * frameRate - 1e-9)));
    return fallback;
}

} // namespace bingo
