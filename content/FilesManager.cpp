/*
 * Decides where content is loaded from and builds the address. The constructor fixes the app root,
 * game id and platform folder from the build flags; getURL() and its variants then return either a
 * local path or a URL from the network that chosenCdn() creates on first need and keeps. Unless
 * the portal is used, setGameFS() must come before the first server URL. Library requests build on
 * the same rules, except that devices load installed copies.
 */
#include "content/FilesManager.h"

#include <algorithm>
#include <stdexcept>

#include "content/XmlCacheManager.h"
#include "framework/dev/Dev.h"
#include "runtime/core/EpochClock.h"

namespace content {

namespace {

// The calendar clock the server time and the game service read too, so a
// virtual loop drives the cache-busting query as well.
double epochMs() { return static_cast<double>(rt::EpochClock::nowMs()); }

// The lambda takes unsigned char because tolower is undefined for negative char values. The length
// stays the same, which librarySource() relies on.
std::string lowercase(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

} // namespace

FilesManager::FilesManager(ContentBuild build, ContentSettings settings, BatchRunner& batches,
                           std::function<double()> nowMs)
    : m_build(std::move(build)), m_settings(std::move(settings)), m_batches(batches),
      m_nowMs(nowMs ? std::move(nowMs) : std::function<double()>(epochMs)) {
    // QA wins over the developer flavour. The QA folder is the same one on
    // both CDNs and for the bootstrap document, so a QA build finds all its
    // content under one root on a store that tells case apart.
    if (m_build.isQA) {
        m_appPath = "/bingoqa/";
        m_gameId = m_settings.gameIdQA;
    } else if (m_build.isDev) {
        m_appPath = "/bingodev/";
        m_gameId = m_settings.gameIdDev;
    } else {
        m_appPath = "/bingo/";
        m_gameId = m_settings.gameIdProduction;
    }
    if (!m_build.isMobile) {
        m_platformFolder = m_build.isStandaloneWeb ? "vavud" : "facebook";
    } else {
        // Each later test that holds overrides the earlier one; every
        // device host answers isAndroid, so only Amazon differs.
        m_platformFolder = "ios";
        if (m_build.isIOS) m_platformFolder = "ios";
        if (m_build.isAndroid) m_platformFolder = "google";
        if (m_build.isAmazon) m_platformFolder = "amazon";
    }
}

// The page address is searched as plain text, so a match anywhere in it, query included, selects
// local files.
bool FilesManager::userLocalFiles() const {
    return m_build.isMobile || m_build.standalonePlayer || m_build.pageUrl.find("tavi") != std::string::npos ||
           m_build.pageUrl.find("file://") != std::string::npos;
}

// Replaces the store and m_gameCdn, but a network already picked by chosenCdn() stays in use, so
// the order of the two calls matters.
void FilesManager::setGameFS(std::shared_ptr<gs::GameFS> gameFS) {
    m_gameFS = std::move(gameFS);
    m_gameCdn = std::make_unique<PlayerIOCdn>(m_gameFS, m_appPath, m_build.pageHttps);
    if (m_gameCdn) m_gameCdn->ssl = m_build.pageHttps;
}

Cdn& FilesManager::chosenCdn() {
    if (m_cdn) return *m_cdn;
    if (m_build.useAkamai) {
        auto portal = std::make_unique<VantorCdn>(m_settings.portalSecureBase + "/flash" + m_appPath,
                                                  m_settings.portalPlainBase + "/flash" + m_appPath, kAppVersion,
                                                  m_build.filesVersion, m_nowMs);
        // A non-owning view of what m_cdn owns, kept with its concrete type so that setCdnPaths()
        // can still change the bases.
        m_portalCdn = portal.get();
        m_cdn = std::move(portal);
    } else {
        if (!m_gameFS)
            throw std::logic_error("A server URL was asked for before the content store is known");
        m_cdn = std::make_unique<PlayerIOCdn>(m_gameFS, m_appPath, m_build.pageHttps);
    }
    m_cdn->ssl = m_build.pageHttps;
    return *m_cdn;
}

std::string FilesManager::getURL(const std::string& path, bool forceServer, bool forceHttps) {
    if (!forceServer && userLocalFiles()) return path;
    std::string url = chosenCdn().getURL(path, forceHttps);
    // Local paths have already returned, so the XML cache sees only server URLs; the text "xml"
    // anywhere in the URL is enough.
    if (m_xmlCache && url.find("xml") != std::string::npos) return m_xmlCache->getXmlByURL(url);
    return url;
}

std::string FilesManager::getURLVersioned(const std::string& path, bool forceServer, bool forceHttps) {
    std::string versioned = "config/" + m_platformFolder + "/" + kAppVersion + "/" + path;
    // Without forceServer the prefix goes in even when the address ends up on the CDN; with the
    // google folder the path then starts "content/config/google/".
    if (!forceServer) versioned = "content/" + versioned;
    std::string result =
        !forceServer && userLocalFiles() ? versioned : chosenCdn().getURL(versioned, forceHttps);
    fw::Dev::log("URLVersioned: " + result);
    return result;
}

// Asks the networks directly, so neither the local-files rule nor the XML cache applies; only when
// there is neither portal nor store does it fall back to getURL().
std::string FilesManager::getOGURL(const std::string& path) {
    if (m_build.useAkamai) return chosenCdn().getURL(path, false);
    if (m_gameCdn) return m_gameCdn->getURL(path, false);
    return getURL(path);
}

void FilesManager::setCdnPaths(const rt::XmlNode& element) {
    if (m_cdnPathsSet) return;
    // Set before reading, so the first call counts even when its element is empty; later calls
    // change nothing.
    m_cdnPathsSet = true;
    auto text = [&](std::string_view name) {
        auto c = element ? element.child(name) : rt::XmlNode();
        return c ? c.text() : std::string();
    };
    std::string secure = text("sslUrl");
    std::string plain = text("url");
    if (!secure.empty()) m_settings.portalSecureBase = secure;
    if (!plain.empty()) m_settings.portalPlainBase = plain;
    // Bases that arrive after the portal CDN was made replace its bases
    // whole, as given.
    if (m_portalCdn && (!secure.empty() || !plain.empty()))
        m_portalCdn->setBases(m_settings.portalSecureBase, m_settings.portalPlainBase);
}

rt::LoadRequest FilesManager::getLibraryLoader(const std::string& folder, const std::string& name,
                                               LibraryVariants variants, std::uint64_t estimatedBytes) {
    rt::LoadRequest request;
    request.name = name;
    request.kind = rt::LoadKind::Library;
    request.estimatedBytes = estimatedBytes;
    if (m_build.isMobile) {
        std::string appFolder;
        if (m_build.isIOS) appFolder = "swf_ipa";
        if (m_build.isAndroid || m_build.isAmazon) appFolder = "swf";
        std::string suffix;
        if (m_build.isIpad) {
            // Retina and SD do not stand in for each other: an iPad with forceRetina but no
            // ipadExists gets the plain folder, even if an SD variant exists. An SD match turns
            // "lobby" into "lobby_Ipad_Sd".
            if (m_build.forceRetina) {
                if (variants.ipadExists) suffix = "_Ipad";
            } else if (variants.ipadSdExists) {
                suffix = "_Ipad_Sd";
            }
        } else if (m_build.isIphone5 && variants.iphone5Exists) {
            suffix = "_Iphone5";
        }
        // Final: an installed library is never rewritten.
        request.source = librarySource(appFolder + "/" + name + suffix + "/" + kLibraryFile, true);
    } else {
        request.source = librarySource(getURL(folder + "/" + name + "/" + kLibraryFile), false);
    }
    return request;
}

std::string FilesManager::librarySource(const std::string& url, bool forceLoader) const {
    if (!m_build.isMobile || forceLoader) return url;
    if (m_build.isAndroid || m_build.isAmazon) {
        // "<anything>/<library>/library.xml", in any case and with its
        // query, names the installed library of the same name.
        const std::string file = std::string("/") + kLibraryFile;
        const std::string lower = lowercase(url);
        // An index found in the lowered copy is valid in url too. For
        // "embed/Lobby/Library.xml?v=3" it points at the slash after Lobby, rest is "?v=3", and
        // the result is "swf/Lobby/library.xml?v=3".
        const auto at = lower.rfind(file);
        // At zero no library name precedes the file, and at - 1 below would wrap.
        if (at == std::string::npos || at == 0) return url;
        const std::string rest = url.substr(at + file.size());
        // Anything else after the name, as in "library.xmlx", means a different file, so url is
        // left alone.
        if (!rest.empty() && rest.front() != '?' && rest.front() != '#') return url;
        const auto slash = url.rfind('/', at - 1);
        const auto from = slash == std::string::npos ? 0 : slash + 1;
        return "swf/" + url.substr(from, at - from) + file + rest;
    }
    return std::string("content/null/") + kLibraryFile;
}

} // namespace content
