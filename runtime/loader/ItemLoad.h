#pragma once
// One attempt at loading one item: fetches its bytes, checks the hash,
// turns them into content. A library also fetches every file its XML names,
// from the same folder, as part of the same attempt (these extra transfers
// do not count against the queue's connection limit).
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "runtime/core/Lifetime.h"
#include "runtime/loader/LoadItem.h"
#include "runtime/loader/LoadTransport.h"

namespace rt {

struct LibraryDefinition;

class ItemLoad {
public:
    ItemLoad(LoadTransport& transport, LoadItem& item, std::function<void()> progressed,
             std::function<void()> finished);
    // Cancels what is still running; reports nothing more.
    ~ItemLoad();
    ItemLoad(const ItemLoad&) = delete;
    ItemLoad& operator=(const ItemLoad&) = delete;

    void start();

private:
    void mainArrived(Bytes bytes);
    void fetchLibraryFiles();
    void libraryFileArrived(const std::string& path, Bytes bytes);
    void buildLibrary();
    void fail(std::string error);
    void succeed();
    void reportProgress(double fraction, std::uint64_t loaded, std::uint64_t total);

    LoadTransport& m_transport;
    LoadItem& m_item;
    std::function<void()> m_progressed;
    std::function<void()> m_finished;
    std::set<TransferId> m_transfers;
    std::shared_ptr<LibraryDefinition> m_definition; // until the library is built from it
    std::map<std::string, Bytes> m_files;
    std::size_t m_filesWanted = 0;
    bool m_done = false;
    Lifetime m_lifetime;
};

// The address of a file next to `source` (same folder, query dropped).
std::string siblingSource(const std::string& source, const std::string& relativePath);

} // namespace rt
