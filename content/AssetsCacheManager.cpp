/*
 * Serves assets from the local store and fetches those it lacks. A request is answered at once
 * with the stored file, else the packaged copy, else the URL itself while a download starts. When
 * the download arrives it is written to the store and the waiting callback is told. Requests wait
 * in a map keyed by URL, with one entry for each.
 */
#include "content/AssetsCacheManager.h"

#include <filesystem>

#include "content/ContentHash.h"
#include "framework/dev/Dev.h"
#include "runtime/data/Crypto.h"

namespace content {

AssetsCacheManager::AssetsCacheManager(RetryingDownloads& downloads, const rt::AppStorage& storage,
                                       std::function<std::string(const std::string&)> packagedCopy)
    : m_downloads(downloads), m_storage(storage), m_packagedCopy(std::move(packagedCopy)) {}

// Keeps what lies between "content" and "?v=": "host/content/a.png?v=3" becomes
// "embed/content/a.png". The result is relative to the data root, and is empty if the URL has no
// "content", the path holds "..", or no such file exists.
std::function<std::string(const std::string&)> AssetsCacheManager::packagedCopyIn(std::string dataRoot) {
    return [root = std::move(dataRoot)](const std::string& url) -> std::string {
        auto from = url.find("content");
        if (from == std::string::npos) return {};
        auto to = url.find("?v=", from);
        std::string relative = "embed/" + url.substr(from, to == std::string::npos ? std::string::npos : to - from);
        if (relative.find("..") != std::string::npos) return {};
        std::error_code ec;
        return std::filesystem::is_regular_file(std::filesystem::path(root) / relative, ec) ? relative : std::string();
    };
}

// The whole URL is hashed, version included, so a new "?v=" is a new file and does not find the
// old one.
std::string AssetsCacheManager::fileName(const std::string& url) { return kFolder + rt::md5Hex(url); }

std::string AssetsCacheManager::fileUrl(const std::string& url) const {
    auto resolved = m_storage.resolve(fileName(url));
    return resolved.ok() ? "file://" + resolved.value->string() : std::string();
}

// The callback runs only after a download; when a stored or packaged copy is returned it is
// dropped uncalled.
std::string AssetsCacheManager::getAssetByURL(const std::string& url, const std::string& path, Callback onComplete,
                                              const std::string& expectedHash) {
    if (isCached(url)) {
        std::string file = fileUrl(url);
        if (!file.empty()) return file;
    }
    if (m_packagedCopy) {
        std::string packaged = m_packagedCopy(url);
        if (!packaged.empty()) return packaged;
    }
    fw::Dev::log("Añadiendo asset a cache: " + url);
    // A later request's callback and path replace an earlier one's.
    m_waiting[url] = Waiting{std::move(onComplete), path};
    RetryingDownloads::Check check;
    if (!expectedHash.empty())
        check = [expectedHash](const rt::Bytes& bytes) {
            // An empty string accepts the bytes, and any other text is the reason for refusing
            // them.
            return hashMatches(bytes, expectedHash) ? std::string() : std::string("content does not match its hash");
        };
    m_downloads.start(
        url, std::move(check), m_lifetime.guard([this, url](const rt::Bytes& bytes) { arrived(url, bytes); }),
        m_lifetime.guard([this, url](const std::string& error) {
            fw::Dev::log("assets download abandoned for this run (" + url + "): " + error);
            // The callback is dropped without being called, so a caller does not hear of the
            // failure.
            m_waiting.erase(url);
        }));
    return url;
}

void AssetsCacheManager::arrived(const std::string& url, const rt::Bytes& bytes) {
    auto status = m_storage.write(fileName(url), bytes);
    if (!status.ok()) {
        fw::Dev::log("assets write failed (" + url + "): " + status.error);
        return;
    }
    auto it = m_waiting.find(url);
    if (it == m_waiting.end()) return; // an earlier transfer already called back
    // Taken out of the map before the call, since the callback may ask for the same URL again and
    // its new entry must not be erased.
    Waiting waiting = std::move(it->second);
    m_waiting.erase(it);
    if (waiting.callback) waiting.callback(waiting.path);
}

bool AssetsCacheManager::checkHash(const std::string& url, const std::string& hash) const {
    // With no hash to compare, the answer is true without looking for the file.
    if (hash.empty()) return true;
    auto bytes = m_storage.read(fileName(url));
    return bytes.ok() && hashMatches(*bytes.value, hash);
}

void AssetsCacheManager::deleteFile(const std::string& url) {
    auto status = m_storage.remove(fileName(url));
    if (!status.ok()) fw::Dev::log("onIOErrorHandlerFile: " + status.error);
}

void AssetsCacheManager::deleteAssets() {
    // Lists the folder by its name without the last character of kFolder, which the removal below
    // needs as the separator.
    auto names = m_storage.list(std::string_view(kFolder).substr(0, std::string_view(kFolder).size() - 1));
    if (!names.ok()) return;
    for (const auto& n : *names.value) {
        auto status = m_storage.remove(std::string(kFolder) + n);
        // A file that cannot be removed is logged, and the rest are still tried.
        if (!status.ok()) fw::Dev::log("onIOErrorHandlerFile: " + status.error);
    }
}

} // namespace content
