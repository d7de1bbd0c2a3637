/*
 * Makes a blocking call of the queued loader: one library item goes into a queue of its own, and
 * the caller's loop is run from here until that queue completes or the frame budget is spent. The
 * transport and the queue are locals, so both end with the call.
 */
#include "app/startup/LibraryStartup.h"

#include <cmath>

#include "runtime/loader/LoaderQueue.h"
#include "runtime/loader/SourceTransport.h"

namespace bingo {

std::shared_ptr<rt::AssetLibrary> loadStartupLibrary(rt::Loop& loop, rt::LoadedItems& registry,
                                                     const std::filesystem::path& dataFolder,
                                                     const std::string& name, const std::string& source,
                                                     std::string* error, double timeoutMs) {
    rt::SourceTransport transport(loop, dataFolder, nullptr);
    // Failures complete the queue too: nothing to retry at start-up, the
    // program reports the reason and stops.
    rt::LoaderQueue queue(transport, registry, {.name = "startup", .maxConnections = 6, .skipFailed = true});
    auto item = queue.add({.name = name, .source = source, .kind = rt::LoadKind::Library});
    queue.start();
    // The time limit becomes whole frames, rounded up: at 40 ms a frame, 10000 ms allows 250
    // frames and 50 ms allows 2. A zero limit still allows one.
    const int maxFrames = std::max(1, static_cast<int>(std::ceil(timeoutMs / loop.frameMs())));
    const bool finished = queue.complete() || loop.runUntil([&] { return queue.complete(); }, maxFrames);
    // A complete queue may hold a failed item, so the item itself is asked too.
    if (finished && item->loaded()) return item->library();
    if (error) {
        *error = !finished ? "the asset library " + (dataFolder / source).string() + " did not load in time"
                           : "cannot load the asset library from " + dataFolder.string() + ": " + item->error();
    }
    return nullptr;
}

} // namespace bingo
