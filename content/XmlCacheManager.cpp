/*
 * Keeps downloaded XML files on disk under a name derived from their URL and hands each parsed
 * document to the callback waiting for that URL. getXmlByURL() answers from the disk or starts a
 * download, arrived() stores the result and calls back, and init() empties the folder on later
 * starts.
 */
#include "content/XmlCacheManager.h"

#include "framework/dev/Dev.h"
#include "runtime/data/Crypto.h"

namespace content {

namespace {
// The hash gives a file name of fixed length without the slashes and query characters of a URL.
std::string nameOf(const std::string& url) { return XmlCacheManager::kFolder + rt::md5Hex(url); }
} // namespace

XmlCacheManager::XmlCacheManager(RetryingDownloads& downloads, const rt::AppStorage& storage)
    : m_downloads(downloads), m_storage(storage) {}

// The first start finds no count, wipes nothing and stores 1. The next finds 1, wipes, resets to 0
// and stores 1 again, so each later start wipes too.
void XmlCacheManager::init(rt::LocalStore& guest) {
    auto count = guest.get("clearXml", 0);
    long long n = count.is_number_integer() ? count.get<long long>() : 0;
    if (n > 0) {
        n = 0;
        deleteXmls();
    }
    guest.set("clearXml", n + 1);
    guest.flush();
}

bool XmlCacheManager::isCached(const std::string& url) const { return m_storage.exists(nameOf(url)); }

std::string XmlCacheManager::getXmlByURL(const std::string& url, Callback onComplete, bool forceDownload) {
    if (onComplete) m_callbacks[url] = std::move(onComplete);
    if (isCached(url) && !forceDownload) {
        auto resolved = m_storage.resolve(nameOf(url));
        if (resolved.ok()) return "file://" + resolved.value->string();
    }
    // The set admits one download per URL; a second request meanwhile just replaces the stored
    // callback when it brings one.
    if (m_fetching.insert(url).second) {
        m_downloads.start(
            url,
            [](const rt::Bytes& bytes) {
                auto parsed = rt::XmlDocument::parseBytes(bytes);
                return parsed.ok() ? std::string() : "not XML: " + parsed.error;
            },
            m_lifetime.guard([this, url](const rt::Bytes& bytes) { arrived(url, bytes); }),
            // Abandoned: the URL stays marked for the run and is not tried
            // again before the next start.
            {});
    }
    return url;
}

void XmlCacheManager::arrived(const std::string& url, const rt::Bytes& bytes) {
    m_fetching.erase(url);
    // A failed write is only logged: the caller still gets the document, parsed from the bytes in
    // memory.
    auto status = m_storage.write(nameOf(url), bytes);
    if (!status.ok()) fw::Dev::log("xml cache write failed (" + url + "): " + status.error);
    auto it = m_callbacks.find(url);
    if (it == m_callbacks.end()) return;
    // Moved out and erased before the call, so the callback can request the same URL again and
    // register a new one.
    Callback callback = std::move(it->second);
    m_callbacks.erase(it);
    if (callback) callback(rt::XmlDocument::parseBytes(bytes, url).document);
}

void XmlCacheManager::deleteXmls() {
    // The listing takes the folder name without its trailing slash; the full prefix goes back on
    // for each removal.
    auto names = m_storage.list(std::string_view(kFolder).substr(0, std::string_view(kFolder).size() - 1));
    if (!names.ok()) return;
    for (const auto& n : *names.value) (void)m_storage.remove(std::string(kFolder) + n);
}

} // namespace content
