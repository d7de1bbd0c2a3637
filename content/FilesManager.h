#pragma once
// Where all content comes from. Callers name content by a
// relative path ("content/rooms.xml"); this turns it into what is loaded:
// the path itself (a file installed with the application), a URL of the
// game service's content store, or a URL of the portal CDN. It also forms
// the versioned paths of configuration files, the requests of UI asset
// libraries per device, and runs batches of loads.
#include <functional>
#include <memory>
#include <string>

#include "content/BatchRunner.h"
#include "content/Cdn.h"
#include "content/ContentBuild.h"
#include "runtime/data/XmlNode.h"
#include "runtime/loader/LoadRequest.h"

namespace content {

class XmlCacheManager;

class FilesManager {
public:
    static constexpr const char* kAppVersion = "3.4";
    // An asset library is a folder holding this file and the files it names.
    static constexpr const char* kLibraryFile = "library.xml";

    FilesManager(ContentBuild build, ContentSettings settings, BatchRunner& batches,
                 std::function<double()> nowMs = {});

    const std::string& appPath() const { return m_appPath; }
    const std::string& gameId() const { return m_gameId; }
    const std::string& platformFolder() const { return m_platformFolder; }
    bool userLocalFiles() const;

    // The content store: at creation on devices, with the connection on
    // web builds.
    void setGameFS(std::shared_ptr<gs::GameFS> gameFS);
    const std::shared_ptr<gs::GameFS>& gameFS() const { return m_gameFS; }
    void setXmlCache(XmlCacheManager* cache) { m_xmlCache = cache; }

    // Throws std::logic_error when a server URL is asked for before any
    // content store is known (the start-up loads only after setGameFS).
    std::string getURL(const std::string& path, bool forceServer = false, bool forceHttps = false);
    std::string getURLVersioned(const std::string& path, bool forceServer = false, bool forceHttps = false);
    std::string getOGURL(const std::string& path);

    // The bootstrap's filesManagerUrls element; only the first call counts.
    void setCdnPaths(const rt::XmlNode& element);

    struct LibraryVariants {
        bool ipadSdExists = false;
        bool iphone5Exists = false;
        bool ipadExists = false;
    };
    // A request for the UI asset library `name` of `folder` (the folder is
    // not used on devices: libraries come installed, per device variant).
    rt::LoadRequest getLibraryLoader(const std::string& folder, const std::string& name, LibraryVariants variants,
                                     std::uint64_t estimatedBytes = 0);
    // The source a library request loads; with forceLoader false a device
    // build takes the installed copy of the library a URL names.
    std::string librarySource(const std::string& url, bool forceLoader) const;

    rt::LoaderQueue& makeLoader(BatchOptions options, BatchCallbacks callbacks, std::vector<rt::LoadRequest> items) {
        return m_batches.makeLoader(std::move(options), std::move(callbacks), std::move(items));
    }
    BatchRunner& batches() { return m_batches; }

private:
    Cdn& chosenCdn();

    ContentBuild m_build;
    ContentSettings m_settings;
    BatchRunner& m_batches;
    std::function<double()> m_nowMs;
    std::string m_appPath;
    std::string m_gameId;
    std::string m_platformFolder;
    std::shared_ptr<gs::GameFS> m_gameFS;
    std::unique_ptr<PlayerIOCdn> m_gameCdn;
    std::unique_ptr<Cdn> m_cdn;
    VantorCdn* m_portalCdn = nullptr;
    bool m_cdnPathsSet = false;
    XmlCacheManager* m_xmlCache = nullptr;
};

} // namespace content
