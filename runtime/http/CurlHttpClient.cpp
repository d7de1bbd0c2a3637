/*
 * Runs HTTP requests on one curl multi handle that is stepped from the loop's input phase.
 * request() copies the caller's data into a heap-held Transfer, configures an easy handle to point
 * into it, and files it in m_transfers under a fresh id. poll() lets curl work, gathers the ids
 * that are over, and passes them to finish(), which takes the Transfer out of the map and calls
 * its callback. A request that cannot start takes the same path with no easy handle, so its error
 * also arrives from poll() and not from inside request().
 */
#include "runtime/http/CurlHttpClient.h"

#include <cctype>
#include <cstdint>
#include <mutex>
#include <vector>

#include <curl/curl.h>

namespace rt {

namespace {

// call_once makes the process-wide curl setup run a single time, however many clients are
// constructed and on whichever threads.
void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string lowerPrefix(const std::string& url, std::size_t n) {
    std::string out = url.substr(0, n);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool isFileUrl(const std::string& url) { return lowerPrefix(url, 7) == "file://"; }

bool isSupportedUrl(const std::string& url) {
    return lowerPrefix(url, 7) == "http://" || lowerPrefix(url, 8) == "https://" || isFileUrl(url);
}

std::string trimmed(std::string s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
    std::size_t start = 0;
    while (start < s.size() && std::isspace(static_cast<unsigned char>(s[start]))) ++start;
    return s.substr(start);
}

} // namespace

// Everything curl points at during one transfer lives here: the body, the error buffer, the header
// list and the object itself as callback argument. It must therefore stay at one address until the
// easy handle is detached, which is why the map holds it by unique_ptr.
struct CurlHttpClient::Transfer {
    ~Transfer() {
        if (headerList) curl_slist_free_all(headerList);
        if (easy) curl_easy_cleanup(easy);
    }

    // The destructor cleans this handle up but does not detach it, so whoever drops a Transfer has
    // to take it off the multi handle first.
    CURL* easy = nullptr; // null for a request refused before it started
    curl_slist* headerList = nullptr;
    HttpRequest request;
    HttpCallback done;
    HttpResponse response;
    bool refused = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // curl calls this once per chunk, so the body is appended to. Returning any count other than
    // the one received would make curl abort the transfer.
    static size_t onBody(char* data, size_t size, size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        t->response.body.insert(t->response.body.end(), data, data + size * count);
        return size * count;
    }

    // curl passes one header line per call, without a terminating zero, hence the explicit length.
    // The split is at the first colon, so a value holding colons stays whole: "X-Test: yes\r\n"
    // becomes "X-Test" and "yes". The blank line that ends the headers has no colon and is
    // ignored.
    static size_t onHeader(char* data, size_t size, size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        std::string line(data, size * count);
        // Each response of a redirect chain starts with its status line;
        // keep the headers of the last one only.
        if (line.rfind("HTTP/", 0) == 0) {
            t->response.headers.clear();
        } else if (auto colon = line.find(':'); colon != std::string::npos) {
            t->response.headers.emplace_back(trimmed(line.substr(0, colon)), trimmed(line.substr(colon + 1)));
        }
        return size * count;
    }
};

CurlHttpClient::CurlHttpClient(Loop& loop) : m_loop(loop) {
    initCurlOnce();
    m_multi = curl_multi_init();
    // A library asks for all its files at once (a room's sounds are over a
    // hundred): to one host they go over a few connections, the rest wait
    // their turn inside curl, as a browser's would. A server that caps the
    // connections of one address (the standalone service's content port)
    // would otherwise cut the client's own requests off.
    if (m_multi) curl_multi_setopt(static_cast<CURLM*>(m_multi), CURLMOPT_MAX_HOST_CONNECTIONS, kMostConnectionsPerHost);
    m_handler = m_loop.addPhaseHandler(Phase::Input, m_lifetime.guard([this] { poll(); }));
}

CurlHttpClient::~CurlHttpClient() {
    // The order matters: first no more polling, then every easy handle leaves the multi handle,
    // then the Transfers free their easy handles, and the multi handle goes last. With a null
    // multi handle no Transfer has an easy handle, so the loop detaches nothing.
    m_loop.removePhaseHandler(m_handler);
    auto* multi = static_cast<CURLM*>(m_multi);
    for (auto& [id, t] : m_transfers)
        if (t->easy) curl_multi_remove_handle(multi, t->easy);
    m_transfers.clear();
    if (multi) curl_multi_cleanup(multi);
}

HttpRequestId CurlHttpClient::request(HttpRequest request, HttpCallback done) {
    const HttpRequestId id = m_nextId++;
    auto t = std::make_unique<Transfer>();
    t->request = std::move(request);
    t->done = std::move(done);
    // Refers to the stored copy, not the moved-from parameter, because curl keeps pointers into
    // the body.
    const HttpRequest& r = t->request;

    if (!isSupportedUrl(r.url)) {
        t->refused = true;
        t->response.error = "unsupported URL '" + r.url + "' (only http, https and file)";
    } else if (!m_multi || !(t->easy = curl_easy_init())) {
        t->refused = true;
        t->response.error = "cannot start a transfer";
    }
    if (t->refused) {
        m_transfers.emplace(id, std::move(t)); // completes on the next frame
        return id;
    }

    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
    // The id travels with the handle so that poll() can name the finished transfer without holding
    // a pointer that a callback might have made stale.
    curl_easy_setopt(e, CURLOPT_PRIVATE, reinterpret_cast<void*>(static_cast<std::uintptr_t>(id)));
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
    // Keeps curl from using signals for its time-outs, which would affect the whole process.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https,file");
    // A server must not be able to send us to a local file.
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    // With 0 the option stays unset, and curl's default is no limit.
    if (r.timeoutMs > 0) curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(r.timeoutMs));
    if (r.method == HttpMethod::Post) {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        // The size is given explicitly because the body may contain zero bytes, where a string
        // length would stop short. curl does not copy the body.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
        // An empty vector may return a null data(), and a null pointer here would make curl ask
        // its read callback for the body.
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.empty() ? "" : reinterpret_cast<const char*>(r.body.data()));
        // Send the body at once instead of waiting for "100 Continue".
        t->headerList = curl_slist_append(t->headerList, "Expect:");
    }
    for (const auto& [name, value] : r.headers)
        t->headerList = curl_slist_append(t->headerList, (name + ": " + value).c_str());
    if (t->headerList) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headerList);

    // On failure the easy handle is dropped at once, so that finish() and cancel() see a null
    // handle and do not try to detach something that was never attached.
    if (curl_multi_add_handle(static_cast<CURLM*>(m_multi), e) != CURLM_OK) {
        curl_easy_cleanup(t->easy);
        t->easy = nullptr;
        t->refused = true;
        t->response.error = "cannot start a transfer";
    }
    m_transfers.emplace(id, std::move(t));
    return id;
}

