#pragma once
// The XML cache: XML files fetched from a CDN are kept on disk
// ("cachedxml/" + MD5 of the URL) and served from there for the rest of the
// run. The folder is emptied at every start but the first after
// installation.
#include <functional>
#include <map>
#include <set>
#include <string>

#include "content/RetryingDownload.h"
#include "runtime/data/XmlDocument.h"
#include "runtime/store/AppStorage.h"
#include "runtime/store/LocalStore.h"

namespace content {

class XmlCacheManager {
public:
    static constexpr const char* kFolder = "cachedxml/";
    using Callback = std::function<void(rt::XmlDocumentPtr)>;

    XmlCacheManager(RetryingDownloads& downloads, const rt::AppStorage& storage);

    // The start-up wipe; guest is the local store "guest" (key "clearXml").
    void init(rt::LocalStore& guest);
    // The cached copy's file URL; else starts the download (unless one
    // runs for the URL) and returns url. Each URL keeps its own callback,
    // so one caller never receives another address's document.
    std::string getXmlByURL(const std::string& url, Callback onComplete = {}, bool forceDownload = false);
    void deleteXmls();
    bool isCached(const std::string& url) const;

private:
    void arrived(const std::string& url, const rt::Bytes& bytes);

    RetryingDownloads& m_downloads;
    const rt::AppStorage& m_storage;
    std::set<std::string> m_fetching;
    std::map<std::string, Callback> m_callbacks;
    rt::Lifetime m_lifetime;
};

} // namespace content
