/*
 * Two fixed tables drive the start-up's loading: the batch builders turn their rows into load
 * requests through the files manager, which supplies the library loaders and the URLs. The library
 * table also serves the progress figure, which uses its length, and the folder lookup, which
 * searches it by name. Its order matters as well, since the deferred batch picks its rows by
 * position.
 */
#include "app/startup/StartupBatches.h"

#include "content/FilesManager.h"

namespace bingo {

const std::vector<StartupLibrary>& startupLibraries() {
    // The first nine rows, worldSpecial to gift, are also the deferred batch: a row inserted,
    // removed or moved among them changes what that batch loads. The three flags of a row are
    // ipadSd, iphone5 and retinaIpad, in that order.
    static const std::vector<StartupLibrary> table = {
        {"content/world", "worldSpecial", "worldSpecial", 150000, false, false, true},
        {"content", "messages", "messages", 150000, false, false, false},
        {"content", "store", "store", 250000, false, false, true},
        {"content", "tutorial", "tutorial", 200000, false, false, true},
        {"content/world", "megacard", "megacard", 90000, false, false, false},
        {"content", "slotMachine", "slotMachine", 90000, false, false, true},
        {"content", "leaderBoard_extras", "leaderBoard_extras", 250000, false, true, true},
        {"content", "ui_extras", "ui_extras", 250000, false, true, true},
        {"content", "gift", "gift", 150000, false, false, false},
        {"content/world", "world", "world", 150000, true, false, true},
        {"content/topbar", "topbar_0", "topBar_0", 50000, false, true, true},
        {"content", "leaderBoard", "leaderBoard", 250000, false, true, true},
        {"content", "loadingOverlay", "loadingOverlay", 60000, false, true, true},
        {"content", "ui", "ui", 2200000, false, false, true},
        {"content", "sounds", "sounds", 50000, false, false, false},
        {"swf", "upsell", "upsell", 90000, false, false, false},
    };
    return table;
}

const std::vector<StartupConfigFile>& startupConfigFiles() {
    using K = rt::LoadKind;
    // Only patterns_200 is plain text, and only it is requested through the unversioned URL.
    static const std::vector<StartupConfigFile> table = {
        {"patterns_200", "content/patterns/patterns_200.html", K::Text, false, 20000},
        {"crossPromotion", "content/crossPromotion.xml", K::Xml, true, 2000},
        {"collectionsData", "content/collections.xml", K::Xml, true, 21000},
        {"levelProgression", "content/levelProgression.xml", K::Xml, true, 21000},
        {"sharingData", "content/sharing.xml", K::Xml, true, 21000},
        {"downData", "content/down.xml", K::Xml, true, 21000},
        {"roomsData", "content/rooms.xml", K::Xml, true, 21000},
        {"paylines", "content/slotmachine/paylines.xml", K::Xml, true, 2000},
        {"paytables", "content/slotmachine/paytable.xml", K::Xml, true, 2000},
        {"wheelRewards", "content/wheelGame/wheelRewards.xml", K::Xml, true, 4000},
        {"starterPack", "content/starterPackNew.xml", K::Xml, true, 2000},
        {"gameData", "content/game.xml", K::Xml, true, 9000},
        {"badWords", "content/badWords.xml", K::Xml, true, 2000},
    };
    return table;
}

double libraryBatchProgress(double meanOfLoadedLibraries) {
    // With 16 rows, a mean of 0 gives 1/17, about 0.06, a mean of 0.5 gives 9/17, about 0.53, and
    // a mean of 1 gives exactly 1. The bar therefore never starts at zero.
    const double n = static_cast<double>(startupLibraries().size());
    return (1.0 + n * meanOfLoadedLibraries) / (n + 1.0);
}

namespace {

rt::LoadRequest libraryRequest(content::FilesManager& files, const StartupLibrary& entry) {
    auto request = files.getLibraryLoader(entry.path, entry.file,
                                          {.ipadSdExists = entry.ipadSd, .iphone5Exists = entry.iphone5,
                                           .ipadExists = entry.retinaIpad},
                                          entry.estimatedBytes);
    // The lookup name can differ from the folder's: topbar_0 is fetched but registered as
    // topBar_0, so the request is renamed after the loader is made from the file name.
    request.name = entry.lookup;
    return request;
}

} // namespace

std::vector<rt::LoadRequest> libraryBatch(content::FilesManager& files) {
    std::vector<rt::LoadRequest> batch;
    for (const auto& entry : startupLibraries()) batch.push_back(libraryRequest(files, entry));
    return batch;
}

std::vector<rt::LoadRequest> deferredBatch(content::FilesManager& files) {
    std::vector<rt::LoadRequest> batch;
    // Indexes 0 to 8 are read without a bounds check, so the table must keep at least nine rows.
    for (std::size_t i = 0; i < 9; ++i) batch.push_back(libraryRequest(files, startupLibraries()[i]));
    return batch;
}

std::vector<rt::LoadRequest> configurationBatch(content::FilesManager& files) {
    std::vector<rt::LoadRequest> batch;
    for (const auto& entry : startupConfigFiles()) {
        rt::LoadRequest request;
        request.name = entry.lookup;
        request.kind = entry.kind;
        request.estimatedBytes = entry.estimatedBytes;
        request.source = entry.versioned ? files.getURLVersioned(entry.path, true) : files.getURL(entry.path, true);
        batch.push_back(std::move(request));
    }
    return batch;
}

std::string installedLibraryFolder(const std::string& libraryName) {
    for (const auto& entry : startupLibraries()) {
        const std::string file = entry.file;
        // The comparison is case-sensitive and covers just the start of the name, so
        // "worldSpecial_Ipad" also passes it for the row "world".
        if (libraryName.compare(0, file.size(), file) != 0) continue;
        const std::string rest = libraryName.substr(file.size());
        // The remainder must be empty or a known device suffix, which tells libraries with a
        // common beginning apart: for "ui_extras_Ipad" the row "ui" leaves "_extras_Ipad" and is
        // passed over, while "ui_extras" leaves "_Ipad" and matches. The result keeps the suffix.
        if (rest.empty() || rest == "_Ipad" || rest == "_Ipad_Sd" || rest == "_Iphone5")
            return std::string(entry.path) + "/" + libraryName;
    }
    // A name that fits no row is taken to lie directly under content.
    return "content/" + libraryName;
}

} // namespace bingo
