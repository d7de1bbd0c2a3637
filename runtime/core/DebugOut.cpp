/*
 * Hands each line to the installed sink, or writes it to stderr when none is set; only the stderr
 * path adds the newline.
 */
#include "runtime/core/DebugOut.h"

#include <cstdio>

namespace rt {

namespace {
DebugSink& sink() {
    static DebugSink s;
    return s;
}
} // namespace

void debugOut(std::string_view line) {
    if (sink()) {
        sink()(line);
        return;
    }
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}

DebugSink setDebugSink(DebugSink s) {
    DebugSink old = std::move(sink());
    sink() = std::move(s);
    return old;
}

} // namespace rt
