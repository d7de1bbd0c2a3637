#pragma once
// The asset cache: content fetched once from the CDN is served from the
// application's storage afterwards ("cachedassets/" + MD5 of the whole
// URL). Files only ever arrive here whole, and a file that comes with an
// expected hash is written only when its bytes match it.
#include <functional>
#include <map>
#include <string>

#include "content/RetryingDownload.h"
#include "runtime/store/AppStorage.h"

namespace content {

class AssetsCacheManager {
public:
    static constexpr const char* kFolder = "cachedassets/";
    using Callback = std::function<void(const std::string& path)>;

    // packagedCopy: for the portal-CDN flavour, the installed copy of a
    // URL's file ("embed/..."), or empty when the application holds none.
    AssetsCacheManager(RetryingDownloads& downloads, const rt::AppStorage& storage,
                       std::function<std::string(const std::string& url)> packagedCopy = {});

    // The file URL of the cached copy; else the packaged copy; else starts
    // the download of url and returns url itself, for the caller to load
    // meanwhile. onComplete gets `path` once the copy is on disk. With an
    // expectedHash the download is refused (and tried again later) until
    // its bytes match.
    std::string getAssetByURL(const std::string& url, const std::string& path, Callback onComplete = {},
                              const std::string& expectedHash = "");
    // True for an empty hash; else whether the cached copy exists and
    // matches it.
    bool checkHash(const std::string& url, const std::string& hash) const;
    bool isCached(const std::string& url) const { return m_storage.exists(fileName(url)); }
    void deleteFile(const std::string& url);
    void deleteAssets();
    // Called when the downloaded rooms take over. The cache holds a
    // callback only for a download still running, and that download keeps
    // it: the caller of a running download is always told when it lands.
    void removeCallback() {}

    static std::string fileName(const std::string& url);
    // The packaged-copy lookup of the portal-CDN flavour: "embed/" + the
    // part of the URL from "content" up to "?v=", when that file is
    // installed below dataRoot.
    static std::function<std::string(const std::string&)> packagedCopyIn(std::string dataRoot);
    std::string fileUrl(const std::string& url) const;

private:
    struct Waiting {
        Callback callback;
        std::string path;
    };
    void arrived(const std::string& url, const rt::Bytes& bytes);

    RetryingDownloads& m_downloads;
    const rt::AppStorage& m_storage;
    std::function<std::string(const std::string&)> m_packagedCopy;
    std::map<std::string, Waiting> m_waiting;
    rt::Lifetime m_lifetime;
};

} // namespace content
