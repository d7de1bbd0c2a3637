#pragma once
// The two loading batches of the start-up: the UI asset libraries, loaded
// while the connection is made, and the configuration files, loaded after
// the version gate; each item under its lookup name.
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/loader/LoadRequest.h"

namespace content {
class FilesManager;
}

namespace bingo {

struct StartupLibrary {
    const char* path;   // folder of the library on the content store
    const char* file;   // library folder name (before any device suffix)
    const char* lookup; // name it is registered under
    std::uint64_t estimatedBytes;
    bool ipadSd;
    bool iphone5;
    bool retinaIpad;
};

struct StartupConfigFile {
    const char* lookup;
    const char* path;
    rt::LoadKind kind;
    bool versioned;
    std::uint64_t estimatedBytes;
};

// Entries 2 to 17 of the library batch; entry 1, the application's own
// file, is present from the first frame and counts as loaded.
const std::vector<StartupLibrary>& startupLibraries();
const std::vector<StartupConfigFile>& startupConfigFiles();

// The library batch's raw progress: the mean of every entry's fraction,
// the application's own file counting as done.
double libraryBatchProgress(double meanOfLoadedLibraries);

std::vector<rt::LoadRequest> libraryBatch(content::FilesManager& files);
// The deferred batch of the web build: entries 2 to 10 again.
std::vector<rt::LoadRequest> deferredBatch(content::FilesManager& files);
std::vector<rt::LoadRequest> configurationBatch(content::FilesManager& files);

// The content folder of an installed library (device builds name only the
// library): "content/world/worldSpecial" for "worldSpecial_Ipad".
std::string installedLibraryFolder(const std::string& libraryName);

} // namespace bingo
