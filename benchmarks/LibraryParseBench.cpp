// Prints how long reading an asset library takes as it grows, so a return
// to per-element scans of the text (quadratic) shows in the figures.
#include <chrono>
#include <cstdio>
#include <string>

#include "runtime/assets/LibraryParser.h"

namespace {

// `clips` clips of 80 keyframes with 500 children each, one child a line.
std::string libraryWithChildren(int clips) {
    std::string text = "<library name=\"bench\">\n<shape name=\"S\"><rect width=\"1\" height=\"1\"/></shape>\n";
    for (int c = 0; c < clips; ++c) {
        text += "<clip name=\"C" + std::to_string(c) + "\">\n";
        for (int f = 0; f < 80; ++f) {
            text += "<frame>\n";
            for (int i = 0; i < 500; ++i) text += "<child class=\"S\" x=\"" + std::to_string(i) + "\"/>\n";
            text += "</frame>\n";
        }
        text += "</clip>\n";
    }
    return text + "</library>\n";
}

} // namespace

int main() {
    std::printf("%10s %10s %12s\n", "children", "KB", "parse ms");
    for (int clips : {1, 2}) {
        std::string text = libraryWithChildren(clips);
        rt::LibraryLimits limits;
        limits.maxLibraryBytes = text.size();
        auto start = std::chrono::steady_clock::now();
        rt::LibraryParseResult r = rt::parseLibrary(text, "bench.xml", limits);
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (!r.ok()) {
            std::fprintf(stderr, "%s\n", r.error.c_str());
            return 1;
        }
        std::printf("%10d %10zu %12.1f\n", clips * 40000, text.size() / 1024, ms);
    }
    return 0;
}