bool CurlHttpClient::cancel(HttpRequestId id) {
    auto it = m_transfers.find(id);
    if (it == m_transfers.end()) return false;
    // Detach before erase, since erasing destroys the Transfer and its easy handle.
    if (it->second->easy) curl_multi_remove_handle(static_cast<CURLM*>(m_multi), it->second->easy);
    m_transfers.erase(it);
    return true;
}

void CurlHttpClient::poll() {
    if (m_transfers.empty()) return;
    auto* multi = static_cast<CURLM*>(m_multi);
    // Results are collected before any callback runs: a message from curl is no longer valid once
    // its handle is removed, and callbacks may change m_transfers during the walk. Refused
    // requests come first; their code is a placeholder that finish() does not read.
    std::vector<std::pair<HttpRequestId, int>> finished;
    for (auto& [id, t] : m_transfers)
        if (t->refused) finished.emplace_back(id, CURLE_OK);
    if (multi) {
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            void* priv = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
            finished.emplace_back(static_cast<HttpRequestId>(reinterpret_cast<std::uintptr_t>(priv)),
                                  static_cast<int>(msg->data.result));
        }
    }
    // A completion may cancel other requests or destroy this client.
    const std::weak_ptr<bool> token = m_lifetime.token();
    for (auto [id, code] : finished) {
        // Checked before each completion, because the previous callback may have destroyed the
        // client and with it the map that finish() searches.
        if (!alive(token)) return;
        finish(id, code);
    }
}

void CurlHttpClient::finish(HttpRequestId id, int curlCode) {
    auto it = m_transfers.find(id);
    // An earlier callback of the same frame may have cancelled this id after it was collected; it
    // is then skipped silently.
    if (it == m_transfers.end()) return;
    // The entry leaves the map before the callback runs, so a callback that cancels its own id
    // gets false and activeCount() no longer includes it.
    std::unique_ptr<Transfer> t = std::move(it->second);
    m_transfers.erase(it);
    if (t->easy) {
        curl_multi_remove_handle(static_cast<CURLM*>(m_multi), t->easy);
        const auto code = static_cast<CURLcode>(curlCode);
        long status = 0;
        curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
        t->response.status = static_cast<int>(status);
        if (code != CURLE_OK) {
            // The buffer holds the more specific message when curl wrote one; otherwise the
            // general text for the code is used.
            t->response.error = t->errorBuffer[0] ? t->errorBuffer : curl_easy_strerror(code);
            t->response.timedOut = code == CURLE_OPERATION_TIMEDOUT;
        } else if (isFileUrl(t->request.url) && status == 0) {
            t->response.status = 200;
        }
    }
    // This stays the last step: the callback may destroy the client, and the response survives
    // that only because the local t owns it.
    if (t->done) t->done(t->response);
}

} // namespace rt
