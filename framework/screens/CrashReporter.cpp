#include "framework/screens/CrashReporter.h"

#include "framework/context/AppContext.h"
#include "framework/dev/Dev.h"
#include "framework/screens/CrashScreen.h"
#include "framework/screens/UIManager.h"
#include "runtime/core/Loop.h"

namespace fw {

std::string CrashReporter::describe(const std::exception_ptr& error, const std::string& where) {
    std::string details;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        details = e.what();
    } catch (...) {
        details = "an error that is not a std::exception";
    }
    return "Error in " + where + ":\n" + details;
}

void CrashReporter::install(AppContext& context) {
    // The context outlives its loop's frames; the handler reads it each time
    // so a manager made after installing is the one that shows the overlay.
    context.loop().setErrorHandler([&context](std::exception_ptr error, const std::string& where) {
        const std::string text = describe(error, where);
        Dev::log(text); // also the debug output
        if (!context.hasUi()) return; // before the screens exist the log is all there is
        context.ui().addPopUpScreen(create<CrashScreen>(text));
    });
}

} // namespace fw
