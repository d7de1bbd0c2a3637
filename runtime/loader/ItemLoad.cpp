/*
 * Carries one load attempt from the first fetch to a loaded or failed item. start fetches the
 * item's source, and mainArrived checks the hash and turns the bytes into content by kind. Most
 * kinds finish there, but a library goes on to fetch the files its definition names, gathers them
 * in m_files and is built when the last one is in. Both outcomes settle the item's state first and
 * call m_finished last, so the callback sees the final state.
 */
#include "runtime/loader/ItemLoad.h"

#include <algorithm>
#include <cctype>

#include "runtime/assets/AssetLibrary.h"
#include "runtime/assets/ImageDecoder.h"
#include "runtime/assets/LibraryParser.h"
#include "runtime/data/Crypto.h"
#include "runtime/loader/LibraryCacheFolder.h"
#include "runtime/display/BitmapData.h"
#include "runtime/sound/SoundDecoder.h"

namespace rt {
namespace {

std::string lowercase(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

} // namespace

std::string siblingSource(const std::string& source, const std::string& relativePath) {
    std::string base = source.substr(0, source.find_first_of("?#"));
    auto slash = base.rfind('/');
    return slash == std::string::npos ? relativePath : base.substr(0, slash + 1) + relativePath;
}

ItemLoad::ItemLoad(LoadTransport& transport, LoadItem& item, std::function<void()> progressed,
                   std::function<void()> finished)
    : m_transport(transport), m_item(item), m_progressed(std::move(progressed)), m_finished(std::move(finished)) {}

ItemLoad::~ItemLoad() {
    for (TransferId id : m_transfers) m_transport.cancel(id);
}

void ItemLoad::start() {
    // A library's own file is the first half of its progress, the files it
    // names the second.
    double share = m_item.kind() == LoadKind::Library ? 0.5 : 1.0;
    TransferHandlers handlers;
    handlers.progress = m_lifetime.guard([this, share](std::uint64_t loaded, std::uint64_t total) {
        // With the total unknown (0) the fraction is 0, which leaves the item's progress where it
        // was, because setProgress keeps the larger value.
        reportProgress(total ? share * double(loaded) / double(total) : 0, loaded, total);
    });
    handlers.done = m_lifetime.guard([this](Bytes bytes) {
        // Forgotten before mainArrived runs, because for a library that call fills the set again
        // with the transfers of its files, and clearing afterwards would lose the ids needed to
        // cancel them.
        m_transfers.clear();
        mainArrived(std::move(bytes));
    });
    handlers.failed = m_lifetime.guard([this](const std::string& error) {
        m_transfers.clear();
        fail(m_item.source() + ": " + error);
    });
    m_transfers.insert(m_transport.fetch(m_item.source(), std::move(handlers)));
}

void ItemLoad::reportProgress(double fraction, std::uint64_t loaded, std::uint64_t total) {
    m_item.setProgress(fraction, loaded, total);
    m_progressed();
}

void ItemLoad::mainArrived(Bytes bytes) {
    const std::string& source = m_item.source();
    // A hash the request carries is checked here and handed on, so the
    // library's kept form is not keyed by hashing the bytes again.
    std::string checkedSha;
    if (!m_item.request().sha256.empty()) {
        checkedSha = sha256Hex(ByteView(bytes));
        // The expected hash is lowered first, so a request may write its hex digits in either
        // case.
        if (checkedSha != lowercase(m_item.request().sha256))
            return fail(source + ": the downloaded bytes do not match the expected SHA-256; refused");
    }
    // Sets both byte counts to the size that really arrived. A library moves to 0.5 even if no
    // progress was reported; the other kinds pass their own progress back, which leaves it
    // unchanged.
    m_item.setProgress(m_item.kind() == LoadKind::Library ? 0.5 : m_item.progress(), bytes.size(), bytes.size());
    switch (m_item.kind()) {
    case LoadKind::Library: {
        auto parsed = parseLibraryKept(bytes, source, std::move(checkedSha));
        if (!parsed.ok()) return fail(parsed.error);
        m_definition = std::move(parsed.definition);
        return fetchLibraryFiles();
    }
    case LoadKind::Xml: {
        auto parsed = XmlDocument::parseBytes(bytes, source);
        if (!parsed.ok()) return fail(parsed.error);
        m_item.m_xml = parsed.document;
        break;
    }
    case LoadKind::Image: {
        auto image = decodeImage(bytes, source);
        if (!image.ok()) return fail(image.error);
        m_item.m_image = image.bitmap;
        break;
    }
    case LoadKind::Sound:
        try {
            m_item.m_sound = decodeSoundWhenPlayed(bytes);
        } catch (const SoundError& e) {
            return fail(source + ": the sound does not decode: " + e.what());
        }
        break;
    case LoadKind::Text:
    case LoadKind::Binary: m_item.m_bytes = std::move(bytes); break;
    }
    succeed();
}

void ItemLoad::fetchLibraryFiles() {
    m_filesWanted = m_definition->files.size();
    // With no files to wait for, no arrival would ever trigger the build, so it happens here.
    if (m_filesWanted == 0) return buildLibrary();
    for (const auto& file : m_definition->files) {
        const std::string& path = file.path;
        TransferHandlers handlers;
        handlers.done = m_lifetime.guard([this, path](Bytes bytes) { libraryFileArrived(path, std::move(bytes)); });
        handlers.failed = m_lifetime.guard([this, path](const std::string& error) {
            fail(m_item.source() + ": the library's file \"" + path + "\" did not load: " + error);
        });
        m_transfers.insert(m_transport.fetch(siblingSource(m_item.source(), path), std::move(handlers)));
    }
}

void ItemLoad::libraryFileArrived(const std::string& path, Bytes bytes) {
    if (m_done) return;
    std::uint64_t size = bytes.size();
    m_files[path] = std::move(bytes);
    // With 4 files the first arrival gives 0.625 and the last gives 1, which the item holds at
    // 0.99 until it succeeds. The total of 0 leaves the item's known total as it is.
    reportProgress(0.5 + 0.5 * double(m_files.size()) / double(m_filesWanted), m_item.bytesLoaded() + size, 0);
    if (m_files.size() == m_filesWanted) buildLibrary();
}

void ItemLoad::buildLibrary() {
    m_transfers.clear();
    auto built = AssetLibrary::build(std::move(m_definition), m_files);
    m_files.clear();
    if (!built.ok()) return fail(built.error);
    m_item.m_library = built.library;
    succeed();
}

void ItemLoad::fail(std::string error) {
    // Several files of a library can fail; the first failure cancels the rest, and this check
    // keeps m_finished from being called again.
    if (m_done) return;
    m_done = true;
    for (TransferId id : m_transfers) m_transport.cancel(id);
    m_transfers.clear();
    m_item.fail(std::move(error));
    m_finished();
}

void ItemLoad::succeed() {
    m_done = true;
    m_item.succeed();
    m_finished();
}

} // namespace rt
