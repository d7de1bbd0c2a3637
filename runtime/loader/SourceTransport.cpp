#include "runtime/loader/SourceTransport.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "runtime/store/ConfinedPath.h"

namespace rt {
namespace {

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

} // namespace

SourceTransport::SourceTransport(Loop& loop, std::filesystem::path dataRoot, HttpClient* http)
    : m_loop(loop), m_dataRoot(std::move(dataRoot)), m_http(http) {}

SourceTransport::~SourceTransport() {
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
    m_running.erase(it);
}

TransferHandlers SourceTransport::finish(TransferId id) {
    auto it = m_running.find(id);
    if (it == m_running.end()) return {};
    TransferHandlers handlers = std::move(it->second.handlers);
    m_running.erase(it);
    return handlers;
}

void SourceTransport::fetchFile(TransferId id, const std::string& source) {
    // Read on the next frame, so results always come from the loop.
    m_loop.post(m_lifetime.guard([this, id, source] {
        TransferHandlers handlers = finish(id);
        if (!handlers.done) return;
        std::filesystem::path path;
        std::string inDataFolder; // the name in the data folder, when the source is there
        if (startsWith(source, "file://")) {
            path = confined::percentDecoded(source.substr(7, source.find_first_of("?#") - 7));
            // An address into the data folder (content addresses are made
            // that way) is read under the folder's rule like a plain path.
            std::filesystem::path relative = path.lexically_relative(m_dataRoot);
            if (!m_dataRoot.empty() && !relative.empty() && *relative.begin() != "..")
                inDataFolder = relative.generic_string();
        } else {
            inDataFolder = source;
        }
        if (!inDataFolder.empty()) {
            // Data-folder paths never follow a link out of the folder.
            auto read = confined::readFile(m_dataRoot, inDataFolder, kMaxFileBytes);
            if (!read) return handlers.failed(read.error);
            if (handlers.progress) handlers.progress(read.value->size(), read.value->size());
            return handlers.done(std::move(*read.value));
        }
        std::error_code ec;
        auto size = std::filesystem::file_size(path, ec);
        if (ec) return handlers.failed(path.string() + ": " + ec.message());
        if (size > kMaxFileBytes)
            return handlers.failed(path.string() + ": larger than " + std::to_string(kMaxFileBytes) + " bytes");
        std::ifstream in(path, std::ios::binary);
        Bytes bytes(size);
        if (!in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(size)))
            return handlers.failed(path.string() + ": " + std::strerror(errno));
        if (handlers.progress) handlers.progress(size, size);
        handlers.done(std::move(bytes));
    }));
}

void SourceTransport::fetchHttp(TransferId id, const std::string& source) {
    if (!m_http) {
        m_loop.post(m_lifetime.guard([this, id] {
            if (auto handlers = finish(id); handlers.failed) handlers.failed("no HTTP client is configured");
        }));
        return;
    }
    m_running[id].httpId = m_http->request(HttpRequest::get(source), m_lifetime.guard([this, id](const HttpResponse& r) {
        TransferHandlers handlers = finish(id);
        if (!handlers.done) return;
        if (!r.ok()) {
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
