/*
 * Turns a source address into a disk read posted to the loop or a request to the HTTP client. Each
 * transfer has an entry in m_running from fetch() until it ends or is cancelled. Results first go
 * through finish(), which removes the entry and hands out its handlers; an entry already gone
 * yields empty handlers, and the result is dropped.
 */
#include "runtime/loader/SourceTransport.h"

#include "runtime/store/ConfinedPath.h"

namespace rt {
namespace {

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

} // namespace

SourceTransport::SourceTransport(Loop& loop, std::filesystem::path dataRoot, HttpClient* http)
    : m_loop(loop), m_dataRoot(std::move(dataRoot)), m_http(http) {
    // Normalized because file addresses are matched against the folders by their text alone.
    m_folders.push_back(m_dataRoot.lexically_normal());
}

void SourceTransport::allowFolder(std::filesystem::path root) { m_folders.push_back(root.lexically_normal()); }

SourceTransport::~SourceTransport() {
    // Posted file reads need no cancelling, as the lifetime guard drops them. An httpId is set
    // only where a client exists, so m_http is not null here.
    for (auto& [id, running] : m_running)
        if (running.httpId) m_http->cancel(running.httpId);
}

TransferId SourceTransport::fetch(const std::string& source, TransferHandlers handlers) {
    TransferId id = m_nextId++;
    m_running[id].handlers = std::move(handlers);
    if (startsWith(source, "http://") || startsWith(source, "https://")) fetchHttp(id, source);
    else fetchFile(id, source);
    return id;
}

void SourceTransport::cancel(TransferId id) {
    auto it = m_running.find(id);
    if (it == m_running.end()) return;
    if (it->second.httpId) m_http->cancel(it->second.httpId);
    // For a file read this is the whole cancellation: the posted read still runs, gets empty
    // handlers from finish() and returns.
    m_running.erase(it);
}

TransferHandlers SourceTransport::finish(TransferId id) {
    auto it = m_running.find(id);
    if (it == m_running.end()) return {};
    TransferHandlers handlers = std::move(it->second.handlers);
    // Gone before the handlers run, so a cancel() of this id from inside one finds nothing.
    m_running.erase(it);
    return handlers;
}

void SourceTransport::fetchFile(TransferId id, const std::string& source) {
    // Read on the next frame, so results always come from the loop.
    m_loop.post(m_lifetime.guard([this, id, source] {
        TransferHandlers handlers = finish(id);
        if (!handlers.done) return;
        std::filesystem::path root = m_dataRoot;
        std::string name = source; // the name under root
        if (startsWith(source, "file://")) {
            // An address is read only inside the data folder or a folder
            // added to it, under that folder's rule like a plain path.
            const std::filesystem::path path =
                confined::percentDecoded(source.substr(7, source.find_first_of("?#") - 7));
            // Stays empty if no folder matches, which is the sign for the refusal below.
            name.clear();
            for (const std::filesystem::path& folder : m_folders) {
                // Against /data, /data/ui/a.xml gives ui/a.xml, while /other/a.xml gives
                // ../other/a.xml and is passed over. A ".." further in stays in the name for
                // confined::readFile to judge.
                std::filesystem::path relative = path.lexically_relative(folder);
                if (folder.empty() || !path.is_absolute() || relative.empty() || *relative.begin() == "..") continue;
                root = folder;
                name = relative.generic_string();
                break;
            }
            if (name.empty()) return handlers.failed("refused '" + path.string() + "': outside the data folder");
        }
        {
            // Data-folder paths never follow a link out of the folder.
            auto read = confined::readFile(root, name, kMaxFileBytes);
            if (!read) return handlers.failed(read.error);
            if (handlers.progress) handlers.progress(read.value->size(), read.value->size());
            return handlers.done(std::move(*read.value));
        }
    }));
}

void SourceTransport::fetchHttp(TransferId id, const std::string& source) {
    if (!m_http) {
        // Posted rather than called, so that even this failure is not reported from inside
        // fetch().
        m_loop.post(m_lifetime.guard([this, id] {
            if (auto handlers = finish(id); handlers.failed) handlers.failed("no HTTP client is configured");
        }));
        return;
    }
    m_running[id].httpId = m_http->request(HttpRequest::get(source), m_lifetime.guard([this, id](const HttpResponse& r) {
        TransferHandlers handlers = finish(id);
        if (!handlers.done) return;
        if (!r.ok()) {
            // The client's own error text comes first, then a timeout, then the status, as in
            // "HTTP status 404".
            std::string why = !r.error.empty() ? r.error : r.timedOut ? "timed out" : "HTTP status " + std::to_string(r.status);
            return handlers.failed(why);
        }
        if (r.body.size() > kMaxFileBytes)
            return handlers.failed("larger than " + std::to_string(kMaxFileBytes) + " bytes");
        if (handlers.progress) handlers.progress(r.body.size(), r.body.size());
        handlers.done(r.body);
    }));
}

} // namespace rt
