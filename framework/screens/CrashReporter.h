#pragma once
// The game's handler for errors the loop catches around its callbacks: it
// writes the error to the developer log and the debug output, and shows
// the crash overlay with where it happened and what it said. The frame the
// error happened in goes on, and so do the next ones.
#include <exception>
#include <string>

namespace fw {

class AppContext;

class CrashReporter {
public:
    // Makes the handler the context's loop's error handler.
    static void install(AppContext& context);
    // The overlay's text: a context line, then the error's details.
    static std::string describe(const std::exception_ptr& error, const std::string& where);
};

} // namespace fw
