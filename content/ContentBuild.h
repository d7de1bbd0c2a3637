#pragma once
// What decides where content comes from: the host kind, the build flavour
// and the page. The shell fills it once from the platform facade and the
// identity hub; nothing changes it during a run.
#include <functional>
#include <string>

namespace content {

struct ContentBuild {
    // Host and device.
    bool isMobile = false;
    bool isIOS = false;
    bool isAndroid = false;
    bool isAmazon = false;
    bool isIpad = false;
    bool forceRetina = false;
    bool isIphone5 = false;
    // Build flavour.
    bool isDev = false;
    bool isQA = false;
    bool useAkamai = false; // content from the portal CDN instead of the game service's
    // Page (web builds).
    bool isStandaloneWeb = false;
    bool standalonePlayer = false; // the engine runs outside any page
    bool pageHttps = false;        // the page was loaded over https
    std::string pageUrl;
    // The bootstrap's files version; "0" asks for a fresh copy every time.
    std::function<std::string()> filesVersion = [] { return std::string("0"); };
};

// Where the portal CDN lives and which game ids the flavours use. The
// defaults are this installation's; the bootstrap may replace the bases.
struct ContentSettings {
    std::string portalSecureBase = "https://cdn.portal.invalid";
    std::string portalPlainBase = "http://cdn.portal.invalid";
    std::string gameIdProduction = "bingo-glimmo";
    std::string gameIdDev = "bingo-glimmo-dev";
    std::string gameIdQA = "bingo-glimmo-qa";
};

} // namespace content
